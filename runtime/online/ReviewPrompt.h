#pragma once

namespace rt {

class ReviewListener {
public:
    virtual ~ReviewListener() = default;

    virtual void onDisplayAlert() = 0;
    virtual void onDeclineToRate() = 0;
    virtual void onRate() = 0;
    virtual void onRemindLater() = 0;
};

// The stand-in for a store's request for a rating: a line in the log, and "later" for an answer on a later frame.
// The listener must live until then.
void showReviewPrompt(ReviewListener& listener);

} // namespace rt
