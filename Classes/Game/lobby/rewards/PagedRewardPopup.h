#pragma once

#include "Game/lobby/rewards/RewardCanvas.h"

// A banner that shows rewards three at a time.
class PagedRewardPopup final : public RewardCanvas {
public:
    enum class Place { OverBattle, OverMenu };

    explicit PagedRewardPopup(Place place) : m_place(place) {}

    void open(std::string_view title) override;
    void draw();
    // Turns the page, or closes after the last, once the page has been shown long enough.
    void doButtonNextProcReward();

    int firstShown() const { return m_page * perPage; }
    int shownCount() const;

private:
    static constexpr int perPage = 3;

    enum class Step { Intro, Rewards };

    void drawIntro(rt::Vec2 point);
    void drawPage(float y);
    void startPage(int page);

    Place m_place;
    int m_page = 0;
    float m_pop = 1; // each reward's burst bumps the whole row
    std::array<Glow, perPage> m_glows;
};
