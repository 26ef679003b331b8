#pragma once
#include "game/racers/Character.h"

#include <string_view>

namespace Vellox::Application::Entities {

// The racer the player's finger drives: a press stretches, a release retracts a long stretch or
// takes back a short one, and a finger held through a retraction starts the next stretch.
class Player : public Character {
public:
    static constexpr std::string_view playerMakeSoundTweenName = "playerMakeSoundTween";

    class Idle : public Character::Idle {
    public:
        // The host is a Player once constructed (states are made inside Character's constructor).
        Player* player() const { return static_cast<Player*>(host); }
        void OnEnter(StateMachines::State* previousState) override;
        void OnPointerDown() override;
        void PushAwayFromObstacle(Engine::Collider& collider) override;
    };
    class Stretching : public Character::Stretching {
    public:
        // The host is a Player once constructed (states are made inside Character's constructor).
        Player* player() const { return static_cast<Player*>(host); }
        void OnEnter(StateMachines::State* previousState) override;
        void OnExit(StateMachines::State* nextState) override;
        void OnPointerUp() override;
        void OnInteraction(Engine::Collider& other) override;
    };
    class Retraction : public Character::Retraction {
    public:
        // The host is a Player once constructed (states are made inside Character's constructor).
        Player* player() const { return static_cast<Player*>(host); }
        void OnEnter(StateMachines::State* previousState) override;
        void OnRetractionFinished() override;
    };
    class Boost : public Character::Boost {
    public:
        // The host is a Player once constructed (states are made inside Character's constructor).
        Player* player() const { return static_cast<Player*>(host); }
        void OnEnter(StateMachines::State* previousState) override;
    };
    class Finished : public Character::Finished {
    public:
        // The host is a Player once constructed (states are made inside Character's constructor).
        Player* player() const { return static_cast<Player*>(host); }
    };

    Player();

    float minStretchLengthToAdvance() const;

    virtual void OnPointerDown();
    virtual void OnPointerUp();
    virtual void OnSkinSelected();
    void OnGameStateEnter();
    void OnGameStateExit();
    void OnDressRoomOpened();
    void OnDressRoomClosed();

    void Subscribe() override;
    void Unsubscribe() override;

private:
    bool subscribed_ = false;
};

} // namespace Vellox::Application::Entities
