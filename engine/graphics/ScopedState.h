#pragma once

#include "engine/graphics/VXGraphics.h"

// Guards that change a part of the drawing state and put it back, exactly as it was, when the scope ends:
//
//     const ScopedAlpha faded(g, m_fade);
//
// Given no value, a guard only restores.

template <typename T>
class ScopedValue {
public:
    explicit ScopedValue(T& field) : m_field(field), m_saved(field) {}
    ScopedValue(T& field, T value) : ScopedValue(field) { field = value; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { m_field = m_saved; }

private:
    T& m_field;
    T m_saved;
};

class ScopedAlpha : ScopedValue<DrawAlpha> {
public:
    explicit ScopedAlpha(VXGraphics* g) : ScopedValue(g->m_alpha) {}
    ScopedAlpha(VXGraphics* g, float alpha) : ScopedAlpha(g) { g->setAlphaF(alpha); }
};

class ScopedColor : ScopedValue<DrawColor> {
public:
    explicit ScopedColor(VXGraphics* g) : ScopedValue(g->m_color) {}
    ScopedColor(VXGraphics* g, int rgb) : ScopedColor(g) { g->setColor(rgb); }
    ScopedColor(VXGraphics* g, int red, int green, int blue) : ScopedColor(g) { g->setColor(red, green, blue); }
};

// Restores size, line width and outline.
class ScopedFont : ScopedValue<FontState> {
public:
    explicit ScopedFont(VXGraphics* g) : ScopedValue(g->m_font) {}
    ScopedFont(VXGraphics* g, float size) : ScopedFont(g) { g->fntSetSize(size); }
};

class ScopedLineWidth : ScopedValue<float> {
public:
    ScopedLineWidth(VXGraphics* g, float width) : ScopedValue(g->m_font.lineWidth, width) {}
};

// Restores size, flip, rotation, tint, shader, costume, pause, delay and text fit.
class ScopedAniState : ScopedValue<AniState> {
public:
    explicit ScopedAniState(VXGraphics* g) : ScopedValue(g->m_aniState) {}
};

class ScopedAniSize : ScopedValue<float> {
public:
    ScopedAniSize(VXGraphics* g, float factor) : ScopedValue(g->m_aniState.size, factor) {}
};

// Draws the texts of animations no wider than `width` in the animation's own units, smaller where they would be.
class ScopedTextFit : ScopedValue<float> {
public:
    ScopedTextFit(VXGraphics* g, float width) : ScopedValue(g->m_aniState.textFit, width) {}
};

class ScopedFlip : ScopedValue<bool> {
public:
    ScopedFlip(VXGraphics* g, bool flip) : ScopedValue(g->m_aniState.flip, flip) {}
};

class ScopedRotation : ScopedValue<float> {
public:
    ScopedRotation(VXGraphics* g, float degrees) : ScopedValue(g->m_aniState.rotation, degrees) {}
};

class ScopedTint : ScopedValue<TintState> {
public:
    explicit ScopedTint(VXGraphics* g) : ScopedValue(g->m_aniState.tint) {}
    ScopedTint(VXGraphics* g, int rgb) : ScopedTint(g) { g->setAniColor(rgb); }
    ScopedTint(VXGraphics* g, int red, int green, int blue) : ScopedTint(g) { g->setAniColor(red, green, blue); }
    ScopedTint(VXGraphics* g, AniTint tint) : ScopedTint(g) { g->setAniColorF(tint.red, tint.green, tint.blue); }
};

class ScopedShader : ScopedValue<Shader> {
public:
    ScopedShader(VXGraphics* g, Shader shader) : ScopedValue(g->m_aniState.shader, shader) {}
};

class ScopedCostume : ScopedValue<int> {
public:
    ScopedCostume(VXGraphics* g, int costume) : ScopedValue(g->m_aniState.costume) { g->setAniCostume(costume); }
};

class ScopedAniPause : ScopedValue<bool> {
public:
    ScopedAniPause(VXGraphics* g, bool paused) : ScopedValue(g->m_aniState.paused, paused) {}
};

class ScopedDraw : ScopedValue<bool> {
public:
    ScopedDraw(VXGraphics* g, bool on) : ScopedValue(g->m_drawEnabled, on) {}
};

// Narrows the clip to a rectangle. It is also the remembered clip meanwhile, so a marquee drawn inside keeps it.
class ScopedClip {
public:
    explicit ScopedClip(VXGraphics* g) : m_graphics(g), m_clip(g->m_clip), m_remembered(g->m_savedClip) {}
    ScopedClip(VXGraphics* g, const rt::Rect& area) : ScopedClip(g) {
        g->setClip2(area.x, area.y, area.width, area.height);
        g->m_savedClip = g->m_clip.rect();
    }
    ScopedClip(VXGraphics* g, float x, float y, float width, float height) : ScopedClip(g, {x, y, width, height}) {}
    ScopedClip(const ScopedClip&) = delete;
    ScopedClip& operator=(const ScopedClip&) = delete;
    ~ScopedClip() {
        const rt::Rect clip = m_clip.rect();
        m_graphics->setClip(clip.x, clip.y, clip.width, clip.height, false);
    }

private:
    VXGraphics* m_graphics;
    ClipEdges m_clip;
    ScopedValue<rt::Rect> m_remembered;
};
