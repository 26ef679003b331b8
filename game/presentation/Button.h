#pragma once
#include "engine/ui/PointerEvent.h"
#include "game/presentation/ButtonEvent.h"
#include "game/presentation/ButtonScale.h"
#include "game/presentation/ButtonSprites.h"
#include "game/presentation/Node.h"

namespace Engine {
class Graphic;
}

namespace Vellox::Entities {

// A pressable interface control. It raises ButtonDown, ButtonUp and ButtonClicked on the bus
// (unless disableStaticHandlers), runs the callbacks its template binds to each gesture, and
// animates its sprite, scale ("button.animation"), target graphic colour and content. A button
// that is not interactable notes the pointer being down and does nothing else.
class Button : public Node, public Engine::IPointerHandler {
public:
    static constexpr std::string_view scaleAnimationName = "button.animation";

    // Template fields.
    bool disableStaticHandlers = false;
    bool interactable = true;
    ButtonSprites buttonSprites;
    ButtonScale buttonScale;
    Engine::Graphic* targetGraphic = nullptr;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{1.0f};
    float fadeDuration = 0.1f;
    ButtonEvent pointerClick;
    ButtonEvent pointerUp;
    ButtonEvent pointerDown;
    ButtonEvent pointerMove;
    bool isDependentContent = true;
    glm::vec3 contentOffset{0.0f};

    void Fields(Engine::FieldVisitor& visitor) override;

    bool IsActive() const { return active; }
    bool IsPressed() const { return isPressed; }
    bool IsContentMoved() const { return isContentMoved; }

    // --- the engine's pointer entry points
    void OnPointerClick(const Engine::PointerEvent& event) override;
    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnPointerEnter(const Engine::PointerEvent& event) override;
    void OnPointerExit(const Engine::PointerEvent& event) override;
    virtual void OnSelect();
    void OnPointerMove(const Engine::PointerEvent& event) override;

    // --- gesture hooks
    virtual void OnHoverEnter();
    virtual void OnHoverExit();
    virtual void OnPress();
    virtual void OnRelease();
    virtual void OnClick();
    virtual void OnHold();
    virtual void OnSelected() {}

    virtual void OnPointerEnterSprites();
    virtual void OnPointerExitSprites();
    virtual void OnPointerDownSprites();
    virtual void OnPointerUpSprites();
    virtual void OnPointerClickSprites();
    virtual void OnSelectSprites();

    virtual void OnPointerEnterScale();
    virtual void OnPointerExitScale();
    virtual void OnPointerDownScale();
    virtual void OnPointerUpScale();
    virtual void OnPointerClickScale();
    virtual void OnSelectScale();

    virtual void OnInteractionsEnable();
    virtual void OnInteractionsDisable();
    virtual void EnableInteractions();
    virtual void DisableInteractions();
    virtual void SetInteractions(bool value);
    virtual bool IsInteractable();
    // Every frame: holding while the pointer is down on an interactable button.
    virtual void OnFrame();

    // Stores the sprite as the enabled one and shows it.
    using Node::SetSprite;
    void SetSprite(const Engine::Sprite* sprite) override;
    // Moves every child of the button by `offset`.
    virtual void MoveContent(const glm::vec3& offset);

    void OnCreate() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

protected:
    // Cross-fades the target graphic to `color` on real time (at once for a duration of 0).
    void FadeGraphicTo(const glm::vec4& color, float duration);
    // Restarts "button.animation" as a uniform scale to `scale` over `time`; nothing for a scale of 0.
    void AnimateScale(float scale, float time);
    void ShowSprite(const Engine::Sprite* sprite);
    void MoveContentBack();

    bool active = false;
    bool isPressed = false;
    bool isContentMoved = false;

private:
    Engine::Tween colorTween_;
};

} // namespace Vellox::Entities
