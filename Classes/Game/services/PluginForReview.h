#pragma once

#include "runtime/online/ReviewPrompt.h"

// Asks the player for a rating: three times at most, never on consecutive days, and no more once answered.
class PluginForReview final : public rt::ReviewListener {
public:
    static PluginForReview* Instance();

    void show();

    void onDisplayAlert() override {}
    void onDeclineToRate() override;
    void onRate() override;
    void onRemindLater() override {}
};
