#pragma once

#include <json/value.h>

#include <string>
#include <string_view>
#include <vector>

namespace drive {

class Session;

bool isStateKey(std::string_view key);
// One key's value; null for an unknown key.
Json::Value readState(Session& session, std::string_view key);
// An object with every key.
Json::Value readState(Session& session);
// An object with these keys.
Json::Value readState(Session& session, const std::vector<std::string>& keys);

// On one line.
std::string toJson(const Json::Value& value);

} // namespace drive
