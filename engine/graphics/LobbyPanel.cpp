/*
 * Slides the lobby panel between raised and lowered and saves the chosen side. After toggle sets
 * both ends of the slide, advance has to be called with the elapsed time until isSliding turns
 * false.
 */
#include "engine/graphics/LobbyPanel.h"

#include "runtime/Services.h"
#include "runtime/storage/Settings.h"

namespace {

constexpr std::string_view settingKey = "LOBBYUIH";
constexpr std::string_view raisedSetting = "UP";
constexpr std::string_view loweredSetting = "DOWN";

constexpr float slideSeconds = 1;
constexpr float easingPerSecond = 10;

} // namespace

void LobbyPanel::init(float centerX, float screenHeight, float loweredY) {
    m_loweredReference = {centerX, loweredY};
    m_middleReference = {centerX, (screenHeight - loweredY) / 2};
    // A missing setting reads as lowered; any stored value other than the lowered one raises the
    // panel.
    m_raised = rt::settings().getString(settingKey, loweredSetting) != loweredSetting;
    m_position = m_target = {centerX, m_raised ? 0 : loweredY};
    m_sliding = false;
}

void LobbyPanel::rememberLowered() {
    rt::settings().setString(settingKey, loweredSetting);
}

void LobbyPanel::toggle() {
    m_raised = !m_raised;
    rt::settings().setString(settingKey, m_raised ? raisedSetting : loweredSetting);
    // Starts from the opposite end even if a slide is still running.
    m_position.y = m_raised ? m_loweredReference.y : 0;
    m_target.y = m_raised ? 0 : m_loweredReference.y;
    m_slideTimeLeft = slideSeconds;
    m_sliding = true;
}

float LobbyPanel::advance(float seconds) {
    if (!m_sliding)
        return 0;
    // Covers a share of the remaining distance, so the slide slows down: with 600 pixels left, a
    // step of 0.05 seconds moves 300, the next 150.
    const float movement = (m_target.y - m_position.y) * (seconds * easingPerSecond);
    m_position.y += movement;
    m_slideTimeLeft -= seconds;
    // It stops without a snap, less than a hundredth of a pixel short.
    m_sliding = m_slideTimeLeft >= 0;
    return movement;
}
