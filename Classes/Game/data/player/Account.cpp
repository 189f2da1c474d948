/*
 * Stores the account's id, password and nickname as enciphered settings, and keeps the block list
 * and a few option and tutorial flags. A stored record is tested for completeness before its text
 * is used, and a fallback replaces one that fails.
 */
#include "Game/data/Options.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/links/Neighbours.h"
#include "engine/core/ByteReader.h"
#include "engine/core/CCipher.h"
#include "engine/core/VXUtil.h"
#include "runtime/Services.h"
#include "runtime/storage/Settings.h"

#include <json/json.h>

#include <algorithm>

namespace {

constexpr std::string_view idKey = "ID";
constexpr std::string_view passwordKey = "Pass";
constexpr std::string_view nicknameKey = "Nick";
constexpr std::string_view resourceVersionKey = "RVersion";

void storeEnciphered(std::string_view key, std::string_view text) {
    rt::Bytes record;
    CCipher::EncryptString(record, text);
    rt::settings().setBlob(key, std::move(record));
}

// Takes its own copy because Decrypt works in place, and the caller still needs the enciphered
// bytes. The record opens with a four-byte length: 10 bytes leave room for 6 of text, so a length
// of 7 fails. The size is tested first, as the subtraction would wrap on a shorter record.
bool isWholeRecord(rt::Bytes record) {
    CCipher::Decrypt(record);
    ByteReader reader(record);
    const std::uint32_t length = reader.readUint32();
    return record.size() >= sizeof length && length <= record.size() - sizeof length;
}

std::string readEnciphered(std::string_view key, std::string_view fallback) {
    const rt::Bytes record = rt::settings().getBlob(key);
    return isWholeRecord(record) ? CCipher::DecryptString(record) : std::string(fallback);
}

Json::Value parseOrNull(std::string_view json) {
    Json::Value root;
    const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    try {
        if (reader->parse(json.data(), json.data() + json.size(), &root, nullptr))
            return root;
    } catch (const Json::Exception&) {
        // Nested too deeply.
    }
    // A fresh null value, not `root`, which a failed parse may have partly filled.
    return {};
}

} // namespace

void UserDataManagerBase::saveID() const {
    storeEnciphered(idKey, m_account.id);
    storeEnciphered(passwordKey, m_account.password);
    storeEnciphered(nicknameKey, m_account.nickname);
}

void UserDataManagerBase::loadID() {
    // The key's own name is the fallback, so a missing id loads as "ID", not as an empty string.
    m_account.id = readEnciphered(idKey, idKey);
    m_account.password = readEnciphered(passwordKey, passwordKey);
    m_account.nickname = readEnciphered(nicknameKey, "");
    // Only read here; saveID does not write this record.
    m_account.resourceVersion = VXUtil::StringToInt(readEnciphered(resourceVersionKey, "0"));
}

void UserDataManagerBase::setBlockList(std::string_view json) {
    // Cleared before parsing, so unusable JSON leaves an empty list and not the previous one.
    m_blockList.clear();
    const Json::Value root = parseOrNull(json);
    if (!root.isObject() || !root["BLOCK"].isArray())
        return;
    for (const Json::Value& id : root["BLOCK"]) {
        // A number is kept as its text, so 42 blocks the player "42". Entries of other types are
        // skipped.
        if (id.isString() || id.isNumeric())
            m_blockList.push_back(id.asString());
    }
}

bool UserDataManagerBase::isBlock(std::string_view playerId) const {
    return std::ranges::find(m_blockList, playerId) != m_blockList.end();
}

void UserDataManagerBase::setAutoGenArmy(bool on) {
    option::setOn(option::autoGenArmy, on);
}

bool UserDataManagerBase::getAutoGenArmy() const {
    return option::isOn(option::autoGenArmy);
}

void UserDataManagerBase::setAutoHero(bool on) {
    option::setOn(option::autoHero, on);
}

bool UserDataManagerBase::getAutoHero() const {
    // The tutorial only masks the stored choice, which counts again afterwards.
    return !neighbour::battle().tutorial().running && option::isOn(option::autoHero);
}

void UserDataManagerBase::setTutorialFinish(int index, bool done) {
    // The remainder keeps the shift below 64. Index 3 gives the value 8, and the other bits stay
    // as they are.
    const std::uint64_t bit = std::uint64_t{1} << static_cast<unsigned>(index) % 64;
    m_tutorialMask = done ? m_tutorialMask | bit : m_tutorialMask & ~bit;
}
