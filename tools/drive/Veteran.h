#pragma once

namespace drive {

class Session;

// Counts every feature that a tutorial opens as opened, so that none of those tutorials stops a script.
void openEveryFeature();

// Enters the lobby as a player who has seen every tutorial, with a full squad and a full lab, and waits until that
// stage (counted from 0 through all chapters) is being fought. Throws CheckFailed if it never is.
void startAsVeteran(Session& session, int stage);

} // namespace drive
