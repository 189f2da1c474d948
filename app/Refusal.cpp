/*
 * Tells the player in their own language why the game cannot start, or that the latest progress
 * was lost. The language is settled first, from the settings file or else from the machine, and
 * the words, the button and the script then follow from it. Texts come from tables indexed by
 * language, with a folder written in where a text has a mark for it. The tell functions pass
 * rt::tellStartFailure both an untranslated line and the translated box.
 */
#include "app/Refusal.h"

#include "content/strings/refusals.h"
#include "runtime/device/DesktopDevice.h"
#include "runtime/storage/Settings.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <optional>

namespace {

namespace fs = std::filesystem;
using Reason = rt::StartRefusal::Reason;

constexpr const char* boxTitle = "Tarn";
constexpr std::string_view folderMark = "[folder]";

// A file that is missing or cannot be parsed, an absent key and a value that is not a string end
// alike in nullopt, so the caller falls back to the system's language.
std::optional<std::string> languageSetting(const fs::path& data) {
    // Reading a folder in the way of the file throws.
    std::error_code error;
    if (!fs::is_regular_file(data / rt::Settings::fileName, error))
        return std::nullopt;
    std::ifstream file(data / rt::Settings::fileName, std::ios::binary);
    const rt::Bytes bytes{std::istreambuf_iterator<char>(file), {}};
    // The buffer iterators leave the stream's flags alone, so this test tells whether the file
    // could be opened.
    const std::optional<rt::Settings::Values> values = file ? rt::Settings::valuesOf(bytes) : std::nullopt;
    if (!values)
        return std::nullopt;
    const auto entry = values->find(languageSettingKey);
    const std::string* setting = entry == values->end() ? nullptr : std::get_if<std::string>(&entry->second);
    return setting ? std::optional(*setting) : std::nullopt;
}

// Without a default label a compiler can point out a Reason that has no case. A value outside the
// list gets the general words.
const char* const* wordsFor(Reason reason) {
    switch (reason) {
    case Reason::AnotherCopy: return str::refusals::anotherCopy;
    case Reason::UnwritableFolder: return str::refusals::unwritableFolder;
    case Reason::Unreadable: return str::refusals::unreadable;
    case Reason::InTheWay: return str::refusals::inTheWay;
    case Reason::NoContent: return str::refusals::noContent;
    case Reason::NoGraphics: return str::refusals::noGraphics;
    }
    return str::refusals::otherReason;
}

// Each table must hold its texts in the order of the Language enumerators, with none left out.
const char* in(const char* const* words, Language language) {
    return words[static_cast<int>(language)];
}

// Only the first mark is replaced, and a text without one comes back unchanged. "Cannot write
// [folder]." with /data/tarn becomes "Cannot write /data/tarn."
std::string withFolder(std::string text, const fs::path& folder) {
    if (const std::size_t mark = text.find(folderMark); mark != std::string::npos)
        text.replace(mark, folderMark.size(), folder.string());
    return text;
}

} // namespace

Language refusalLanguage(const fs::path& data) {
    if (const std::optional<std::string> setting = languageSetting(data))
        return languageOfSetting(*setting);
    const rt::DeviceFacts facts = rt::DesktopDevice::factsOf(rt::DesktopDevice::thisMachine());
    return spokenLanguage(facts.language, facts.country);
}

std::string refusalText(const rt::StartRefusal& refusal, Language language) {
    return fmt::format("{}\n{}", in(str::refusals::cannotStart, language),
                       withFolder(in(wordsFor(refusal.reason()), language), refusal.folder()));
}

std::string refusalText(std::string_view reason, Language language) {
    return fmt::format("{}\n{}\n{}", in(str::refusals::cannotStart, language), in(str::refusals::otherReason, language),
                       reason);
}

// Pass the language that the text was made in, since the button and the script are chosen by it.
rt::BoxWords refusalBox(std::string text, Language language) {
    return {.title = boxTitle,
            .message = std::move(text),
            .button = in(str::refusals::ok, language),
            .script = scriptOf(language)};
}

void tellRefusal(const rt::StartRefusal& refusal, const fs::path& data, const rt::MessageBox& box) {
    const Language language = refusalLanguage(data);
    rt::tellStartFailure("tarn", refusal.what(), refusalBox(refusalText(refusal, language), language), box);
}

void tellRefusal(std::string_view reason, const fs::path& data, const rt::MessageBox& box) {
    const Language language = refusalLanguage(data);
    rt::tellStartFailure("tarn", reason, refusalBox(refusalText(reason, language), language), box);
}

void tellLostProgress(const fs::path& data, const rt::MessageBox& box) {
    const Language language = refusalLanguage(data);
    rt::tellStartFailure("tarn", fmt::format("the latest progress could not be saved in {}", data.string()),
                         refusalBox(withFolder(in(str::refusals::lostProgress, language), data), language), box);
}
