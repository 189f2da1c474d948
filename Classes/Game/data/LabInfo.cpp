/*
 * Computes what a levelled research costs, what it yields and how that reads on screen.
 * calBaseStat() derives all of this from the level and the table values in the stat slots, so it
 * has to run again after either changes; doLevelup() does so itself. Some lab researches write
 * their effect into the user's shared zombie lab, while the others keep it in their own slot.
 * Opening a research and raising it follow the same path, with a separate price and currency for
 * the first step.
 */
#include "Game/data/LabInfo.h"
#include "Game/data/GameTime.h"

#include "Game/data/DataId.h"
#include "Game/data/Ratio.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "content/strings/measure.h"
#include "content/strings/player.h"
#include "engine/core/Containers.h"

#include <fmt/format.h>

namespace {

enum class Shown { Count, Seconds, Percent, Plus };

constexpr int snorterCount = ZombieLabInfo::specialLevel + 1;

// The first lab researches, in order, set these slots of the zombie lab; every other keeps its effect itself.
constexpr LabStat labTargets[] = {
    LabStat::FloorCapacity, LabStat::CaptureLimit,       LabStat::CaptureInterval,  LabStat::PlaceInterval,
    LabStat::MergeInterval, LabStat::BonusArrivalChance, LabStat::ExtraLevelChance,
};

// Whatever is not listed reads as a percentage. An id at or past Count has no display form, which
// makes calBaseStat() stop after the price.
std::optional<Shown> shownAs(LabResearch research) {
    switch (research) {
    case LabResearch::FloorCapacity:
    case LabResearch::CaptureLimit: return Shown::Count;
    case LabResearch::CaptureInterval:
    case LabResearch::AutoPlace:
    case LabResearch::AutoMerge: return Shown::Seconds;
    case LabResearch::ReturnStages: return Shown::Plus;
    default: return research < LabResearch::Count ? std::optional(Shown::Percent) : std::nullopt;
    }
}

std::optional<Shown> shownAs(BattleResearch research) {
    switch (research) {
    case BattleResearch::DeckSlots: return Shown::Count;
    case BattleResearch::CannonCooldown: return Shown::Seconds;
    default: return research < BattleResearch::Count ? std::optional(Shown::Percent) : std::nullopt;
    }
}

// Nothing for a research that the game has no use for.
std::optional<Shown> shownAs(ResearchKind kind, int id) {
    // Must precede the casts: the overloads test just the upper bound, so a negative id would pass
    // there as a percentage.
    if (id < 0)
        return std::nullopt;
    switch (kind) {
    case ResearchKind::Lab: return shownAs(static_cast<LabResearch>(id));
    case ResearchKind::Battle: return shownAs(static_cast<BattleResearch>(id));
    case ResearchKind::Snorter: return id < snorterCount ? std::optional(Shown::Percent) : std::nullopt;
    }
    return std::nullopt;
}

std::string valueText(Shown shown, int value) {
    switch (shown) {
    case Shown::Count: return fmt::format("{} {}", value, uiText(str::player::countWord));
    case Shown::Seconds: return fmt::format("{:.2f}{}", gametime::secondsOf(value), uiText(str::measure::seconds));
    case Shown::Percent: return fmt::format("{:.2f}%", percentOf(value));
    case Shown::Plus: return fmt::format("+{}", value);
    }
    return {};
}

} // namespace

LabInfo::LabInfo(UserDataManagerBase& user) : Stat(ResearchStat::Count), m_user(&user) {}

// A locked research needs just its opening price as text; the formula below starts at level 1.
void LabInfo::getLevelupCost() {
    if (!isUnlocked()) {
        get(ResearchStat::OpenPrice).setString();
        return;
    }
    // At level 4, bought is 3. With a square factor of 2, a level factor of 5 and a base of 100,
    // the price is 18 + 15 + 100 = 133, cut to 130.
    const int bought = level() - 1;
    const VXInteger price = get(ResearchStat::PriceSquareFactor) * bought * bought +
                            get(ResearchStat::PriceLevelFactor) * bought + get(ResearchStat::PriceBase);
    set(ResearchStat::Price, roundDownToTens(price));
    get(ResearchStat::Price).setString();
}

// Before it is opened a battle research is one step below its base value; any other already has that value.
int LabInfo::effectAt(int level) const {
    // With base 500 and step 100, level 0 gives 400 for a battle research and 500 for the others;
    // level 3 gives 700 for both.
    const int steps = kind() == ResearchKind::Battle ? level - 1 : std::max(level - 1, 0);
    return (get(ResearchStat::EffectBase) + get(ResearchStat::EffectStep) * steps).get();
}

void LabInfo::calBaseStat() {
    getLevelupCost();
    const std::optional<Shown> shown = shownAs(kind(), getInt(ResearchStat::Id));
    if (!shown)
        return;
    // Applied at level 0 too, so a locked research still supplies its starting value; just the
    // text stays blank.
    applyEffect(effectAt(level()));
    m_valueText = isUnlocked() ? valueText(*shown, effectAt(level())) : " ";
    if (isUnlocked() && !isMaxLevel())
        m_valueText += "  ▶  " + valueText(*shown, effectAt(level() + 1));
}

// The id is the index into labTargets. Ids past its end yield null and store the value here; for
// the ids within it, the Effect slot is left untouched.
void LabInfo::applyEffect(int value) {
    const LabStat* target = kind() == ResearchKind::Lab ? elementAt(labTargets, getInt(ResearchStat::Id)) : nullptr;
    if (!target) {
        set(ResearchStat::Effect, value);
        return;
    }
    m_user->m_zombieLab->set(*target, value);
    m_user->m_zombieLab->refreshTimer(*target, level() == 1);
}

const VXInteger& LabInfo::nextPrice() const {
    return get(isUnlocked() ? ResearchStat::Price : ResearchStat::OpenPrice);
}

int LabInfo::nextCurrency() const {
    return getInt(isUnlocked() ? ResearchStat::Currency : ResearchStat::OpenCurrency);
}

Wallet LabInfo::nextWallet() const {
    switch (nextCurrency()) {
    case item::gold: return Wallet::Gold;
    case item::jewel: return Wallet::Jewel;
    default: return Wallet::Sapphire;
    }
}

bool LabInfo::canDoLevelup() const {
    return m_user->canAfford(nextWallet(), nextPrice());
}

// Payment comes before the level rises, because nextPrice() and nextCurrency() switch from the
// opening price to the regular one as soon as the level leaves 0.
bool LabInfo::doLevelup() {
    if (!canDoLevelup() || isMaxLevel())
        return false;
    // A price in any other currency is tested against the sapphires, but not taken.
    if (UserDataManagerBase::walletOf(nextCurrency()) == nextWallet())
        m_user->pay(nextWallet(), nextPrice());
    add(ResearchStat::Level, 1);
    calBaseStat();
    return true;
}
