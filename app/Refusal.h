#pragma once

#include "engine/graphics/Language.h"
#include "runtime/StartRefusal.h"
#include "runtime/scene/StartFailure.h"

#include <filesystem>
#include <string>

// The language in which a game that cannot start speaks to the player: the one its settings in the data folder
// name, else the system's, else English. It reads the settings even where another copy holds the folder.
Language refusalLanguage(const std::filesystem::path& data);

// What the box says, in that language.
std::string refusalText(const rt::StartRefusal& refusal, Language language);
// For a failure that has no words of its own: the system's reason follows, in English.
std::string refusalText(std::string_view reason, Language language);
// The box with the words in that language, and the button that closes it.
rt::BoxWords refusalBox(std::string text, Language language);

// A line on the standard error for the log, and a box in the player's words.
void tellRefusal(const rt::StartRefusal& refusal, const std::filesystem::path& data,
                 const rt::MessageBox& box = rt::showDesktopBox);
void tellRefusal(std::string_view reason, const std::filesystem::path& data,
                 const rt::MessageBox& box = rt::showDesktopBox);
// That what the game did last is lost, since the data folder took no save on the way out.
void tellLostProgress(const std::filesystem::path& data, const rt::MessageBox& box = rt::showDesktopBox);
