#include "runtime/scene/Font.h"

#include "runtime/Log.h"
#include "runtime/scene/Typeface.h"
#include "runtime/storage/Assets.h"

#include <algorithm>

namespace rt {

namespace {

// A text has its place in one of the sets, where it replaces the layout that was used longest ago.
constexpr std::size_t setCount = 128;
constexpr std::size_t slotsPerSet = 8;
// Every slot holds a layout from the start with room for a counter's text, so that counters and timers that change
// every frame set their texts without allocating.
constexpr std::size_t charactersKept = 24;

} // namespace

Font::Font(const Assets& assets) : m_assets(&assets) {
    fillSlots();
}

void Font::setScript(Script script) {
    if (script == m_script)
        return;
    m_script = script;
    m_opened = false;
    fillSlots();
}

void Font::fillSlots() {
    m_slots.resize(setCount * slotsPerSet);
    for (Slot& slot : m_slots) {
        slot = {.layout = std::make_shared<TextLayout>()};
        slot.layout->keepRoomFor(charactersKept);
    }
}

std::shared_ptr<const TextLayout> Font::layout(std::string_view text, float wrapWidth) {
    if (!m_opened)
        openTypeface();
    text = text.substr(0, maxTextBytes);
    wrapWidth = wrapWidth > 0 ? wrapWidth : 0;

    const std::size_t hash = std::hash<std::string_view>{}(text) ^ std::hash<float>{}(wrapWidth);
    const auto set = std::span(m_slots).subspan(hash % setCount * slotsPerSet, slotsPerSet);
    auto slot = std::ranges::find_if(set, [&](const Slot& held) {
        return held.hash == hash && held.layout && held.layout->wrapWidth() == wrapWidth && held.layout->text() == text;
    });
    if (slot == set.end()) {
        slot = std::ranges::min_element(set, {}, &Slot::lastUse);
        // Counters and timers change every frame: a layout that nobody else holds lends them its memory.
        if (slot->layout.use_count() != 1)
            slot->layout = std::make_shared<TextLayout>();
        slot->layout->set(text, wrapWidth, m_typeface);
        slot->hash = hash;
        ++m_textsSet;
    }
    slot->lastUse = ++m_uses;
    return slot->layout;
}

void Font::openTypeface() {
    m_opened = true;
    if (!m_file)
        m_file = std::make_shared<const Bytes>(m_assets->read(path).value_or(Bytes{}));
    m_typeface = std::make_shared<Typeface>(m_file, static_cast<int>(m_script));
    if (!m_typeface->isOpen()) {
        m_typeface.reset();
        log::warning("The font {} is missing or damaged: no text will be shown", path);
    }
}

} // namespace rt
