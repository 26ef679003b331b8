// Show and hide phases of presentations, their interleavings, content locking, the bus events of
// screens and popups, and the game's screens, popups and panels bound to the interface machine.
#include "engine/resources/Resources.h"
#include "game/core/FrameworkEvents.h"
#include "game/presentation/ApplicationPanel.h"
#include "game/presentation/ApplicationPopup.h"
#include "game/presentation/ApplicationScreen.h"
#include "game/presentation/Button.h"
#include "game/presentation/Popup.h"
#include "game/presentation/Screen.h"
#include "game/presentation/UIStateLink.h"
#include "Listen.h"
#include "Stage.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Vellox::Events;
using Vellox::Entities::Button;
using Vellox::Presentations::Presentation;

// Shared log of a test: the hooks of Menu, the actions made by Note and the bus listeners append
// to it, so the order of the text is the order of the calls. Tests compare the complete string,
// which makes an extra, missing or misplaced call visible. It outlives a single test, hence the
// clearing in the fixture's constructor.
std::string journal;

// Records its hooks in the journal.
class Menu : public Vellox::Screens::Screen {
public:
    void OnStartShowing() override
    {
        // The note is written before the base hook is called, so whatever the base hook announces
        // on the bus lands after it. The screen event test relies on that order.
        journal += "start-show;";
        Screen::OnStartShowing();
    }
    void OnFinishShowing() override
    {
        journal += "finish-show;";
        Screen::OnFinishShowing();
    }
    void OnStartHiding() override
    {
        journal += "start-hide;";
        Screen::OnStartHiding();
    }
    void OnFinishHiding() override
    {
        journal += "finish-hide;";
        Screen::OnFinishHiding();
    }
};

// Needs no hooks of its own, because the popup test fills the journal from bus listeners.
class Rate : public Vellox::Popups::Popup {};

class Presentations : public Stage {
protected:
    // Without this a test run later in the same process would compare against the text left by an
    // earlier one.
    Presentations() { journal.clear(); }

    // Gives a menu that is attached but not yet created, with the given phase lengths in seconds.
    // The fields are set before the one frame runs, so that the component's start already sees
    // disableOnStart.
    Menu& MakeMenu(float showTime, float hideTime)
    {
        Menu& menu = Make<Menu>("Menu", true);
        menu.disableOnStart = true;
        menu.showingAnimationTime = showTime;
        menu.hidingAnimationTime = hideTime;
        Frames(1);
        return menu;
    }
    // The action keeps the pointer and not a copy of the text, and it may run many frames later.
    // Pass string literals; a pointer into a temporary string would dangle by then.
    static Presentation::Action Note(const char* text)
    {
        return [text] { journal += text; };
    }
};

TEST_F(Presentations, ShowFinishesAfterTheShowTimeAndThenRunsTheAction)
{
    Menu& menu = MakeMenu(0.5f, 0.5f);
    ASSERT_FALSE(menu.IsCreated());
    menu.Show(Note("shown;"));
    EXPECT_TRUE(menu.IsCreated());
    EXPECT_EQ(journal, "start-show;");
    // 0.25 s is 15 frames, half of the show, so no finish may appear yet. The next 30 frames bring
    // the total to 0.75 s, past the 0.5 s of the show.
    Play(0.25f);
    EXPECT_EQ(journal, "start-show;");
    Play(0.5f);
    EXPECT_EQ(journal, "start-show;finish-show;shown;");
}

TEST_F(Presentations, TheShowKeepsItsTimeWhenTheGameIsFrozen)
{
    Menu& menu = MakeMenu(0.5f, 0.5f);
    // Frozen after the menu has had its first frame. Play still steps the runtime by real time, so
    // the 0.5 s show must finish within the 60 frames although scaled time stands still.
    Engine::Time::SetTimeScale(0.0f);
    menu.Show(Note("shown;"));
    Play(1.0f);
    EXPECT_EQ(journal, "start-show;finish-show;shown;");
}

// One row of the zero-length test: whether a Hide follows the Show, and the complete journal
// expected afterwards.
struct ZeroCase {
    const char* name;
    bool hide;
    const char* expected;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const ZeroCase& c, std::ostream* os) { *os << c.name; }

class ZeroTimes : public Presentations, public ::testing::WithParamInterface<ZeroCase> {};

TEST_P(ZeroTimes, BothHooksRunWithinTheOneCall)
{
    Menu& menu = MakeMenu(0.0f, 0.0f);
    // No frame is stepped between here and the checks. With both times at zero, the hooks and the
    // action must have run before Show and Hide return.
    menu.Show(Note("shown;"));
    if (GetParam().hide) menu.Hide(Note("hidden;"));
    EXPECT_EQ(journal, GetParam().expected);
    EXPECT_EQ(menu.IsCreated(), !GetParam().hide);
    EXPECT_EQ(menu.Object().ActiveSelf(), !GetParam().hide);
}

// The last argument turns the case's name into the test's suffix, so names must be unique and hold
// only characters that GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(Presentation, ZeroTimes,
                         ::testing::Values(ZeroCase{"Show", false, "start-show;finish-show;shown;"},
                                           ZeroCase{"ShowThenHide", true,
                                                    "start-show;finish-show;shown;start-hide;finish-hide;hidden;"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Presentations, HidingDuringTheShowCancelsTheFinishAndItsAction)
{
    Menu& menu = MakeMenu(0.5f, 0.5f);
    menu.Show(Note("shown;"));
    // 12 frames, so 0.3 s of the show are left when Hide arrives. The 2 s played afterwards cover
    // both that rest and the 0.5 s hide; a finish that was still pending would show up in the
    // journal.
    Play(0.2f);
    menu.Hide(Note("hidden;"));
    Play(2.0f);
    EXPECT_EQ(journal, "start-show;start-hide;finish-hide;hidden;");
    EXPECT_FALSE(menu.IsCreated());
    EXPECT_FALSE(menu.Object().ActiveSelf());
}

TEST_F(Presentations, ShowingDuringTheHideRunsTheActionAndTheHideCompletes)
{
    // The zero show time lets Show finish at once, so the 0.5 s hide is the single phase in
    // progress when the second Show comes.
    Menu& menu = MakeMenu(0.0f, 0.5f);
    menu.Show();
    menu.Hide(Note("hidden;"));
    Play(0.2f);
    menu.Show(Note("shown-again;"));
    // The second Show runs its action immediately, without a new start-show. It does not cancel
    // the hide either, which goes on to finish-hide and leaves the object inactive.
    EXPECT_EQ(journal, "start-show;finish-show;start-hide;shown-again;");
    Play(1.0f);
    EXPECT_EQ(journal, "start-show;finish-show;start-hide;shown-again;finish-hide;hidden;");
    EXPECT_FALSE(menu.Object().ActiveSelf());
}

TEST_F(Presentations, ASecondShowRunsItsActionAtOnceAndTheFirstFinishesOnce)
{
    Menu& menu = MakeMenu(0.5f, 0.5f);
    menu.Show(Note("first;"));
    // The menu is already being shown, so this call starts no second phase: its action runs at
    // once, ahead of the first one, which still waits for the end of the 0.5 s.
    menu.Show(Note("second;"));
    EXPECT_EQ(journal, "start-show;second;");
    Play(1.0f);
    EXPECT_EQ(journal, "start-show;second;finish-show;first;");
}

TEST_F(Presentations, HidingAHiddenPresentationDoesNotRunTheAction)
{
    Menu& menu = MakeMenu(0.5f, 0.5f);
    // The menu was never shown, so the action is dropped rather than run at once or later. Callers
    // can't count on a Hide action as a signal that the presentation is gone.
    menu.Hide(Note("hidden;"));
    Play(1.0f);
    EXPECT_EQ(journal, "");
}

TEST_F(Presentations, ToggleHidesWhenCreatedAndShowsOtherwise)
{
    // Zero times complete each phase inside the call, so IsCreated can be checked directly after
    // each toggle.
    Menu& menu = MakeMenu(0.0f, 0.0f);
    menu.Toggle();
    EXPECT_TRUE(menu.IsCreated());
    menu.Toggle();
    EXPECT_FALSE(menu.IsCreated());
}

TEST_F(Presentations, InstantHideDuringTheShowNeverFinishesTheShow)
{
    Menu& menu = MakeMenu(0.5f, 0.5f);
    menu.Show(Note("shown;"));
    // Ends in the hide hooks although hidingAnimationTime is 0.5. The second played next passes
    // the moment when the show would have finished, proving that the finish and its action were
    // cancelled.
    menu.InstantHide();
    Play(1.0f);
    EXPECT_EQ(journal, "start-show;start-hide;finish-hide;");
}

// --- content locking --------------------------------------------------------------------------

class Locking : public Presentations {
protected:
    // The members below are initialized before this body runs, so the menu and its two buttons
    // exist here. The single frame comes last, after the fields are set and one button is switched
    // off.
    Locking()
    {
        menu.disableOnStart = true;
        menu.showingAnimationTime = 0.5f;
        menu.hidingAnimationTime = 0.5f;
        // An inactive child, so that the tests notice if locking covers just the active buttons.
        hidden.Object().SetActive(false);
        Frames(1);
    }
    bool AllInteractable() const { return visible.interactable && hidden.interactable; }
    // Not the opposite of AllInteractable: with one button locked and the other usable both return
    // false, so a half-applied lock fails either check.
    bool NoneInteractable() const { return !visible.interactable && !hidden.interactable; }

    // Must stay declared before the buttons, since members are initialized in declaration order
    // and the buttons take the menu's object as their parent.
    Menu& menu = Make<Menu>("Menu", true);
    Button& visible = Make<Button>("Play", true, &menu.Object());
    Button& hidden = Make<Button>("Skins", true, &menu.Object());
};

TEST_F(Locking, ButtonsAreLockedExactlyDuringTheTwoPhases)
{
    menu.Show();
    EXPECT_TRUE(menu.IsContentLocked());
    EXPECT_TRUE(NoneInteractable());
    // The count of two includes the inactive button.
    EXPECT_EQ(menu.GetInteractableButtons().size(), 2u);
    // One second is past the 0.5 s phase, so the lock must be gone by now. The same holds for the
    // hide below, after which the buttons are usable again for the next show.
    Play(1.0f);
    EXPECT_FALSE(menu.IsContentLocked());
    EXPECT_TRUE(AllInteractable());
    menu.Hide();
    EXPECT_TRUE(menu.IsContentLocked());
    EXPECT_TRUE(NoneInteractable());
    Play(1.0f);
    EXPECT_FALSE(menu.IsContentLocked());
    EXPECT_TRUE(AllInteractable());
}

TEST_F(Locking, WithoutLockOnShowTheButtonsStayUsableWhileShowing)
{
    // Affects the show alone: the Hide at the end of this test still locks both buttons.
    menu.shouldLockContentOnStartShowing = false;
    menu.Show();
    EXPECT_FALSE(menu.IsContentLocked());
    EXPECT_TRUE(AllInteractable());
    Play(1.0f);
    menu.Hide();
    EXPECT_TRUE(NoneInteractable());
}

TEST_F(Locking, AButtonAddedLaterIsLockedAtTheNextShow)
{
    menu.Show();
    Play(1.0f);
    menu.Hide();
    Play(1.0f);
    // Created after a complete show and hide, when the menu has already gathered its buttons once.
    // The next Show must look them up again, giving three, and lock the new one too.
    Button& added = Make<Button>("Added", true, &menu.Object());
    menu.Show();
    EXPECT_EQ(menu.GetInteractableButtons().size(), 3u);
    EXPECT_FALSE(added.interactable);
}

// --- bus events -------------------------------------------------------------------------------

using ScreenEvent = Listen<Vellox::Screens::Screen*>;
using NameEvent = Listen<std::string_view>;

TEST_F(Presentations, ScreenStepsAreAnnouncedWithTheScreenAndItsClassName)
{
    // Declared before the listeners, which refer to it: locals are destroyed in reverse order, so
    // the vector outlives them.
    std::vector<const void*> screens;
    // Builds a listener from a label. The inner lambda holds a reference to the vector and a copy
    // of the label pointer, so it stays valid after this helper's call has returned.
    auto note = [&screens](const char* what) {
        return [&screens, what](Vellox::Screens::Screen* s) {
            journal += std::string(what) + ";";
            screens.push_back(s);
        };
    };
    auto name = [](const char* what) {
        return [what](std::string_view n) { journal += std::string(what) + " " + std::string(n) + ";"; };
    };
    // The listeners are in place before the menu is made, so no announcement can be missed.
    ScreenEvent a(Events::ScreenStartShowing, note("ScreenStartShowing"));
    ScreenEvent b(Events::ScreenFinishShowing, note("ScreenFinishShowing"));
    NameEvent c(Events::ScreenShowed, name("ScreenShowed"));
    ScreenEvent d(Events::ScreenStartHidding, note("ScreenStartHidding"));
    ScreenEvent e(Events::ScreenFinishHidding, note("ScreenFinishHidding"));
    NameEvent f(Events::ScreenHidden, name("ScreenHidden"));
    Menu& menu = MakeMenu(0.0f, 0.0f);
    menu.Show();
    menu.Hide();
    // After each hook's own note comes the event with the screen pointer; the event with the class
    // name follows only at the end of a phase.
    EXPECT_EQ(journal, "start-show;ScreenStartShowing;finish-show;ScreenFinishShowing;ScreenShowed Menu;"
                       "start-hide;ScreenStartHidding;finish-hide;ScreenFinishHidding;ScreenHidden Menu;");
    // Of the six announcements four carry a pointer, two for showing and two for hiding, and each
    // must be the same menu. The two name events add nothing here.
    EXPECT_EQ(screens, (std::vector<const void*>(4, &menu)));
}

TEST_F(Presentations, PopupStepsAreAnnouncedWithThePopupName)
{
    NameEvent showed(Events::PopupShowed, [](std::string_view n) { journal += "showed " + std::string(n) + ";"; });
    NameEvent hidden(Events::PopupHidden, [](std::string_view n) { journal += "hidden " + std::string(n) + ";"; });
    Listen<Vellox::Popups::Popup*> started(Events::PopupStartShowing, [](Vellox::Popups::Popup*) { journal += "start;"; });
    Rate& rate = Make<Rate>("Rate", true);
    // The instant calls need no frames, so the journal is complete as soon as both have returned.
    // It holds three entries because the test listens to three events.
    rate.InstantShow();
    rate.InstantHide();
    EXPECT_EQ(journal, "start;showed Rate;hidden Rate;");
    EXPECT_EQ(rate.popupName, "Rate");
}

// --- the game's presentations and the interface machine --------------------------------------

class FakeMachine : public Vellox::Presentations::IUIStateMachine {
public:
    // Static because the provider is a plain function that can carry no state. It is read at each
    // call of Provide, so a test can take the machine away by setting it to null.
    static inline FakeMachine* current = nullptr;
    static Vellox::Presentations::IUIStateMachine* Provide() { return current; }

    // Records the presentation instead of linking it; the order of the calls is kept and checked.
    void LinkToState(Presentation& presentation) override { linked.push_back(&presentation); }
    StateChanging& stateChanging() override { return changing; }

    std::vector<Presentation*> linked;
    StateChanging changing;
};

// These classes stay empty because the tests depend on their names, which match the resource names
// written by the fixture. CurrencyPanelWide begins with the name of CurrencyPanel on purpose, to
// exercise prefix matching.
class CurrencyPanel : public Vellox::Application::Panels::Panel {};
class CurrencyPanelWide : public Vellox::Application::Panels::Panel {};
class LevelPanel : public Vellox::Application::Panels::Panel {};
class Settings : public Vellox::Application::Popups::Popup {};
class Game : public Vellox::Application::Screens::Screen {};

class GamePresentations : public Stage {
protected:
    GamePresentations()
    {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() / ("es-presentation-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left behind if it ended
        // before its destructor.
        std::filesystem::remove_all(root);
        // The parts after the panel's name form one pair, for example Menu and Settings. The word
        // null is ordinary text here, and one file ends in .txt to show that the extension does
        // not matter.
        for (const char* name : {"CurrencyPanel-Menu-null.yaml", "CurrencyPanel-Game-null.txt",
                                 "CurrencyPanelWide-DressRoom-null.yaml", "LevelPanel-Menu-Settings.yaml"})
            Write(std::string(Vellox::Application::Panels::Panel::dataFolder) + "/" + name);
        // Lies one folder above the data folder, so its pair of Lose and null must not turn up in
        // any panel.
        Write("Prefabs/UI/Panels/CurrencyPanel-Lose-null.yaml");
        Engine::Resources::Open(root);
        // Done for each test, so a test that sets the pointer to null does not affect the next
        // one.
        FakeMachine::current = &machine;
        Vellox::Presentations::UIStateLink::SetProvider(&FakeMachine::Provide);
    }
    ~GamePresentations() override
    {
        Engine::Resources::Close();
        std::filesystem::remove_all(root);
    }
    // Creates the folders first, since opening a file stream does not. The content is a mere
    // filler: the panels take their pairs from the file names.
    void Write(const std::string& relative)
    {
        const auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "# visibility\n";
    }

    std::filesystem::path root;
    FakeMachine machine;
};

TEST_F(GamePresentations, APanelReadsItsPairsFromTheResourceNames)
{
    // No frame is run: the name and the pairs must be there as soon as the component has been
    // added.
    LevelPanel& level = Make<LevelPanel>("LevelPanel", true);
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(level.panelName, "LevelPanel");
    EXPECT_EQ(level.visibleStatePairs, (Pairs{{"Menu", "Settings"}}));
    CurrencyPanel& currency = Make<CurrencyPanel>("CurrencyPanel", true);
    // The longer name begins with this panel's name, so its pair is taken too.
    EXPECT_EQ(currency.visibleStatePairs, (Pairs{{"Game", "null"}, {"Menu", "null"}, {"DressRoom", "null"}}));
    // The match works in one direction only: the longer name does not pick up the files of the
    // shorter one, leaving a single pair.
    CurrencyPanelWide& wide = Make<CurrencyPanelWide>("CurrencyPanelWide", true);
    EXPECT_EQ(wide.visibleStatePairs, (Pairs{{"DressRoom", "null"}}));
}

TEST_F(GamePresentations, APanelNameWithoutThreePartsIsAnErrorNamingTheResource)
{
    // The name splits into two parts, LevelPanel and Menu, so the second half of the pair is
    // absent.
    Write(std::string(Vellox::Application::Panels::Panel::dataFolder) + "/LevelPanel-Menu.yaml");
    // Stands outside the try block: creating the panel must not let the error out, and the direct
    // call below is the one expected to throw.
    LevelPanel& level = Make<LevelPanel>("LevelPanel", true);
    try {
        level.LoadVisibleStatePairs();
        // FAIL records a failure and returns from the test; it throws nothing, so the handler
        // below can't mistake it for the expected error.
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Prefabs/UI/Panels/data/LevelPanel-Menu.yaml"), std::string::npos) << e.what();
    }
}

TEST_F(GamePresentations, APanelStartsHiddenAndFollowsTheAnnouncedPairs)
{
    CurrencyPanel& panel = Make<CurrencyPanel>("CurrencyPanel", true);
    Frames(1);
    EXPECT_FALSE(panel.Object().ActiveSelf());
    panel.Subscribe();
    machine.changing.Invoke("Menu", "null");
    EXPECT_TRUE(panel.IsCreated());
    // Menu alone is not enough, both halves must match. The pair of Menu and Settings belongs to
    // LevelPanel, so this panel hides, and the listed pair of Game and null shows it again.
    machine.changing.Invoke("Menu", "Settings");
    EXPECT_FALSE(panel.IsCreated());
    machine.changing.Invoke("Game", "null");
    EXPECT_TRUE(panel.IsCreated());
    panel.Unsubscribe();
    // This pair is not in the panel's list and would hide it if it were still listening. That it
    // stays created, together with the count of zero, proves the unsubscription.
    machine.changing.Invoke("Lose", "null");
    EXPECT_TRUE(panel.IsCreated());
    EXPECT_EQ(machine.changing.Count(), 0u);
}

TEST_F(GamePresentations, ScreensAndPopupsLinkThemselvesWhenSubscribed)
{
    Game& game = Make<Game>("Game", true);
    Settings& settings = Make<Settings>("Settings", true);
    game.Subscribe();
    settings.Subscribe();
    // Compares addresses in the order of the Subscribe calls, so a double or a missing link fails
    // as well.
    EXPECT_EQ(machine.linked, (std::vector<Presentation*>{&game, &settings}));
}

TEST_F(GamePresentations, LinkingWithoutAnInterfaceMachineFailsNamingTheScreen)
{
    // Undoes what the fixture set up, so the provider is still installed but returns null when
    // Subscribe asks for the machine.
    FakeMachine::current = nullptr;
    Game& game = Make<Game>("Game", true);
    try {
        game.Subscribe();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        // The message must hold the screen's name in bold markup, so that the log tells which
        // screen could not be linked.
        EXPECT_NE(std::string(e.what()).find("<b>Game</b>"), std::string::npos) << e.what();
    }
}

} // namespace
