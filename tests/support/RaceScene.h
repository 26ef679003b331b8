#pragma once
// A race-like physics load: racers stretching along +z through a course of obstacles, coins and
// scenery, some of it moving like cycled obstacles, with the racers' probes each frame.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

namespace TestSupport {

class RaceScene {
public:
    static constexpr int kObstacleLayer = 8, kInteractableLayer = 9, kCharacterLayer = 10;
    static constexpr float kCourseLength = 240.0f;
    static constexpr float kDt = 1.0f / 60.0f;
    // The racers lap the course every this many frames; everything else repeats with it.
    static constexpr int kPeriod = 600;

    // Counts contact hooks so a run can show that contacts really happened.
    struct Counter : Engine::Component {
        long* count = nullptr;
        void OnTriggerEnter(Engine::Collider&) override { ++*count; }
        void OnCollisionEnter(Engine::Collider&) override { ++*count; }
    };

    RaceScene(int racerCount, int staticCount, int movingCount)
    {
        Engine::CollisionMatrix matrix = Engine::CollisionMatrix::None();
        matrix.SetCollides(kCharacterLayer, kObstacleLayer, true);
        matrix.SetCollides(kCharacterLayer, kInteractableLayer, true);
        matrix.SetCollides(kCharacterLayer, 0, true);
        physics.SetCollisionMatrix(matrix);
        found.reserve(64);

        std::vector<glm::vec3> positions;
        std::vector<std::uint32_t> indices;
        for (int i = 0; i < 4; ++i) {
            // Road pieces: meshes under the lanes.
            const float z0 = i * kCourseLength / 4, z1 = (i + 1) * kCourseLength / 4;
            positions = {{-3, -0.01f, z0}, {3, -0.01f, z0}, {3, -0.01f, z1}, {-3, -0.01f, z1}};
            indices = {0, 2, 1, 0, 3, 2};
            Engine::SceneObject& road = scene.CreateObject("road");
            road.AddComponent<Engine::MeshCollider>().SetTriangles(positions, indices);
        }
        for (int i = 0; i < staticCount; ++i) {
            Engine::SceneObject& o = scene.CreateObject("static");
            const float z = 5.0f + (kCourseLength - 10.0f) * static_cast<float>(i) / static_cast<float>(staticCount);
            const float x = -2.2f + 1.1f * static_cast<float>(i % 5);
            switch (i % 4) {
            case 0: // an obstacle block on a lane
                o.SetLayer(kObstacleLayer);
                o.GetTransform().SetPosition({x, 0.5f, z});
                o.AddComponent<Engine::BoxCollider>().SetSize({0.8f, 1, 0.5f});
                break;
            case 1: // a coin
                o.SetLayer(kInteractableLayer);
                o.GetTransform().SetPosition({x, 0.5f, z});
                o.AddComponent<Engine::SphereCollider>().SetIsTrigger(true);
                break;
            case 2: // a boost pad
                o.SetLayer(kInteractableLayer);
                o.GetTransform().SetPosition({x, 0.05f, z});
                o.AddComponent<Engine::BoxCollider>().SetSize({1, 0.1f, 1});
                break;
            default: // scenery off the road
                o.GetTransform().SetPosition({i % 2 ? 6.0f : -6.0f, 1, z});
                o.AddComponent<Engine::SphereCollider>().SetRadius(1.0f);
                break;
            }
        }
        for (int i = 0; i < movingCount; ++i) {
            Engine::SceneObject& o = scene.CreateObject("mover");
            o.SetLayer(kObstacleLayer);
            o.AddComponent<Engine::BoxCollider>().SetSize({0.6f, 1, 0.6f});
            movers.push_back(&o);
        }
        for (int i = 0; i < racerCount; ++i) {
            Engine::SceneObject& o = scene.CreateObject("racer");
            o.SetLayer(kCharacterLayer);
            o.GetTransform().SetLocalScale(glm::vec3(0.8f));
            o.AddComponent<Counter>().count = &contacts;
            racers.push_back(&o.AddComponent<Engine::BoxCollider>());
            o.AddComponent<Engine::Rigidbody>();
        }
    }

    // One frame: racers stretch and move, movers cycle (some pausing), physics steps, probes.
    void Frame()
    {
        ++frame_;
        const int f = frame_ % kPeriod;
        const float t = static_cast<float>(f) * kDt;
        for (std::size_t i = 0; i < racers.size(); ++i) {
            Engine::BoxCollider& box = *racers[i];
            const float length = 2.0f + 2.0f * std::sin(t * 3.0f + static_cast<float>(i));
            box.SetSize({0.8f, 1, length + 1});
            box.SetCenter({0, 0.5f, length * 0.5f});
            const float z = kCourseLength * static_cast<float>(f) / kPeriod;
            box.GetTransform().SetPosition({-2.2f + 1.1f * static_cast<float>(i), 0, z});
        }
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const float phase = t * 2.0f + static_cast<float>(i);
            // A third of them rest for part of each cycle, as cycled obstacles do between loops.
            if (i % 3 == 0 && std::fmod(phase, 3.0f) > 2.0f) continue;
            const float z = 10.0f + (kCourseLength - 20.0f) * static_cast<float>(i) / static_cast<float>(movers.size());
            movers[i]->GetTransform().SetPosition({2.5f * std::sin(phase), 0.5f, z});
            movers[i]->GetTransform().SetRotation(glm::angleAxis(phase, glm::vec3(0, 1, 0)));
        }
        physics.Step(kDt);
        Probes();
    }

    // Two probes per racer, as the racers' idle overlap and the bots' obstacle sweep.
    void Probes()
    {
        const unsigned overlapMask = (1u << kObstacleLayer) | (1u << kInteractableLayer);
        for (Engine::BoxCollider* box : racers) {
            const Engine::Transform& t = box->GetTransform();
            const glm::vec3 center = t.Position() + box->Center();
            const glm::vec3 half = box->Size() * 0.5f;
            hits += static_cast<long>(physics.OverlapBox(center, half, glm::quat(1, 0, 0, 0), overlapMask, found));
            if (physics.BoxCast(center, half, {0, 0, 1}, 2.0f, 1u << kObstacleLayer, &hit)) ++hits;
        }
    }

    Engine::Scene scene;
    Engine::PhysicsWorld physics{&scene};
    std::vector<Engine::BoxCollider*> racers;
    std::vector<Engine::SceneObject*> movers;
    std::vector<Engine::Collider*> found;
    Engine::RaycastHit hit;
    long contacts = 0;
    long hits = 0;

private:
    int frame_ = 0;
};

} // namespace TestSupport
