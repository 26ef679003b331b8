/*
 * Runs a rewarded video button through three looks: ready, waiting for a connection, and counting
 * down after a miss. ShowAd either plays a video or starts the countdown, and Update watches both
 * waits each frame. checkAvailability marks that a wait is on, and waitingForConnection_ tells
 * which one. SetAvailable clears both and is the common way back to ready.
 */
#include "game/services/AdButton.h"

#include "engine/serialize/FieldVisitor.h"
#include "game/presentation/Text.h"
#include "game/services/Incentivized.h"
#include "game/services/Internet.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Vellox::Application::Buttons {

namespace {
constexpr float partTime = 0.1f;
constexpr float spinnerTurnTime = 2.0f;
constexpr float pulseScale = 1.2f;
} // namespace

void AdButton::Fields(Engine::FieldVisitor& visitor)
{
    ExtendedButton::Fields(visitor);
    visitor.Field("timerText", timerText);
    visitor.Field("loadingImage", loadingImage);
    visitor.Field("videoImage", videoImage);
    visitor.Field("adTag", adTag);
    visitor.Field("captions", captions);
    visitor.Field("offlineCaption", offlineCaption);
    visitor.Field("offlineCaptionScale", offlineCaptionScale);
}

void AdButton::ShowOfflineCaption(bool offline)
{
    // The labels' own texts are copied on the first call, before any offline text is written over
    // them. A null label gets an empty entry so that the indexes of both lists stay matched.
    if (onlineCaptions_.size() != captions.size()) {
        onlineCaptions_.clear();
        for (Entities::Text* caption : captions) onlineCaptions_.push_back(caption ? caption->GetText() : std::string());
    }
    for (std::size_t i = 0; i < captions.size(); ++i) {
        if (!captions[i]) continue;
        captions[i]->SetText(offline ? offlineCaption : onlineCaptions_[i]);
        captions[i]->SetScale(offline ? offlineCaptionScale : 1.0f);
    }
}

void AdButton::StopParts(Entities::Node* node)
{
    if (node) node->StopTweens();
}

void AdButton::OnBecameActive()
{
    ExtendedButton::OnBecameActive();
    // A countdown left from an earlier showing no longer counts as a request, so reopening the
    // page cannot start a video by itself.
    checkAvailability = false;
    CheckInternet();
}

void AdButton::Update()
{
    ExtendedButton::Update();
    if (!checkAvailability) return;
    // The counter lets the connection be checked on every 30th update only; the 29 before it
    // return early.
    if (waitingForConnection_) {
        // The connection came back: ready again, but the player has not asked for a video.
        if (++framesSinceConnectionCheck_ < connectionCheckFrames) return;
        framesSinceConnectionCheck_ = 0;
        if (Internet::GetReachability() != 0) SetAvailable(true);
        return;
    }
    // Reached only during the countdown after a miss. SetAvailable clears the flag before ShowAd,
    // so the next frame does not ask again. No callbacks are passed because ShowAd already ran the
    // caller's at the miss; adSucceedAction still pays the reward.
    if (IsAdAvailable()) {
        SetAvailable(false);
        ShowAd(nullptr, nullptr);
    }
}

void AdButton::CheckInternet()
{
    // With a connection the button looks ready without asking whether a video is loaded; a miss
    // only shows when ShowAd is called.
    if (Internet::GetReachability() != 0)
        SetAvailable(false);
    else
        SetInternetUnvailable();
}

void AdButton::InitializeButton(std::string tag, std::function<void()> action)
{
    adTag = std::move(tag);
    adSucceedAction = std::move(action);
}

bool AdButton::IsAdAvailable()
{
    // A button without a tag never has a video.
    if (adTag.empty()) return false;
    return Incentivized::IsAvailable(adTag);
}

// Tweens are stopped first, so a running countdown cannot finish later and change the parts again.
// Animated, the spinner and timer shrink for 0.1 s while the icon waits, then the icon grows from
// 0.1 s to 0.2 s.
void AdButton::SetAvailable(bool animate)
{
    StopParts(loadingImage);
    StopParts(timerText);
    StopParts(videoImage);
    checkAvailability = false;
    waitingForConnection_ = false;
    ShowOfflineCaption(false);
    if (videoImage) videoImage->Activate();
    if (!animate) {
        if (loadingImage) loadingImage->Deactivate();
        if (timerText) timerText->Deactivate();
        if (videoImage) videoImage->SetScale(1.0f);
        return;
    }
    for (Entities::Node* part : {loadingImage, static_cast<Entities::Node*>(timerText)}) {
        if (!part) continue;
        part->Scale(partTime, 0.0f).SetEase(Engine::Ease::InQuad);
        part->Finish([part] { part->Deactivate(); });
        part->Sequence();
    }
    if (videoImage) {
        videoImage->SetScale(0.0f);
        videoImage->Delay(partTime);
        videoImage->Scale(partTime, 1.0f).SetEase(Engine::Ease::OutQuad);
        videoImage->Sequence();
    }
}

void AdButton::SetInternetUnvailable()
{
    StopParts(loadingImage);
    checkAvailability = true;
    waitingForConnection_ = true;
    // Starts a full interval, so the first look comes 30 updates from now.
    framesSinceConnectionCheck_ = 0;
    ShowOfflineCaption(true);
    if (videoImage) videoImage->Deactivate();
    if (timerText) timerText->Deactivate();
    if (loadingImage) {
        loadingImage->Activate();
        loadingImage->SetScale(0.0f);
        loadingImage->Scale(partTime, 1.0f).SetEase(Engine::Ease::OutQuad);
        loadingImage->Sequence();
    }
    AnimateLoading();
}

// The parts are staggered: the icon stays until 0.5 s, the spinner grows from 0.5 s to 0.6 s, the
// number from 0.6 s to 0.7 s, and only then does the 5 s countdown begin. A video that becomes
// ready meanwhile is picked up by Update.
void AdButton::SetAdUnavailable()
{
    StopParts(loadingImage);
    StopParts(timerText);
    StopParts(videoImage);
    checkAvailability = true;
    waitingForConnection_ = false;
    if (timerText) {
        timerText->Activate();
        timerText->SetText(std::to_string(timerTime));
        timerText->SetScale(0.0f);
    }
    if (loadingImage) {
        loadingImage->Activate();
        loadingImage->SetScale(0.0f);
        loadingImage->Delay(0.5f, [this] {
            if (videoImage) videoImage->Deactivate();
        });
        loadingImage->Scale(partTime, 1.0f).SetEase(Engine::Ease::OutQuad);
        loadingImage->Sequence();
    }
    AnimateLoading();
    if (timerText) {
        timerText->Delay(0.6f);
        timerText->Scale(partTime, 1.0f).SetEase(Engine::Ease::OutQuad);
        timerText->Finish([this] { AnimateTimer(); });
        timerText->Sequence();
    }
}

void AdButton::AnimateLoading()
{
    if (!loadingImage) return;
    loadingImage->RotateBy(spinnerTurnTime, 360.0f).SetEase(Engine::Ease::Linear);
    loadingImage->Loops(-1, Engine::LoopType::Incremental);
    loadingImage->Sequence();
}

void AdButton::AnimateTimer()
{
    if (!timerText) return;
    // Starting at 5 keeps the first number from pulsing, as it is already on screen.
    timerPrevious_ = timerTime;
    timerText
        ->Value(static_cast<float>(timerTime), static_cast<float>(timerTime), 0.0f,
                [this](float value) {
                    // Rounding up shows each number for its whole second: 4.3 gives 5 and 4.0
                    // gives 4. The lower bound keeps the final 0.0 showing 1.
                    const int n = std::max(static_cast<int>(std::ceil(value)), 1);
                    timerText->SetText(std::to_string(n));
                    if (n == timerPrevious_) return;
                    timerPrevious_ = n;
                    timerText->Scale(partTime, pulseScale);
                    timerText->Scale(partTime, 1.0f);
                    timerText->Sequence();
                })
        .SetEase(Engine::Ease::Linear);
    // Ending the countdown clears checkAvailability, so the request lapses and the player has to
    // press again.
    timerText->Finish([this] {
        Shake();
        SetAvailable(true);
    });
    timerText->Sequence();
}

void AdButton::ShowAd(std::function<void()> actionAlways, std::function<void()> actionFailed)
{
    // A press during either wait also goes straight to Incentivized::Show. The callback runs
    // actionAlways first, then either the failure action and a shake or the reward. It uses this
    // button, which must still exist when the video ends.
    if (checkAvailability || Internet::GetReachability() == 0 || IsAdAvailable()) {
        Incentivized::Show(adTag, [this, actionAlways, actionFailed](bool earned) {
            if (actionAlways) actionAlways();
            if (!earned) {
                if (actionFailed) actionFailed();
                Shake();
                return;
            }
            if (adSucceedAction) adSucceedAction();
        });
        return;
    }
    // On a miss the caller hears at once, with actionAlways before actionFailed, and does not wait
    // for the countdown.
    SetAdUnavailable();
    if (actionAlways) actionAlways();
    if (actionFailed) actionFailed();
}

} // namespace Vellox::Application::Buttons
