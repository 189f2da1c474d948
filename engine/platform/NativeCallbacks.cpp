/*
 * Translates calls from the host into the game's own functions. Permission results become a
 * PermissionAnswer for the listener, and download reports go on by id to the callbacks that
 * downloadFile stored. The host's pointers are left unused throughout.
 */
#include "engine/platform/NativeCallbacks.h"

#include "engine/platform/LocalNotification.h"
#include "engine/platform/VX.h"

using VX::HostEnvironment;
using VX::HostObject;

void onPermissionNotGranted(HostEnvironment*, HostObject*) {
    VX::LocalNotification::notifyPermissionAnswer(rt::PermissionAnswer::NotGranted);
}

void onPermissionAllPass(HostEnvironment*, HostObject*) {
    VX::LocalNotification::notifyPermissionAnswer(rt::PermissionAnswer::Granted);
}

void onMissingPermissionDialog(HostEnvironment*, HostObject*) {
    VX::LocalNotification::notifyPermissionAnswer(rt::PermissionAnswer::NeedsSettings);
}

// The id is the one downloadFile drew for the download; an unknown one calls nothing.
void Java_com_orvel_lib_NetworkUtility_notifySuccess(HostEnvironment*, HostObject*, std::int32_t id) {
    VX::notifySuccess(id);
}

void Java_com_orvel_lib_NetworkUtility_notifyError(HostEnvironment*, HostObject*, std::int32_t id, std::int32_t error) {
    // The number is taken as the enumerator of equal value, so the host's numbering must agree
    // with DownloadError.
    VX::notifyError(id, static_cast<VX::DownloadError>(error));
}

void Java_com_orvel_lib_NetworkUtility_notifyProgressUpdate(HostEnvironment*, HostObject*, std::int32_t id,
                                                            float progress) {
    VX::notifyProgressUpdate(id, progress);
}

void Java_com_orvel_lib_NetworkUtility_notifyLengthResolved(HostEnvironment*, HostObject*, std::int32_t id,
                                                            std::int32_t length) {
    VX::notifyLengthResolved(id, length);
}

void onMemoryWarning(HostEnvironment*, HostObject*) {}

void onVolumeChanged(HostEnvironment*, HostObject*) {}

void onUrlOpened(HostEnvironment*, HostObject*, HostObject*) {}
