#pragma once

#include <cstdint>

namespace VX {

// A host passes these two with every call. The game never looks inside them.
struct HostEnvironment;
struct HostObject;

} // namespace VX

// What the library exports to a host that reports through native calls. Each acts on the calling thread.
extern "C" {

void onPermissionNotGranted(VX::HostEnvironment*, VX::HostObject*);
void onPermissionAllPass(VX::HostEnvironment*, VX::HostObject*);
void onMissingPermissionDialog(VX::HostEnvironment*, VX::HostObject*);

void Java_com_orvel_lib_NetworkUtility_notifySuccess(VX::HostEnvironment*, VX::HostObject*, std::int32_t id);
void Java_com_orvel_lib_NetworkUtility_notifyError(VX::HostEnvironment*, VX::HostObject*, std::int32_t id,
                                                   std::int32_t error);
void Java_com_orvel_lib_NetworkUtility_notifyProgressUpdate(VX::HostEnvironment*, VX::HostObject*, std::int32_t id,
                                                            float progress);
void Java_com_orvel_lib_NetworkUtility_notifyLengthResolved(VX::HostEnvironment*, VX::HostObject*, std::int32_t id,
                                                            std::int32_t length);

// Accepted and ignored.
void onMemoryWarning(VX::HostEnvironment*, VX::HostObject*);
void onVolumeChanged(VX::HostEnvironment*, VX::HostObject*);
void onUrlOpened(VX::HostEnvironment*, VX::HostObject*, VX::HostObject* url);
}
