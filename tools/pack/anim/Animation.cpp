/*
 * Grows an animation's list of images and its rows on demand.
 */
#include "tools/pack/anim/Animation.h"

namespace pack {

int Animation::addImage(Costumes costumes, const Location& origin) {
    // The size before the push is the new number, so the first image gets 0.
    const auto [entry, isNew] = m_imageNumbers.try_emplace(costumes, static_cast<int>(m_images.size()));
    if (isNew)
        m_images.push_back({std::move(costumes), origin});
    return entry->second;
}

Row& Animation::row(int number) {
    if (number >= std::ssize(rows))
        rows.resize(number + 1);
    return rows[number];
}

} // namespace pack
