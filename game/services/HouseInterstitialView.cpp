/*
 * Runs a full-screen page that counts down to its close button. Open resets the counters and
 * starts a delay that reveals the button, while Update lowers the displayed count and moves the
 * poster. Both the button and the auto-close path end in Close, which hides the page and runs the
 * stored callback.
 */
#include "game/services/HouseInterstitialView.h"

#include "engine/serialize/FieldVisitor.h"
#include "game/presentation/Button.h"
#include "game/presentation/Text.h"
#include "game/services/HousePoster.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Vellox::Desktop {

void HouseInterstitialView::Fields(Engine::FieldVisitor& visitor)
{
    Node::Fields(visitor);
    visitor.Field("picture", picture);
    visitor.Field("poster", poster);
    visitor.Field("caption", caption);
    visitor.Field("countdown", countdown);
    visitor.Field("closeButton", closeButton);
}

void HouseInterstitialView::Awake()
{
    Node::Awake();
    if (closeButton) closeButton->pointerClick.AddListener([this] { Close(); });
}

// False without a button, so auto-close relies on the template having one.
bool HouseInterstitialView::IsCloseShown() const { return closeButton && closeButton->Object().ActiveSelf(); }

void HouseInterstitialView::Open(const std::string& texture, const std::string& line, float closeDelay, bool autoClose,
                                 std::function<void()> closed)
{
    closed_ = std::move(closed);
    autoClose_ = autoClose;
    open_ = true;
    Object().SetActive(true);
    if (picture && !texture.empty()) picture->SetTexture(texture);
    if (caption) caption->SetText(line);
    closeRemaining_ = closeDelay;
    age_ = 0.0f;
    // No count is ever -1 here, so the first ShowCount writes the text even if the number equals
    // that of the previous showing.
    shown_ = -1;
    if (countdown) countdown->Object().SetActive(closeDelay > 0.0f);
    ShowCount();
    if (closeButton) {
        closeButton->Object().SetActive(false);
        // Clears what an earlier showing left pending, so an old delay cannot reveal the button
        // too soon.
        StopTweens();
        Delay(closeDelay, [this] {
            closeButton->Object().SetActive(true);
            if (countdown) countdown->Object().SetActive(false);
        });
        Sequence();
    }
}

void HouseInterstitialView::ShowCount()
{
    // Rounding up shows a started second as whole: 2.3 seconds left reads "3", and "0" appears
    // only when the time is up. The text is set only when the number changes.
    const int n = static_cast<int>(std::ceil(closeRemaining_));
    if (n == shown_ || !countdown) return;
    shown_ = n;
    countdown->SetText(std::to_string(n));
}

void HouseInterstitialView::Update()
{
    Node::Update();
    if (!open_) return;
    if (autoClose_ && IsCloseShown()) {
        Close();
        return;
    }
    // Real time, like the close button's wait: the page is the same whether the game is paused or not.
    const float dt = Engine::Time::UnscaledDeltaTime();
    closeRemaining_ = std::max(0.0f, closeRemaining_ - dt);
    age_ += dt;
    ShowCount();
    if (poster) poster->SetScale(HousePosterBob(age_));
}

void HouseInterstitialView::Close()
{
    // Makes a second Close harmless, so the callback runs once per Open.
    if (!open_) return;
    open_ = false;
    StopTweens();
    Object().SetActive(false);
    // The callback is taken out of the member before it runs, so it may call Open again and store
    // a new one without that being cleared.
    auto closed = std::move(closed_);
    closed_ = nullptr;
    if (closed) closed();
}

} // namespace Vellox::Desktop
