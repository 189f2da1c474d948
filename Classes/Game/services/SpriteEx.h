#pragma once

#include "runtime/scene/Nodes.h"

#include <memory>
#include <string_view>

// A sprite whose picture comes from a web address.
class SpriteEx : public rt::Sprite {
public:
    // The picture is stretched to fill the box, unless its width is 0.
    explicit SpriteEx(rt::Size box = {}) : m_box(box) {}
    SpriteEx(const SpriteEx&) = delete;
    SpriteEx& operator=(const SpriteEx&) = delete;

    // The picture changes on a later frame, or not at all if it cannot be had.
    void updateWithUrl(std::string_view url);

private:
    void setPicture(std::shared_ptr<const rt::Texture> picture);

    rt::Size m_box;
    std::shared_ptr<const rt::Texture> m_picture;
    // An answer holds this weakly, and is dropped when the sprite is gone.
    std::shared_ptr<SpriteEx*> m_self = std::make_shared<SpriteEx*>(this);
};
