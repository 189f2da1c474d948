#include "Game/lobby/links/ScreenLink.h"

namespace {

ScreenLink* installed = nullptr;

} // namespace

ScreenLink& screenLink() {
    static ScreenLink silent;
    return installed ? *installed : silent;
}

void setScreenLink(ScreenLink* link) {
    installed = link;
}
