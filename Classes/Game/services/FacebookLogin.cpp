/*
 * Turns the replies of a social login into profile fields, and lets the lobby's title go on once a
 * profile has arrived. Replies are JSON and are told apart by their tag; parse and field turn what
 * is broken or missing into null, so onAPI can test values without handling errors itself.
 */
#include "Game/services/FacebookLogin.h"

#include "Game/data/UserDataManager.h"
#include "Game/data/links/Neighbours.h"
#include "runtime/Immortal.h"

#include <picojson.h>

namespace {

// Null for anything that is missing.
picojson::value field(const picojson::value& object, const std::string& name) {
    // Checked first because get may only be called on an object. This lets lookups be nested, as
    // for data and url.
    return object.is<picojson::object>() ? object.get(name) : picojson::value();
}

// Numbers pass too, as an id may come unquoted; to_str converts both.
bool isText(const picojson::value& value) {
    return value.is<std::string>() || value.is<double>();
}

picojson::value parse(const std::string& reply) {
    picojson::value root;
    try {
        // The parser returns an error text, empty on success. After a failure root may be partly
        // filled, so null is returned instead.
        return picojson::parse(root, reply).empty() ? root : picojson::value();
    } catch (const std::overflow_error&) {
        // This is how the library reports a number that is too large.
        return {};
    }
}

} // namespace

FacebookLogin* FacebookLogin::Instance() {
    static rt::Immortal<FacebookLogin> login;
    return login.get();
}

void FacebookLogin::onLogin(bool success, std::string_view message) {
    // A success needs nothing here: the login type is set when the profile arrives.
    if (success || !neighbour::lobby().isTitleShown())
        return;
    neighbour::lobby().showTitledNotice("Network Message !!", std::string("FaceBookLogin Error\n").append(message));
    userData().m_account.loginType = LoginType::None;
}

void FacebookLogin::onAPI(std::string_view tag, const std::string& reply) {
    const picojson::value root = parse(reply);
    if (tag == "me" && isText(field(root, "id")) && isText(field(root, "name"))) {
        takeProfile(field(root, "id").to_str(), field(root, "name").to_str());
    } else if (tag == "__fetch_picture_tag__" && m_picture) {
        if (const picojson::value url = field(field(root, "data"), "url"); isText(url))
            m_picture->updateWithUrl(url.to_str());
    }
}

void FacebookLogin::takeProfile(std::string_view id, std::string_view name) {
    // An id of 123 is kept as F123.
    m_userId = std::string("F").append(id);
    m_displayName = m_name = name;
    if (neighbour::lobby().isTitleShown()) {
        userData().m_account.loginType = LoginType::Social;
        neighbour::lobby().onTitleLoginFinished();
    }
}

void FacebookLogin::afterCaptureScreen(bool success, std::string_view path) {
    if (success)
        m_screenshotPath = path;
}

void FacebookLogin::onFetchFriends(bool /*success*/, std::string_view /*text*/) {
    neighbour::lobby().showTitledNotice("fetch friends", "");
}
