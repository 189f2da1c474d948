/*
 * Fetches a picture on a thread of its own and hands it to the sprite through the frame queue, so
 * the sprite itself is touched only there.
 */
#include "Game/services/SpriteEx.h"

#include "runtime/FrameQueue.h"
#include "runtime/device/Http.h"
#include "runtime/scene/Image.h"
#include "runtime/scene/Texture.h"

#include <thread>

namespace {

std::shared_ptr<const rt::Texture> fetchPicture(const std::string& url) {
    rt::Bytes body;
    rt::HttpRequest request{.url = url};
    request.onData = [&](rt::ByteView data) { body.insert(body.end(), data.begin(), data.end()); };
    // Bytes of a broken transfer are dropped, not shown in part.
    if (rt::httpGet(request).outcome != rt::HttpResult::Outcome::Done)
        return nullptr;
    auto picture = rt::Texture::create(body);
    return picture && !picture->decodePremultiplied().empty() ? picture : nullptr;
}

} // namespace

void SpriteEx::updateWithUrl(std::string_view url) {
    // The thread gets its own copy of the address, as the caller's view may be gone by then.
    std::thread([address = std::string(url), weak = std::weak_ptr(m_self)] {
        rt::frameQueue().post([weak, picture = fetchPicture(address)] {
            if (const auto sprite = weak.lock(); sprite && picture)
                (*sprite)->setPicture(picture);
        });
    }).detach();
}

void SpriteEx::setPicture(std::shared_ptr<const rt::Texture> picture) {
    m_picture = std::move(picture);
    // A plain pointer: m_picture keeps the texture alive behind it.
    texture = m_picture.get();
    source = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // A box 200 wide and a picture 100 wide give a scale of 2.
    if (m_box.width != 0)
        scale = {m_box.width / source.width, m_box.height / source.height};
}
