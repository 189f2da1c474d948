#include "runtime/Json.h"

#include <json/reader.h>

#include <memory>

namespace rt {

bool parseJsonObject(std::string_view text, Json::Value& object) {
    Json::CharReaderBuilder builder;
    builder["failIfExtra"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try {
        return !text.empty() && reader->parse(text.data(), text.data() + text.size(), &object, nullptr) &&
               object.isObject();
    } catch (const Json::Exception&) {
        // This is how the library reports nesting that is too deep.
        return false;
    }
}

} // namespace rt
