#pragma once

#include "engine/core/VXExcel.h"

// The help in the current language; loaded only while its popup is open. Entry i of both tables is page i.
struct HelpPages {
    VXExcel titles;
    VXExcel texts;
    bool pageOpen = false;
};
