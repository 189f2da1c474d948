#include "tools/drive/State.h"

#include "Game/battle/DialogueManager.h"
#include "Game/battle/GameManager.h"
#include "Game/battle/InGameUI.h"
#include "Game/data/Options.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/units/PlayerInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/kinds/PlayerCannon.h"
#include "engine/core/VXSound.h"
#include "content/art/dialogue/pointers.h"
#include "engine/graphics/VXGraphics.h"
#include "engine/shell/GameCanvas.h"
#include "runtime/ContentMisses.h"
#include "runtime/Services.h"
#include "runtime/scene/Scene.h"
#include "tools/drive/Session.h"
#include "tools/drive/Sprites.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <json/writer.h>

#include <algorithm>
#include <cmath>

namespace drive {

namespace {

using Json::Value;

// Of a menu outside the main lobby, and of a tutorial while none runs.
constexpr int none = -1;

const LobbyMain* mainLobby() {
    return lobbyRoot().m_state == LobbyState::Main ? lobbyRoot().m_lobbyMain.get() : nullptr;
}

// Of both sides, with the gates.
Value units(Session&) {
    const PlayerManager* field = gameManager().m_playerManager.get();
    return field ? field->m_drawCount : 0;
}

// The player's switches that are on, by short names.
Value switches(Session&) {
    const PlayerOptions& options = userData().m_options;
    const VXSound& sound = *VXSound::Instance();
    const std::pair<const char*, bool> all[] = {
        {"effects", sound.m_effectOn},
        {"music", sound.m_musicOn},
        {"reminders", options.pushNotification},
        {"lightGraphics", options.lowGraphics},
        {"closeUp", options.zoomIn},
        {"labUnits", options.joinLabUnits},
        {"lineUp", options.autoLineUp},
        {"battleInfo", options.showBattleInfo},
    };
    Value list(Json::arrayValue);
    for (const auto& [name, on] : all) {
        if (on)
            list.append(name);
    }
    return list;
}

// The unit ids of the player's side on the field, the gates with them.
Value army(Session&) {
    Value list(Json::arrayValue);
    if (const PlayerManager* field = gameManager().m_playerManager.get()) {
        for (const Player* unit : field->myUnits())
            list.append(std::to_string(unit->id()));
    }
    return list;
}

const PlayerCannon* cannon() {
    const PlayerManager* field = gameManager().m_playerManager.get();
    return field ? dynamic_cast<const PlayerCannon*>(field->m_cannon.get()) : nullptr;
}

// 1 once it can fire: charged, and not firing.
Value cannonReady(Session&) {
    const PlayerCannon* gun = cannon();
    return gun && inGameUI().m_cannonCooldown == 0 && gun->m_motion != Motion::Attack1 ? 1 : 0;
}

// What its shells took off the enemies in this battle.
Value cannonDamage(Session&) {
    const PlayerCannon* gun = cannon();
    return gun ? gun->m_shellDamage.str() : "0";
}

// The grade that the slot was given: a unit's own grade is also set by the battle, when another unit borrows it.
Value squad(Session&) {
    const NormalBattleInfo& deck = *userData().m_normalBattle;
    Value list(Json::arrayValue);
    for (std::size_t slot = 0; slot < deck.m_slotUnit.size(); ++slot) {
        if (const PlayerInfo* unit = deck.m_slotUnit[slot].get())
            list.append(fmt::format("{} grade {} level {}+{}", unit->id(), deck.m_slotVariant[slot] + 1, unit->level(),
                                    unit->getInt(UnitStat::Enchant)));
    }
    return list;
}

// The name and then the unit ids of the opponent of a running duel.
Value rival(Session&) {
    const HeroBattleInfo* duels = userData().m_heroBattle.get();
    const EnemyInfo* enemy = duels ? duels->m_currentEnemy : nullptr;
    if (!enemy)
        return "";
    std::string text = enemy->m_name + ":";
    for (const PlayerInfo& unit : enemy->m_deck)
        text += fmt::format(" {}", unit.id());
    return text;
}

Value labZombies(Session&) {
    const ZombieLabInfo* lab = userData().m_zombieLab.get();
    return lab ? static_cast<int>(lab->m_floor.size()) : 0;
}

Value texts(Session&) {
    Value list(Json::arrayValue);
    for (const rt::Scene::VisibleText& visible : rt::scene().visibleTexts())
        list.append(std::string(visible.text));
    return list;
}

Value buttons(Session&) {
    Value list(Json::arrayValue);
    for (const VXBUTTON& button : VXGraphics::Instance()->m_buttons.registered()) {
        Value& rect = list.append(Json::arrayValue);
        for (const int value : {button.left, button.top, button.width, button.height})
            rect.append(value);
    }
    return list;
}

// In whole milliseconds, rounded up, so that a cannon still cooling down never reads 0.
Value cannonCooldown(Session&) {
    constexpr float millisecondsPerSecond = 1000;
    return static_cast<int>(std::ceil(InGameUI::Instance()->m_cannonCooldown * millisecondsPerSecond));
}

// The pointing hands on screen: the sprites of the tutorial's hand image, which every hint borrows.
Value hands(Session&) {
    constexpr int handObject = 1; // after the ring around the fingertip
    const auto hand = imageLook(dialogueManager().m_dialogueAni, art::dialogue::tappingHand::row, 0, handObject);
    return hand ? static_cast<int>(std::ranges::count_if(rt::scene().sprites(),
                                                         [&](const rt::Sprite& sprite) { return hand->shows(sprite); }))
                : 0;
}

// In the form that --clock takes, to the second.
Value clock(Session&) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(rt::clock().now());
    return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", std::chrono::sys_seconds(seconds));
}

struct Key {
    std::string_view name;
    Value (*read)(Session& session);
};

constexpr Key keys[] = {
    {"frame", [](Session& session) -> Value { return session.frame(); }},
    {"clock", clock},
    {"gameState", [](Session&) -> Value { return static_cast<int>(GameCanvas::Instance()->gameState()); }},
    {"lobbyMenu", [](Session&) -> Value { return mainLobby() ? static_cast<int>(mainLobby()->menu()) : none; }},
    {"lobbyPopup", [](Session&) -> Value { return mainLobby() ? static_cast<int>(mainLobby()->popup()) : 0; }},
    {"tutorial", [](Session&) -> Value { return dialogueManager().m_tutorialOn ? dialogueManager().m_script : none; }},
    {"tutorialRow", [](Session&) -> Value { return dialogueManager().m_tutorialOn ? dialogueManager().m_row : none; }},
    {"battleMode", [](Session&) -> Value { return static_cast<int>(gameManager().mode()); }},
    {"battleState", [](Session&) -> Value { return static_cast<int>(gameManager().state()); }},
    {"cannonCooldown", cannonCooldown},
    {"units", units},
    {"army", army},
    {"switches", switches},
    {"cannonReady", cannonReady},
    {"cannonDamage", cannonDamage},
    {"squad", squad},
    {"rival", rival},
    {"labZombies", labZombies},
    // Stages are counted from 1, as the player sees them.
    {"stage", [](Session&) -> Value { return userData().currentStage() + 1; }},
    {"bestStage", [](Session&) -> Value { return userData().bestStage() + 1; }},
    {"gold", [](Session&) -> Value { return userData().wallet(Wallet::Gold).get().str(); }},
    {"jewel", [](Session&) -> Value { return userData().wallet(Wallet::Jewel).get().str(); }},
    {"goldenKeys", [](Session&) -> Value { return userData().wallet(Wallet::GoldenKey).get().str(); }},
    // Counted from 1, as the map names them.
    {"world", [](Session&) -> Value { return currentWorld() + 1; }},
    {"map", [](Session&) -> Value { return gameManager().m_stageInfo.m_mapNo; }},
    {"texts", texts},
    {"hands", hands},
    {"buttons", buttons},
    {"sprites", [](Session&) -> Value { return rt::scene().sprites().size(); }},
    {"drawCalls", [](Session&) -> Value { return rt::scene().drawCalls(); }},
    {"allocations", [](Session& session) -> Value { return session.allocations(); }},
    {"contentMisses", [](Session&) -> Value { return rt::contentMisses().count(); }},
};

const Key* findKey(std::string_view name) {
    const auto found = std::ranges::find(keys, name, &Key::name);
    return found == std::end(keys) ? nullptr : found;
}

} // namespace

bool isStateKey(std::string_view key) {
    return findKey(key) != nullptr;
}

Value readState(Session& session, std::string_view key) {
    const Key* found = findKey(key);
    return found ? found->read(session) : Value();
}

Value readState(Session& session) {
    Value state(Json::objectValue);
    for (const Key& key : keys)
        state[std::string(key.name)] = key.read(session);
    return state;
}

Value readState(Session& session, const std::vector<std::string>& keys) {
    Value state(Json::objectValue);
    for (const std::string& key : keys)
        state[key] = readState(session, key);
    return state;
}

std::string toJson(const Value& value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    return Json::writeString(writer, value);
}

} // namespace drive
