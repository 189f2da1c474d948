#pragma once

#include <functional>
#include <string_view>

// Chooses among the ad networks, in the order that the remote configuration asks for.
namespace adRouter {

// Counts a request. True for the few that are to get the offer to remove ads instead of an ad.
bool isOfferDue(std::string_view placementType);
// Runs the action after an ad, or at once for a player who has removed ads. Nothing happens while no ad is ready.
void show(const std::function<void()>& action, std::string_view placementType);
void showBanner();
void hideBanner();
// For when the screens that the waiting actions belong to are dropped.
void forgetActions();

} // namespace adRouter
