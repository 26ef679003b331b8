// The camera's near plane never cuts into the road's furniture: the whole game booted headless on a
// level made of every shipped block, the player carried along the road while the rig follows, and at
// every frame the volume between the eye and the near plane is tested against every drawn mesh and
// every collider in the scene (moving obstacles included, as they move); while racing, nothing passes
// within a few units of the eye either.
#include "tests/support/GameHarness.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/camera/CameraMain.h"
#include "game/camera/CameraManager.h"
#include "game/core/settings/ApplicationSettingsManager.h"
#include "game/core/FrameworkEvents.h"
#include "game/flow/LevelsManager.h"
#include "game/flow/StatesManager.h"
#include "game/generation/BlockData.h"
#include "game/generation/DataManager.h"
#include "game/generation/LevelData.h"
#include "game/racers/Character.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <span>
#include <set>
#include <string>

namespace {

using Vellox::Application::Controllers::GameStateMachine;
using Vellox::Application::Entities::CameraMain;
using Vellox::Application::Managers::DataManager;
using Vellox::Application::Managers::LevelsManager;
using Vellox::Application::Managers::PlayerManager;
using Vellox::Application::Managers::SettingsManager;
using Vellox::Application::Managers::StatesManager;

struct Box {
    glm::vec3 min{1e9f};
    glm::vec3 max{-1e9f};
    void Add(const glm::vec3& p)
    {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool Overlaps(const Box& o) const
    {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y && min.z < o.max.z &&
               o.min.z < max.z;
    }
};

Box WorldBox(const glm::mat4& world, const glm::vec3& lo, const glm::vec3& hi)
{
    Box box;
    for (int i = 0; i < 8; ++i)
        box.Add(glm::vec3(world * glm::vec4((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z, 1.0f)));
    return box;
}

bool UnderARacerOrTheRig(const Engine::SceneObject& object)
{
    for (const Engine::SceneObject* o = &object; o; o = o->Parent())
        for (const auto& component : o->Components())
            if (dynamic_cast<const Vellox::Application::Entities::Character*>(component.get()) ||
                dynamic_cast<const CameraMain*>(component.get()))
                return true;
    return false;
}

// The near volume for the widest window the game supports (16:9 landscape), so a portrait phone is covered too.
Box NearVolume(const Engine::SceneObject& cameraObject, const Engine::Camera& camera)
{
    constexpr float widestAspect = 16.0f / 9.0f;
    const auto& t = cameraObject.GetTransform();
    const float nearClip = camera.NearClip();
    const float halfHeight = nearClip * std::tan(glm::radians(camera.FieldOfView() * 0.5f));
    const float halfWidth = halfHeight * widestAspect;
    const glm::vec3 eye = t.Position(), centre = eye + t.Forward() * nearClip;
    Box box;
    box.Add(eye);
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) box.Add(centre + t.Right() * (sx * halfWidth) + t.Up() * (sy * halfHeight));
    return box;
}

class CameraClearance : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Boot());
        rig = dynamic_cast<CameraMain*>(Vellox::Managers::CameraManager::camera());
        ASSERT_NE(rig, nullptr);
        lens = rig->camera->Object().GetComponent<Engine::Camera>();
        ASSERT_NE(lens, nullptr);
        // One level of every shipped block between the start and the finish.
        std::vector<Vellox::Application::Generation::BlockData*> blocks{DataManager::startBlockData};
        blocks.insert(blocks.end(), DataManager::blocksData.begin(), DataManager::blocksData.end());
        blocks.push_back(DataManager::finishBlockData);
        ASSERT_GT(blocks.size(), 20u);
        for (auto* level : DataManager::levelsData) level->SetData(blocks);
        Vellox::Events::RequestReset();
        game.Frames(2);
        ASSERT_NEAR(LevelsManager::GetLevelLength(), DataManager::GetCurrentLevelData()->GetDistance(), 1e-3f);
    }

    // Every mesh and collider the near volume cuts into (or, racing, that passes too near), named once each.
    void Check(const std::string& phase)
    {
        const Box volume = NearVolume(rig->camera->Object(), *lens);
        const glm::vec3 eye = rig->camera->GetTransform().Position();
        auto hits = [&](const Box& box) {
            const float distance = glm::length(glm::clamp(eye, box.min, box.max) - eye);
            return box.Overlaps(volume) || (keepAway > 0.0f && distance < keepAway);
        };
        Engine::Scene::Active()->ForEachLive([&](Engine::Component& c) {
            if (!c.Object().ActiveInHierarchy()) return;
            Box box;
            bool hit = false;
            if (auto* renderer = dynamic_cast<Engine::MeshRenderer*>(&c)) {
                const auto* filter = c.Object().GetComponent<Engine::MeshFilter>();
                if (!renderer->Enabled() || !filter || !filter->SharedMesh()) return;
                const Engine::Mesh& mesh = *filter->SharedMesh();
                const glm::mat4& world = c.GetTransform().LocalToWorld();
                box = WorldBox(world, mesh.BoundsMin(), mesh.BoundsMax());
                // A gate is open in the middle: past its bounds, its triangles decide.
                if (hits(box)) {
                    const auto& p = mesh.Positions();
                    const auto& index = mesh.Indices();
                    for (std::size_t i = 0; i + 2 < index.size() && !hit; i += 3) {
                        Box triangle;
                        for (std::size_t k = 0; k < 3; ++k)
                            triangle.Add(glm::vec3(world * glm::vec4(p[index[i + k]], 1.0f)));
                        hit = hits(triangle);
                    }
                }
            } else if (auto* collider = dynamic_cast<Engine::BoxCollider*>(&c)) {
                if (!collider->Enabled()) return;
                const glm::vec3 half = collider->Size() * 0.5f;
                box = WorldBox(c.GetTransform().LocalToWorld(), collider->Center() - half, collider->Center() + half);
                hit = hits(box);
            } else if (auto* sphere = dynamic_cast<Engine::SphereCollider*>(&c)) {
                if (!sphere->Enabled()) return;
                const glm::vec3 r(sphere->WorldRadius());
                box.Add(sphere->WorldCenter() - r);
                box.Add(sphere->WorldCenter() + r);
                hit = hits(box);
            }
            if (!hit || UnderARacerOrTheRig(c.Object())) return;
            const std::string what = phase + ": " + c.Object().Name();
            if (reported.insert(what).second)
                ADD_FAILURE() << what << " at z " << box.min.z << ".." << box.max.z << ", y " << box.min.y << ".."
                              << box.max.y << "; eye at " << eye.x << ", " << eye.y << ", " << eye.z;
        });
    }

    void FramesChecked(int n, const std::string& phase)
    {
        for (int i = 0; i < n; ++i) {
            game.Frames(1);
            Check(phase);
        }
    }

    // Carries the player's racer forward by `step` a frame until its head is `beyond` past the finish.
    void DriveToTheEnd(float step, float beyond)
    {
        auto* player = PlayerManager::GetPlayer();
        const float end = LevelsManager::GetLevelLength() + beyond;
        while (player->head->GetTransform().Position().z < end) {
            auto& root = player->GetTransform();
            root.SetPosition(root.Position() + glm::vec3(0.0f, 0.0f, step));
            game.Frames(1);
            const bool finished = Global().IsState<GameStateMachine::Finish>();
            if (finished) keepAway = 0.0f;
            Check(finished ? "finish" : "race");
            if (++frames > 20000) FAIL() << "the racer never reached the end";
        }
    }

    static constexpr float raceKeepAway = 3.0f;
    static GameStateMachine& Global() { return StatesManager::globalStateMachine(); }

    TestSupport::GameHarness game;
    CameraMain* rig = nullptr;
    Engine::Camera* lens = nullptr;
    std::set<std::string> reported;
    // While racing, how near the eye may come to anything (0: only the near volume counts): a beam passing
    // just under the lens fills the lower screen for a moment.
    float keepAway = 0.0f;
    int frames = 0;
};

TEST_F(CameraClearance, TheNearPlaneClearsEverythingFromTheMenuToTheFinishViews)
{
    auto& ui = StatesManager::uiStateMachine();
    FramesChecked(10, "menu");
    ui.ChangeScreen("DressRoom");
    FramesChecked(60, "dress room");
    ui.BackToPreviousScreen();
    FramesChecked(60, "menu again");
    Global().ChangeState<GameStateMachine::Countdown>();
    keepAway = raceKeepAway;
    FramesChecked(70, "countdown");
    Global().ChangeState<GameStateMachine::Game>();
    DriveToTheEnd(0.35f, 0.5f);
    ASSERT_TRUE(Global().IsState<GameStateMachine::Finish>());
    keepAway = 0.0f;
    FramesChecked(120, "finish view");
    // The lose and new-skin views are also tweened to from where the race ended.
    const auto& tuning = SettingsManager::application();
    rig->TweenCameraState(tuning.loseCamera, Engine::Ease::InOutQuad, false);
    FramesChecked(90, "lose view");
    rig->TweenCameraState(tuning.newSkinCamera, Engine::Ease::Linear, false);
    FramesChecked(90, "new skin view");
}

// The last step may carry the racer well past the line: its final retraction is as long as its body.
TEST_F(CameraClearance, AFinishFarPastTheLineStillClearsTheGateAndThePodium)
{
    Global().ChangeState<GameStateMachine::Countdown>();
    Global().ChangeState<GameStateMachine::Game>();
    keepAway = raceKeepAway;
    DriveToTheEnd(0.5f, Vellox::Application::Entities::Character::bodyLengthMax);
    FramesChecked(120, "finish view far past the line");
}

} // namespace
