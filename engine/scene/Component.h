#pragma once
#include <cstdint>

namespace Engine {

class SceneObject;
class Transform;
class Collider;
class FieldVisitor;

/// Kinds of components the engine's systems look up every frame. The scene lists the live components of each
/// kind in creation order, so a frame finds its cameras or renderers without looking at anything else.
enum class ComponentKind : std::uint8_t { Camera, Light, Renderer, Graphic, CanvasGroup, Count };

/// The base of everything attached to a scene object. The object owns its components.
///
/// Life cycle (driven by the Scene; see Scene.h for the exact order):
/// - Awake: once, the first time the object is active in the hierarchy while in a scene.
/// - OnEnable / OnDisable: each time the component becomes active-and-enabled / stops being so.
/// - Start: once, before the first Update, at the start of the frame after it was first enabled.
/// - Update, LateUpdate: every frame while active and enabled (after Start).
/// - OnTriggerEnter / OnCollisionEnter: when the physics world reports a new pair.
/// - OnApplicationFocus / OnApplicationPause / OnApplicationQuit: application events.
/// - OnDestroyed: once, when the component or its object is destroyed.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    /// Enabling or disabling calls OnEnable / OnDisable when the object is active in the hierarchy.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }
    bool HasStarted() const { return started_; }
    bool IsDestroyed() const { return destroyed_; }
    /// Whether the component is of `kind` (fixed when it is constructed).
    bool IsKind(ComponentKind kind) const { return (kinds_ >> static_cast<unsigned>(kind)) & 1u; }

    /// Declares the serialisable fields (templates, data assets). Default: none.
    virtual void Fields(FieldVisitor&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnCollisionEnter(Collider&) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroyed() {}

protected:
    /// Tells the listener of the object's subtree (a canvas) that this component changed what it shows.
    void NotifyTreeChanged() const;
    /// A narrower report: this component changed only what it draws itself (its quads, not its place or size).
    void NotifyDrawingChanged();
    /// Declares the component to be of `kind`; only constructors call it (before the component is attached).
    void AddKind(ComponentKind kind) { kinds_ |= static_cast<std::uint16_t>(1u << static_cast<unsigned>(kind)); }

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // active in hierarchy, enabled, OnEnable delivered
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    bool updates_ = true;     // Update is overridden (else the scene never calls it)
    bool lateUpdates_ = true; // LateUpdate is overridden
    std::uint16_t kinds_ = 0;
    static constexpr unsigned long kUnregistered = ~0ul;
    unsigned long registryIndex_ = kUnregistered;
    std::uint64_t serial_ = 0; // registration order in its scene; orders the kind lists
};

} // namespace Engine
