#pragma once
// What a player does and sees in the booted game: taps through the scripted pointer on the buttons
// of the shown screens, races with the autoplayed finger, and reads the screens, labels and racers.
#include "game/core/PoolEntity.h"
#include "game/core/ScenesManager.h"
#include "tests/support/GameHarness.h"

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {
class SceneObject;
}
namespace Vellox::Presentations {
class Presentation;
}

namespace TestSupport {

class Playthrough {
public:
    // One race as the player lived it.
    struct Race {
        int level = 0;          // the level counter while racing
        std::string levelLabel; // the level panel's text during the countdown
        int place = 0;          // the player's place at the finish
        int racers = 0;
        std::string finishScreen; // "Complete" or "Lose" ("" when no finish screen came)
        bool finished = false;    // the global state reached Finish in time
        // Where an unfinished race stopped: "menu not ready", "no countdown", "no race", "no finish".
        std::string stoppedAt;
        float progress = 0.0f; // the player's progress along the level at the end
        std::string player;    // the player's racer at the end: state, head and tail z, finger
    };

    explicit Playthrough(GameHarness& game) : game_(game) {}

    GameHarness& game() { return game_; }
    void Seconds(float seconds);
    // Steps until `done` holds, at most `seconds` of game time; whether it held.
    bool WaitFor(const std::function<bool()>& done, float seconds);

    // The interface state machine's current screen, and the global state's name.
    static std::string Screen();
    static std::string GlobalState();
    // The open popup on top ("" when none is shown).
    static std::string ShownPopup();

    template <class T> static T& Find()
    {
        for (Vellox::Pools::PoolEntity* entity : Vellox::Managers::ScenesManager::GetPresentations())
            if (auto* found = dynamic_cast<T*>(entity)) return *found;
        throw std::runtime_error("no presentation of that class");
    }

    // Presses the scripted pointer on the middle of the object's rectangle for one frame, then lifts it.
    void Tap(const Engine::SceneObject& object);
    // The button object of that name inside the presentation; throws when it has none.
    static Engine::SceneObject& ButtonOf(Vellox::Presentations::Presentation& presentation, std::string_view name);
    // Whether the named button is shown and can be pressed.
    static bool CanPress(Vellox::Presentations::Presentation& presentation, std::string_view name);
    // Waits until the button can be pressed (at most `seconds`), then taps it; false when it never could.
    bool Press(Vellox::Presentations::Presentation& presentation, std::string_view name, float seconds = 5.0f);
    // A tap in the middle of the screen, away from every button: the race's full-screen control.
    void TapScreen();

    // Boots the game and waits, as a player looks at it, half a second on the ready menu; false when
    // the menu never came.
    bool Start();
    // Whether the menu is up and ready for a tap: the player stands in its lane and the fade is clear.
    static bool MenuReady();
    // Who moves the finger during the race: the game's autoplay (a bot-like policy, a good player), or
    // a slow player who holds for a short while and rests long between steps (and so comes in last).
    enum class Finger { Autoplay, Slow };
    // From the ready menu: tap, countdown, an autoplayed race, up to the finish screen (from the
    // countdown or the race, it plays on from there).
    Race PlayRace(Finger finger = Finger::Autoplay, float maxSeconds = 240.0f);
    // Closes the open popup as a player would (its close button, once usable); false when none was up
    // within `seconds` or it would not close.
    bool AnswerPopup(float seconds = 0.5f);
    // From a finish screen: closes the rating popup if it came, presses next or restart, and waits
    // for the ready menu of the next race. False when the menu did not come back.
    bool Continue();
    // PlayRace then, unless the new skin screen opened, Continue.
    Race PlayAndContinue(Finger finger = Finger::Autoplay);

    // The level panel's text ("LEVEL 3").
    static std::string LevelLabel();
    // The skin the player's racer wears: its skin name, and the mesh its middle part draws.
    static std::string WornSkin();
    static std::string WornMesh();

private:
    GameHarness& game_;
};

// For test names and messages.
inline void PrintTo(Playthrough::Finger finger, std::ostream* os)
{
    *os << (finger == Playthrough::Finger::Autoplay ? "autoplay" : "slow");
}

} // namespace TestSupport
