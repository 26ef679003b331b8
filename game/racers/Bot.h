#pragma once
#include "game/racers/Character.h"

#include <string_view>

namespace Vellox::Application::Entities {

// A computer racer: rests a random delay, stretches to a random length, and stops early (or
// waits) when its probe sees an obstacle ahead.
class Bot : public Character {
public:
    class Idle : public Character::Idle {
    public:
        static constexpr std::string_view stretchingTweenName = "stretchingTween";

        // The host is a Bot once constructed (states are made inside Character's constructor).
        Bot* bot() const { return static_cast<Bot*>(host); }
        bool hasObstacleAhead = false;

        void OnEnter(StateMachines::State* previousState) override;
        void OnExit(StateMachines::State* nextState) override;
        void Update() override;
    };
    class Stretching : public Character::Stretching {
    public:
        // The host is a Bot once constructed (states are made inside Character's constructor).
        Bot* bot() const { return static_cast<Bot*>(host); }
        float targetStretchLength = 0.0f;

        void OnEnter(StateMachines::State* previousState) override;
        void OnExit(StateMachines::State* nextState) override;
        void Update() override;
    };
    class Boost : public Character::Boost {
    public:
        // The host is a Bot once constructed (states are made inside Character's constructor).
        Bot* bot() const { return static_cast<Bot*>(host); }

        void OnEnter(StateMachines::State* previousState) override;
        void OnExit(StateMachines::State* nextState) override;
    };

    // How far ahead of the body the probe looks.
    static constexpr float probeDistance = 2.0f;

    float raycastFrequency = 0.0f;
    float lastRaycastTime = 0.0f;
    bool raycastResult = false;

    Bot();

    float botStepDelayMin() const;
    float botStepDelayMax() const;
    float botStepLengthMin() const;
    float botStepLengthMax() const;
    float botRaycastFrequencyMin() const;
    float botRaycastFrequencyMax() const;

    bool CanRaycastObstacle() const;
    bool RaycastObstacle(bool ignoreTimer);

protected:
    void OnCreate() override;
};

} // namespace Vellox::Application::Entities
