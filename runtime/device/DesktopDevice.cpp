/*
 * Answers the game's requests to its device on a desktop. Options decide what it reports:
 * thisMachine() fills them from the system, while default ones leave out everything
 * machine-specific. isConnected() and works() decide whether a network or service request is
 * carried out or turned down. Notifications, analytics and similar wishes have no real counterpart
 * here and end as lines in note(). Storage, settings and the clock are looked up through
 * services() at the time of a call, so they must be installed by then; the constructor uses none
 * of them, as Host builds the device before installing anything.
 */
#include "runtime/device/DesktopDevice.h"

#include "BuildSettings.h"
#include "runtime/FrameQueue.h"
#include "runtime/Json.h"
#include "runtime/Log.h"
#include "runtime/Services.h"
#include "runtime/device/Clock.h"
#include "runtime/storage/Settings.h"
#include "runtime/storage/Storage.h"

#include <SDL_misc.h>
#include <curl/curl.h>
#include <json/value.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace rt {

namespace {

std::string environmentLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The first variable that is set and not empty wins, so LC_ALL overrides the other two.
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    }
    return {};
}

// Reads "ko_KR.UTF-8". What the name leaves open, as "C" does, keeps its default.
void applyLocale(std::string_view locale, DeviceFacts& facts) {
    // "ko_KR.UTF-8" is cut to "ko_KR" and split into "ko" and "KR". "C.UTF-8" is cut to "C" and
    // changes nothing, and a plain "ko" leaves the country at its default.
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t separator = locale.find('_');
    const std::string_view language = locale.substr(0, separator);
    if (language.empty() || language == "C" || language == "POSIX")
        return;
    facts.language = language;
    if (separator != locale.npos)
        facts.country = locale.substr(separator + 1);
}

std::string randomId() {
    // Four 32-bit numbers, each padded to eight digits, give an id of 32 hexadecimal digits.
    std::random_device random;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
}

std::string percentEncoded(std::string_view text) {
    // A view need not end in a zero byte, hence the string. The length 0 tells curl to measure the
    // text itself, so it ends at the first zero byte. A null result becomes an empty text.
    const std::unique_ptr<char, decltype(&curl_free)> encoded(curl_easy_escape(nullptr, std::string(text).c_str(), 0),
                                                              curl_free);
    return encoded ? encoded.get() : "";
}

std::string encodedAddress(std::string_view address) {
    // The "@" between name and domain must stay as it is, and encoding the whole address would
    // turn it into %40. The last one is the separator, so an earlier one belongs to the name and
    // is encoded.
    const std::size_t at = address.rfind('@');
    if (at == address.npos)
        return percentEncoded(address);
    return percentEncoded(address.substr(0, at)) + '@' + percentEncoded(address.substr(at + 1));
}

// The opener would as readily start a local file, or read the text as an option.
bool isWebOrMailUrl(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
}

} // namespace

DesktopDevice::Options DesktopDevice::thisMachine() {
    Options options{.locale = environmentLocale()};
    // If uname fails, the machine and system keep the defaults of Options.
    if (utsname system{}; uname(&system) == 0) {
        options.machine = system.machine;
        options.system = fmt::format("{} {}", system.sysname, system.release);
    }
    options.opener = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
    return options;
}

DeviceFacts DesktopDevice::factsOf(const Options& options) {
    DeviceFacts facts{.appName = "Tarn",
                      .appVersion = std::string(build::version),
                      .appVersionCode = build::versionCode,
                      .packageId = "com.orvel.tarn",
                      .model = options.machine,
                      .modelName = "Desktop",
                      .systemVersion = options.system};
    applyLocale(options.locale, facts);
    return facts;
}

// The facts are taken from m_options because the parameter has been moved from by then. This needs
// m_options to be declared before m_facts.
DesktopDevice::DesktopDevice(Options options) : m_options(std::move(options)), m_facts(factsOf(m_options)) {}

std::string DesktopDevice::installationId() {
    constexpr std::string_view key = "INSTALLATION_ID";
    // The id is made at the first request and stored, so later calls return the same one for as
    // long as the settings keep it.
    if (settings().getString(key).empty())
        settings().setString(key, randomId());
    return settings().getString(key);
}

std::string DesktopDevice::localFolder() const {
    std::string folder = storage().writablePath();
    // Drops the separator that writablePath() is expected to end with; the path must not be empty.
    folder.pop_back();
    return folder;
}

std::optional<int> DesktopDevice::installedVersion(std::string_view packageId) const {
    // Knows of no package but its own, so any other id counts as not installed.
    return packageId == m_facts.packageId ? std::optional(m_facts.appVersionCode) : std::nullopt;
}

std::optional<std::chrono::seconds> DesktopDevice::networkTime() const {
    if (!isConnected() || !works(Service::NetworkTime))
        return std::nullopt;
    // The time comes from the installed clock, not from a server, and is rounded down to a whole
    // second.
    return std::chrono::floor<std::chrono::seconds>(clock().now());
}

std::chrono::seconds DesktopDevice::utcOffset() const {
    return clock().utcOffset();
}

void DesktopDevice::download(std::string_view url, std::string_view path, DownloadListener listener) {
    if (isConnected())
        m_downloads.start(url, path, std::move(listener));
    else if (listener.onError)
        frameQueue().post([onError = std::move(listener.onError)] { onError(DownloadError::Network); });
}

void DesktopDevice::fetchRemoteValues() {
    // While offline or with the service off, the values fetched before stay in force. A fetch that
    // finds no file, or an unusable one, replaces them with an empty set.
    if (isConnected() && works(Service::RemoteValues))
        m_remoteValues = readRemoteFile();
}

DesktopDevice::RemoteValues DesktopDevice::readRemoteFile() {
    RemoteValues values;
    const std::optional<Bytes> file = storage().read(remoteFileName);
    if (!file)
        return values;
    Json::Value object;
    if (!parseJsonObject(textOf(*file), object)) {
        log::warning("{} is not a JSON object and is ignored", remoteFileName);
        return values;
    }
    for (const std::string& key : object.getMemberNames()) {
        const Json::Value& value = object[key];
        // Each entry is judged alone, so a bad one does not cost the others. A number outside the
        // range of int, such as 3000000000, a fraction or a boolean is left out with a warning.
        if (value.isInt())
            values.emplace(key, value.asInt());
        else if (value.isString())
            values.emplace(key, value.asString());
        else
            log::warning("{}: \"{}\" is neither a whole number nor a text and is ignored", remoteFileName, key);
    }
    return values;
}

// Null before the first fetch, for an unknown key and for a value of the other type, so
// remoteInt() gives its fallback for a key that holds the text "5".
template <typename T>
const T* DesktopDevice::findRemote(std::string_view key) const {
    if (!m_remoteValues)
        return nullptr;
    const auto entry = m_remoteValues->find(key);
    return entry == m_remoteValues->end() ? nullptr : std::get_if<T>(&entry->second);
}

int DesktopDevice::remoteInt(std::string_view key, int fallback) const {
    const int* value = findRemote<int>(key);
    return value ? *value : fallback;
}

std::string DesktopDevice::remoteText(std::string_view key, std::string_view fallback) const {
    const std::string* value = findRemote<std::string>(key);
    return value ? *value : std::string(fallback);
}

void DesktopDevice::scheduleNotification(int id, std::string_view text, std::chrono::seconds delay) {
    if (!works(Service::Notifications))
        return;
    // An id has one pending notification, and scheduling it again replaces the text and the delay.
    m_notifications[id] = {std::string(text), delay};
    // The check also records this schedule, so it must run exactly once for each one.
    const Routine routine = isRoutineReschedule(id, text, delay) ? Routine::Yes : Routine::No;
    note(fmt::format("notification {} in {} s: {}", id, delay.count(), text), routine);
}

// The game schedules its reminders again after every stage it wins: each for the same moment, or as long after the
// latest play as before, and some of them a few times over in one frame.
bool DesktopDevice::isRoutineReschedule(int id, std::string_view text, std::chrono::seconds delay) {
    constexpr std::chrono::seconds sameMoment{60};
    constexpr std::size_t remembered = 4;
    const auto due = std::chrono::duration_cast<std::chrono::seconds>(clock().now()) + delay;
    std::vector<Scheduled>& lately = m_scheduled[id];
    // Suppose a text was scheduled at second 100 with a delay of 3600, due at 3700. The same text
    // at 130 with 3590 is due at 3720, 20 seconds off, and is routine. At 500 with 3600 it is
    // routine for its equal delay, but at 500 with 3000 it is due at 3500 and is news.
    const bool routine = std::ranges::any_of(lately, [&](const Scheduled& before) {
        return before.notification.text == text &&
               (before.notification.delay == delay || std::chrono::abs(before.due - due) < sameMoment);
    });
    // The oldest entry makes room for the new one. That one is added after the search, or it would
    // match itself and everything would be routine.
    if (lately.size() == remembered)
        lately.erase(lately.begin());
    lately.push_back({{std::string(text), delay}, due});
    return routine;
}

void DesktopDevice::setPushEnabled(bool enabled) {
    note(enabled ? "push notifications on" : "push notifications off");
}

void DesktopDevice::requestPermissions(std::function<void(PermissionAnswer)> answer) {
    // The answer is copied now and delivered through the frame queue, so a change to
    // m_permissionAnswer in between does not affect this request.
    frameQueue().post([answer = std::move(answer), given = m_permissionAnswer] { answer(given); });
}

void DesktopDevice::logAnalyticsEvent(std::string_view name, const EventParameters& parameters) {
    logEvent("analytics", name, parameters);
}

void DesktopDevice::setAnalyticsProperty(std::string_view name, std::string_view value) {
    logEvent("analytics", "property", {{std::string(name), std::string(value)}});
}

void DesktopDevice::logAttributionEvent(std::string_view name, const EventParameters& parameters) {
    logEvent("attribution", name, parameters);
}

void DesktopDevice::logEvent(std::string_view kind, std::string_view name, const EventParameters& parameters) const {
    // The one analytics switch silences attribution events as well.
    if (!works(Service::Analytics))
        return;
    std::string line = fmt::format("{} {}", kind, name);
    for (const auto& [key, value] : parameters)
        line += fmt::format(" {}={}", key, value);
    note(line, Routine::Yes);
}

bool DesktopDevice::openUrl(std::string_view url) {
    // The checks run from left to right, so the opener never sees a refused scheme. Without an
    // opener, as in a headless host, an accepted URL counts as opened though nothing happens.
    const bool opened =
        isWebOrMailUrl(url) && works(Service::Opener) && (!m_options.opener || m_options.opener(std::string(url)));
    // The query may carry an account id or a token.
    note(fmt::format("{} {}", opened ? "open" : "cannot open", url.substr(0, url.find('?'))));
    return opened;
}

bool DesktopDevice::sendMail(std::string_view address, std::string_view subject, std::string_view body) {
    // Encoding keeps the fields apart: a "&" in the subject becomes %26 and cannot start another
    // field. openUrl() logs the part before the "?", which leaves out subject and body.
    return openUrl(fmt::format("mailto:{}?subject={}&body={}", encodedAddress(address), percentEncoded(subject),
                               percentEncoded(body)));
}

bool DesktopDevice::openSettings(SettingsPage) {
    note("a desktop has no settings page to open");
    return false;
}

void DesktopDevice::setLoadingIndicator(bool shown) {
    m_loadingIndicatorShown = shown;
    note(shown ? "loading indicator shown" : "loading indicator hidden");
}

float DesktopDevice::level(DeviceLevel level) const {
    constexpr float full = 1;
    // A level that was never set reads as full.
    const auto entry = m_levels.find(level);
    return entry == m_levels.end() ? full : entry->second;
}

// Only remembered: the machine's own volume and brightness are the player's to set.
void DesktopDevice::setLevel(DeviceLevel level, float value) {
    m_levels[level] = std::clamp(value, 0.0f, 1.0f);
}

float DesktopDevice::volumeStep() const {
    // Sixteen steps of 0.0625 lead from silent to full.
    constexpr int steps = 16;
    return 1.0f / steps;
}

void DesktopDevice::hint(std::string_view wish) {
    note(wish);
}

void DesktopDevice::note(std::string_view line, Routine routine) const {
    // A journal receives every line, routine or not. Without one, routine lines go to the log as
    // debug, which hides them by default.
    if (m_options.journal)
        m_options.journal(line);
    else
        log::write(routine == Routine::Yes ? log::Level::Debug : log::Level::Info, line);
}

} // namespace rt
