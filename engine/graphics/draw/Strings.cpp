/*
 * Chooses the language, remembers it in the settings and passes string lookups on to m_words.
 * Setting a language does not load its strings: loadStrData does so for the current language, so
 * call it after a change.
 */
#include "engine/graphics/VXGraphics.h"

#include "engine/core/VXUtil.h"
#include "engine/graphics/WordTables.h"
#include "engine/platform/VX.h"
#include "runtime/Services.h"
#include "runtime/device/Device.h"
#include "runtime/scene/Font.h"
#include "runtime/storage/Settings.h"

namespace {

Language deviceLanguage() {
    const rt::DeviceFacts& facts = rt::device().facts();
    return spokenLanguage(facts.language, facts.country);
}

} // namespace

void VXGraphics::restoreLanguage() {
    // The device's language is only the default for a missing setting. setLanguage stores the
    // result, so later calls find the stored choice first.
    setLanguage(languageOfSetting(rt::settings().getString(languageSettingKey, settingOf(deviceLanguage()))));
}

void VXGraphics::setLanguage(Language language) {
    const int index = static_cast<int>(language);
    m_language = index >= 0 && index < languageCount ? language : Language::English;
    rt::settings().setString(languageSettingKey, settingOf(m_language));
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
