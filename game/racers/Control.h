#pragma once
#include "game/presentation/Button.h"

namespace Vellox::Application::Entities {

// The full-screen touch surface behind every other interface element: it turns the finger into
// PointerDown / PointerUp / PointerMove and starts the countdown from the menu.
class Control : public Vellox::Entities::Button {
public:
    static inline bool isPointerDown = false;

    void OnPress() override;
    void OnRelease() override;
    void OnHold() override;
    void SetParent(Vellox::Entities::Node* parent, bool position = false) override;

    void Subscribe() override {}
    void Unsubscribe() override {}

protected:
    void OnCreate() override;
};

} // namespace Vellox::Application::Entities
