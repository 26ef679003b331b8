#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>

namespace Engine {

class SceneObject;
class Transform;

/// Told whenever the world placement of the transform it watches may change: the transform or an ancestor
/// moved, or its object's layer changed. Lets a system list what moved instead of polling everything.
class TransformWatcher {
public:
    virtual void TransformChanged() = 0;

protected:
    TransformWatcher() = default;
    TransformWatcher(const TransformWatcher&) = delete;
    TransformWatcher& operator=(const TransformWatcher&) = delete;
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr;
    Transform* watched_ = nullptr;
};

/// Placement of a scene object: local position, rotation and scale relative to its parent.
/// The world matrix, world rotation, lossy scale and inverse are cached; a change marks the subtree dirty (stopping
/// at parts already dirty) and they are recomputed when next read.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *owner_; }

    const glm::vec3& LocalPosition() const { return localPosition_; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);

    /// Local Euler angles in degrees (z, then x, then y; see engine/math/Euler.h).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const { return glm::vec3(LocalToWorld()[3]); }
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    /// Product of the scales up the hierarchy (ignores skew).
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    /// Inline: most reads find the matrix up to date, and a call would cost more than the check.
    const glm::mat4& LocalToWorld() const
    {
        if (worldDirty_) RecomputeWorld();
        return world_;
    }
    const glm::mat4& WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

    /// Translates in world space (or in local axes when `local` is true).
    void Translate(const glm::vec3& delta, bool local = false);

    // Hierarchy (owned by the objects; these forward to them).
    Transform* Parent() const;
    /// Moves this object under `parent` (nullptr: scene root). With `worldPositionStays` the
    /// world placement is kept, otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const;
    Transform& Child(std::size_t index) const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Finds a descendant by a path of child names separated by '/' ("Body/Middle").
    Transform* Find(const char* path) const;

    /// A counter that differs, whenever it is read, from its value before any change of this transform or an
    /// ancestor (for cheap syncing). It moves when the world matrix is recomputed.
    unsigned Version() const
    {
        LocalToWorld();
        return version_;
    }

    /// Starts telling `watcher` of changes (it watches one transform at a time); Unwatch stops. A watcher
    /// must stop before it or the transform goes. It is told when the world matrix goes from read to stale,
    /// so a transform not read since its last change tells nothing more until it is read.
    void Watch(TransformWatcher& watcher);
    void Unwatch(TransformWatcher& watcher);

private:
    friend class SceneObject;
    void Invalidate();
    void RecomputeWorld() const;
    void NotifyWatchers() const
    {
        for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->TransformChanged();
    }

    SceneObject* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 inverse_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 lossyScale_{1.0f};
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable unsigned version_ = 0;
    TransformWatcher* watchers_ = nullptr;
};

} // namespace Engine
