// The rewarded-video button: ready, not ready yet (the 5 s countdown), and without a connection.
#include "engine/ui/Text.h"
#include "game/core/ApplicationEvents.h"
#include "game/presentation/Text.h"
#include "game/services/AdButton.h"
#include "game/services/Incentivized.h"
#include "game/services/Internet.h"
#include "tests/game/presentation/Listen.h"
#include "tests/game/presentation/Stage.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Vellox::Application::Buttons::AdButton;

// Replaces the connection check and the rewarded-video kit with lambdas, so a test sets
// reachability and ready, and decides through pending when and how a video ends.
class RewardedButton : public Stage {
protected:
    RewardedButton()
    {
        Vellox::Internet::getReachability = [this] { return reachability; };
        // The kit has a video for this one placement only; a request with another tag finds
        // nothing, even while ready is true.
        Vellox::Incentivized::isAvailable = [this](std::string_view tag) { return tag == placement && ready; };
        Vellox::Incentivized::show = [this](const std::string&, std::function<void(bool)> result) {
            ++kitShows;
            // The callback is kept instead of called, so the video counts as still playing until
            // the test calls pending with true for watched or false for not.
            pending = std::move(result);
        };
    }
    ~RewardedButton() override
    {
        // The hooks are static and capture this fixture, so they are cleared before it goes; a
        // later call would otherwise reach a destroyed object.
        Vellox::Internet::getReachability = nullptr;
        Vellox::Incentivized::isAvailable = nullptr;
        Vellox::Incentivized::show = nullptr;
    }

    // The button with its three parts, activated once it is wired (as a template clone would be).
    void Build()
    {
        Engine::SceneObject& object = runtime.GetScene().CreateObject("Claim");
        // The object stays inactive until the timer, images, captions and callback are set, so the
        // button is not activated half wired.
        object.SetActive(false);
        button = &object.AddComponent<AdButton>();
        Engine::SceneObject& timer = runtime.GetScene().CreateObject("Timer", &object);
        timer.AddComponent<Engine::Text>();
        button->timerText = &timer.AddComponent<Vellox::Entities::Text>();
        button->loadingImage = &runtime.GetScene().CreateObject("Loading", &object).AddComponent<Vellox::Entities::Node>();
        button->videoImage = &runtime.GetScene().CreateObject("Video", &object).AddComponent<Vellox::Entities::Node>();
        Engine::SceneObject& caption = runtime.GetScene().CreateObject("Caption", &object);
        // This is the caption the button has to return to once a "NO CONNECTION" message is over.
        caption.AddComponent<Engine::Text>().SetText("CLAIM");
        button->captions = {&caption.AddComponent<Vellox::Entities::Text>()};
        button->InitializeButton(placement, [this] { ++rewards; });
        object.SetActive(true);
        Frames(1);
    }
    // ActiveSelf is the part's own flag, so the answer does not depend on whether its parents are
    // active.
    bool Shown(Vellox::Entities::Node* part) const { return part->Object().ActiveSelf(); }
    void Press()
    {
        // always counts ended requests whatever the result: one failure and one success make 2.
        // The reward itself comes through the callback given to InitializeButton.
        button->ShowAd([this] { ++always; }, [this] { ++failed; });
    }

    const std::string placement = "ad_rewarded_claim_new_skin";
    // In these tests 2 stands for a working connection and 0 for none.
    int reachability = 2;
    bool ready = true;
    int kitShows = 0, rewards = 0, always = 0, failed = 0, shakes = 0;
    std::function<void(bool)> pending;
    AdButton* button = nullptr;
    Listen<> shaken{Vellox::Application::Events::ButtonShaked, [this] { ++shakes; }};
};

TEST_F(RewardedButton, ReadyVideoPlaysAndOnlyAWatchedOneRewards)
{
    Build();
    EXPECT_TRUE(Shown(button->videoImage));
    EXPECT_FALSE(Shown(button->loadingImage));
    EXPECT_FALSE(Shown(button->timerText));
    Press();
    ASSERT_EQ(kitShows, 1);
    pending(false);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(shakes, 1);
    Press();
    ASSERT_EQ(kitShows, 2);
    pending(true);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(always, 2);
    // The count is still 1 from the failed video, so a watched one does not shake the button.
    EXPECT_EQ(shakes, 1);
}

TEST_F(RewardedButton, NotReadyCountsDownFiveToOneThenShakesAndIsReadyAgain)
{
    ready = false;
    Build();
    Press();
    EXPECT_EQ(kitShows, 0);
    // The press is reported as failed straight away; the countdown then runs on without holding
    // back the caller.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(always, 1);
    EXPECT_TRUE(button->checkAvailability);
    EXPECT_TRUE(Shown(button->timerText));
    std::vector<std::string> shown;
    // 420 frames are seven seconds, enough to see the whole five-second countdown and what follows
    // it.
    for (int frame = 0; frame < 60 * 7; ++frame) {
        const std::string text = button->timerText->GetText();
        // A text is recorded only while visible and only when it differs from the last, so sixty
        // frames of "5" leave a single entry.
        if (Shown(button->timerText) && (shown.empty() || shown.back() != text)) shown.push_back(text);
        Frames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_EQ(shakes, 1);
    EXPECT_FALSE(button->checkAvailability);
    // ready is still false here: after the countdown the button goes back to its ready look and
    // can be pressed again.
    EXPECT_TRUE(Shown(button->videoImage));
    EXPECT_FALSE(Shown(button->timerText));
    EXPECT_EQ(kitShows, 0);
}

TEST_F(RewardedButton, AVideoThatBecomesReadyDuringTheCountdownPlaysAtOnce)
{
    ready = false;
    Build();
    Press();
    Play(2.0f);
    EXPECT_EQ(kitShows, 0);
    ready = true;
    // One frame is enough, because availability is checked while the countdown runs. The earlier
    // press still stands, so no second one is needed.
    Frames(1);
    EXPECT_EQ(kitShows, 1);
    EXPECT_FALSE(button->checkAvailability);
    pending(true);
    EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedButton, WithoutAConnectionItSpinsAndPressingAsksTheKitWhichFails)
{
    reachability = 0;
    ready = false;
    Build();
    EXPECT_TRUE(Shown(button->loadingImage));
    EXPECT_FALSE(Shown(button->videoImage));
    EXPECT_FALSE(Shown(button->timerText));
    // Without a connection the button is already checking before anyone has pressed it.
    EXPECT_TRUE(button->checkAvailability);
    Press();
    // The request went to the kit (which had nothing) and failed at once.
    EXPECT_EQ(kitShows, 0);
    EXPECT_EQ(failed, 1);
    // Offline the shake comes at once and the timer stays hidden, as no countdown is started.
    EXPECT_EQ(shakes, 1);
    EXPECT_FALSE(Shown(button->timerText));
    EXPECT_EQ(rewards, 0);
}

TEST_F(RewardedButton, OfflineItSaysSoAndNeverPlaysUnaskedEvenWhenTheConnectionReturns)
{
    reachability = 0;
    ready = true; // a kit that claims a video without a connection must not make the button play it
    Build();
    Play(3.0f);
    EXPECT_EQ(kitShows, 0) << "played a video nobody asked for";
    EXPECT_EQ(button->captions[0]->GetText(), "NO CONNECTION");
    reachability = 2;
    // The button was checking here too, but not because of a press. The returning connection
    // therefore restores the caption and video image and stops the checking without starting a
    // video.
    Play(2.0f);
    EXPECT_EQ(kitShows, 0) << "the returning connection played a video nobody asked for";
    EXPECT_EQ(button->captions[0]->GetText(), "CLAIM");
    EXPECT_TRUE(Shown(button->videoImage));
    EXPECT_FALSE(button->checkAvailability);
    Press();
    EXPECT_EQ(kitShows, 1) << "pressed, it plays";
}

TEST_F(RewardedButton, WithoutATagNothingIsEverAvailable)
{
    Build();
    // Initialising again replaces the tag given in Build, so the button no longer asks for the
    // placement the kit has ready.
    button->InitializeButton("", nullptr);
    EXPECT_FALSE(button->IsAdAvailable());
}

} // namespace
