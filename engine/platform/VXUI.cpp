/*
 * Switches the device's loading indicator through one shared object, calling the device only when
 * the state changes.
 */
#include "engine/platform/VXUI.h"

#include "runtime/Immortal.h"
#include "runtime/Services.h"
#include "runtime/device/Device.h"

#include <utility>

VXUI* VXUI::Instance() {
    static rt::Immortal<VXUI> ui;
    return ui.get();
}

void VXUI::setShown(bool shown) {
    // Calls are not counted: one release undoes several shows.
    if (std::exchange(m_loadingShown, shown) != shown)
        rt::device().setLoadingIndicator(shown);
}
