#pragma once
// A booted game in the Game state with the player's racer on a private test road: far off to the
// side of the generated road, with obstacles and boost pads the test places itself.
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/flow/StatesManager.h"
#include "game/generation/Obstacle.h"
#include "game/racers/Boost.h"
#include "game/racers/BotsManager.h"
#include "game/racers/Control.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace RacersTest {

using Vellox::Application::Entities::Character;
using Vellox::Application::Entities::Player;
using Machine = Vellox::Application::Controllers::GameStateMachine;

inline Vellox::Application::Settings::Application& Tuning()
{
    return Vellox::Application::Managers::SettingsManager::application();
}
inline Machine& Global() { return Vellox::Application::Managers::StatesManager::globalStateMachine(); }

// Names of the racer and pointer events in the order they were raised.
class EventLog {
public:
    EventLog()
    {
        using E = Vellox::Application::Events;
        Record(E::PlayerStretchingStarted);
        Record(E::PlayerStretchingFinished);
        Record(E::PlayerRetractionStarted);
        Record(E::PlayerRetractionFinished);
        Record(E::PlayerBoostStarted);
        Record(E::PlayerPushedAwayFromObstacle);
        Record(E::PlayerInteractedWithObstacle);
        Record(E::CharacterInteractedWithObstacle);
    }
    std::vector<std::string> names;
    bool recording = false;
    // The control's own events are noted as it raises them, before any handler reacts.
    void Note(const std::string& name)
    {
        if (recording) names.push_back(name);
    }
    int Count(const std::string& name) const
    {
        int n = 0;
        for (const auto& e : names) n += e == name ? 1 : 0;
        return n;
    }

private:
    template <class E> void Record(E& event)
    {
        const std::string name = event.Name();
        event.SubscribeVoid([this, name] {
            if (recording) names.push_back(name);
        });
    }
};

class RaceStage : public ::testing::Test {
protected:
    static constexpr float roadX = 60.0f;

    TestSupport::GameHarness game;
    Player* player = nullptr;
    EventLog* log = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(game.Boot());
        Vellox::Application::Managers::BotsManager::DestroyBots();
        player = Vellox::Application::Managers::PlayerManager::GetPlayer();
        ASSERT_NE(player, nullptr);
        player->SetPosition(roadX, 0.0f, 0.0f);
        Global().ChangeState<Machine::Game>();
        game.Frames(2);
    }
    void TearDown() override { Vellox::Application::Entities::Control::isPointerDown = false; }

    // The touch control's press and release, as it raises them.
    void Press()
    {
        Vellox::Application::Entities::Control::isPointerDown = true;
        if (log) log->Note("PointerDown");
        Vellox::Application::Events::PointerDown.Call();
    }
    void Release()
    {
        Vellox::Application::Entities::Control::isPointerDown = false;
        if (log) log->Note("PointerUp");
        Vellox::Application::Events::PointerUp.Call();
    }

    float RootZ() const { return player->GetTransform().Position().z; }
    float HeadZ() const { return player->head->GetTransform().Position().z; }
    template <class S> bool Is() const { return player->IsInState<S>(); }
    bool RunUntilIdle(int maxFrames = 600)
    {
        return game.RunUntil([this] { return Is<Character::Idle>(); }, maxFrames);
    }

    // A box on the layer "Obstacle" in front of the player, `ahead` units past its head.
    Engine::SceneObject& PlaceObstacle(float z, float depth = 0.5f)
    {
        Engine::SceneObject& o = game.runtime().GetScene().CreateObject("TestObstacle");
        o.SetLayer(Engine::Layers::NameToLayer("Obstacle"));
        o.GetTransform().SetPosition({roadX, 0.0f, z});
        auto& box = o.AddComponent<Engine::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetCenter({0.0f, 0.5f, 0.0f});
        box.SetSize({1.0f, 1.0f, depth});
        o.AddComponent<Vellox::Application::Generation::Obstacle>();
        return o;
    }
    // A boost pad (layer "Interactable", trigger, the pad component) centred at z.
    Engine::SceneObject& PlaceBoostPad(float z)
    {
        Engine::SceneObject& o = game.runtime().GetScene().CreateObject("TestBoost");
        o.SetLayer(Engine::Layers::NameToLayer("Interactable"));
        o.GetTransform().SetPosition({roadX, 0.0f, z});
        auto& box = o.AddComponent<Engine::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetCenter({0.0f, 0.25f, 0.0f});
        box.SetSize({0.96f, 0.5f, 2.0f});
        o.AddComponent<Vellox::Application::Entities::Boost>();
        return o;
    }
};

} // namespace RacersTest
