#pragma once
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "game/core/PoolEntity.h"
#include "game/presentation/Tweener.h"

#include <string>
#include <string_view>

namespace Engine {
class Mesh;
class Sprite;
class Texture;
class Transform;
} // namespace Engine

namespace Vellox::Entities {

// Marks the audio nodes: a node takes them down with it when it is destroyed.
class IAudioNode {
public:
    virtual ~IAudioNode() = default;
};

// What the bus-facing part of an entity offers: its handlers come and go with it.
class ISubscribable {
public:
    virtual ~ISubscribable() = default;
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
};

// A scene entity with a life cycle: created (live, active) or destroyed (inactive, possibly back
// in its pool). Pools move it between the two many times; OnCreate / OnDestroy run on each
// transition made with `action`. Also saved transforms, pause and resume through its children,
// and forwards to the object's camera, renderers, rigid body, sprite and rectangle.
class Node : public Tweener, public Pools::PoolEntity, public ISubscribable {
public:
    // Template fields.
    bool disableOnStart = false;
    bool saveTransforms = false;

    void Fields(Engine::FieldVisitor& visitor) override;

    // --- life cycle
    // Nothing when created already; else activates and, with `action`, resets the velocity and
    // runs OnCreate.
    Node& Create(bool action = true) override;
    // Nothing when not created and `action` is set; else deactivates (stopping sounds below it),
    // goes back to its pool when pooled and, with `action`, runs OnDestroy.
    void Destroy(bool action = true) override;
    bool IsCreated() const { return isCreated; }
    bool IsPaused() const { return isPaused; }

    void Subscribe() override {}
    void Unsubscribe() override {}
    // Subscribe / Unsubscribe of every node among the children, inactive ones included.
    void SubscribeChildren();
    void UnsubscribeChildren();

    virtual void Activate();
    virtual void Deactivate();

    // Field of view of the camera on the object.
    virtual void SetField(float value);
    virtual float GetField();
    // Shows a texture rendered elsewhere on the object's raw image.
    virtual void SetRenderTexture(const Engine::Texture* texture);

    virtual void OnStarted();
    virtual void OnCreate() {}
    virtual void OnDestroy() {}
    virtual void OnBecameActive();
    virtual void OnBecameInactive();

    virtual void SaveTransform();
    // Fails with "??" unless saveTransforms is set; saves first when nothing is saved yet.
    virtual void ResetTransform();
    virtual void RemoveAudioNodes();
    int GetPoolStartElementsCount() const override { return 0; }

    // By name through the materials catalogue, or directly.
    virtual void SetMaterial(std::string_view name);
    virtual void SetMaterial(Engine::Material* material);
    // By name through the meshes catalogue.
    virtual void SetMesh(std::string_view name);
    virtual Engine::Transform* GetParent();
    // Under the parent node's transform (nullptr: the scene root); `position` keeps the world placement.
    virtual void SetParent(Node* parent, bool position = false);
    virtual void SetLayer(int layer);
    // A sprite named "white-square" (or none) is ignored; otherwise the sprite renderer shows it,
    // and the image shows it as its override sprite, resized to it when the image is simple.
    virtual void SetSprite(const Engine::Sprite* sprite);
    virtual void SetSprite(std::string_view path);
    // The base map of the renderer's own material, or the raw image's texture.
    virtual void SetTexture(const Engine::Texture* texture);
    virtual void SetTexture(std::string_view path);
    virtual std::string GetName();
    virtual void SetName(std::string name);

    void Pause() override;
    void Resume() override;

    // --- rigid body forwards (nothing, or zero, without a body)
    virtual glm::vec3 GetVelocity();
    virtual float GetVelocityX();
    virtual float GetVelocityY();
    virtual float GetVelocityZ();
    virtual void SetVelocity(const glm::vec3& velocity);
    virtual void SetVelocity(float x, float y, float z);
    virtual void SetVelocity(const glm::vec2& velocity);
    virtual void SetVelocityX(float x);
    virtual void SetVelocityY(float y);
    virtual void SetVelocityZ(float z);
    virtual glm::vec3 GetAngularVelocity();
    virtual float GetAngularVelocityX();
    virtual float GetAngularVelocityY();
    virtual float GetAngularVelocityZ();
    virtual void SetAngularVelocity(const glm::vec3& velocity);
    virtual void SetAngularVelocity(float x, float y, float z);
    virtual void SetAngularVelocity(const glm::vec2& velocity);
    // About z only.
    virtual void SetAngularVelocity(float z);
    virtual void SetAngularVelocityX(float x);
    virtual void SetAngularVelocityY(float y);
    virtual void SetAngularVelocityZ(float z);
    virtual void SetForce(const glm::vec3& force, Engine::ForceMode mode = Engine::ForceMode::Force);
    virtual void SetExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0.0f);
    virtual void SetTorque(const glm::vec3& torque, Engine::ForceMode mode = Engine::ForceMode::Force);
    virtual Engine::RigidbodyType GetBodyType();
    virtual void SetBodyType(Engine::RigidbodyType type);
    virtual bool GetGravity();
    virtual void SetGravity(bool gravity);
    virtual float GetGravityScale();
    virtual void SetGravityScale(float scale);
    virtual bool GetKinematic();
    virtual void SetKinematic(bool kinematic);
    virtual bool GetSimulate();
    virtual void SetSimulate(bool simulate);
    virtual void DisableSimulations();
    virtual void EnableSimulations();
    virtual void ResetVelocity();

    // --- pool bookkeeping
    void SetPoolIndex(int index) override { poolIndex = index; }
    void SetPooled(bool pooled) override { isPooled = pooled; }
    void SetPool(Pools::Pool* owner) override { pool = owner; }
    int GetPoolIndex() const override { return poolIndex; }
    Pools::Pool* GetPool() const override { return pool; }
    bool IsPooled() const { return isPooled; }

    virtual void EnableShadow();
    virtual void DisableShadow();

    // Size of the sprite renderer's sprite, else of the interface rectangle.
    virtual glm::vec2 GetSize();
    virtual float GetWidth();
    virtual float GetHeight();
    virtual float GetWidthScaled();
    virtual float GetHeightScaled();
    // Width, then height.
    virtual void SetSize(const glm::vec2& size);
    virtual void SetWidth(float width);
    virtual void SetHeight(float height);

    // Trails are not part of this engine: these keep the interface and do nothing.
    virtual void EnableTrail(bool clear = true);
    virtual void DisableTrail();
    virtual void ClearTrail();

    // Enables or disables the mesh renderer.
    virtual void SetVisible(bool visible);

    bool IsTransformsSaved() const { return isTransformsSaved; }
    const glm::vec3& GetSavedPosition() const { return savedPosition; }
    const glm::vec3& GetSavedRotation() const { return savedRotation; }

    // Engine hooks: first start, activation changes, destruction.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

protected:
    // Calls `visit(Node&)` on every node of the object's subtree, this one included, without
    // allocating; inactive objects only when asked.
    template <class F> void ForEachNode(F&& visit, bool includeInactive);

    bool isCreated = false;
    bool isPaused = false;
    bool isTransformsSaved = false;
    glm::vec3 savedPosition{0.0f};
    glm::vec3 savedRotation{0.0f};
    Pools::Pool* pool = nullptr;
    int poolIndex = -1;
    bool isPooled = false;

private:
    Engine::Rigidbody* Body() const;
};

namespace NodeDetail {
template <class F> void Walk(Engine::SceneObject& object, F& visit, bool includeInactive)
{
    if (!includeInactive && !object.ActiveSelf()) return;
    for (const auto& component : object.Components())
        if (!component->IsDestroyed())
            if (auto* node = dynamic_cast<Node*>(component.get())) visit(*node);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(object.Child(i), visit, includeInactive);
}
} // namespace NodeDetail

template <class F> void Node::ForEachNode(F&& visit, bool includeInactive)
{
    NodeDetail::Walk(Object(), visit, includeInactive);
}

} // namespace Vellox::Entities
