#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rt {

struct DeviceFacts {
    std::string appName;
    std::string appVersion;
    int appVersionCode = 0;
    std::string packageId;
    std::string model;
    std::string modelName;
    std::string systemVersion;
    int apiLevel = 0;
    bool isPhone = false;
    bool canVibrate = false;
    std::string language = "en"; // ISO 639-1
    std::string country = "US";  // ISO 3166-1
    std::string launchUrl;       // the link that started the program, if any
};

// Each runs from 0 to 1.
enum class DeviceLevel { Volume, NotificationVolume, Brightness };

enum class PermissionAnswer { Granted, NotGranted, NeedsSettings };
enum class SettingsPage { Application, System, Network };

using RemoteValue = std::variant<int, std::string>;
using EventParameters = std::vector<std::pair<std::string, std::string>>;

enum class DownloadError { Network = 1, Refused, CannotSave };

// Exactly one of the last two is called.
struct DownloadListener {
    std::function<void(int bytes)> onSize;
    std::function<void(float share)> onProgress;
    std::function<void()> onSuccess;
    std::function<void(DownloadError)> onError;
};

// What the game asks of the machine and of the world outside. For the frame thread, except that the facts and the
// network state and time may be read on any. Every request is answered on the frame thread, on a later frame.
class Device {
public:
    virtual ~Device() = default;

    virtual const DeviceFacts& facts() const = 0;
    // Random, and the same at every start on one data folder.
    virtual std::string installationId() = 0;
    // Where files for other programs, and the game's own, are kept; with no "/" at the end.
    virtual std::string publicFolder() const = 0;
    virtual std::string localFolder() const = 0;
    // The version code of an installed application.
    virtual std::optional<int> installedVersion(std::string_view packageId) const = 0;

    virtual bool isConnected() const = 0;
    // Since 1970-01-01 UTC; nothing while unknown.
    virtual std::optional<std::chrono::seconds> networkTime() const = 0;
    virtual std::chrono::seconds utcOffset() const = 0;
    // Fetches an HTTP or HTTPS address into a file of the local folder, named by its full or its relative path.
    virtual void download(std::string_view url, std::string_view path, DownloadListener listener) = 0;

    virtual void fetchRemoteValues() = 0;
    virtual bool hasFetchedRemoteValues() const = 0;
    // The fallback answers for a value that was not fetched or has another type.
    virtual int remoteInt(std::string_view key, int fallback) const = 0;
    virtual std::string remoteText(std::string_view key, std::string_view fallback) const = 0;

    virtual void scheduleNotification(int id, std::string_view text, std::chrono::seconds delay) = 0;
    virtual void cancelNotification(int id) = 0;
    virtual void setPushEnabled(bool enabled) = 0;
    virtual std::string pushToken() const = 0;

    virtual bool hasPermissions() const = 0;
    virtual void requestPermissions(std::function<void(PermissionAnswer)> answer) = 0;

    virtual bool isSignedIn() const = 0;
    // Told by whoever runs the sign-in.
    virtual void setSignedIn(bool signedIn) = 0;

    virtual void logAnalyticsEvent(std::string_view name, const EventParameters& parameters) = 0;
    virtual void setAnalyticsProperty(std::string_view name, std::string_view value) = 0;
    virtual void logAttributionEvent(std::string_view name, const EventParameters& parameters) = 0;
    // The key and the token are secrets: they never reach the log.
    virtual void startService(std::string_view service, std::string_view key, const EventParameters& options) = 0;
    virtual void trackAttributionToken(std::string_view token) = 0;

    // Web and mail addresses only. False when nothing could be asked to open it.
    virtual bool openUrl(std::string_view url) = 0;
    virtual bool sendMail(std::string_view address, std::string_view subject, std::string_view body) = 0;
    virtual bool openSettings(SettingsPage page) = 0;

    virtual void setLoadingIndicator(bool shown) = 0;
    virtual float level(DeviceLevel level) const = 0;
    virtual void setLevel(DeviceLevel level, float value) = 0;
    virtual float volumeStep() const = 0;
    // Passes on a wish that a device is free to ignore, such as "vibrate 200".
    virtual void hint(std::string_view wish) = 0;
};

} // namespace rt
