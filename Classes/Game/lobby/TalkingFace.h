#pragma once

#include "engine/graphics/SkeletonFace.h"

// A large face that slides in from a side of the screen.
class TalkingFace {
public:
    enum class Side { Right, Left };
    enum class Scene { None, Enter, Leave, Moving, Resting };

    // Parks that face off the screen.
    void set(int face, Side side);
    void setScene(Scene scene) { m_scene = scene; }
    Scene scene() const { return m_scene; }
    void draw();
    void release();

private:
    static constexpr int noFace = -1;

    // From the edge that the face belongs to, inwards.
    float placeAt(float inset) const;
    void moveTo(float x, float speed);
    void advance();

    SkeletonFace m_picture;
    int m_face = noFace;
    Side m_side = Side::Right;
    Scene m_scene = Scene::None;
    float m_x = 0;
    float m_targetX = 0;
    float m_speed = 0;
    bool m_greeted = false;
};
