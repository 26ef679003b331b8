/*
 * Passes presses, releases and holds on as pointer events, keeps isPointerDown in step with them,
 * and starts the countdown on a press in the menu.
 */
#include "game/racers/Control.h"

#include "engine/scene/Transform.h"
#include "game/core/ApplicationEvents.h"
#include "game/flow/StatesManager.h"

namespace Vellox::Application::Entities {

void Control::OnCreate()
{
    Button::OnCreate();
    // The scene set-up may attach it without SetParent: keep it behind its siblings anyway.
    if (GetTransform().Parent()) GetTransform().SetAsFirstSibling();
}

void Control::OnPress()
{
    // Set before the event goes out, so listeners that read the flag already see the new state.
    isPointerDown = true;
    Events::PointerDown.Call();
    auto& global = Managers::StatesManager::globalStateMachine();
    if (global.IsState<Controllers::GameStateMachine::Menu>())
        global.ChangeState<Controllers::GameStateMachine::Countdown>();
}

void Control::OnRelease()
{
    isPointerDown = false;
    Events::PointerUp.Call();
}

void Control::OnHold() { Events::PointerMove.Call(); }

void Control::SetParent(Vellox::Entities::Node* parent, bool position)
{
    Button::SetParent(parent, position);
    // Must follow the base call, since the sibling order belongs to the new parent.
    GetTransform().SetAsFirstSibling();
}

} // namespace Vellox::Application::Entities
