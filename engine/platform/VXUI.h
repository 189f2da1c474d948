#pragma once

#include <string>

// The platform's own loading indicator. For the frame thread.
class VXUI {
public:
    static VXUI* Instance();

    void showLoadingPopup() { setShown(true); }
    void releaseLoadingPopup() { setShown(false); }

    // These do nothing: the screens have text boxes and web views of their own.
    void showTextFieldAndKeyboard(int, int, int, int, float, std::string_view) {}
    void removeTextField() {}
    std::string getTextFieldStr() const { return {}; }
    void showWebView() {}

private:
    void setShown(bool shown);

    bool m_loadingShown = false;
};
