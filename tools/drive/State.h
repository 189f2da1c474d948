#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace drive {

class EnumWords;
class Session;

bool isStateKey(std::string_view key);
// The words of a key whose values are an enum's, such as `lobbyPopup`; null for any other key.
const EnumWords* wordsOfStateKey(std::string_view key);
// One key's value; null for an unknown key.
Json::Value readState(Session& session, std::string_view key);
// An object with every key.
Json::Value readState(Session& session);
// An object with these keys.
Json::Value readState(Session& session, const std::vector<std::string>& keys);

// What came onto the screen since the start: units that took a place in a battle, particle emitters and flying
// bonuses. Each may take memory in the frame it comes; a frame without one, and without a new text, takes none.
std::uint64_t spawnCount();

// On one line.
std::string toJson(const Json::Value& value);

} // namespace drive
