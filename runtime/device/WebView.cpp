/*
 * Hands web addresses to the device's opener, and files to the device as mere hints.
 */
#include "runtime/device/WebView.h"

#include "runtime/Services.h"
#include "runtime/device/Device.h"

void rt::WebView::loadUrl(std::string_view url) const {
    device().openUrl(url);
}

void rt::WebView::loadFile(std::string_view file) const {
    device().hint(std::string("show the page ").append(file));
}
