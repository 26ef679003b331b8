/*
 * Builds small physics scenes for tests and records the contacts in them as text. World owns a
 * scene, the physics world over it and one shared log; Box and Sphere go through Object, so each
 * of their objects gets a ContactLog before its collider. Contact hooks append to the log during a
 * step, and a test empties it with TakeLog between phases. Sizes given to Box are full extents,
 * while the physics queries take half extents.
 */
#pragma once
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace PhysicsTest {

constexpr int kDefault = 0;
constexpr int kObstacle = 8;
constexpr int kInteractable = 9;
constexpr int kCharacter = 10;

// Logs "<own object>.<Trigger|Collision>(<other object>)" for every contact hook it gets.
class ContactLog : public Engine::Component {
public:
    explicit ContactLog(std::vector<std::string>& log) : log_(log) {}
    void OnTriggerEnter(Engine::Collider& other) override
    {
        log_.push_back(Object().Name() + ".Trigger(" + other.Object().Name() + ")");
        // Runs after the line is logged, so a callback that reads the log already finds this
        // contact in it.
        if (onContact) onContact(other);
    }
    void OnCollisionEnter(Engine::Collider& other) override
    {
        log_.push_back(Object().Name() + ".Collision(" + other.Object().Name() + ")");
        if (onContact) onContact(other);
    }
    std::function<void(Engine::Collider&)> onContact;

private:
    std::vector<std::string>& log_;
};

// A scene with its own physics world; objects carry a ContactLog writing to `log`.
struct World {
    Engine::Scene scene;
    // Declared after the scene it points to, so it is built after the scene and destroyed before
    // it.
    Engine::PhysicsWorld physics{&scene};
    std::vector<std::string> log;

    // Layers are global state; resetting them keeps one test's changes out of the next.
    World() { Engine::Layers::ResetToDefaults(); }

    Engine::SceneObject& Object(const std::string& name, const glm::vec3& position, int layer,
                                Engine::SceneObject* parent = nullptr)
    {
        Engine::SceneObject& o = scene.CreateObject(name, parent);
        // The position is local: with a parent given it is an offset from that parent, not a world
        // position.
        o.GetTransform().SetLocalPosition(position);
        o.SetLayer(layer);
        o.AddComponent<ContactLog>(log);
        return o;
    }
    Engine::BoxCollider& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, int layer = kDefault,
                             bool trigger = false, Engine::SceneObject* parent = nullptr)
    {
        auto& box = Object(name, position, layer, parent).AddComponent<Engine::BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }
    Engine::SphereCollider& Sphere(const std::string& name, const glm::vec3& position, float radius, int layer = kDefault,
                                   bool trigger = false)
    {
        auto& sphere = Object(name, position, layer).AddComponent<Engine::SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(trigger);
        return sphere;
    }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) physics.Step(1.0f / 60.0f);
    }
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> out;
        // Swapping leaves the log empty, so the next call returns just what was logged since this
        // one.
        out.swap(log);
        return out;
    }
};

// Names of the colliders' objects, in order.
inline std::vector<std::string> Names(const std::vector<Engine::Collider*>& colliders)
{
    std::vector<std::string> names;
    for (const Engine::Collider* c : colliders) names.push_back(c->Object().Name());
    return names;
}

// Triangles of an axis-aligned cube of half size `h` around the origin, outward winding.
inline void CubeMesh(float h, std::vector<glm::vec3>& positions, std::vector<std::uint32_t>& indices)
{
    positions = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}};
    // Corner i + 4 lies opposite corner i along z. The first triangle 0, 2, 1 has its normal along
    // -z, which is outward for the face at z = -h.
    indices = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
}

} // namespace PhysicsTest
