/*
 * Passes notification, push and permission requests to the device, and holds the one listener for
 * permission answers. The device gets notifyPermissionAnswer as its callback and the native
 * callbacks call the same function, so both routes end at the registered listener.
 */
#include "engine/platform/LocalNotification.h"

#include "runtime/Services.h"

namespace VX {

namespace {

// Not owned. The listener's destructor clears it, so it does not outlive the object.
PermissionListener* permissionListener = nullptr;

} // namespace

PermissionListener::~PermissionListener() {
    // Another listener may have taken the place since, and must stay registered.
    if (permissionListener == this)
        permissionListener = nullptr;
}

namespace LocalNotification {

void show(std::string_view text, int delaySeconds, int id) {
    // So that what the text announces is surely ready when the player looks.
    constexpr std::chrono::seconds margin{10};
    // A delay of 60 is scheduled 70 seconds ahead.
    rt::device().scheduleNotification(id, text, std::chrono::seconds(delaySeconds) + margin);
}

void cancel(int id) {
    rt::device().cancelNotification(id);
}

void setGcmOn(bool on) {
    rt::device().setPushEnabled(on);
}

std::string getGcmToken() {
    return rt::device().pushToken();
}

bool getPermissionComplete() {
    return rt::device().hasPermissions();
}

void showRequestPermission() {
    rt::device().requestPermissions(notifyPermissionAnswer);
}

void startAppSettings() {
    rt::device().openSettings(rt::SettingsPage::Application);
}

void setPermissionListener(PermissionListener* listener) {
    permissionListener = listener;
}

void notifyPermissionAnswer(rt::PermissionAnswer answer) {
    if (!permissionListener)
        return;
    switch (answer) {
    case rt::PermissionAnswer::Granted: return permissionListener->onPermissionAllPass();
    case rt::PermissionAnswer::NotGranted: return permissionListener->onPermissionNotGranted();
    case rt::PermissionAnswer::NeedsSettings: return permissionListener->onMissingPermissionDialog();
    }
}

} // namespace LocalNotification

} // namespace VX
