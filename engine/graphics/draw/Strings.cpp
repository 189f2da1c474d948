#include "engine/graphics/VXGraphics.h"

#include "engine/core/VXUtil.h"
#include "engine/graphics/WordTables.h"
#include "engine/platform/VX.h"
#include "runtime/Services.h"
#include "runtime/device/Device.h"
#include "runtime/scene/Font.h"
#include "runtime/storage/Settings.h"

namespace {

constexpr std::string_view languageKey = "LANGUAGE";

Language deviceLanguage() {
    constexpr std::pair<std::string_view, Language> byIsoCode[] = {
        {"ko", Language::Korean},  {"es", Language::Spanish}, {"ja", Language::Japanese},
        {"ru", Language::Russian}, {"de", Language::German},
    };
    const std::string spoken = rt::device().facts().language;
    if (spoken == "zh")
        return VX::getLocalCode() == "CN" ? Language::SimplifiedChinese : Language::TraditionalChinese;
    for (const auto& [code, language] : byIsoCode) {
        if (code == spoken)
            return language;
    }
    return Language::English;
}

std::string settingOf(Language language) {
    return std::to_string(static_cast<int>(language));
}

rt::Font::Script scriptOf(Language language) {
    switch (language) {
    case Language::Korean: return rt::Font::Script::Korean;
    case Language::TraditionalChinese: return rt::Font::Script::TraditionalChinese;
    case Language::SimplifiedChinese: return rt::Font::Script::SimplifiedChinese;
    case Language::Japanese: return rt::Font::Script::Japanese;
    default: return rt::Font::Script::Other;
    }
}

} // namespace

void VXGraphics::restoreLanguage() {
    // A setting that is no number reads as 0, and so as Korean.
    const std::string setting = rt::settings().getString(languageKey, settingOf(deviceLanguage()));
    setLanguage(static_cast<Language>(VXUtil::StringToInt(setting)));
}

void VXGraphics::setLanguage(Language language) {
    const int index = static_cast<int>(language);
    m_language = index >= 0 && index < languageCount ? language : Language::English;
    rt::settings().setString(languageKey, settingOf(m_language));
    if (m_typeface)
        m_typeface->setScript(scriptOf(m_language));
}

void VXGraphics::loadStrData() {
    m_words->loadStrings(m_language);
}

bool VXGraphics::isStrDataLoaded() const {
    return m_words->hasStrings();
}

const std::string& VXGraphics::getStrData(int index) const {
    return m_words->string(index);
}
