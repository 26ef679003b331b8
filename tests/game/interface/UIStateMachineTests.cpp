// The interface state machine over the real global machine, with the game's screen and popup classes.
#include "game/flow/GameStateMachine.h"
#include "game/interface/Complete.h"
#include "game/interface/Countdown.h"
#include "game/interface/Game.h"
#include "game/interface/Lose.h"
#include "game/interface/Menu.h"
#include "game/interface/Rate.h"
#include "game/interface/SettingsPopup.h"
#include "game/interface/Tutorial.h"
#include "game/interface/UIStateMachine.h"
#include "tests/game/presentation/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Vellox::Application::Controllers::GameStateMachine;
using Vellox::Application::Controllers::UIStateMachine;
namespace Screens = Vellox::Application::Screens;
namespace Popups = Vellox::Application::Popups;
using Pair = std::pair<std::string, std::string>;

// Named like the game's dress room, skin offer and alert, without their content.
namespace Local {
// The class name is what ties these stand-alone types to a state: LinkToState finds the state for
// a presentation by its class, so a class called DressRoom lands on the state of that name
// although it lives in Local.
class DressRoom : public Vellox::Application::Screens::Screen {};
class NewSkin : public Vellox::Application::Screens::Screen {};
class AlertPopup : public Vellox::Application::Popups::Popup {};
} // namespace Local

// Kept outside the fixture because the machine is given a plain function, which has no object to
// read from. The value therefore outlives a test, and the fixture's constructor puts it back to
// false.
bool levelSucceeded = false;
bool LevelSucceeded() { return levelSucceeded; }

// Joins the real global machine to the interface machine and keeps each announced screen and popup
// pair. Tests drive either machine and then compare the pairs with what is really created, so a
// state that is announced but not shown, or the reverse, fails.
class Machine : public Stage {
protected:
    // Runs once every member below exists, so the recorder can be subscribed and the presentations
    // linked here. The frame comes last, when disableOnStart is already set on each presentation,
    // and the tests begin from there.
    Machine()
    {
        levelSucceeded = false;
        ui.stateChanging().Add<&Machine::Record>(this);
        Link(menu);
        Link(tutorial);
        Link(countdown);
        Link(game);
        Link(complete);
        Link(lose);
        Link(dressRoom);
        Link(settings);
        Link(rate);
        Link(newSkin);
        Link(alert);
        Frames(1);
    }

    // Called from the member initializers below, so it may use only the Stage base, which is
    // complete by then, and no member of Machine declared further down.
    template <class T> T& Hidden(const char* name)
    {
        T& presentation = Make<T>(name, true);
        presentation.disableOnStart = true;
        return presentation;
    }
    void Link(Vellox::Presentations::Presentation& presentation) { ui.LinkToState(presentation); }
    // The names arrive as views, so they are copied into strings: the pairs are compared long
    // after the call that announced them.
    void Record(std::string_view screen, std::string_view popup)
    {
        pairs.emplace_back(std::string(screen), std::string(popup));
        // Sampled inside the announcement because the order of announcing and showing can't be
        // seen once ShowPopup has returned. Each announcement overwrites it, so a test must read
        // it before causing the next one.
        settingsCreatedWhenAnnounced = settings.IsCreated();
    }

    // Must stay above ui, which takes a reference to it on construction. Members are destroyed in
    // reverse, so this one also outlives ui.
    GameStateMachine global;
    UIStateMachine ui{global, &LevelSucceeded};
    Screens::Menu& menu = Hidden<Screens::Menu>("Menu");
    Screens::Tutorial& tutorial = Hidden<Screens::Tutorial>("Tutorial");
    Screens::Countdown& countdown = Hidden<Screens::Countdown>("Countdown");
    Screens::Game& game = Hidden<Screens::Game>("Game");
    Screens::Complete& complete = Hidden<Screens::Complete>("Complete");
    Screens::Lose& lose = Hidden<Screens::Lose>("Lose");
    Local::DressRoom& dressRoom = Hidden<Local::DressRoom>("DressRoom");
    Popups::SettingsPopup& settings = Hidden<Popups::SettingsPopup>("SettingsPopup");
    Popups::Rate& rate = Hidden<Popups::Rate>("Rate");
    Local::NewSkin& newSkin = Hidden<Local::NewSkin>("NewSkin");
    Local::AlertPopup& alert = Hidden<Local::AlertPopup>("AlertPopup");
    std::vector<Pair> pairs;
    // Starts true so that a test expecting false can't pass unless at least one announcement has
    // been recorded.
    bool settingsCreatedWhenAnnounced = true;
};

// One row of the table: the global state to enter, the answer LevelSucceeded gives, and the screen
// that must follow. The answer separates the two Finish rows, where true leads to Complete and
// false to Lose.
struct GlobalCase {
    const char* name;
    const char* global;
    bool succeeded;
    const char* screen;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in place of its
// raw bytes.
void PrintTo(const GlobalCase& c, std::ostream* os) { *os << c.name; }

class GlobalStates : public Machine, public ::testing::WithParamInterface<GlobalCase> {};

TEST_P(GlobalStates, EachGlobalStateShowsItsScreen)
{
    const GlobalCase& c = GetParam();
    // Set before the change because the screen is chosen inside ChangeState: the checks below
    // follow at once, with no frame between.
    levelSucceeded = c.succeeded;
    global.ChangeState(c.global);
    EXPECT_EQ(ui.CurrentScreenName(), c.screen);
    // Stops the test here when nothing was announced, as back() on an empty vector is undefined.
    ASSERT_FALSE(pairs.empty());
    // A missing popup is announced as the text null, not as an empty string.
    EXPECT_EQ(pairs.back(), Pair(c.screen, "null"));
    EXPECT_TRUE(ui.GetState(c.screen).screen->IsCreated());
}

// The last two rows enter the same global state, so the test names come from the name field; names
// built from the state would clash, and GoogleTest needs them unique.
INSTANTIATE_TEST_SUITE_P(Table, GlobalStates,
                         ::testing::Values(GlobalCase{"Menu", "Menu", false, "Menu"},
                                           GlobalCase{"Tutorial", "Tutorial", false, "Tutorial"},
                                           GlobalCase{"Countdown", "Countdown", false, "Countdown"},
                                           GlobalCase{"Game", "Game", false, "Game"},
                                           GlobalCase{"FinishWon", "Finish", true, "Complete"},
                                           GlobalCase{"FinishLost", "Finish", false, "Lose"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Machine, AScreenChangeHidesTheScreenLeft)
{
    global.ChangeState<GameStateMachine::Menu>();
    global.ChangeState<GameStateMachine::Countdown>();
    EXPECT_FALSE(menu.IsCreated());
    EXPECT_TRUE(countdown.IsCreated());
    // Comparing the whole list also proves that hiding Menu announces nothing of its own: two
    // changes give exactly two pairs.
    EXPECT_EQ(pairs, (std::vector<Pair>{{"Menu", "null"}, {"Countdown", "null"}}));
}

// Opening Settings and then Rate leaves both created, with only the top one named in the pair.
// Closing Rate announces Settings again, and closing Settings announces null, while the screen
// stays Menu throughout.
TEST_F(Machine, PopupsStackOverTheScreenAndCloseInOrder)
{
    ui.ChangeScreen("Menu");
    ui.ShowPopup<Popups::SettingsPopup>();
    // Has to be checked before Rate opens. That announcement samples the flag again, and by then
    // Settings is up, so it would read true.
    EXPECT_FALSE(settingsCreatedWhenAnnounced) << "the pair is announced before the popup shows";
    ui.ShowPopup<Popups::Rate>();
    EXPECT_TRUE(settings.IsCreated());
    EXPECT_TRUE(rate.IsCreated());
    EXPECT_EQ(ui.CurrentScreenName(), "Menu");
    EXPECT_TRUE(menu.IsCreated());

    ui.ClosePopup();
    EXPECT_FALSE(rate.IsCreated());
    EXPECT_TRUE(settings.IsCreated());
    ui.ClosePopup();
    EXPECT_FALSE(settings.IsCreated());
    EXPECT_TRUE(menu.IsCreated()) << "closing a popup leaves the screen under it";
    EXPECT_EQ(ui.CurrentScreenName(), "Menu");
    ui.ClosePopup(); // nothing open: a warning only

    // Five pairs for one screen change, two openings and two closings. The last ClosePopup finds
    // nothing open and must not add a sixth.
    EXPECT_EQ(
        pairs,
        (std::vector<Pair>{
            {"Menu", "null"}, {"Menu", "SettingsPopup"}, {"Menu", "Rate"}, {"Menu", "SettingsPopup"}, {"Menu", "null"}}));
}

TEST_F(Machine, AScreenChangeClosesEveryPopup)
{
    global.ChangeState<GameStateMachine::Menu>();
    ui.ShowPopup("SettingsPopup");
    ui.ShowPopup("Rate");
    // The game moving on (a new global state) takes the screen even from a page still to answer.
    global.ChangeState<GameStateMachine::Countdown>();
    EXPECT_FALSE(settings.IsCreated());
    EXPECT_FALSE(rate.IsCreated());
    // Looks at the stack itself, since popups could be hidden and still be left on it, where a
    // later ClosePopup would find them.
    EXPECT_TRUE(ui.popupsStack.empty());
    EXPECT_EQ(pairs.back(), Pair("Countdown", "null"));
}

// The enter event counts the shows. The first change to Menu raises it to 1; the second finds Menu
// current, so it closes Settings and announces the pair without another enter, and the count stays
// 1.
TEST_F(Machine, ChangingToTheCurrentScreenClosesPopupsButDoesNotShowItAgain)
{
    int shows = 0;
    ui.GetUIState("Menu").enter += Vellox::Action::Subscriber::Callable(this, [&] { ++shows; });
    ui.ChangeScreen("Menu");
    ui.ShowPopup("SettingsPopup");
    ui.ChangeScreen("Menu");
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(menu.IsCreated());
    EXPECT_FALSE(settings.IsCreated());
    EXPECT_EQ(pairs.back(), Pair("Menu", "null"));
}

// A page that must be answered keeps the screen; what asks meanwhile opens after it, in order.
struct HeldCase {
    // A row names the page that holds the interface. heldIsPopup picks the call that opens it,
    // ShowPopup or ChangeScreen, since the two kinds open by different calls.
    const char* name;
    const char* held;
    bool heldIsPopup;
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class HeldPages : public Machine, public ::testing::WithParamInterface<HeldCase> {
protected:
    // Time moves first and the machine is updated after it, so a page hidden during the frame is
    // already gone when the machine looks at those waiting. The machine is a plain member here, so
    // its Update is called by hand.
    void Frame()
    {
        Frames(1);
        ui.Update();
    }
    Vellox::Presentations::Presentation& Held() { return *ui.GetUIState(GetParam().held).screen; }
};

// With Rate held, the queue becomes NewSkin, SettingsPopup. After 300 frames nothing has moved;
// once Rate is hidden, one frame opens NewSkin and leaves SettingsPopup waiting behind it.
TEST_P(HeldPages, ASecondPageWaitsUntilTheFirstIsAnswered)
{
    const HeldCase& c = GetParam();
    levelSucceeded = true;
    global.ChangeState<GameStateMachine::Finish>();
    if (c.heldIsPopup)
        ui.ShowPopup(c.held);
    else
        ui.ChangeScreen(c.held);
    ASSERT_TRUE(Held().IsCreated());
    // The skin offer (or the rating popup) asks while the first page is still up.
    const char* second = std::string_view(c.held) == "NewSkin" ? "Rate" : "NewSkin";
    // Compared through string_view because == between two const char pointers compares addresses,
    // not text.
    if (std::string_view(second) == "Rate")
        ui.ShowPopup(second);
    else
        ui.ChangeScreen(second);
    // A third page makes the order of the queue visible and shows that a popup needing no answer
    // waits as well.
    ui.ShowPopup("SettingsPopup");
    // Many frames, so that a queue which gave up waiting after a short while would be caught.
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_TRUE(Held().IsCreated()) << "replaced before it was answered";
    EXPECT_FALSE(ui.GetUIState(second).screen->IsCreated());
    EXPECT_EQ(ui.WaitingPages(), (std::vector<std::string>{second, "SettingsPopup"}));

    // Answered: the page goes (a popup hides itself; the offer's choice moves the game on).
    Held().Hide();
    // A single frame is enough to take the next page, and it must take only one: the new page may
    // have to be answered too.
    Frame();
    EXPECT_TRUE(ui.GetUIState(second).screen->IsCreated()) << "the waiting page opens once the first is gone";
    EXPECT_EQ(ui.WaitingPages(), std::vector<std::string>{"SettingsPopup"}) << "one at a time";
}

INSTANTIATE_TEST_SUITE_P(Table, HeldPages,
                         ::testing::Values(HeldCase{"RatePopup", "Rate", true}, HeldCase{"AlertPopup", "AlertPopup", true},
                                           HeldCase{"SkinOffer", "NewSkin", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A waiting screen belongs to the level that asked for it, so the new global state removes it from
// the queue, while a waiting popup stays. NewSkin, AlertPopup becomes AlertPopup alone.
TEST_F(Machine, AScreenStillWaitingWhenTheGameMovesOnIsDropped)
{
    levelSucceeded = true;
    global.ChangeState<GameStateMachine::Finish>();
    ui.ShowPopup("Rate");
    ui.ChangeScreen("NewSkin");
    ui.RequestPopup("AlertPopup");
    ASSERT_EQ(ui.WaitingPages(), (std::vector<std::string>{"NewSkin", "AlertPopup"}));
    // The next level starts behind the black fade while the offer still waits.
    global.ChangeState<GameStateMachine::Menu>();
    EXPECT_EQ(ui.WaitingPages(), std::vector<std::string>{"AlertPopup"}) << "a popup keeps its turn";
    // Several updates, so that an offer merely delayed would also show up, and so that the alert
    // gets its turn now that Rate no longer holds the interface.
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        ui.Update();
    }
    EXPECT_EQ(ui.CurrentScreenName(), "Menu");
    EXPECT_FALSE(newSkin.IsCreated()) << "the offer opened over the next level's menu";
    EXPECT_TRUE(alert.IsCreated());
}

// The request puts Rate in the queue, then ShowPopup opens it directly. The queued entry has to go
// as well, or the popup would open a second time once the player had answered it.
TEST_F(Machine, ARequestedPopupOpensOnceWhenTheGameOpensItMeanwhile)
{
    levelSucceeded = true;
    global.ChangeState<GameStateMachine::Game>();
    int shows = 0;
    ui.GetUIState("Rate").enter += Vellox::Action::Subscriber::Callable(this, [&] { ++shows; });
    // The kit's prompt asks first, during the race; the finish opens the game's own popup.
    ui.RequestPopup("Rate");
    EXPECT_FALSE(rate.IsCreated()) << "a request never opens in the call that made it";
    global.ChangeState<GameStateMachine::Finish>();
    ui.ShowPopup("Rate");
    EXPECT_TRUE(rate.IsCreated()) << "the game's own popup opens at once";
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        ui.Update();
    }
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(ui.WaitingPages().empty());
    // Hiding Rate frees the interface, which is the moment a leftover request would open it again.
    // The frames after it give that request its chance.
    rate.Hide();
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        ui.Update();
    }
    EXPECT_EQ(shows, 1) << "the answered popup does not come back";
    EXPECT_FALSE(rate.IsCreated());
}

// The plain path of a request: with nothing held, the next update opens the popup and announces it
// over the current screen.
TEST_F(Machine, ARequestedPopupOpensOnALaterFrameWhenNothingElseDid)
{
    global.ChangeState<GameStateMachine::Menu>();
    ui.RequestPopup("AlertPopup");
    EXPECT_FALSE(alert.IsCreated());
    Frames(1);
    ui.Update();
    EXPECT_TRUE(alert.IsCreated());
    EXPECT_EQ(pairs.back(), Pair("Menu", "AlertPopup"));
}

TEST_F(Machine, APageLeftForAnotherIsHiddenAtOnceWhileAPopupClosingOverItsScreenTakesItsTime)
{
    complete.hidingAnimationTime = 0.15f;
    settings.hidingAnimationTime = 0.15f;
    levelSucceeded = true;
    global.ChangeState<GameStateMachine::Finish>();
    ui.ChangeScreen("DressRoom");
    EXPECT_FALSE(complete.IsCreated()) << "drawn under the next page during its hide phase";
    EXPECT_TRUE(dressRoom.IsCreated());
    ui.ShowPopup("SettingsPopup");
    ui.ClosePopup();
    EXPECT_TRUE(settings.IsCreated()) << "closing over its own screen keeps the hide phase";
    Play(0.3f);
    EXPECT_FALSE(settings.IsCreated());
}

// Going back must not record the screen it leaves. If DressRoom became the previous screen, the
// second call would return to it and the two would alternate for ever.
TEST_F(Machine, BackFromTheDressRoomReturnsToTheMenuAndDoesNotLoop)
{
    ui.ChangeScreen("Menu");
    ui.ChangeScreen("DressRoom");
    ui.BackToPreviousScreen();
    EXPECT_EQ(ui.CurrentScreenName(), "Menu");
    EXPECT_TRUE(menu.IsCreated());
    EXPECT_FALSE(dressRoom.IsCreated());
    EXPECT_EQ(pairs.back(), Pair("Menu", "null"));
    ui.BackToPreviousScreen();
    EXPECT_EQ(ui.CurrentScreenName(), "Menu");
}

TEST_F(Machine, TheNestedStatesReplaceThePlainOnesAndFinishGoesBackToTheMenu)
{
    EXPECT_NE(ui.GetState<UIStateMachine::DressRoom>(), nullptr);
    EXPECT_NE(ui.GetState<UIStateMachine::NewSkin>(), nullptr);
    ASSERT_NE(ui.GetState<UIStateMachine::Finish>(), nullptr);
    // The dress room was linked in the fixture's constructor, so its state must still point at the
    // same object when looked up by name.
    EXPECT_EQ(ui.GetUIState("DressRoom").screen, &dressRoom) << "the override keeps the screen's link";
    global.ChangeState<GameStateMachine::Game>();
    // Closing the state moves the global machine to Menu, and the interface then follows it back.
    // The call works here while the global state is Game, so it doesn't depend on Finish being
    // current.
    ui.GetUIState("Finish").CloseState();
    EXPECT_TRUE(global.IsState<GameStateMachine::Menu>());
    EXPECT_EQ(ui.CurrentScreenName(), "Menu");
}

// The vectors are compared in order, so a new state has to be added at its place in these lists.
// The base class names Screen and Popup close them, and Preloader is listed although the fixture
// links nothing to it.
TEST_F(Machine, TheNameListsHoldEveryScreenAndPopup)
{
    EXPECT_EQ(ui.GetScreenNames(), (std::vector<std::string>{"Preloader", "Menu", "Tutorial", "Countdown", "Game",
                                                             "Complete", "Lose", "NewSkin", "DressRoom", "Screen"}));
    EXPECT_EQ(ui.GetPopupNames(), (std::vector<std::string>{"Rate", "SettingsPopup", "AlertPopup", "Popup"}));
}

// The object is named Plain but the error names Presentation, which shows that the link goes by
// class and not by object name.
TEST_F(Machine, LinkingAClassWithoutAStateFails)
{
    auto& plain = Hidden<Vellox::Presentations::Presentation>("Plain");
    try {
        ui.LinkToState(plain);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Link is impossible. There is no state Presentation");
    }
}

// The handler's name is the prefix GlobalState, then the state, then the event in lower case:
// GlobalStateCountdownEnter gives Countdown and enter. The first argument only names the owner in
// the error text.
TEST(GlobalStateHandlerNames, SplitIntoStateAndEvent)
{
    EXPECT_EQ(UIStateMachine::ParseGlobalStateHandler("UIStateMachine", "GlobalStateCountdownEnter"),
              Pair("Countdown", "enter"));
    EXPECT_EQ(UIStateMachine::ParseGlobalStateHandler("UIStateMachine", "GlobalStateMenuUpdate"), Pair("Menu", "update"));
    EXPECT_EQ(UIStateMachine::ParseGlobalStateHandler("UIStateMachine", "GlobalStateFinishExit"), Pair("Finish", "exit"));
    try {
        UIStateMachine::ParseGlobalStateHandler("UIStateMachine", "MenuEnter");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unrecognized prefix in UIStateMachine.MenuEnter");
    }
}

// The two mistakes are treated differently. An unknown state, Shop, throws, while the known state
// Menu with the unknown event leave is accepted without binding anything.
TEST_F(Machine, BindingNamesAnUnknownGlobalStateAndOnlyLogsAnUnknownEvent)
{
    int calls = 0;
    try {
        ui.BindGlobalStateHandler("GlobalStateShopEnter", Vellox::Action::Subscriber::Callable(this, [&] { ++calls; }));
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "There is no global state Shop");
    }
    EXPECT_NO_THROW(
        ui.BindGlobalStateHandler("GlobalStateMenuLeave", Vellox::Action::Subscriber::Callable(this, [&] { ++calls; })));
    // Menu is entered and then left, so a handler wrongly attached to its enter or exit event
    // would raise the count.
    global.ChangeState<GameStateMachine::Menu>();
    global.ChangeState<GameStateMachine::Game>();
    EXPECT_EQ(calls, 0);
}

} // namespace
