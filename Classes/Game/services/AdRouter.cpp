/*
 * Picks one of three ad networks for each request and starts its rewarded ad, with the caller's
 * action attached to that network. The remote configuration gives the order in which the networks
 * are asked; the choosing functions return one that has an ad ready, or nothing, and may start
 * loads so that a later request finds an ad. The counts and the removed-ads flag live in the user
 * data and the settings, not here. Banners bypass the choice and use AdMob alone.
 */
#include "Game/services/AdRouter.h"

#include "Game/data/UserDataManager.h"
#include "Game/services/PluginAdFacebook.h"
#include "Game/services/PluginAdMob.h"
#include "Game/services/PluginAdUnity.h"
#include "engine/graphics/VXGraphics.h"
#include "engine/platform/VX.h"
#include "runtime/Services.h"
#include "runtime/device/Device.h"
#include "runtime/storage/Settings.h"

#include <algorithm>

namespace {

constexpr std::string_view requestCountKey = "SHOW_AD_COUNT";
constexpr std::string_view offlineReward = "OFF_LINE";
constexpr int requestsWithOffer[] = {10, 30, 60, 100};

struct Network {
    RewardedAd* ads = nullptr;
    std::string_view placement;
    bool attributed = false;

    bool isReady() const { return ads->isAvailable(placement); }
    void load() const { ads->load(placement); }
};

using Choice = std::optional<Network>;

Network adMob() {
    return {PluginAdMob::Instance(), PluginAdMob::rewarded, true};
}

Network facebook() {
    return {PluginAdFacebook::Instance(), PluginAdFacebook::rewarded, true};
}

Network unity() {
    return {PluginAdUnity::Instance(), PluginAdUnity::rewarded, false};
}

Choice ifReady(const Network& network) {
    return network.isReady() ? Choice(network) : std::nullopt;
}

bool areAdsRemoved() {
    return userData().getInt(UserStat::AdsRemoved) == 1;
}

// A period of -1 gives Facebook every turn, and 0 only the one before any ad is counted, which
// also keeps zero out of the modulo. With a period of 3 its turns come at counts 0, 3 and 6.
bool isFacebooksTurn() {
    constexpr int always = -1;
    const int shown = userData().m_adsShown;
    const int period = userData().m_remote.adMaxCount;
    return period == always || (period == 0 ? shown == 0 : shown % period == 0);
}

Choice chooseFacebookFirst() {
    // A load under way ends the search at once, even when AdMob has an ad ready.
    if (facebook().ads->m_loading)
        return std::nullopt;
    if (!facebook().isReady())
        facebook().load();
    else if (isFacebooksTurn())
        return facebook();
    // Also reached when Facebook has an ad but it is not its turn.
    if (adMob().isReady())
        return adMob();
    adMob().load();
    return ifReady(unity());
}

Choice chooseAdMobFirst() {
    if (adMob().ads->m_loading)
        return std::nullopt;
    if (adMob().isReady())
        return adMob();
    adMob().load();
    if (facebook().isReady())
        return facebook();
    facebook().load();
    return ifReady(unity());
}

Choice choose(AdOrder order) {
    switch (order) {
    case AdOrder::FacebookFirst: return chooseFacebookFirst();
    case AdOrder::AdMobFirst: return chooseAdMobFirst();
    default: return unity().isReady() ? unity() : ifReady(facebook());
    }
}

void report(std::string_view event, std::string_view placementType) {
    rt::device().logAnalyticsEvent(
        event, {{"TYPE", std::string(placementType)}, {"LEVEL", std::to_string(userData().accountLevel())}});
}

} // namespace

bool adRouter::isOfferDue(std::string_view placementType) {
    if (userData().getInt(UserStat::AdsRemoved) != 0 || placementType == offlineReward)
        return false;
    const int request = rt::settings().getInt(requestCountKey) + 1;
    // Stored before the comparison, so requests 10, 30, 60 and 100 get the offer and later ones
    // none. Requests turned away above are not counted.
    rt::settings().setInt(requestCountKey, request);
    return std::ranges::count(requestsWithOffer, request) != 0;
}

void adRouter::show(const std::function<void()>& action, std::string_view placementType) {
    const AdOrder order = userData().m_remote.adOrder;
    const Choice network = choose(order);
    if (!network)
        return;
    if (areAdsRemoved()) {
        action();
        report("SHOW_AD_NO", placementType);
        return;
    }
    // Counts the ad whichever network was chosen, since isFacebooksTurn spaces its turns by the
    // total.
    if (order == AdOrder::FacebookFirst)
        ++userData().m_adsShown;
    network->ads->show(network->placement);
    network->ads->m_action = action;
    report("SHOW_AD", placementType);
    if (network->attributed)
        VX::afInAppTracking("af_ad_view");
}

void adRouter::showBanner() {
    if (VXGraphics::Instance()->m_tutorialFocus || areAdsRemoved())
        return;
    PluginAdMob* ads = PluginAdMob::Instance();
    // Without a banner at hand this call only starts the load; a later call has to show it.
    if (ads->isAvailable(PluginAdMob::banner))
        ads->show(PluginAdMob::banner);
    else
        ads->load(PluginAdMob::banner);
}

void adRouter::hideBanner() {
    PluginAdMob::Instance()->hide(PluginAdMob::banner);
}

void adRouter::forgetActions() {
    for (const Network& network : {adMob(), facebook(), unity()})
        network.ads->m_action = {};
}
