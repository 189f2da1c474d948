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

std::optional<std::string> languageSetting(const fs::path& data) {
    std::ifstream file(data / rt::Settings::fileName, std::ios::binary);
    const rt::Bytes bytes{std::istreambuf_iterator<char>(file), {}};
    const std::optional<rt::Settings::Values> values = file ? rt::Settings::valuesOf(bytes) : std::nullopt;
    if (!values)
        return std::nullopt;
    const auto entry = values->find(languageSettingKey);
    const std::string* setting = entry == values->end() ? nullptr : std::get_if<std::string>(&entry->second);
    return setting ? std::optional(*setting) : std::nullopt;
}

const char* const* wordsFor(Reason reason) {
    switch (reason) {
    case Reason::AnotherCopy: return str::refusals::anotherCopy;
    case Reason::UnwritableFolder: return str::refusals::unwritableFolder;
    case Reason::Unreadable: return str::refusals::unreadable;
    case Reason::InTheWay: return str::refusals::inTheWay;
    case Reason::NoContent: return str::refusals::noContent;
    case Reason::NoGraphics: break;
    }
    return str::refusals::noGraphics;
}

const char* in(const char* const* words, Language language) {
    return words[static_cast<int>(language)];
}

std::string withFolder(std::string text, const fs::path& folder) {
    if (const std::size_t mark = text.find(folderMark); mark != std::string::npos)
        text.replace(mark, folderMark.size(), folder.string());
    return text;
}

// The desktop's box draws with the X server's own fonts, which hold Latin letters only: it shows Cyrillic, Korean,
// Chinese and Japanese as garbage, so their speakers read English there.
Language drawableInTheBox(Language language) {
    switch (language) {
    case Language::Russian:
    case Language::Korean:
    case Language::TraditionalChinese:
    case Language::SimplifiedChinese:
    case Language::Japanese: return Language::English;
    default: return language;
    }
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

void tellRefusal(const rt::StartRefusal& refusal, const fs::path& data, const rt::MessageBox& box) {
    const std::string text = refusalText(refusal, drawableInTheBox(refusalLanguage(data)));
    rt::tellStartFailure("tarn", refusal.what(), boxTitle, text.c_str(), box);
}

void tellRefusal(std::string_view reason, const fs::path& data, const rt::MessageBox& box) {
    const std::string text = refusalText(reason, drawableInTheBox(refusalLanguage(data)));
    rt::tellStartFailure("tarn", reason, boxTitle, text.c_str(), box);
}
