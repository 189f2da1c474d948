#pragma once

#include <json/forwards.h>

#include <string_view>

namespace rt {

// False when the text is anything but one JSON object.
bool parseJsonObject(std::string_view text, Json::Value& object);

// Likewise for one JSON array.
bool parseJsonArray(std::string_view text, Json::Value& array);

} // namespace rt
