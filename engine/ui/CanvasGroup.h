#pragma once
#include "engine/scene/Component.h"

namespace Engine {

/// Fades and locks a whole branch of the interface: alpha multiplies into every graphic below,
/// blocksRaycasts false lets the pointer pass through the branch, interactable false keeps its
/// handlers from receiving pointer events (the branch still blocks). Nested groups multiply
/// unless ignoreParentGroups is set.
class CanvasGroup : public Component {
public:
    CanvasGroup() { AddKind(ComponentKind::CanvasGroup); }

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha)
    {
        alpha_ = alpha;
        NotifyTreeChanged();
    }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable)
    {
        interactable_ = interactable;
        NotifyTreeChanged();
    }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks)
    {
        blocksRaycasts_ = blocks;
        NotifyTreeChanged();
    }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore)
    {
        ignoreParentGroups_ = ignore;
        NotifyTreeChanged();
    }

    void Fields(FieldVisitor& visitor) override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace Engine
