#include "game/interface/InterfaceNavigator.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/core/PoolEntity.h"
#include "game/core/ScenesManager.h"
#include "game/flow/StatesManager.h"
#include "game/interface/CanvasFit.h"
#include "game/interface/FocusRole.h"
#include "game/presentation/Button.h"
#include "game/presentation/Canvas.h"
#include "game/presentation/CanvasManager.h"
#include "game/presentation/Popup.h"
#include "game/presentation/Screen.h"

#include <cmath>
#include <exception>
#include <limits>

namespace Vellox::Application::Interface {

namespace {

using Engine::ControllerButton;
using Engine::Input;
using Engine::Key;

constexpr float kRingMargin = 16.0f;
constexpr const char* kRingSprite = "Sprites/focus-ring";
constexpr glm::vec4 kRingColor{1.0f, 0.84f, 0.25f, 1.0f};

bool Centre(const Vellox::Entities::Button& button, glm::vec2& centre)
{
    const auto* rect = button.Object().GetComponent<Engine::RectTransform>();
    if (!rect) return false;
    glm::vec2 corners[4];
    rect->GetCanvasCorners(corners);
    centre = (corners[0] + corners[2]) * 0.5f;
    return true;
}

// The direction the arrows and the d-pad ask for this frame, or (0, 0); y up.
glm::vec2 RequestedDirection()
{
    if (Input::KeyPressedThisFrame(Key::Up) || Input::ControllerButtonPressedThisFrame(ControllerButton::DpadUp))
        return {0, 1};
    if (Input::KeyPressedThisFrame(Key::Down) || Input::ControllerButtonPressedThisFrame(ControllerButton::DpadDown))
        return {0, -1};
    if (Input::KeyPressedThisFrame(Key::Left) || Input::ControllerButtonPressedThisFrame(ControllerButton::DpadLeft))
        return {-1, 0};
    if (Input::KeyPressedThisFrame(Key::Right) || Input::ControllerButtonPressedThisFrame(ControllerButton::DpadRight))
        return {1, 0};
    return {0, 0};
}

// The mouse moved or something touched the screen: the pointer is in use again.
bool PointerUsed()
{
    for (const Engine::PointerAction& action : Input::FrameActions())
        if (action.source == Engine::PointerSource::Mouse || action.source == Engine::PointerSource::Touch) return true;
    return false;
}

// Whether the object belongs to the canvas the presentations live on.
bool UnderInterfaceCanvas(const Engine::SceneObject& object)
{
    const Vellox::Entities::Canvas* interface = Vellox::Managers::CanvasManager::canvas();
    if (!interface) return true;
    for (const Engine::SceneObject* o = &object; o; o = o->Parent())
        if (o == &interface->Object()) return true;
    return false;
}

} // namespace

void InterfaceNavigator::Install(Engine::Runtime& run)
{
    runtime = &run;
    candidates.reserve(16);
    overlayButtons.reserve(16);
    seen.reserve(64);
    popups.reserve(64);
    screens.reserve(64);
    run.AddSystem(Engine::FramePhase::Input, [] { Frame(); });
    run.AddApplicationListener([](Engine::ApplicationEvent event) {
        if (event == Engine::ApplicationEvent::Quit) Forget();
    });
}

void InterfaceNavigator::Forget()
{
    page = nullptr;
    overlay = nullptr;
    focused = nullptr;
    ring = nullptr;
    ringRect = nullptr;
    ringImage = nullptr;
    candidates.clear();
    overlayButtons.clear();
    seen.clear();
    popups.clear();
    screens.clear();
    Input::SetConfirmCaptured(false);
    captured = false;
}

bool InterfaceNavigator::IsFocusVisible() { return ring && ring->ActiveInHierarchy() && focused; }

void InterfaceNavigator::SortPresentations(const std::vector<Pools::PoolEntity*>& all)
{
    // The list changes when a presentation is made or dropped, not every frame: its kinds are cast once per change.
    if (all == seen) return;
    seen = all;
    popups.clear();
    screens.clear();
    for (Pools::PoolEntity* entity : all) {
        if (auto* popup = dynamic_cast<Popups::Popup*>(entity)) popups.push_back(popup);
        if (auto* screen = dynamic_cast<Screens::Screen*>(entity)) screens.push_back(screen);
    }
}

Presentations::Presentation* InterfaceNavigator::TopPage()
{
    const auto& all = Vellox::Managers::ScenesManager::GetPresentations();
    // Before the scene set-up there is no page (and the interface machine is not built yet).
    if (all.empty()) return nullptr;
    SortPresentations(all);
    // Presentations are listed in drawing order: the last open popup is the one on top.
    for (auto it = popups.rbegin(); it != popups.rend(); ++it)
        if ((*it)->IsCreated()) return *it;
    const std::string_view current = Managers::StatesManager::uiStateMachine().CurrentScreenName();
    if (current.empty()) return nullptr;
    for (Screens::Screen* screen : screens)
        if (screen->IsCreated() && screen->GetScreenName() == current) return screen;
    return nullptr;
}

// What covers the middle of the screen from a root canvas other than the interface's (the house
// ads' pages); a banner or a corner badge does not count.
Engine::SceneObject* InterfaceNavigator::TopOverlay()
{
    const Engine::EventSystem* events = Engine::UiEventSystem();
    const Engine::Canvas* main = Engine::Canvas::Main();
    const Vellox::Entities::Canvas* interface = Vellox::Managers::CanvasManager::canvas();
    if (!events || !main || !interface) return nullptr;
    // With the interface's canvas the only root, whatever is hit belongs to it: no ray needed.
    bool others = false;
    for (const Engine::Canvas* root : Engine::Canvas::Roots())
        if (&root->Object() != &interface->Object()) others = true;
    if (!others) return nullptr;
    const Engine::UiHit hit = events->Raycast(main->Size() * 0.5f);
    if (!hit.graphic) return nullptr;
    Engine::SceneObject* root = nullptr;
    for (Engine::SceneObject* o = &hit.graphic->Object(); o; o = o->Parent())
        if (o->GetComponent<Engine::Canvas>()) root = o;
    if (!root || root == &interface->Object()) return nullptr;
    return root;
}

// Whether the button can take a press now: active, interactable, and the first thing under its centre.
bool InterfaceNavigator::CanPress(Vellox::Entities::Button& button)
{
    if (button.Object().IsDestroyed() || !button.Object().ActiveInHierarchy() || !button.IsInteractable()) return false;
    const Engine::EventSystem* events = Engine::UiEventSystem();
    glm::vec2 centre;
    if (!events || !Centre(button, centre)) return false;
    const Engine::UiHit hit = events->Raycast(centre);
    return hit.interactable && Engine::EventSystem::HandlerFor(hit) == &button.Object();
}

void InterfaceNavigator::CollectCandidates()
{
    candidates.clear();
    if (overlay) {
        overlayButtons.clear();
        overlay->GetComponentsInChildren(overlayButtons);
        for (Vellox::Entities::Button* button : overlayButtons)
            if (CanPress(*button)) candidates.push_back(button);
        return;
    }
    if (!page || !page->IsCreated() || page->IsContentLocked()) return;
    for (Vellox::Entities::Button* button : page->GetInteractableButtons())
        if (CanPress(*button)) candidates.push_back(button);
}

bool InterfaceNavigator::IsCandidate(const Vellox::Entities::Button* button)
{
    for (const Vellox::Entities::Button* c : candidates)
        if (c == button) return true;
    return false;
}

Vellox::Entities::Button* InterfaceNavigator::WithRole(bool back)
{
    for (Vellox::Entities::Button* button : candidates)
        if (const auto* role = button->Object().GetComponent<FocusRole>(); role && (back ? role->back : role->defaultFocus))
            return button;
    // An overlay's pages are not ours to mark: its one button (a close button) is the back button. It is
    // never focused by itself, so a second Enter does not skip a rewarded video.
    if (back && overlay && candidates.size() == 1) return candidates.front();
    return nullptr;
}

// The nearest candidate in that direction, preferring the ones straight ahead.
Vellox::Entities::Button* InterfaceNavigator::Neighbour(const Vellox::Entities::Button& from, glm::vec2 direction)
{
    glm::vec2 origin;
    if (!Centre(from, origin)) return nullptr;
    Vellox::Entities::Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Vellox::Entities::Button* button : candidates) {
        glm::vec2 centre;
        if (button == &from || !Centre(*button, centre)) continue;
        const glm::vec2 offset = centre - origin;
        const float along = offset.x * direction.x + offset.y * direction.y;
        if (along <= 1.0f) continue;
        const float across = std::abs(offset.x * direction.y - offset.y * direction.x);
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = button;
        }
    }
    return best;
}

// A press by key: down, up and click in one go, through the button's own pointer entry points.
void InterfaceNavigator::Press(Vellox::Entities::Button& button, int pointerId)
{
    Engine::PointerEvent event;
    event.pointerId = pointerId;
    Centre(button, event.position);
    event.pressPosition = event.position;
    event.target = &button.Object();
    event.raycastObject = &button.Object();
    try {
        button.OnPointerDown(event);
        button.OnPointerUp(event);
        button.OnPointerClick(event);
    } catch (const std::exception& e) {
        Engine::Log::Error("Pressing '{}' from the keyboard failed: {}", button.Object().Name(), e.what());
    }
}

void InterfaceNavigator::Frame()
{
    CanvasFit::Apply();
    Engine::SceneObject* over = TopOverlay();
    Presentations::Presentation* top = over ? nullptr : TopPage();
    if (top != page || over != overlay) {
        page = top;
        overlay = over;
        focused = nullptr;
        wantsDefault = true;
    }
    CollectCandidates();
    if (focused && !IsCandidate(focused)) focused = nullptr;
    if (wantsDefault && !focused)
        if (Vellox::Entities::Button* first = WithRole(false)) {
            focused = first;
            wantsDefault = false;
        }

    if (PointerUsed()) keyboardMode = false;
    const bool confirm =
        Input::KeyPressedThisFrame(Key::Enter) || Input::ControllerButtonPressedThisFrame(ControllerButton::A);
    const bool back = Input::KeyPressedThisFrame(Key::Escape) || Input::KeyPressedThisFrame(Key::Backspace) ||
                      Input::ControllerButtonPressedThisFrame(ControllerButton::B);
    const bool next = Input::KeyPressedThisFrame(Key::Tab);
    const glm::vec2 direction = RequestedDirection();
    const bool moved = next || direction.x != 0.0f || direction.y != 0.0f;
    if (moved || back || (confirm && captured)) keyboardMode = true;

    if (moved && !candidates.empty()) {
        wantsDefault = false;
        if (!focused) {
            focused = WithRole(false) ? WithRole(false) : candidates.front();
        } else if (next) {
            std::size_t i = 0;
            while (candidates[i] != focused) ++i;
            focused = candidates[(i + 1) % candidates.size()];
        } else if (Vellox::Entities::Button* neighbour = Neighbour(*focused, direction)) {
            focused = neighbour;
        }
    }

    // Enter and A were kept from the finger only while a button had the focus (the last frame's capture).
    const int pointerId = Input::ControllerButtonPressedThisFrame(ControllerButton::A) ||
                                  Input::ControllerButtonPressedThisFrame(ControllerButton::B)
                              ? Engine::PointerIdOf(Engine::PointerSource::Controller)
                              : Engine::PointerIdOf(Engine::PointerSource::Keyboard);
    bool pressed = false;
    if (confirm && captured && focused) {
        Press(*focused, pointerId);
        pressed = true;
    } else if (back) {
        if (Vellox::Entities::Button* backButton = WithRole(true)) {
            Press(*backButton, pointerId);
            pressed = true;
        } else {
            focused = nullptr;
        }
    }

    // The press may have changed the page; the next frame picks that up. Without a press nothing changed
    // since the candidates were collected.
    if (pressed) {
        CollectCandidates();
        if (focused && !IsCandidate(focused)) focused = nullptr;
    }
    captured = focused != nullptr;
    Input::SetConfirmCaptured(captured);
    UpdateRing();
    UpdateCursor();
}

void InterfaceNavigator::UpdateRing()
{
    const bool show = focused && keyboardMode;
    if (!show) {
        if (ring && ring->ActiveSelf()) ring->SetActive(false);
        return;
    }
    if (!ring) {
        const auto* sprite = Engine::Resources::Instance().TryLoad<Engine::Sprite>(kRingSprite);
        if (!sprite) {
            Engine::Log::Warn("No focus ring sprite at {}: the focus is not drawn", kRingSprite);
            keyboardMode = false;
            return;
        }
        ring = &focused->Object().CreateChild("FocusRing");
        ring->SetLayer(focused->Object().Layer());
        ringRect = &ring->AddComponent<Engine::RectTransform>();
        ringRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        ringRect->SetSizeDelta({2.0f * kRingMargin, 2.0f * kRingMargin});
        ringImage = &ring->AddComponent<Engine::Image>();
        ringImage->SetSprite(sprite);
        ringImage->SetType(Engine::ImageType::Sliced);
        ringImage->SetColor(kRingColor);
        ringImage->SetRaycastTarget(false);
    }
    if (ring->Parent() != &focused->Object())
        ring->GetTransform().SetParent(&focused->Object().GetTransform(), false);
    else if (&ring->Parent()->Child(ring->Parent()->ChildCount() - 1) != ring)
        ring->GetTransform().SetAsLastSibling();
    if (!ring->ActiveSelf()) ring->SetActive(true);
}

void InterfaceNavigator::UpdateCursor()
{
    const Engine::EventSystem* events = Engine::UiEventSystem();
    Engine::SceneObject* hovered = events ? events->Hovered(Engine::PointerIdOf(Engine::PointerSource::Mouse)) : nullptr;
    auto* button = hovered ? hovered->GetComponent<Vellox::Entities::Button>() : nullptr;
    // Only the buttons of a page or an overlay: the full-screen touch control is a button too.
    const bool pressable = button && button->IsInteractable() &&
                           (hovered->GetComponentInParent<Presentations::Presentation>() || !UnderInterfaceCanvas(*hovered));
    Input::SetCursor(pressable ? Engine::CursorShape::Hand : Engine::CursorShape::Arrow);
}

} // namespace Vellox::Application::Interface
