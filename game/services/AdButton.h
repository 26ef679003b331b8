#pragma once
#include "game/interface/ExtendedButton.h"
#include "game/interface/InterfaceAds.h"

#include <functional>
#include <string>

namespace Vellox::Entities {
class Text;
}

namespace Vellox::Application::Buttons {

// Offers a rewarded video. Ready: the video icon. Without a connection: a spinner. After a miss: a
// spinner and a 5 s countdown, then ready again with a shake. A waiting button plays the video by
// itself as soon as one is ready.
class AdButton : public ExtendedButton, public Interface::IRewardedButton {
public:
    static constexpr int timerTime = 5;

    ::Vellox::Entities::Text* timerText = nullptr;
    ::Vellox::Entities::Node* loadingImage = nullptr;
    ::Vellox::Entities::Node* videoImage = nullptr;
    std::string adTag;
    std::function<void()> adSucceedAction;
    bool checkAvailability = false;

    void Fields(Engine::FieldVisitor& visitor) override;
    void OnBecameActive() override;
    void Update() override;

    virtual void CheckInternet();
    void InitializeButton(std::string tag, std::function<void()> action) override;
    virtual bool IsAdAvailable();
    virtual void SetAvailable(bool animate);
    virtual void SetInternetUnvailable();
    virtual void SetAdUnavailable();
    virtual void AnimateLoading();
    virtual void AnimateTimer();
    void ShowAd(std::function<void()> actionAlways, std::function<void()> actionFailed) override;

private:
    static void StopParts(::Vellox::Entities::Node* node);
    int timerPrevious_ = timerTime;
};

} // namespace Vellox::Application::Buttons
