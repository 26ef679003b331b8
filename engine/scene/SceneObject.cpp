/*
 * Keeps an object's place in the tree and turns changes of that place, or of the active flags,
 * into component hooks. Adding a child links it and hands down the listener first, then the scene,
 * then activation, so hooks run on objects already placed and registered. RefreshActivation
 * carries the combined active state down the subtree, and RefreshComponent weighs it against a
 * component's own flags to pick the hooks. Hooks run inside these calls and may re-enter them, so
 * a flag is written before the hook that depends on it.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"

#include <stdexcept>

namespace Engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

// Members go in reverse order of declaration: child objects first, then components, then the
// transform.
SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active)
{
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    NotifyTreeChanged();
    // A detached object only stores the flag; it takes effect when the object enters a scene. A
    // root has no parent to hold it back, hence true.
    if (scene_) RefreshActivation(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31)
        throw std::out_of_range("layer " + std::to_string(layer) + " of '" + name_ + "' is not in 0..31");
    if (layer == layer_) return;
    layer_ = layer;
    // The layer is not part of the matrix, so watchers are told directly, even if the transform is
    // already dirty.
    transform_.NotifyWatchers();
}

SceneObject* SceneObject::FindChild(std::string_view name) const
{
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

SceneObject* SceneObject::FindPath(std::string_view path) const
{
    const SceneObject* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "/a//b" finds the same object as "a/b", and an empty path
        // yields this object itself.
        if (!part.empty()) current = current->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const
{
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
        // A child's whole subtree is searched before its next sibling, so a deep match under the
        // first child wins over a direct second child.
        if (SceneObject* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child, bool worldPositionStays)
{
    if (!child) throw std::invalid_argument("AddChild of a null object under '" + name_ + "'");
    if (child->parent_ || child->scene_) throw std::logic_error("'" + child->name_ + "' already has a place; use SetParent");
    SceneObject& ref = *child;
    glm::vec3 worldPos{}, worldScale{};
    glm::quat worldRot{};
    // The world values must be read before parent_ changes, since a later read would already
    // include the new parent.
    if (worldPositionStays) {
        worldPos = ref.transform_.Position();
        worldRot = ref.transform_.Rotation();
        worldScale = ref.transform_.LossyScale();
    }
    child->parent_ = this;
    children_.push_back(std::move(child));
    ref.InheritListener(listener_);
    NotifyTreeChanged();
    if (worldPositionStays) {
        ref.transform_.SetPosition(worldPos);
        ref.transform_.SetRotation(worldRot);
        // With a parent scale of 2, a world scale of 3 becomes a local 1.5. The floor of 1e-6
        // keeps the division finite where the parent's scale is 0.
        ref.transform_.SetLocalScale(worldScale / glm::max(glm::abs(transform_.LossyScale()), glm::vec3(1e-6f)));
    }
    // Invalidate stops at a dirty transform, so the flag is cleared first to make sure the
    // watchers hear of the new parent.
    ref.transform_.worldDirty_ = false;
    ref.transform_.Invalidate();
    if (scene_) {
        ref.SetSceneRecursive(scene_);
        ref.RefreshActivation(activeInHierarchy_);
    }
    return ref;
}

SceneObject& SceneObject::CreateChild(std::string name) { return AddChild(std::make_unique<SceneObject>(std::move(name))); }

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component)
{
    if (!component) throw std::invalid_argument("null component on '" + name_ + "'");
    Component& ref = *component;
    ref.object_ = this;
    components_.push_back(std::move(component));
    // A remembered "none" for this type would otherwise hide the new component from GetComponent.
    ForgetLookups();
    NotifyTreeChanged();
    if (scene_) {
        scene_->Register(ref);
        // On an active object Awake and OnEnable run here, before the caller gets its reference
        // back.
        RefreshComponent(ref);
    }
    return ref;
}

void SceneObject::SendTriggerEnter(Collider& other)
{
    // An index survives a hook that adds components and so reallocates the list; the component
    // itself stays put on the heap.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.live_) Scene::Guard(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
    }
}

void SceneObject::SendCollisionEnter(Collider& other)
{
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.live_) Scene::Guard(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(other); });
    }
}

void SceneObject::SetTreeListener(TreeListener* listener)
{
    ownListener_ = listener;
    InheritListener(parent_ ? parent_->listener_ : nullptr);
}

void SceneObject::InheritListener(TreeListener* inherited)
{
    TreeListener* now = ownListener_ ? ownListener_ : inherited;
    // Nothing below can differ if this value did not change, so the walk ends here.
    if (now == listener_) return;
    listener_ = now;
    for (const auto& child : children_) child->InheritListener(listener_);
}

std::unique_ptr<SceneObject> SceneObject::DetachFromParent()
{
    // Sent before the listener is replaced, so the one being left behind still hears of the loss.
    NotifyTreeChanged();
    std::vector<std::unique_ptr<SceneObject>>* siblings = nullptr;
    if (parent_)
        siblings = &parent_->children_;
    else if (scene_)
        siblings = &scene_->roots_;
    else
        throw std::logic_error("'" + name_ + "' is detached; add it with AddChild or Scene::Attach");
    for (auto it = siblings->begin(); it != siblings->end(); ++it) {
        if (it->get() == this) {
            std::unique_ptr<SceneObject> owned = std::move(*it);
            siblings->erase(it);
            // scene_ is left as it was; SetParent relies on that to move an object within its
            // scene without registering it again.
            parent_ = nullptr;
            InheritListener(nullptr);
            return owned;
        }
    }
    throw std::logic_error("'" + name_ + "' is not among its parent's children");
}

void SceneObject::SetSceneRecursive(Scene* scene)
{
    scene_ = scene;
    // Components that already hold a registry slot are passed over, so none is registered twice.
    for (const auto& c : components_)
        if (!c->destroyed_ && c->registryIndex_ == Component::kUnregistered) scene->Register(*c);
    for (const auto& child : children_) child->SetSceneRecursive(scene);
}

void SceneObject::RefreshActivation(bool parentActive)
{
    const bool now = scene_ && activeSelf_ && parentActive && !destroyed_;
    // An unchanged result prunes the subtree: activating an object under an inactive parent gives
    // false again, and no descendant is visited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Hooks may add components or children; walk by index and re-read sizes.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != now) return; // a hook flipped us again; that call finished the walk
        RefreshComponent(*components_[i]);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (activeInHierarchy_ != now) return;
        children_[i]->RefreshActivation(activeInHierarchy_);
    }
}

void SceneObject::RefreshComponent(Component& c)
{
    if (c.destroyed_) return;
    if (activeInHierarchy_ && !c.awoken_) {
        // Set before the call, so a hook that leads back here cannot run Awake a second time. A
        // disabled component is awoken too, as enabled_ is not asked.
        c.awoken_ = true;
        Scene::Guard(c, "Awake", [&] { c.Awake(); });
    }
    // Worked out after Awake, which may have disabled or destroyed the component or deactivated
    // the object.
    const bool shouldLive = activeInHierarchy_ && c.enabled_ && !c.destroyed_;
    if (shouldLive != c.live_) NotifyTreeChanged();
    if (shouldLive && !c.live_) {
        c.live_ = true;
        scene_->LiveChanged(c);
        if (!c.started_) scene_->QueueStart(c);
        Scene::Guard(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!shouldLive && c.live_) {
        c.live_ = false;
        scene_->LiveChanged(c);
        Scene::Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

} // namespace Engine
