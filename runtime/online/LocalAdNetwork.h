#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rt {

enum class AdEvent { Loaded, FailedToLoad, Opened, Rewarded, Closing, Closed };

// The stand-in for an ad network. Its videos are ready from the start and complete at once, and its banners are a
// line in the log. Every event comes on a later frame.
class LocalAdNetwork {
public:
    enum class Mode { Working, ClosedEarly, Unavailable };
    using Listener = std::function<void(AdEvent, std::string_view placement)>;

    static constexpr std::string_view noAdError = "No ad to show.";

    void setListener(Listener listener) { m_listener = std::move(listener); }
    void setMode(Mode mode) { m_mode = mode; }

    bool isReady(std::string_view /*placement*/) const { return m_mode != Mode::Unavailable; }
    void load(std::string_view placement);
    void showVideo(std::string_view placement);
    void setBannerShown(std::string_view placement, bool shown);
    bool isBannerShown() const { return m_bannerShown; }

private:
    void send(AdEvent event, std::string_view placement);

    Listener m_listener;
    Mode m_mode = Mode::Working;
    bool m_bannerShown = false;
};

enum class AdNetworkId { AdMob, Facebook, Unity, Mediation, Count };

LocalAdNetwork& adNetwork(AdNetworkId id);

} // namespace rt
