#pragma once
#include "game/presentation/ApplicationScreen.h"

namespace Vellox::Application::Screens {

// The first scene's own screen: when loaded it starts the bootstrap, shows the loading progress as
// the width of its bar and hides itself once the application has started. It is content of the
// first scene, not a template the scene set-up creates, so there is exactly one.
class Preloader : public Screen {
public:
    static constexpr float foregroundStartWidth = 154.0f;
    static constexpr float foregroundEndWidth = 538.0f;

    // Template field: the bar whose width shows the progress.
    Entities::Node* foreground = nullptr;

    void Fields(Engine::FieldVisitor& visitor) override;

    // The bar's width for a fraction p of the initialisation done.
    static float ForegroundWidth(float progress);
    virtual void OnProgress(float progress);

    void Awake() override;
    void OnDestroyed() override;

private:
    void OnApplicationStarted();

    bool listening_ = false;
};

} // namespace Vellox::Application::Screens
