/*
 * Plays the rewarded page as a timed countdown. Play stores the callback and starts the clock, and
 * Update runs it down. Reaching zero calls Finish with true, while Close during play calls it with
 * false. Finish clears the playing flag first, so one showing reports one result.
 */
#include "game/services/HouseRewardedView.h"

#include "engine/serialize/FieldVisitor.h"
#include "engine/time/Time.h"
#include "game/presentation/Button.h"
#include "game/presentation/Text.h"
#include "game/services/HousePoster.h"

#include <cmath>

namespace Vellox::Desktop {

void HouseRewardedView::Fields(Engine::FieldVisitor& visitor)
{
    Node::Fields(visitor);
    visitor.Field("picture", picture);
    visitor.Field("poster", poster);
    visitor.Field("countdown", countdown);
    visitor.Field("closeButton", closeButton);
}

void HouseRewardedView::Awake()
{
    Node::Awake();
    if (closeButton) closeButton->pointerClick.AddListener([this] { Close(); });
}

void HouseRewardedView::Play(const std::string& texture, float seconds, std::function<void(bool)> finished)
{
    finished_ = std::move(finished);
    remaining_ = seconds;
    age_ = 0.0f;
    // Forces the first ShowCount to write its text, since a count left from the previous showing
    // could match the new one.
    shown_ = -1;
    playing_ = true;
    Object().SetActive(true);
    if (picture && !texture.empty()) picture->SetTexture(texture);
    ShowCount();
}

void HouseRewardedView::ShowCount()
{
    // Rounded up, so 4.2 seconds left reads "5".
    const int n = static_cast<int>(std::ceil(remaining_));
    if (n == shown_ || !countdown) return;
    shown_ = n;
    countdown->SetText(std::to_string(n));
}

void HouseRewardedView::Update()
{
    Node::Update();
    if (!playing_) return;
    // Real time: a paused game does not run the video faster or slower.
    remaining_ -= Engine::Time::UnscaledDeltaTime();
    age_ += Engine::Time::UnscaledDeltaTime();
    if (poster) poster->SetScale(HousePosterBob(age_));
    if (remaining_ <= 0.0f) {
        // The last frame usually overshoots, for example from 0.01 to -0.006; clamping keeps
        // Remaining from going negative.
        remaining_ = 0.0f;
        Finish(true);
        return;
    }
    ShowCount();
}

void HouseRewardedView::Close()
{
    // A close after the video has ended does nothing, so an earned reward is not followed by a
    // failure.
    if (playing_) Finish(false);
}

void HouseRewardedView::Finish(bool earned)
{
    playing_ = false;
    Object().SetActive(false);
    // Moved to a local first, so the callback can start another Play without its new callback
    // being wiped.
    auto finished = std::move(finished_);
    finished_ = nullptr;
    if (finished) finished(earned);
}

} // namespace Vellox::Desktop
