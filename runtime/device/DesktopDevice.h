#pragma once

#include "runtime/FailureSwitches.h"
#include "runtime/device/Device.h"
#include "runtime/device/Downloads.h"

namespace rt {

// Local stand-ins for what a phone offers. It uses the installed clock, storage and settings.
class DesktopDevice final : public Device {
public:
    // As they stand they give the same device on every machine, and one that opens nothing: for scripts and tests.
    struct Options {
        std::string locale = "en_US";
        std::string machine = "desktop";
        std::string system = "Linux";
        std::function<bool(const std::string& url)> opener;
        // Receives the lines that would go to the log.
        std::function<void(std::string_view line)> journal;
    };

    enum class Service { Network, NetworkTime, RemoteValues, Notifications, Analytics, Opener };

    struct Notification {
        std::string text;
        std::chrono::seconds delay{};
    };

    static constexpr std::string_view remoteFileName = "remote.json";

    // The player's locale, and the system's opener.
    static Options thisMachine();
    // What a device of these options tells of itself; it needs no services.
    static DeviceFacts factsOf(const Options& options);

    explicit DesktopDevice(Options options);

    void setFailing(Service service, bool failing = true) { m_failing.set(service, failing); }
    void setPermissionAnswer(PermissionAnswer answer) { m_permissionAnswer = answer; }
    const std::map<int, Notification>& notifications() const { return m_notifications; }
    bool isLoadingIndicatorShown() const { return m_loadingIndicatorShown; }

    const DeviceFacts& facts() const override { return m_facts; }
    std::string installationId() override;
    std::string publicFolder() const override { return localFolder(); }
    std::string localFolder() const override;
    std::optional<int> installedVersion(std::string_view packageId) const override;

    bool isConnected() const override { return works(Service::Network); }
    std::optional<std::chrono::seconds> networkTime() const override;
    std::chrono::seconds utcOffset() const override;
    void download(std::string_view url, std::string_view path, DownloadListener listener) override;

    void fetchRemoteValues() override;
    bool hasFetchedRemoteValues() const override { return m_remoteValues.has_value(); }
    int remoteInt(std::string_view key, int fallback) const override;
    std::string remoteText(std::string_view key, std::string_view fallback) const override;

    void scheduleNotification(int id, std::string_view text, std::chrono::seconds delay) override;
    void cancelNotification(int id) override { m_notifications.erase(id); }
    void setPushEnabled(bool enabled) override;
    std::string pushToken() const override { return {}; }

    bool hasPermissions() const override { return m_permissionAnswer == PermissionAnswer::Granted; }
    void requestPermissions(std::function<void(PermissionAnswer)> answer) override;

    bool isSignedIn() const override { return m_signedIn; }
    void setSignedIn(bool signedIn) override { m_signedIn = signedIn; }

    void logAnalyticsEvent(std::string_view name, const EventParameters& parameters) override;
    void setAnalyticsProperty(std::string_view name, std::string_view value) override;
    void logAttributionEvent(std::string_view name, const EventParameters& parameters) override;
    void startService(std::string_view service, std::string_view /*key*/, const EventParameters& options) override {
        logEvent("start", service, options);
    }
    void trackAttributionToken(std::string_view /*token*/) override { logEvent("attribution", "by token", {}); }

    bool openUrl(std::string_view url) override;
    bool sendMail(std::string_view address, std::string_view subject, std::string_view body) override;
    bool openSettings(SettingsPage page) override;

    void setLoadingIndicator(bool shown) override;
    float level(DeviceLevel level) const override;
    void setLevel(DeviceLevel level, float value) override;
    float volumeStep() const override;
    void hint(std::string_view wish) override;

private:
    using RemoteValues = std::map<std::string, RemoteValue, std::less<>>;

    static RemoteValues readRemoteFile();

    bool works(Service service) const { return !m_failing.fails(service); }
    template <typename T>
    const T* findRemote(std::string_view key) const;
    void logEvent(std::string_view kind, std::string_view name, const EventParameters& parameters) const;
    // A routine line goes to the log only at debug level; the journal gets every line.
    enum class Routine : bool { No, Yes };
    void note(std::string_view line, Routine routine = Routine::No) const;
    bool isRoutineReschedule(int id, std::string_view text, std::chrono::seconds delay);

    Options m_options;
    DeviceFacts m_facts;
    FailureSwitches<Service> m_failing;
    PermissionAnswer m_permissionAnswer = PermissionAnswer::Granted;
    std::optional<RemoteValues> m_remoteValues;
    std::map<int, Notification> m_notifications;
    // What was lately scheduled under each id, and for when, kept through a cancel; the latest last.
    struct Scheduled {
        Notification notification;
        std::chrono::seconds due{};
    };
    std::map<int, std::vector<Scheduled>> m_scheduled;
    std::map<DeviceLevel, float> m_levels;
    bool m_signedIn = false;
    bool m_loadingIndicatorShown = false;
    Downloads m_downloads;
};

} // namespace rt
