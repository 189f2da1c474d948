/*
 * Opens the lobby's one web view on an address or a local file, and closes it; each opening
 * assigns a new view to m_webView before loading into it.
 */
#include "Game/lobby/LobbyManager.h"
#include "engine/graphics/VXGraphics.h"
#include "engine/platform/VXUI.h"

void LobbyManager::WebViewOpen(std::string_view url, float width, float height) {
    m_webView = {
        .center = {m_graphics->m_centerX, m_graphics->m_centerY}, .size = {width, height}, .scriptScheme = "tarn"};
    m_webView->loadUrl(url);
}

void LobbyManager::WebViewOpen(std::string_view url) {
    constexpr float footer = 50;
    m_webView = {.center = {m_graphics->m_centerX, m_graphics->m_centerY - footer},
                 .size = {m_graphics->m_width, m_graphics->m_height - footer}};
    m_webView->loadUrl(url);
}

void LobbyManager::WebViewFileOpen(std::string_view file, float width, float height) {
    // Only this offset is multiplied by the graphics scale; width and height are taken as the
    // caller gives them.
    constexpr float belowCentre = 30;
    m_webView = {.center = {m_graphics->m_centerX, m_graphics->m_centerY + belowCentre * m_graphics->m_scale},
                 .size = {width, height},
                 .scalesToFit = true};
    m_webView->loadFile(file);
}

void LobbyManager::WebViewClose() {
    // The loading popup is released along with the view, so closing a page before it has loaded
    // cannot leave the popup standing.
    m_webView.reset();
    VXUI::Instance()->releaseLoadingPopup();
}
