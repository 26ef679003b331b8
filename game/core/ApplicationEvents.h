/*
 * Declares the game's events as static objects that other code subscribes to and raises by name
 * through one class. Deriving from the framework's Events makes both sets reachable through it.
 * Some events carry a racer, a number or a list; the others only say that something happened, and
 * listeners fetch what they need themselves.
 */
#pragma once
#include "game/core/FrameworkEvents.h"

#include <vector>

namespace Vellox::Application {

namespace Entities {
// Declared and not included: the events pass only pointers to it, so this header needs no full
// definition.
class Character;
}
namespace Generation {
class GenerationElement;
}

// The game's own bus events; they share the registry of the framework's.
class Events : public Vellox::Events {
public:
    // Being static inline, each event is one object for the whole program, however many files
    // include this header. The string repeats the member's name, so a rename has to change both.
    static inline Event<Entities::Character*> BotCoinCollected{"BotCoinCollected"};
    static inline Event<Entities::Character*> BotBoostStarted{"BotBoostStarted"};
    static inline Event<Entities::Character*> CharacterCreated{"CharacterCreated"};
    static inline Event<Entities::Character*> CharacterDestroyed{"CharacterDestroyed"};
    // Says which racer was hit, while PlayerInteractedWithObstacle carries nothing.
    static inline Event<Entities::Character*> CharacterInteractedWithObstacle{"CharacterInteractedWithObstacle"};
    static inline Event<> PointerDown{"PointerDown"};
    static inline Event<> PointerUp{"PointerUp"};
    static inline Event<> PointerMove{"PointerMove"};
    static inline Event<> ScoreChanged{"ScoreChanged"};
    static inline Event<int> CurrencyChanged{"CurrencyChanged"};
    static inline Event<> GameShowed{"GameShowed"};
    static inline Event<> GameHidden{"GameHidden"};
    static inline Event<> GameCountdown3{"GameCountdown3"};
    static inline Event<> GameCountdown2{"GameCountdown2"};
    static inline Event<> GameCountdown1{"GameCountdown1"};
    static inline Event<> GameCountdownGo{"GameCountdownGo"};
    // The list is passed by reference, so a handler that needs the elements after the call should
    // copy it.
    static inline Event<const std::vector<Generation::GenerationElement*>&> BlockGenerated{"BlockGenerated"};
    static inline Event<> BlackFadeResetRequest{"BlackFadeResetRequest"};
    // Carries no racer: the camera rig asks PlayerManager for it, so the player has to be set
    // there before this is raised, or the rig will not line up with the tail.
    static inline Event<> PlayerCreated{"PlayerCreated"};
    static inline Event<> PlayerCoinCollected{"PlayerCoinCollected"};
    // SoundManager has one handler each for the start, step and finish of a stretch.
    static inline Event<> PlayerStretchingStarted{"PlayerStretchingStarted"};
    static inline Event<> PlayerStretchingStep{"PlayerStretchingStep"};
    static inline Event<> PlayerStretchingFinished{"PlayerStretchingFinished"};
    static inline Event<> PlayerRetractionStarted{"PlayerRetractionStarted"};
    static inline Event<> PlayerRetractionFinished{"PlayerRetractionFinished"};
    static inline Event<> PlayerMakeSound{"PlayerMakeSound"};
    static inline Event<> PlayerBoostStarted{"PlayerBoostStarted"};
    static inline Event<> PlayerPushedAwayFromObstacle{"PlayerPushedAwayFromObstacle"};
    static inline Event<> PlayerInteractedWithObstacle{"PlayerInteractedWithObstacle"};
    static inline Event<> SkinSelected{"SkinSelected"};
    static inline Event<> SkinAccepted{"SkinAccepted"};
    static inline Event<> SkinRejected{"SkinRejected"};
    static inline Event<int> SkinProgressChanged{"SkinProgressChanged"};
    static inline Event<> OpenSettingsButtonClicked{"OpenSettingsButtonClicked"};
    static inline Event<> CloseSettingsButtonClicked{"CloseSettingsButtonClicked"};
    static inline Event<> ToggleOnClicked{"ToggleOnClicked"};
    static inline Event<> ToggleOffClicked{"ToggleOffClicked"};
    static inline Event<> NextButtonClicked{"NextButtonClicked"};
    static inline Event<> RestartButtonClicked{"RestartButtonClicked"};
    static inline Event<> RateButtonClicked{"RateButtonClicked"};
    static inline Event<> ButtonShaked{"ButtonShaked"};
};

} // namespace Vellox::Application
