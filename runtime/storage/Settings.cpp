/*
 * Turns a JSON file into typed values and back. The constructor lets the storage fall back first
 * and then parses the file into m_values; getters read that map under the mutex, and set and
 * remove change it and stage the whole file again through save. Parsing is all or nothing, and
 * isSound is the same parse, so a file that the fallback accepts is one that the constructor can
 * load.
 */
#include "runtime/storage/Settings.h"

#include "runtime/Json.h"
#include "runtime/Log.h"
#include "runtime/storage/Storage.h"

#include <json/writer.h>

namespace rt {

namespace {

// Serves strings, bools and ints, which Json::Value takes directly. For Bytes the overload below
// wins, as it is no template.
template <typename T>
Json::Value toJson(const T& value) {
    return value;
}

Json::Value toJson(const Bytes& blob) {
    Json::Value array(Json::arrayValue);
    for (const int byte : blob)
        array.append(byte);
    return array;
}

std::optional<Settings::Value> blobFromJson(const Json::Value& array) {
    Bytes blob;
    for (const Json::Value& byte : array) {
        // One bad element rejects the whole blob: [1, 255] is read, [1, 256] and [-1] are not.
        // isUInt has to come first, because asUInt throws for a number out of range. An empty
        // array gives an empty blob.
        if (!byte.isUInt() || byte.asUInt() > UINT8_MAX)
            return std::nullopt;
        blob.push_back(static_cast<std::uint8_t>(byte.asUInt()));
    }
    return blob;
}

std::optional<Settings::Value> fromJson(const Json::Value& json) {
    if (json.isString())
        return json.asString();
    if (json.isBool())
        return json.asBool();
    // Null, objects, fractions such as 1.5 and numbers beyond the range of int match no branch and
    // give none, which makes the file unsound.
    if (json.isInt())
        return json.asInt();
    return json.isArray() ? blobFromJson(json) : std::nullopt;
}

} // namespace

std::optional<Settings::Values> Settings::valuesOf(ByteView file) {
    Json::Value object;
    if (!parseJsonObject(textOf(file), object))
        return std::nullopt;
    Settings::Values values;
    for (const std::string& key : object.getMemberNames()) {
        std::optional<Settings::Value> value = fromJson(object[key]);
        if (!value)
            return std::nullopt;
        values.emplace(key, std::move(*value));
    }
    return values;
}

namespace {

Bytes serialise(const Settings::Values& values) {
    Json::Value object(Json::objectValue);
    for (const auto& [key, value] : values)
        object[key] = std::visit([](const auto& held) { return toJson(held); }, value);
    Json::StreamWriterBuilder format;
    format["indentation"] = "  ";
    format["commentStyle"] = "None";
    format["emitUTF8"] = true;
    const std::string text = Json::writeString(format, object) + '\n';
    return {text.begin(), text.end()};
}

} // namespace

Settings::Settings(Storage& storage) : m_storage(storage) {
    // Also when the file is sound, so that a file edited by hand gets its copy.
    m_fallback = m_storage.fallBack({.claims = [](std::string_view path) { return path == fileName; },
                                     .isSound = [](std::string_view, ByteView bytes) { return isSound(bytes); }});
    std::optional<Bytes> file = m_storage.read(fileName);
    // With no file the values stay empty and nothing is staged; the file first appears when a
    // value is set.
    if (!file)
        return;
    if (std::optional<Values> values = valuesOf(*file)) {
        m_values = std::move(*values);
        return;
    }
    log::warning("{} is damaged and has no sound earlier copy: using the defaults", fileName);
    // m_values is still empty here, so this stages an empty object in place of the file that could
    // not be parsed.
    save();
}

bool Settings::isSound(ByteView file) {
    return valuesOf(file).has_value();
}

// T is the stored type and Default what the caller passes, so getString builds a string from its
// view only when the lookup fails. The result is a copy, so nothing refers into the map once the
// lock is released.
template <typename T, typename Default>
T Settings::get(std::string_view key, Default fallback) const {
    const std::scoped_lock lock(m_mutex);
    const auto entry = m_values.find(key);
    const T* value = entry == m_values.end() ? nullptr : std::get_if<T>(&entry->second);
    return value ? *value : T(fallback);
}

bool Settings::contains(std::string_view key) const {
    const std::scoped_lock lock(m_mutex);
    return m_values.contains(key);
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    return get<std::string>(key, fallback);
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    return get<bool>(key, fallback);
}

int Settings::getInt(std::string_view key, int fallback) const {
    return get<int>(key, fallback);
}

Bytes Settings::getBlob(std::string_view key) const {
    return get<Bytes>(key, Bytes());
}

void Settings::remove(std::string_view key) {
    const std::scoped_lock lock(m_mutex);
    if (m_values.erase(std::string(key)) > 0)
        save();
}

void Settings::set(std::string_view key, Value value) {
    const std::scoped_lock lock(m_mutex);
    // Variants are equal only if they hold the same type, so true replaces a stored 1. Setting an
    // equal value stages nothing.
    if (const auto entry = m_values.find(key); entry != m_values.end() && entry->second == value)
        return;
    m_values.insert_or_assign(std::string(key), std::move(value));
    save();
}

// Must not lock: set and remove call it with m_mutex held, and the mutex is not recursive. The
// constructor calls it before any other thread can know the object.
void Settings::save() {
    m_storage.write(fileName, serialise(m_values));
}

} // namespace rt
