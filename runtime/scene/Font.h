#pragma once

#include "runtime/Bytes.h"
#include "runtime/scene/TextLayout.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace rt {

class Assets;

// Sets and measures text, without GL. A label's scale of 1 shows it at `baseSize`.
class Font {
public:
    // The same character is written differently in each of these. The values are the faces of the font file.
    enum class Script { Japanese, Korean, SimplifiedChinese, TraditionalChinese, Other = Japanese };

    static constexpr std::string_view path = "fonts/NotoSansCJK-Bold.ttc";
    static constexpr float baseSize = 35;
    static constexpr float outlineWidth = 3;
    static constexpr float lineHeight = 46;
    // Puts the middle of the first line's letters 32 below the text's top.
    static constexpr float firstBaseline = 45;
    // Longer texts are cut.
    static constexpr std::size_t maxTextBytes = 4096;

    // The file is read when the first text is set. Without it every text measures 0 by 0 and draws nothing.
    explicit Font(const Assets& assets);

    void setScript(Script script);

    // Never null. `wrapWidth` is at the base size; 0 wraps nothing. Recent texts are remembered and cost no allocation.
    std::shared_ptr<const TextLayout> layout(std::string_view text, float wrapWidth = 0);
    // How many texts were set anew since the font was made: every one that `layout` did not remember.
    std::uint64_t textsSet() const { return m_textsSet; }

private:
    struct Slot {
        std::size_t hash = 0;
        std::uint64_t lastUse = 0;
        std::shared_ptr<TextLayout> layout;
    };

    void fillSlots();
    void openTypeface();

    const Assets* m_assets = nullptr;
    Script m_script = Script::Other;
    bool m_opened = false;
    std::shared_ptr<const Bytes> m_file;
    std::shared_ptr<Typeface> m_typeface;
    std::vector<Slot> m_slots;
    std::uint64_t m_uses = 0;
    std::uint64_t m_textsSet = 0;
};

} // namespace rt
