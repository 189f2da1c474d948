#include "engine/platform/VX.h"

#include "runtime/Services.h"

namespace VX {

namespace {

using namespace std::chrono_literals;

// A switch is on only for exactly this text.
constexpr std::string_view on = "ON";
constexpr std::string_view off = "OFF";

int number(std::string_view key, int fallback) {
    return rt::device().remoteInt(key, fallback);
}

// Gauges divide by these, so a value that is not positive is refused. They label half of a maximum in whole minutes.
int duration(std::string_view key, std::chrono::seconds fallback) {
    const auto builtIn = static_cast<int>(fallback.count());
    const int seconds = number(key, builtIn);
    return seconds > 0 ? seconds : builtIn;
}

std::string text(std::string_view key, std::string_view fallback) {
    return rt::device().remoteText(key, fallback);
}

} // namespace

void fetchWelcome() {
    rt::device().fetchRemoteValues();
}

bool getFetchConfigComplete() {
    return rt::device().hasFetchedRemoteValues();
}

int getFetchMaxMergeAdSec() {
    return duration("maxMergeAdSec", 30min);
}

int getFetchMergeAdSec() {
    return duration("mergeAdSec", 5min);
}

int getFetchMergeJewelSec() {
    return duration("mergeJewelSec", 15min);
}

int getFetchMaxBattleAdSec() {
    return duration("maxBattleAdSec", 60min);
}

int getFetchBattleAdSec() {
    return duration("battleAdSec", 10min);
}

int getFetchBattleJewelSec() {
    return duration("battleJewelSec", 30min);
}

// A percentage; 100 or less means no sale.
int getFetchSaleForJewel() {
    return number("saleForJewel", 100);
}

// The share of the best stage that a stage jump skips, in 1/10,000.
int getFetchBreakthroughStagePer() {
    return number("breakthroughStagePer", 1500);
}

int getFetchBreakthroughCountMax() {
    return number("breakthroughCountMax", 3);
}

int getFetchAdMaxCount() {
    return number("adMaxCount", 2);
}

// The frame of the title picture.
int getFetchTitleCase() {
    return number("titleCase", 0);
}

std::string getFetchRemoveAdGoods() {
    return text("removeAdGoods", on);
}

std::string getPackageGoodsOnOffKey() {
    return text("packageGoods", on);
}

std::string getFetchSupplyBox() {
    return text("supplyBox", on);
}

std::string getFetchHeroBattle() {
    return text("heroBattle", on);
}

std::string getFetchHeroBattleMsg() {
    return text("heroBattleMsg", "");
}

std::string getFetchTimePackage() {
    return text("timePackage", off);
}

std::string getFetchTimePackageStr() {
    return text("timePackageStr", "");
}

std::string getFetchBlockList() {
    return text("blockList", R"({"BLOCK":[]})");
}

std::string getFetchAdType() {
    return text("adType", "admob");
}

std::string getFetchAdTypeGoogle() {
    return text("adTypeGoogle", "admob");
}

// The title screen refuses to start a version older than this one.
std::string getFetchAppVersion() {
    return text("appVersion", getAppVersionNumber());
}

} // namespace VX
