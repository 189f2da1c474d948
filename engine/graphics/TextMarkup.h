#pragma once

#include <optional>
#include <string>
#include <string_view>

// The tags in a text: "<cRRGGBB>" starts a colour and "</c>" ends it. Any other tag is shown, without its ">".
namespace markup {

enum class PieceKind { Text, LineBreak, Color, EndOfColor };

struct Piece {
    PieceKind kind = PieceKind::Text;
    std::string_view text;
};

inline bool hasTags(std::string_view text) {
    return text.find('<') != std::string_view::npos;
}

// Cuts the next piece off the front of the text; none when the text is used up.
std::optional<Piece> takePiece(std::string_view& text);

// The 0xRRGGBB of a colour piece. Missing digits read as 0.
int colorOf(const Piece& piece);

// Replaces `stripped` with the text's line breaks and all that stands outside its tags.
void stripTags(std::string_view text, std::string& stripped);

} // namespace markup
