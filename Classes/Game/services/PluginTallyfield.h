#pragma once

#include <map>
#include <string>
#include <string_view>

// A second analytics service, for players outside Korea.
class PluginTallyfield {
public:
    static PluginTallyfield* Instance();

    void init() {}
    // An event without parameters is not sent.
    void log(std::string_view event, const std::map<std::string, std::string>& parameters) const;
    void log2(std::string_view event, std::string_view text) const;
    void login(std::string_view userId) const;
};
