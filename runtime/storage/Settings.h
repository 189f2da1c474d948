#pragma once

#include "runtime/Bytes.h"
#include "runtime/storage/Storage.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace rt {

// Typed values by key. They live in memory, and a change is staged at once, so it reaches the disk in the same
// batch as the frame's save files. A key that is missing or holds another type gives the fallback.
// Safe on any thread.
class Settings {
public:
    using Value = std::variant<std::string, bool, int, Bytes>;
    using Values = std::map<std::string, Value, std::less<>>;

    static constexpr std::string_view fileName = "settings.json";

    // A damaged or missing file falls back to the storage's last generation of it, and else to the defaults.
    explicit Settings(Storage& storage);

    // Whether the file holds settings that can be read back.
    static bool isSound(ByteView file);
    // What the start found of damage to the file.
    Fallback takeStartFallback() { return std::exchange(m_fallback, {}); }
    // The values of a settings file; none for one that cannot be understood.
    static std::optional<Values> valuesOf(ByteView file);

    bool contains(std::string_view key) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    int getInt(std::string_view key, int fallback = 0) const;
    // Empty when missing.
    Bytes getBlob(std::string_view key) const;

    void setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }
    void setBool(std::string_view key, bool value) { set(key, value); }
    void setInt(std::string_view key, int value) { set(key, value); }
    void setBlob(std::string_view key, Bytes value) { set(key, std::move(value)); }
    void remove(std::string_view key);

private:
    template <typename T, typename Default>
    T get(std::string_view key, Default fallback) const;
    void set(std::string_view key, Value value);
    void save();

    Storage& m_storage;
    mutable std::mutex m_mutex;
    Values m_values;
    Fallback m_fallback;
};

} // namespace rt
