/*
 * Sends analytics events, texts and logins to the platform layer, unless the local code is "KR",
 * when each call does nothing.
 */
#include "Game/services/PluginTallyfield.h"

#include "engine/platform/VX.h"
#include "runtime/Log.h"

#include <json/json.h>

namespace {

bool isOffered() {
    // Asked anew on each call, so a changed local code takes effect at once.
    return VX::getLocalCode() != "KR";
}

} // namespace

PluginTallyfield* PluginTallyfield::Instance() {
    static PluginTallyfield plugin;
    return &plugin;
}

void PluginTallyfield::log(std::string_view event, const std::map<std::string, std::string>& parameters) const {
    if (!isOffered() || parameters.empty())
        return;
    Json::Value object;
    // Every value goes in as a JSON string, numbers included.
    for (const auto& [name, value] : parameters)
        object[name] = value;
    const std::string json = object.toStyledString();
    VX::Tallyfield_log(event, json);
    rt::log::info("jsonData.toStyledString() = {}", json);
}

void PluginTallyfield::log2(std::string_view event, std::string_view text) const {
    if (isOffered())
        VX::Tallyfield_log2(event, text);
}

void PluginTallyfield::login(std::string_view userId) const {
    if (isOffered())
        VX::Tallyfield_login(userId);
}
