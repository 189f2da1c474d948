#include "runtime/Json.h"

#include <json/reader.h>

#include <memory>

namespace rt {

namespace {

bool parse(std::string_view text, Json::Value& root) {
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

} // namespace

bool parseJsonObject(std::string_view text, Json::Value& object) {
    return parse(text, object) && object.isObject();
}

bool parseJsonArray(std::string_view text, Json::Value& array) {
    return parse(text, array) && array.isArray();
}

} // namespace rt
