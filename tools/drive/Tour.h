#pragma once

#include <functional>
#include <string_view>

namespace drive {

class Session;

// Every screen and popup of the lobby, one after the other, each left to settle before `atEachStop` sees it; it
// starts and ends on the lab. The game must be in the lobby, with no popup open.
void tour(Session& session, const std::function<void(std::string_view name)>& atEachStop);

} // namespace drive
