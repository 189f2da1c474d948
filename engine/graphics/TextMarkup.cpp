/*
 * Splits a marked-up text into pieces without copying it: the views point into the caller's text,
 * which has to outlive them. "<cFF0000>Hi</c>" gives "<cFF0000", "Hi" and "</c", and the ">" left
 * before each next piece is dropped when that piece is taken.
 */
#include "engine/graphics/TextMarkup.h"

#include "engine/core/VXUtil.h"

#include <algorithm>

namespace markup {

namespace {

constexpr std::string_view colorTag = "<c";
constexpr std::string_view endTag = "</";
constexpr std::size_t digitsPerComponent = 2;
constexpr int componentCount = 3;

std::string_view takeFront(std::string_view& text, std::size_t length) {
    // substr cuts npos down to what is left, so a failed search takes the whole rest.
    const std::string_view front = text.substr(0, length);
    text.remove_prefix(front.size());
    return front;
}

} // namespace

std::optional<Piece> takePiece(std::string_view& text) {
    takeFront(text, text.find_first_not_of('>'));
    if (text.empty())
        return std::nullopt;
    if (text.front() == '\n')
        return Piece{PieceKind::LineBreak, takeFront(text, 1)};

    // Searching from 1 keeps a leading "<" in its piece and takes at least one byte, so repeated
    // calls come to an end.
    const std::string_view piece = takeFront(text, text.find_first_of("<>\n", 1));
    if (piece.starts_with(colorTag))
        return Piece{PieceKind::Color, piece};
    return Piece{piece.starts_with(endTag) ? PieceKind::EndOfColor : PieceKind::Text, piece};
}

int colorOf(const Piece& piece) {
    constexpr int componentBits = 8;
    constexpr unsigned componentMask = 0xFF;
    std::string_view digits = piece.text.substr(colorTag.size());
    unsigned rgb = 0;
    // "FF8000" builds up as 0xFF, 0xFF80, 0xFF8000.
    for (int i = 0; i < componentCount; ++i)
        rgb =
            rgb << componentBits | (VXUtil::convertStringToHex(takeFront(digits, digitsPerComponent)) & componentMask);
    return static_cast<int>(rgb);
}

void stripTags(std::string_view text, std::string& stripped) {
    stripped.clear();
    bool inTag = false;
    for (const char byte : text) {
        if (byte == '<' || byte == '>')
            inTag = byte == '<';
        else if (!inTag || byte == '\n')
            stripped += byte;
    }
}

} // namespace markup
