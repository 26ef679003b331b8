/*
 * Computes world placement lazily from local values and rearranges the object tree. Setters store
 * a local value and call Invalidate, which marks the subtree dirty and tells watchers; the next
 * read goes through LocalToWorld, which recomputes from the parent's matrix, so ancestors are
 * brought up to date first. World setters convert into the parent's space and then use the local
 * ones. The hierarchy methods work on the child lists of the owning objects, or on the scene's
 * roots, and SetParent finishes by refreshing scene and activation.
 */
#include "engine/scene/Transform.h"

#include "engine/math/Euler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <stdexcept>

namespace Engine {

void Transform::Invalidate()
{
    // Comes before the early return, so the tree listener hears of each change, even while the
    // matrix is still unread.
    owner_->NotifyTreeChanged();
    // A transform is recomputed only after its parent, so below a dirty one everything is dirty already.
    if (worldDirty_) return;
    // Set before the watchers are told, so one that reads the matrix at once gets a freshly
    // computed one.
    worldDirty_ = true;
    // Told once per clean-to-dirty change: until the world matrix is read again nothing new is to be told.
    NotifyWatchers();
    for (const auto& child : owner_->children_) child->transform_.Invalidate();
}

void Transform::Watch(TransformWatcher& watcher)
{
    if (watcher.watched_ == this) return;
    if (watcher.watched_) watcher.watched_->Unwatch(watcher);
    // New watchers go in at the head of a list threaded through the watchers themselves, so
    // watching allocates nothing.
    watcher.nextWatcher_ = watchers_;
    watcher.watched_ = this;
    watchers_ = &watcher;
}

void Transform::Unwatch(TransformWatcher& watcher)
{
    if (watcher.watched_ != this) return;
    // link points at the pointer that leads to the current watcher, so removing the head needs no
    // special case.
    for (TransformWatcher** link = &watchers_; *link; link = &(*link)->nextWatcher_) {
        if (*link != &watcher) continue;
        *link = watcher.nextWatcher_;
        break;
    }
    watcher.nextWatcher_ = nullptr;
    watcher.watched_ = nullptr;
}

// Writing the value a transform already has changes nothing: its subtree keeps its world matrices (and the
// physics and canvas syncing keyed on them stay idle).
void Transform::SetLocalPosition(const glm::vec3& p)
{
    if (p == localPosition_) return;
    localPosition_ = p;
    Invalidate();
}

void Transform::SetLocalRotation(const glm::quat& q)
{
    // Normalized before the comparison, so a quaternion that differs only in length, such as (2,
    // 0, 0, 0) against (1, 0, 0, 0), counts as no change.
    const glm::quat n = glm::normalize(q);
    if (n == localRotation_) return;
    localRotation_ = n;
    Invalidate();
}

void Transform::SetLocalScale(const glm::vec3& s)
{
    if (s == localScale_) return;
    localScale_ = s;
    Invalidate();
}

glm::vec3 Transform::LocalEulerAngles() const { return QuaternionToEuler(localRotation_); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuaternion(degrees)); }

void Transform::RecomputeWorld() const
{
    // Translation * rotation * scale, written out: the zero terms of the full products add nothing.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    glm::mat4 local;
    local[0] = glm::vec4(r[0] * localScale_.x, 0.0f);
    local[1] = glm::vec4(r[1] * localScale_.y, 0.0f);
    local[2] = glm::vec4(r[2] * localScale_.z, 0.0f);
    local[3] = glm::vec4(localPosition_, 1.0f);
    const SceneObject* parent = owner_->parent_;
    if (parent) {
        const Transform& p = parent->transform_;
        // This call also refreshes the parent's rotation and scale, which are read as plain fields
        // below.
        const glm::mat4& pw = p.LocalToWorld();
        // Both are affine (last row 0, 0, 0, 1): three terms per axis column, four for the position.
        const glm::vec3 p0(pw[0]), p1(pw[1]), p2(pw[2]), p3(pw[3]);
        for (int c = 0; c < 3; ++c) world_[c] = glm::vec4(p0 * local[c][0] + p1 * local[c][1] + p2 * local[c][2], 0.0f);
        // With an unrotated parent at (10, 0, 0) of scale 2, a local position of (1, 0, 0) lands
        // at 2 + 10 = 12 on x.
        world_[3] = glm::vec4(p0 * local[3][0] + p1 * local[3][1] + p2 * local[3][2] + p3, 1.0f);
        worldRotation_ = p.worldRotation_ * localRotation_;
        lossyScale_ = p.lossyScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    worldDirty_ = false;
    // The inverse is costlier and not always wanted, so it is only marked here and left to
    // WorldToLocal.
    inverseDirty_ = true;
    ++version_;
}

const glm::mat4& Transform::WorldToLocal() const
{
    // Must come before the inverseDirty_ test, because a recompute of the world matrix is what
    // sets that flag.
    const glm::mat4& world = LocalToWorld();
    if (inverseDirty_) {
        inverse_ = glm::inverse(world);
        inverseDirty_ = false;
    }
    return inverse_;
}

void Transform::SetPosition(const glm::vec3& world)
{
    const SceneObject* parent = owner_->parent_;
    // Under an unrotated parent at (10, 0, 0) of scale 2, world (14, 0, 0) is stored as local (2,
    // 0, 0).
    SetLocalPosition(parent ? parent->transform_.InverseTransformPoint(world) : world);
}

glm::quat Transform::Rotation() const
{
    // Called for its side effect: it brings worldRotation_ up to date.
    LocalToWorld();
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& world)
{
    const SceneObject* parent = owner_->parent_;
    // World is parent times local, so the parent's inverse goes on the left. With the parent at 90
    // degrees about y, a world turn of 120 is stored as 30.
    SetLocalRotation(parent ? glm::inverse(parent->transform_.Rotation()) * world : world);
}

glm::vec3 Transform::EulerAngles() const { return QuaternionToEuler(Rotation()); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuaternion(degrees)); }

glm::vec3 Transform::LossyScale() const
{
    LocalToWorld();
    return lossyScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const
{
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const
{
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::Translate(const glm::vec3& delta, bool local)
{
    // The delta is turned by the local rotation but not scaled, and is added in the parent's
    // space: after a 90 degree turn about y, (0, 0, 1) moves along the parent's x.
    if (local)
        SetLocalPosition(localPosition_ + localRotation_ * delta);
    else
        SetPosition(Position() + delta);
}

Transform* Transform::Parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    SceneObject& self = *owner_;
    SceneObject* newParent = parent ? &parent->Object() : nullptr;
    if (newParent == self.parent_) return;
    // The walk starts at the new parent itself, so parenting an object to itself is refused as
    // well. It runs before anything is changed.
    for (const SceneObject* p = newParent; p; p = p->parent_)
        if (p == &self) throw std::invalid_argument("cannot parent '" + self.Name() + "' under its own descendant");

    // Read while the old parent is still linked; after the move these would be computed from the
    // new one.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();

    Scene* scene = self.scene_ ? self.scene_ : (newParent ? newParent->scene_ : nullptr);
    // Only the owning pointer moves between lists, so self stays valid throughout.
    std::unique_ptr<SceneObject> owned = self.DetachFromParent();
    if (newParent) {
        newParent->children_.push_back(std::move(owned));
    } else if (scene) {
        scene->roots_.push_back(std::move(owned));
    } else {
        throw std::logic_error("'" + self.Name() + "' has no scene to become a root of");
    }
    self.parent_ = newParent;
    self.InheritListener(newParent ? newParent->listener_ : nullptr);
    // Detaching told the former listener; this tells the one that now covers the object.
    self.NotifyTreeChanged();

    if (worldPositionStays) {
        const SceneObject* p = newParent;
        // The fields are written directly, not through the setters, so a single Invalidate below
        // serves all three.
        localPosition_ = p ? p->transform_.InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = p ? glm::inverse(p->transform_.Rotation()) * worldRot : worldRot;
        const glm::vec3 ps = p ? p->transform_.LossyScale() : glm::vec3(1.0f);
        // Dividing by the size and multiplying by the sign keeps mirrored parents right: world 3
        // under a parent scale of -2 gives -1.5, and -1.5 times -2 is 3 again.
        localScale_ = worldScale / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps);
    }
    worldDirty_ = false; // force the subtree walk
    Invalidate();

    // The scene has to be set before the activation refresh, which treats an object without one as
    // inactive and whose hooks need registered components. Hooks thus run last, with the tree and
    // placement complete.
    if (scene && self.scene_ != scene) self.SetSceneRecursive(scene);
    self.RefreshActivation(newParent ? newParent->activeInHierarchy_ : scene != nullptr);
}

std::size_t Transform::ChildCount() const { return owner_->children_.size(); }

Transform& Transform::Child(std::size_t index) const { return owner_->children_.at(index)->transform_; }

std::size_t Transform::SiblingIndex() const
{
    SceneObject& self = *owner_;
    // A detached object without a parent has no sibling list, so it reports 0.
    if (!self.parent_ && !self.scene_) return 0;
    auto& siblings = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &self) return i;
    return 0;
}

void Transform::SetSiblingIndex(std::size_t index)
{
    SceneObject& self = *owner_;
    if (!self.parent_ && !self.scene_) return;
    auto& siblings = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
    const std::size_t from = SiblingIndex();
    // Too large an index means last place. The list holds at least this object, so size() - 1
    // cannot wrap around.
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from != to) self.NotifyTreeChanged();
    // Rotating shifts only the objects between the two places: in A B C D, moving A from 0 to 2
    // gives B C A D, and moving D from 3 to 1 gives A D B C.
    if (from < to)
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    else if (to < from)
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
}

void Transform::SetAsLastSibling()
{
    SceneObject& self = *owner_;
    // Without this check the line below would reach through a null scene_.
    if (!self.parent_ && !self.scene_) return;
    auto& siblings = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
    SetSiblingIndex(siblings.size() - 1);
}

Transform* Transform::Find(const char* path) const
{
    // The path must not be null, as it is turned into a string_view; an empty one finds this
    // transform itself.
    SceneObject* found = owner_->FindPath(path);
    return found ? &found->transform_ : nullptr;
}

} // namespace Engine
