#include "runtime/Json.h"

#include <json/reader.h>

#include <charconv>
#include <memory>
#include <optional>
#include <string>

namespace rt {

namespace {

bool parseAsItStands(std::string_view text, Json::Value& root) {
    Json::CharReaderBuilder builder;
    builder["failIfExtra"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try {
        return !text.empty() && reader->parse(text.data(), text.data() + text.size(), &root, nullptr);
    } catch (const Json::Exception&) {
        // This is how the library reports nesting that is too deep.
        return false;
    }
}

constexpr std::size_t unitEscapeLength = 6;
constexpr std::size_t unitEscapeDigits = 4;
constexpr char16_t firstHighSurrogate = 0xD800;
constexpr char16_t firstLowSurrogate = 0xDC00;
constexpr char16_t lastLowSurrogate = 0xDFFF;

// The UTF-16 unit that the text starts with as an escape "\uXXXX", if it does.
std::optional<char16_t> unitEscapedAt(std::string_view text) {
    if (text.size() < unitEscapeLength || !text.starts_with("\\u"))
        return std::nullopt;
    unsigned unit = 0;
    constexpr int hex = 16;
    const char* digits = text.data() + 2;
    const auto [end, error] = std::from_chars(digits, digits + unitEscapeDigits, unit, hex);
    if (error != std::errc() || end != digits + unitEscapeDigits)
        return std::nullopt;
    return static_cast<char16_t>(unit);
}

// Half of a surrogate pair escaped alone is no character. The JSON library refuses the whole text for a high half and
// keeps a low one as three invalid bytes; either becomes one U+FFFD, as any other invalid sequence of a text does, so
// that one broken name from elsewhere loses neither the text around it nor the rest of the document.
std::string withLoneSurrogatesReplaced(std::string_view json) {
    const auto isHigh = [](std::optional<char16_t> unit) {
        return unit && *unit >= firstHighSurrogate && *unit < firstLowSurrogate;
    };
    const auto isLow = [](std::optional<char16_t> unit) {
        return unit && *unit >= firstLowSurrogate && *unit <= lastLowSurrogate;
    };
    std::string sound;
    sound.reserve(json.size());
    std::size_t place = 0;
    while (place < json.size()) {
        const std::string_view rest = json.substr(place);
        const std::optional<char16_t> unit = unitEscapedAt(rest);
        std::size_t taken = 1;
        if (isHigh(unit) && isLow(unitEscapedAt(rest.substr(unitEscapeLength))))
            taken = 2 * unitEscapeLength;
        else if (unit)
            taken = unitEscapeLength;
        else if (rest.front() == '\\')
            taken = 2;
        const bool lone = taken == unitEscapeLength && (isHigh(unit) || isLow(unit));
        sound.append(lone ? "\\ufffd" : rest.substr(0, taken));
        place += taken;
    }
    return sound;
}

bool parse(std::string_view text, Json::Value& root) {
    if (text.find("\\u") != std::string_view::npos)
        return parseAsItStands(withLoneSurrogatesReplaced(text), root);
    return parseAsItStands(text, root);
}

} // namespace

bool parseJsonObject(std::string_view text, Json::Value& object) {
    return parse(text, object) && object.isObject();
}

bool parseJsonArray(std::string_view text, Json::Value& array) {
    return parse(text, array) && array.isArray();
}

} // namespace rt
