#pragma once
#include "game/interface/ExtendedButton.h"
#include "game/interface/InterfaceAds.h"

#include <functional>
#include <string>
#include <vector>

namespace Vellox::Entities {
class Text;
}

namespace Vellox::Application::Buttons {

// Offers a rewarded video. Ready: the video icon. Without a connection: a spinner and a caption that
// says so, back to ready once the connection returns. After a miss: a spinner and a 5 s countdown,
// then ready again with a shake. Only a button the player pressed plays the video by itself once one
// is ready: nothing plays unasked.
class AdButton : public ExtendedButton, public Interface::IRewardedButton {
public:
    static constexpr int timerTime = 5;

    ::Vellox::Entities::Text* timerText = nullptr;
    ::Vellox::Entities::Node* loadingImage = nullptr;
    ::Vellox::Entities::Node* videoImage = nullptr;
    std::string adTag;
    std::function<void()> adSucceedAction;
    bool checkAvailability = false;
    // The labels of the button, told when there is no connection (the caption and its shadow).
    std::vector<::Vellox::Entities::Text*> captions;
    std::string offlineCaption = "NO CONNECTION";
    float offlineCaptionScale = 0.52f;
    // How often a button waiting for the connection looks again.
    static constexpr int connectionCheckFrames = 30;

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

    bool IsWaitingForConnection() const { return waitingForConnection_; }

private:
    static void StopParts(::Vellox::Entities::Node* node);
    void ShowOfflineCaption(bool offline);
    int timerPrevious_ = timerTime;
    bool waitingForConnection_ = false;
    int framesSinceConnectionCheck_ = 0;
    std::vector<std::string> onlineCaptions_;
};

} // namespace Vellox::Application::Buttons
