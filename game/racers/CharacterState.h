#pragma once
#include "game/core/State.h"

namespace Engine {
class Collider;
}

namespace Vellox::Application::Entities {

class Character;

// The base of every racer state: presses, contacts and the racer it belongs to.
class CharacterState : public StateMachines::State {
public:
    Character* host = nullptr;

    // The machine hands every state its racer; racer-kind states keep it typed as well.
    virtual void SetHost(Character& character) { host = &character; }

    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    // Solid contact and trigger contact.
    virtual void OnCollisionContact(Engine::Collider& other) { OnInteraction(other); }
    virtual void OnTriggerContact(Engine::Collider& other) { OnInteraction(other); }
    virtual void OnInteraction(Engine::Collider& /*other*/) {}
};

} // namespace Vellox::Application::Entities
