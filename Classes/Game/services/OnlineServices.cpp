/*
 * Connects the game's online link to the account, the review prompt and the device's analytics.
 * Calls that come through the link after start are forwarded; no state is kept here, so each
 * answer about the player is read from PGLogin at the time of the call.
 */
#include "Game/services/OnlineServices.h"

#include "Game/data/links/Neighbours.h"
#include "Game/services/PGLogin.h"
#include "Game/services/PluginForReview.h"
#include "runtime/Immortal.h"
#include "runtime/Services.h"
#include "runtime/device/Device.h"

void OnlineServices::start() {
    // A function static, so the pointer handed over below stays valid after start returns, and a
    // second call registers the same object.
    static rt::Immortal<OnlineServices> services;
    PGLogin::Instance();
    neighbour::setOnline(services.get());
}

bool OnlineServices::isSignedIn() const {
    return PGLogin::Instance()->isSignedIn();
}

std::string OnlineServices::playerId() const {
    return PGLogin::Instance()->m_playerId;
}

std::string OnlineServices::displayName() const {
    return PGLogin::Instance()->m_displayName;
}

void OnlineServices::saveToCloud() {
    PGLogin::Instance()->doSaveData();
}

void OnlineServices::askForReview() {
    PluginForReview::Instance()->show();
}

void OnlineServices::setAchievement(std::string_view key, int steps) {
    PGLogin::Instance()->setAchievement(key, steps);
}

void OnlineServices::incrementAchievement(std::string_view name, int steps) {
    PGLogin::Instance()->incrementAchievement(name, steps);
}

void OnlineServices::showAchievements() {
    PGLogin::Instance()->showAchievements();
}

void OnlineServices::submitScore(std::string_view leaderboard, std::int64_t score) {
    PGLogin::Instance()->submitScore(leaderboard, score);
}

void OnlineServices::logEvent(std::string_view name, EventParameters parameters) {
    // Copied element by element into the container type that the device takes.
    rt::device().logAnalyticsEvent(name, rt::EventParameters(parameters.begin(), parameters.end()));
}

void OnlineServices::setScreenName(std::string_view name) {
    rt::device().setAnalyticsProperty("screen", name);
}
