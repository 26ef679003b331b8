#pragma once
#include "game/core/IPresentation.h"
#include "game/presentation/Node.h"

#include <functional>
#include <vector>

namespace Vellox::Entities {
class Button;
}

namespace Vellox::Presentations {

// A piece of the interface shown and hidden as a whole, each with a timed phase:
// hidden → showing (content locked) → shown → hiding (locked) → hidden. Hiding destroys it in the
// entity sense only (deactivated). The buttons found in it are locked while it animates.
class Presentation : public Entities::Node, public IPresentation {
public:
    using Action = std::function<void()>;

    // Template fields.
    bool shouldLockContentOnStartShowing = true;
    int orderInParent = 0;
    float showingAnimationTime = 0.0f;
    float hidingAnimationTime = 0.0f;

    void Fields(Engine::FieldVisitor& visitor) override;
    int GetOrderInParent() const override { return orderInParent; }

    // Starts showing; `action` runs once fully shown (at once when it is created already, which a
    // presentation in its hide phase still is).
    virtual void Show(Action action = {});
    // Starts hiding; `action` runs once fully hidden (never when it is hidden already).
    virtual void Hide(Action action = {});
    virtual void InstantShow();
    virtual void InstantHide();
    // Hide when created, else Show.
    virtual void Toggle(Action action = {});

    virtual void OnStartShowing();
    virtual void OnStartHiding();
    virtual void OnFinishShowing();
    virtual void OnFinishHiding();

    void LockContent();
    void UnlockContent();
    virtual bool IsContentLocked();
    // Every button of the presentation's object and its children, inactive ones included.
    virtual void CollectInteractableButtons();
    virtual void ClearInteractableButtons();
    const std::vector<Entities::Button*>& GetInteractableButtons() const { return _interactableButtons; }
    // The pending end of the show phase, or a null handle.
    Engine::Sequence GetShowingTween() const { return showingTween; }

protected:
    std::vector<Entities::Button*> _interactableButtons;
    Engine::Sequence showingTween;
    bool contentLocked = false;
};

} // namespace Vellox::Presentations
