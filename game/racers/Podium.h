#pragma once
#include "game/generation/GenerationElement.h"

namespace Vellox::Application::Entities {

class PreviewCharacter;

// The podium at the end of the road: a preview racer on it wears the skin being earned.
class Podium : public Generation::GenerationElement {
public:
    static constexpr float characterHeight = 1.12f;
    static constexpr float characterRotationY = 90.0f;
    static constexpr float characterScale = 1.2f;

    PreviewCharacter* character = nullptr;

    int GetPoolStartElementsCount() const override { return 1; }

    void OnCreate() override;
    void OnDestroy() override;
    void Subscribe() override;
    void Unsubscribe() override;

    void OnSkinProgressChanged(int valueToAdd);

private:
    bool subscribed_ = false;
};

} // namespace Vellox::Application::Entities
