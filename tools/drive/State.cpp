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
#include "Game/units/FloatingText.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/kinds/PlayerCannon.h"
#include "content/art/dialogue/pointers.h"
#include "engine/core/VXSound.h"
#include "engine/graphics/VXGraphics.h"
#include "engine/shell/GameCanvas.h"
#include "runtime/ContentMisses.h"
#include "runtime/Services.h"
#include "runtime/Utf8.h"
#include "runtime/render/Opacity.h"
#include "runtime/scene/Image.h"
#include "runtime/scene/Scene.h"
#include "runtime/scene/TextLayout.h"
#include "runtime/scene/Texture.h"
#include "tools/drive/Names.h"
#include "tools/drive/Session.h"
#include "tools/drive/Sprites.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <json/writer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace drive {

namespace {

using Json::Value;

// Of a tutorial while none runs.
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

rt::Rect boundsOf(const rt::Sprite& sprite) {
    const float width = sprite.source.width * std::abs(sprite.scale.x);
    const float height = sprite.source.height * std::abs(sprite.scale.y);
    return {sprite.position.x - sprite.anchor.x * width, sprite.position.y - sprite.anchor.y * height, width, height};
}

bool contains(rt::Rect box, rt::Vec2 point) {
    return point.x >= box.x && point.x <= box.x + box.width && point.y >= box.y && point.y <= box.y + box.height;
}

// Of the texts on screen, those whose middle lies on a grey drawing, as the labels of a button that cannot act do.
Value greyTexts(Session&) {
    const rt::Scene& scene = rt::scene();
    const rt::ProgramId grey = VXGraphics::Instance()->programOf(Shader::Gray);
    std::vector<const rt::Sprite*> under;
    Value list(Json::arrayValue);
    for (const rt::Scene::Item& item : scene.items()) {
        if (item.kind == rt::Scene::Kind::Sprite)
            under.push_back(&scene.sprites()[item.index]);
        if (item.kind != rt::Scene::Kind::Label)
            continue;
        const rt::Label& label = scene.labels()[item.index];
        if (label.color.a == 0 || label.layout->glyphs().empty())
            continue;
        const rt::Vec2 middle{label.position.x, label.position.y - label.layout->size().height * label.scale / 2};
        const auto below = std::find_if(under.rbegin(), under.rend(),
                                        [&](const rt::Sprite* sprite) { return contains(boundsOf(*sprite), middle); });
        if (below != under.rend() && (*below)->program == grey)
            list.append(std::string(label.layout->text()));
    }
    return list;
}

rt::Rect cut(rt::Rect box, rt::Rect clip) {
    const float x = std::max(box.x, clip.x);
    const float y = std::max(box.y, clip.y);
    return {x, y, std::min(box.x + box.width, clip.x + clip.width) - x,
            std::min(box.y + box.height, clip.y + clip.height) - y};
}

bool coversScreen(const rt::Rect& box) {
    return box.x <= 0 && box.y <= 0 && box.x + box.width >= rt::designWidth && box.y + box.height >= rt::designHeight;
}

// A clip narrower than the screen, such as a list's, cuts; the screen's edge does not, so that a text running off the
// screen shows as such.
rt::Rect cutOnScreen(rt::Rect box, rt::Rect clip) {
    return coversScreen(clip) ? box : cut(box, clip);
}

// A text in a narrower clip shows where the clip leaves some of it on the screen. One that only the screen's edge cuts
// counts wherever it lies, so that a text laid out wholly past the edge is told of as off the screen.
bool shows(const rt::Rect& box, const rt::Rect& clip) {
    if (box.width <= 0 || box.height <= 0)
        return false;
    return coversScreen(clip) ||
           (box.x < rt::designWidth && box.y < rt::designHeight && box.x + box.width > 0 && box.y + box.height > 0);
}

// A sprite that covers the whole screen, such as the shade behind a popup, starts a new layer.
bool coversScreen(const rt::Sprite& sprite) {
    return sprite.rotation == 0 && coversScreen(boundsOf(sprite));
}

// Whether the picture is opaque all over the part that the sprite shows: a picture with clear parts, such as the lab's
// frame whose top edge lies behind the wallets, hides nothing there. Each picture is looked at once.
bool showsOpaquePart(const rt::Sprite& sprite) {
    struct Seen {
        std::weak_ptr<const rt::Texture> texture;
        rt::Opacity opacity;
    };
    static std::unordered_map<const rt::Texture*, Seen> seen;
    auto found = seen.find(sprite.texture);
    if (found == seen.end() || found->second.texture.expired())
        found = seen.insert_or_assign(sprite.texture, Seen{sprite.texture->weak_from_this(),
                                                           rt::Opacity(sprite.texture->decodePremultiplied())})
                    .first;
    return found->second.opacity.covers(sprite.source);
}

// A drawing at full strength, cut by the clip it is drawn in: what lies under it cannot be seen.
struct Cover {
    std::size_t item = 0;
    rt::Rect box;
};

std::vector<Cover> opaqueDrawings(const rt::Scene& scene) {
    std::vector<Cover> covers;
    rt::Rect clip = scene.initialClip();
    const std::span<const rt::Scene::Item> items = scene.items();
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (items[index].kind == rt::Scene::Kind::Clip)
            clip = scene.clips()[items[index].index];
        if (items[index].kind != rt::Scene::Kind::Sprite)
            continue;
        const rt::Sprite& sprite = scene.sprites()[items[index].index];
        if (sprite.color.a == 255 && sprite.blend == rt::Blend::Normal && sprite.rotation == 0 &&
            showsOpaquePart(sprite))
            covers.push_back({index, cut(boundsOf(sprite), clip)});
    }
    return covers;
}

// Hidden when each of a grid of points over the text lies under some later drawing, which may be one of several tiles.
bool isHidden(const std::vector<Cover>& covers, std::size_t item, rt::Rect box) {
    constexpr std::array shares{0.1f, 0.5f, 0.9f};
    for (const float across : shares) {
        for (const float up : shares) {
            const rt::Vec2 point{box.x + across * box.width, box.y + up * box.height};
            const bool covered = std::ranges::any_of(
                covers, [&](const Cover& cover) { return cover.item > item && contains(cover.box, point); });
            if (!covered)
                return false;
        }
    }
    return true;
}

// Of the texts that show at least a part of themselves, from the top left, as the layout placed them; in drawing
// order. A text that a later drawing hides whole, such as the battle's under a screen that fills the window, is left
// out.
Value textBoxes(Session&) {
    const rt::Scene& scene = rt::scene();
    const std::vector<Cover> covers = opaqueDrawings(scene);
    Value list(Json::arrayValue);
    rt::Rect clip = scene.initialClip();
    int layer = 0;
    const std::span<const rt::Scene::Item> items = scene.items();
    for (std::size_t index = 0; index < items.size(); ++index) {
        const rt::Scene::Item& item = items[index];
        if (item.kind == rt::Scene::Kind::Clip)
            clip = scene.clips()[item.index];
        if (item.kind == rt::Scene::Kind::Sprite && coversScreen(scene.sprites()[item.index]))
            ++layer;
        if (item.kind != rt::Scene::Kind::Label)
            continue;
        const rt::Label& label = scene.labels()[item.index];
        const rt::Size size = label.layout->size();
        const rt::Rect laidOut{label.position.x - size.width * label.scale / 2,
                               label.position.y - size.height * label.scale, size.width * label.scale,
                               size.height * label.scale};
        const rt::Rect box = cutOnScreen(laidOut, clip);
        if (label.color.a == 0 || label.layout->glyphs().empty() || !shows(box, clip) || isHidden(covers, index, box))
            continue;
        Value& text = list.append(Json::objectValue);
        text["text"] = std::string(label.layout->text());
        text["x"] = std::round(box.x);
        text["y"] = std::round(rt::designHeight - box.y - box.height);
        text["width"] = std::round(box.width);
        text["height"] = std::round(box.height);
        text["layer"] = layer;
    }
    return list;
}

// The boxes of the battle's floating numbers and texts, as `[x, y, width, height]` from the top left.
Value floatingTexts(Session&) {
    Value list(Json::arrayValue);
    for (const rt::Rect& box : floating::claimed()) {
        Value& item = list.append(Json::arrayValue);
        for (const float value : {box.x, box.y, box.width, box.height})
            item.append(std::round(value));
    }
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
    // Of a key whose value is an enum's, which is read as a number and printed as its word.
    const EnumWords& (*words)() = nullptr;
};

constexpr Key keys[] = {
    {"frame", [](Session& session) -> Value { return session.frame(); }},
    {"clock", clock},
    {"gameState", [](Session&) -> Value { return static_cast<int>(GameCanvas::Instance()->gameState()); },
     EnumWords::of<GameState>},
    {"lobbyMenu",
     [](Session&) -> Value { return static_cast<int>(mainLobby() ? mainLobby()->menu() : LobbyMenu::None); },
     EnumWords::of<LobbyMenu>},
    {"lobbyPopup",
     [](Session&) -> Value { return static_cast<int>(mainLobby() ? mainLobby()->popup() : LobbyPopup::None); },
     EnumWords::of<LobbyPopup>},
    {"tutorial", [](Session&) -> Value { return dialogueManager().m_tutorialOn ? dialogueManager().m_script : none; }},
    {"tutorialRow", [](Session&) -> Value { return dialogueManager().m_tutorialOn ? dialogueManager().m_row : none; }},
    {"battleMode", [](Session&) -> Value { return static_cast<int>(gameManager().mode()); }, EnumWords::of<BattleMode>},
    {"battleState", [](Session&) -> Value { return static_cast<int>(gameManager().state()); },
     EnumWords::of<BattleState>},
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
    {"textBoxes", textBoxes},
    {"floatingTexts", floatingTexts},
    {"greyTexts", greyTexts},
    {"hands", hands},
    {"buttons", buttons},
    {"sprites", [](Session&) -> Value { return rt::scene().sprites().size(); }},
    {"drawCalls", [](Session&) -> Value { return rt::scene().drawCalls(); }},
    {"allocations", [](Session& session) -> Value { return session.allocations(); }},
    {"spawns", [](Session&) -> Value { return spawnCount(); }},
    {"textsSet", [](Session&) -> Value { return VXGraphics::Instance()->textsSet(); }},
    {"contentMisses", [](Session&) -> Value { return rt::contentMisses().count(); }},
};

const Key* findKey(std::string_view name) {
    const auto found = std::ranges::find(keys, name, &Key::name);
    return found == std::end(keys) ? nullptr : found;
}

} // namespace

std::uint64_t spawnCount() {
    const PlayerManager* units = gameManager().m_playerManager.get();
    const LobbyMain* lobby = mainLobby();
    return (units ? units->m_spawns : 0) + VXGraphics::Instance()->m_emittersStarted +
           (lobby ? lobby->m_flyingBonusesReleased : 0);
}

bool isStateKey(std::string_view key) {
    return findKey(key) != nullptr;
}

const EnumWords* wordsOfStateKey(std::string_view key) {
    const Key* found = findKey(key);
    return found && found->words ? &found->words() : nullptr;
}

namespace {

// A value that no enumerator has stays a number, so that it shows as it is.
Value readKey(Session& session, const Key& key) {
    Value value = key.read(session);
    if (!key.words)
        return value;
    const std::string_view word = key.words().wordOf(value.asInt());
    return word.empty() ? value : Value(std::string(word));
}

} // namespace

Value readState(Session& session, std::string_view key) {
    const Key* found = findKey(key);
    return found ? readKey(session, *found) : Value();
}

Value readState(Session& session) {
    Value state(Json::objectValue);
    for (const Key& key : keys)
        state[std::string(key.name)] = readKey(session, key);
    return state;
}

Value readState(Session& session, const std::vector<std::string>& keys) {
    Value state(Json::objectValue);
    for (const std::string& key : keys)
        state[key] = readState(session, key);
    return state;
}

// Texts that came from elsewhere, such as a leaderboard's names, may hold any bytes; what is printed is UTF-8.
Value repairedTexts(const Value& value) {
    if (value.isString())
        return rt::utf8::repaired(value.asString());
    if (value.isArray()) {
        Value list(Json::arrayValue);
        for (const Value& item : value)
            list.append(repairedTexts(item));
        return list;
    }
    if (value.isObject()) {
        Value object(Json::objectValue);
        for (const std::string& name : value.getMemberNames())
            object[rt::utf8::repaired(name)] = repairedTexts(value[name]);
        return object;
    }
    return value;
}

std::string toJson(const Value& value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    return Json::writeString(writer, repairedTexts(value));
}

} // namespace drive
