/*
 * Hands the lobby's calls to the installed ScreenLink, or a silent one.
 */
#include "Game/lobby/links/ScreenLink.h"

#include "Game/data/links/Installed.h"

ScreenLink& screenLink() {
    return links::installedOrSilent<ScreenLink>();
}

void setScreenLink(ScreenLink* link) {
    links::install(link);
}
