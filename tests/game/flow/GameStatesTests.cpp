/*
 * Checks the game's state machine, the manager that holds its global instance, and a headless
 * start-up that ends in the Menu state. Handlers append short marks to one journal string, so a
 * single comparison proves both which events ran and in what order. Entering Menu sets off the
 * pre-reset, reset and post-reset events, and the start-up test follows that chain while stepping
 * a Runtime. Journal and events are process-wide, so an exact comparison needs a journal that is
 * empty at the start.
 */
#include "engine/runtime/Runtime.h"
#include "game/core/Director.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/Launcher.h"
#include "app/BootstrapRegistry.h"
#include "game/flow/StatesManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vellox::Events;
using Vellox::Application::Controllers::GameStateMachine;
using Vellox::Application::Managers::StatesManager;

std::string journal;

void Note(const char* text) { journal += text; }

TEST(GameStateMachine, HoldsTheFiveStatesInOrderAndNoCurrentOne)
{
    GameStateMachine machine;
    EXPECT_EQ(machine.CurrentState(), nullptr);
    const auto& declared = machine.GetNestedStates();
    // Stops the test before the indexing below could run past the end; further states after these
    // five are allowed.
    ASSERT_GE(declared.size(), 5u);
    EXPECT_EQ(declared[0], std::type_index(typeid(GameStateMachine::Countdown)));
    EXPECT_EQ(declared[1], std::type_index(typeid(GameStateMachine::Finish)));
    EXPECT_EQ(declared[2], std::type_index(typeid(GameStateMachine::Game)));
    EXPECT_EQ(declared[3], std::type_index(typeid(GameStateMachine::Menu)));
    EXPECT_EQ(declared[4], std::type_index(typeid(GameStateMachine::Tutorial)));
    for (const char* name : {"Countdown", "Finish", "Game", "Menu", "Tutorial"}) EXPECT_TRUE(machine.ContainsState(name));
}

TEST(GameStateMachine, EnteringMenuResetsAfterItsEnterHandlers)
{
    GameStateMachine machine;
    const int key = 0;
    machine.GetState<GameStateMachine::Menu>()->enter += Vellox::Action::Subscriber::Callable(&key, [] { Note("enter;"); });
    Events::PreReset.SubscribeVoid([] { Note("pre;"); });
    Events::Reset.SubscribeVoid([] { Note("reset;"); });
    Events::PostReset.SubscribeVoid([] { Note("post;"); });
    machine.ChangeState<GameStateMachine::Menu>();
    EXPECT_EQ(journal, "enter;pre;reset;post;");

    journal.clear();
    machine.ChangeState<GameStateMachine::Countdown>();
    machine.ChangeState<GameStateMachine::Game>();
    machine.ChangeState<GameStateMachine::Finish>();
    // Passing through the three other states raises no reset event; only entering Menu does.
    EXPECT_EQ(journal, "");
    machine.ChangeState<GameStateMachine::Menu>();
    EXPECT_EQ(journal, "enter;pre;reset;post;");
    // IsState is true for GameState while Menu is current, so it matches more than the exact type
    // of the current state.
    EXPECT_TRUE(machine.IsState<Vellox::StateMachines::GameState>());
}

TEST(StatesManager, ForwardsTheBusUpdateToTheCurrentGlobalState)
{
    StatesManager::Initialize();
    auto& machine = StatesManager::globalStateMachine();
    int gameUpdates = 0;
    machine.GetState<GameStateMachine::Game>()->update +=
        Vellox::Action::Subscriber::Callable(&gameUpdates, [&] { ++gameUpdates; });
    // No state is current yet, so this update must pass without reaching the Game state; only the
    // two later calls are counted.
    Events::Update.Call();
    machine.ChangeState<GameStateMachine::Game>();
    Events::Update.Call();
    Events::Update.Call();
    EXPECT_EQ(gameUpdates, 2);
}

TEST(StatesManager, InitialisesOnFirstUseOnly)
{
    // The accessor is used before Initialize here. The later Initialize must keep the same object,
    // or references and handlers already attached to the first machine would be left behind.
    auto& first = StatesManager::globalStateMachine();
    StatesManager::Initialize();
    EXPECT_EQ(&StatesManager::globalStateMachine(), &first);
}

// The whole start-up, headless, with the game's registry.
TEST(StartUp, RunsTheResetCycleTwiceTheFirstTimeWhileEnteringMenu)
{
    Engine::RuntimeOptions options;
    options.headless = true;
    Engine::Runtime runtime(options);
    // The game's registry without the managers that need content, and a last entry that hears
    // ApplicationStarted after every manager did.
    std::vector<Vellox::Directors::Director::InitializationType> types;
    // Names are compared whole, and the copy keeps the order of the registry.
    for (const auto& type : Vellox::Application::InitializationTypes())
        if (type.name == "DependenciesManager" || type.name == "StorageManager" || type.name == "StatesManager" ||
            type.name == "Vellox.Application.Managers.SettingsManager")
            types.push_back(type);
    // If one of the four names changes in the registry, the test stops here instead of running a
    // shorter start-up.
    ASSERT_EQ(types.size(), 4u);
    types.push_back({"Watcher", Vellox::Directors::Director::InitializationLog::WithLog,
                     [] { Events::ApplicationStarted.SubscribeVoid([] { Note("startedEnd;"); }); }});
    Vellox::Launcher::Install(runtime, types);

    Events::ApplicationStarted.SubscribeVoid([] { Note("started;"); });
    // The mark records whether the global machine already reports Menu when the reset cycle
    // begins.
    Events::PreReset.SubscribeVoid(
        [] { Note(StatesManager::globalStateMachine().IsState<GameStateMachine::Menu>() ? "pre(menu);" : "pre;"); });
    Events::Reset.SubscribeVoid([] { Note("reset;"); });
    Events::PostReset.SubscribeVoid([] { Note("post;"); });
    Vellox::Directors::Director::Initialize(nullptr);
    // Six steps for five entries: the loop goes one step beyond the length of the list.
    for (std::size_t i = 0; i <= types.size(); ++i) runtime.Step(1.0f / 60.0f);

    // The first cycle runs inside the ApplicationStarted call, between the handler subscribed
    // before the managers and the one subscribed after them. The second cycle comes once that call
    // has reached its last handler.
    EXPECT_EQ(journal, "started;pre(menu);reset;post;startedEnd;pre(menu);reset;post;");
    EXPECT_TRUE(StatesManager::globalStateMachine().IsState<GameStateMachine::Menu>());
    EXPECT_TRUE(Vellox::Directors::Director::IsApplicationStarted());
    EXPECT_EQ(runtime.ExitCode(), 0);
}

} // namespace
