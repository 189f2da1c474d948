#pragma once

#include "Game/services/SpriteEx.h"

#include <string>

// Turns a social network's replies into the player's id, name and picture.
class FacebookLogin {
public:
    static FacebookLogin* Instance();

    virtual ~FacebookLogin() = default;
    virtual bool init() { return true; }

    void onLogin(bool success, std::string_view message);
    // A reply that cannot be understood changes nothing.
    void onAPI(std::string_view tag, const std::string& reply);
    void afterCaptureScreen(bool success, std::string_view path);
    void onFetchFriends(bool success, std::string_view text);

    // None of these has an effect: the game has no client of that network.
    bool isSignedIn() const { return false; }
    void doLogin() {}
    void doLogout() {}
    void doGetMyInfo() {}
    void onCheckStatus() {}
    void onGetMyInfo() {}
    void onGetMyFriends() {}
    void onCaptureScreen() {}
    void onShareLink() {}
    void onSharePhoto() {}
    void onDialogLink() {}
    void onDialogPhoto() {}
    void onRequestReadPermission() {}
    void onRequestPublishPermission() {}
    void onInviteFriends() {}
    void onInviteFriendsCustomUI() {}
    void onSharedSuccess(std::string_view) {}
    void onSharedFailed(std::string_view) {}
    void onSharedCancel() {}
    void onPermission(bool, std::string_view) {}
    void onInviteFriendsWithInviteIdsResult(bool, std::string_view) {}
    void onInviteFriendsResult(bool, std::string_view) {}

    std::string m_userId;
    std::string m_name;
    std::string m_displayName;
    std::string m_screenshotPath;
    std::unique_ptr<SpriteEx> m_picture;

private:
    void takeProfile(std::string_view id, std::string_view name);
};
