/*
 * Answers questions about the device and the application and passes the game's requests on, mostly
 * as single calls to rt::device(). Descriptive values are read from facts(), volume and brightness
 * are chosen by an enumerator, and several requests go out as hint texts. Copying a resource uses
 * the asset and storage services instead.
 */
#include "engine/platform/VX.h"

#include "runtime/ContentMisses.h"
#include "runtime/Services.h"
#include "runtime/storage/Assets.h"
#include "runtime/storage/Storage.h"

namespace VX {

namespace {

// Filled by getLocalPath; empty means that the folder is not known yet. No lock guards it, so that
// function has to stay on the frame thread.
std::string localPathCache;

} // namespace

std::string getAppVersionNumber() {
    return rt::device().facts().appVersion;
}

int getAppVersionCode() {
    return rt::device().facts().appVersionCode;
}

std::string getAppName() {
    return rt::device().facts().appName;
}

std::string getPackageIdentifier() {
    return rt::device().facts().packageId;
}

// A constant that is not asked of the device.
std::string getOS() {
    return "android";
}

std::string getLocalCode() {
    return rt::device().facts().country;
}

std::string getLocalLanguage() {
    return rt::device().facts().language;
}

std::string getDeviceUUID() {
    return rt::device().installationId();
}

// The same value as getDeviceUUID, so the two cannot serve as independent ids.
std::string getUniqueIdentifier() {
    return rt::device().installationId();
}

std::string getDeviceModelIdentifier() {
    return rt::device().facts().model;
}

std::string getDeviceModelName() {
    return rt::device().facts().modelName;
}

std::string getDeviceVersion() {
    return rt::device().facts().systemVersion;
}

int getDeviceSDK() {
    return rt::device().facts().apiLevel;
}

bool isPhone() {
    return rt::device().facts().isPhone;
}

// Goes by whether there is a version at all. A package whose version is 0 counts as installed
// here, although getApplicationVersion cannot tell it from a missing one.
bool isPackageInstalled(std::string_view packageId) {
    return rt::device().installedVersion(packageId).has_value();
}

int getApplicationVersion(std::string_view packageId) {
    return rt::device().installedVersion(packageId).value_or(0);
}

std::string getOpenUrl() {
    return rt::device().facts().launchUrl;
}

std::string getPublicPath(std::string_view name) {
    // Always puts one slash between: folder "/data" and name "a.png" give "/data/a.png". A name
    // that starts with a slash ends up with two.
    return fmt::format("{}/{}", rt::device().publicFolder(), name);
}

std::string getLocalPath(std::string_view name) {
    if (localPathCache.empty())
        localPathCache = rt::device().localFolder();
    return fmt::format("{}/{}", localPathCache, name);
}

void copyResourceFileToLocal(std::string_view name) {
    // Holds the whole file in memory, then moves it to storage under the same name. If the asset
    // cannot be read, nothing is written and the name is reported as a content miss.
    if (std::optional<rt::Bytes> file = rt::assets().read(name))
        rt::storage().write(name, std::move(*file));
    else
        rt::contentMiss("file {}", name);
}

float getDeviceVolume() {
    return rt::device().level(rt::DeviceLevel::Volume);
}

float getVolumeStep() {
    return rt::device().volumeStep();
}

float getDeviceLuminosity() {
    return rt::device().level(rt::DeviceLevel::Brightness);
}

void setDeviceVolume(float volume) {
    rt::device().setLevel(rt::DeviceLevel::Volume, volume);
}

void setDeviceNotificationVolume(float volume) {
    rt::device().setLevel(rt::DeviceLevel::NotificationVolume, volume);
}

void setDeviceLuminosity(float luminosity) {
    rt::device().setLevel(rt::DeviceLevel::Brightness, luminosity);
}

void setBackgroundColor(int red, int green, int blue) {
    // The numbers travel as text: 255, 0 and 10 become "background colour 255 0 10".
    rt::device().hint(fmt::format("background colour {} {} {}", red, green, blue));
}

bool canVibrate() {
    return rt::device().facts().canVibrate;
}

void vibrate(int milliseconds) {
    rt::device().hint(fmt::format("vibrate {}", milliseconds));
}

void preventIdleTimerSleep(bool prevent) {
    // The wording is all the device receives, so a changed text is a changed request.
    rt::device().hint(prevent ? "prevent idle sleep" : "allow idle sleep");
}

void discardSplashScreen() {
    rt::device().hint("discard the splash screen");
}

void startSceneInitialisation() {
    rt::device().hint("the scene is starting");
}

void runGarbageCollector() {
    rt::device().hint("free unused memory");
}

void openUrl(std::string_view url) {
    rt::device().openUrl(url);
}

void sendMail(std::string_view address, std::string_view subject, std::string_view body, std::string_view) {
    rt::device().sendMail(address, subject, body);
}

void launchYoutube() {
    openUrl("https://www.youtube.com/");
}

bool openSystemSettings() {
    return rt::device().openSettings(rt::SettingsPage::System);
}

void openWifiSettings() {
    // The result of openSettings is dropped here, while openSystemSettings hands it back.
    rt::device().openSettings(rt::SettingsPage::Network);
}

bool isGPSSignedIn() {
    return rt::device().isSignedIn();
}

void Tallyfield_log(std::string_view event, std::string_view json) {
    // The JSON is not parsed; it travels as the text of a single parameter.
    rt::device().logAnalyticsEvent(event, {{"Tallyfield_log", std::string(json)}});
}

void Tallyfield_log2(std::string_view event, std::string_view text) {
    // Differs from Tallyfield_log in the parameter's key, which keeps the two kinds of text apart.
    rt::device().logAnalyticsEvent(event, {{"Tallyfield_log2", std::string(text)}});
}

void Tallyfield_login(std::string_view userId) {
    // Sets a property and logs no event.
    rt::device().setAnalyticsProperty("Tallyfield_Login", userId);
}

void afInAppTracking(std::string_view event) {
    rt::device().logAttributionEvent(event, {});
}

} // namespace VX
