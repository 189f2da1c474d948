#pragma once

#include "runtime/device/Device.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The platform as the game sees it. For the frame thread, except where noted.
namespace VX {

std::string getAppVersionNumber();
int getAppVersionCode();
std::string getAppName();
std::string getPackageIdentifier();
std::string getOS();
// The country, as "KR", and the language, as "ko". Both are safe on any thread.
std::string getLocalCode();
std::string getLocalLanguage();
std::string getDeviceUUID();
std::string getUniqueIdentifier();
std::string getDeviceModelIdentifier();
std::string getDeviceModelName();
std::string getDeviceVersion();
int getDeviceSDK();
bool isPhone();
bool isPackageInstalled(std::string_view packageId);
// 0 for an application that is not installed.
int getApplicationVersion(std::string_view packageId);
// The link that started the game.
std::string getOpenUrl();

std::string getPublicPath(std::string_view name);
std::string getLocalPath(std::string_view name);
void copyResourceFileToLocal(std::string_view name);

float getDeviceVolume();
float getVolumeStep();
float getDeviceLuminosity();
void setDeviceVolume(float volume);
void setDeviceNotificationVolume(float volume);
void setDeviceLuminosity(float luminosity);
void setBackgroundColor(int red, int green, int blue);
bool canVibrate();
void vibrate(int milliseconds);
void preventIdleTimerSleep(bool prevent);
void discardSplashScreen();
void startSceneInitialisation();
void runGarbageCollector();

void openUrl(std::string_view url);
// The attachment is dropped.
void sendMail(std::string_view address, std::string_view subject, std::string_view body,
              std::string_view attachment = {});
void launchYoutube();
bool openSystemSettings();
void openWifiSettings();

bool isGPSSignedIn();
// The setting that says the player has signed in to the games service before, and so is signed in again at start.
constexpr std::string_view signedInBeforeKey = "LOGIN_EXIST";
void afInAppTracking(std::string_view event);
void Tallyfield_log(std::string_view event, std::string_view json);
void Tallyfield_log2(std::string_view event, std::string_view text);
void Tallyfield_login(std::string_view userId);

// Hooks that this platform leaves empty.
inline void sendFabricLevelStart(int /*level*/) {}
inline void sendFabricLevelEnd(int /*level*/, int /*number*/) {}
inline void sendFabricCustomEvent(std::string_view /*name*/, std::string_view /*text*/, int /*number*/) {}
inline void initAdMobAppID() {}
inline void openMarket() {}
inline std::string formatDate(std::int64_t) {
    return {};
}

// Remote values. Each has a built-in default, which answers before the fetch and when it fails.
void fetchWelcome();
bool getFetchConfigComplete();
int getFetchMaxMergeAdSec();
int getFetchMaxBattleAdSec();
int getFetchBattleJewelSec();
int getFetchBattleAdSec();
int getFetchMergeJewelSec();
int getFetchMergeAdSec();
int getFetchSaleForJewel();
int getFetchBreakthroughStagePer();
int getFetchBreakthroughCountMax();
int getFetchAdMaxCount();
int getFetchTitleCase();
std::string getFetchRemoveAdGoods();
std::string getPackageGoodsOnOffKey();
std::string getFetchSupplyBox();
std::string getFetchHeroBattle();
std::string getFetchHeroBattleMsg();
std::string getFetchTimePackage();
std::string getFetchTimePackageStr();
std::string getFetchBlockList();
std::string getFetchAdType();
std::string getFetchAdTypeGoogle();
std::string getFetchAppVersion();

// These three are safe on any thread.
bool isConnected();
// In hours.
float getGMTOffset();
// Seconds since 1970-01-01 UTC; 0 when unknown.
std::int64_t getCurrentNetworkTime();

using DownloadError = rt::DownloadError;

// Fetches the address into a file of the local folder. Any callback may be empty.
void downloadFile(std::string_view url, std::string_view path, std::function<void()> onSuccess,
                  std::function<void(DownloadError)> onError, std::function<void(float)> onProgress,
                  std::function<void(int)> onSizeReceived);
// Each calls that download's callback, if it has one, on the calling thread. Downloads count from 0.
void notifySuccess(int id);
void notifyError(int id, DownloadError error);
void notifyProgressUpdate(int id, float progress);
void notifyLengthResolved(int id, int length);

} // namespace VX
