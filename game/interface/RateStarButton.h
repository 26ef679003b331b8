#pragma once
#include "game/presentation/Button.h"

#include <string_view>

namespace Engine {
class Sprite;
}

namespace Vellox::Application::Buttons {

// One star of the rate popup: active or inactive sprite; it flashes on the hint's "Press" events.
class RateStarButton : public Vellox::Entities::Button {
public:
    static constexpr std::string_view pressEventName = "Press";
    static constexpr float flashTime = 0.15f;

    bool isActive = false;
    const Engine::Sprite* activeSprite = nullptr;
    const Engine::Sprite* inactiveSprite = nullptr;

    void Fields(Engine::FieldVisitor& visitor) override;
    void OnBecameActive() override;
    void Subscribe() override;
    void Unsubscribe() override;
    void OnPress() override;

    void SetButtonActivation(bool active);
    bool GetActivation() const { return isActive; }
    virtual void OnSkeletonEvent(std::string_view eventName);

private:
    bool subscribed_ = false;
};

} // namespace Vellox::Application::Buttons
