#pragma once
#include <string>
#include <vector>

namespace Vellox::Entities {
class Button;
}

namespace Vellox::Application::Entities {

// The autoplayed player's hands on the pages between races: it looks at what is on top, waits a
// moment as a player would, and taps one button with the scripted pointer. It claims the new skin
// or refuses it, answers or closes the rating popup, closes interstitials, presses next or retry,
// and closes any other page through its close button. Its choices are draws from the shared
// generator, so a seed replays them.
class InterfacePolicy {
public:
    // Chances of the choices a page offers.
    static constexpr float claimChance = 0.5f;
    static constexpr float rateChance = 0.6f;
    // Seconds a player takes before pressing: on a result page (to look at it), and elsewhere.
    static constexpr float lookMin = 1.5f, lookMax = 2.5f;
    static constexpr float reactMin = 0.3f, reactMax = 0.9f;
    // Seconds after pressing claim with the offer still up (no video came) before refusing instead.
    static constexpr float claimGiveUp = 9.0f;

    // Taps by what they answered.
    struct Tally {
        int claimTaps = 0, refuseTaps = 0, rated = 0, rateClosed = 0, advertsClosed = 0, pagesClosed = 0, results = 0;
    };

    InterfacePolicy();
    // One frame: lifts the finger after a tap, or looks at the pages on top and taps at most one button.
    void Act();
    // Whether the finger is down on a button (the tap is lifted on the next Act).
    bool Tapping() const { return tapping_; }
    const Tally& Counts() const { return tally_; }
    // "page/button" of every tap, in order.
    const std::vector<std::string>& Taps() const { return taps_; }

private:
    struct Candidate {
        Vellox::Entities::Button* button = nullptr;
        std::string page;
    };
    // The buttons a finger can reach now: shown, pressable and not covered by anything.
    void CollectReachable();
    const Candidate* Find(const std::string& page, const std::string& name) const;
    // What to press among the reachable buttons (nullptr: nothing), drawing the page's choice once;
    // `look` tells a result page, which a player looks at longer.
    const Candidate* Choose(bool& look);
    void Tap(const Candidate& candidate);

    std::vector<Vellox::Entities::Button*> buttons_;
    std::vector<Candidate> reachable_;
    std::vector<std::string> taps_;
    Tally tally_;
    bool tapping_ = false;
    // The decision in progress: its target, and when it may be pressed.
    std::string target_;
    double pressAt_ = 0.0;
    // Choices drawn once for the page on show (cleared when it goes).
    bool offerSeen_ = false, claim_ = false;
    double claimedAt_ = -1.0;
    bool rateSeen_ = false;
    int stars_ = 0;
    bool starChosen_ = false;
};

} // namespace Vellox::Application::Entities
