#pragma once

#include "runtime/device/Device.h"

namespace VX {

// Hears how a request for permissions ended. It unregisters itself when it is destroyed.
class PermissionListener {
public:
    virtual ~PermissionListener();

    virtual void onPermissionNotGranted() = 0;
    virtual void onPermissionAllPass() = 0;
    // The player must grant them by hand, on the settings page.
    virtual void onMissingPermissionDialog() = 0;
};

namespace LocalNotification {

// The game uses the ids from 0 up to this count.
inline constexpr int idCount = 16;

// Shows the text ten seconds after the delay has passed.
void show(std::string_view text, int delaySeconds, int id);
void cancel(int id);
void setGcmOn(bool on);
std::string getGcmToken();

bool getPermissionComplete();
// The listener hears the answer on a later frame.
void showRequestPermission();
void startAppSettings();
// Replaces the one listener; null clears it.
void setPermissionListener(PermissionListener* listener);
// Tells the listener, if there is one.
void notifyPermissionAnswer(rt::PermissionAnswer answer);

} // namespace LocalNotification

} // namespace VX
