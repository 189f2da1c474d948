#pragma once

#include <functional>
#include <iosfwd>

namespace drive {

class Session;
class Words;

// A command whose arguments have been read. Throws CheckFailed.
using Action = std::function<void(Session& session, std::ostream& out)>;

// Throws BadScript.
Action parseCommand(Words& words);

} // namespace drive
