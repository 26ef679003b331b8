#pragma once
#include "engine/skeleton/SkeletonData.h"

#include <glm/glm.hpp>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A bone of a skeleton instance: its local pose (animations write it) and the world transform computed from
/// the hierarchy by Skeleton::UpdateWorldTransform. "World" is the skeleton's own 2D space; the components
/// place that space in the scene.
class SkeletonBone {
public:
    explicit SkeletonBone(const BoneData& data, SkeletonBone* parent) : data_(&data), parent_(parent) { SetToSetupPose(); }

    const BoneData& Data() const { return *data_; }
    SkeletonBone* Parent() const { return parent_; }
    void SetToSetupPose();

    float x = 0.0f;
    float y = 0.0f;
    /// Degrees, counter-clockwise.
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    /// The 2D affine world transform: columns (a, c), (b, d) and the translation.
    float A() const { return a_; }
    float B() const { return b_; }
    float C() const { return c_; }
    float D() const { return d_; }
    float WorldX() const { return worldX_; }
    float WorldY() const { return worldY_; }
    /// Angle of the bone's x axis in world space, degrees.
    float WorldRotation() const;
    float WorldScaleX() const;
    float WorldScaleY() const;
    /// A point of the bone's local space in skeleton space.
    glm::vec2 LocalToWorld(const glm::vec2& local) const;
    /// The world transform as a 3x3 matrix (2D homogeneous).
    glm::mat3 WorldMatrix() const;

private:
    friend class Skeleton;
    void UpdateWorldTransform();

    const BoneData* data_;
    SkeletonBone* parent_;
    float a_ = 1.0f, b_ = 0.0f, c_ = 0.0f, d_ = 1.0f;
    float worldX_ = 0.0f, worldY_ = 0.0f;
};

/// A slot of a skeleton instance: its tint and the attachment (sprite name) it shows.
class SkeletonSlot {
public:
    SkeletonSlot(const SlotData& data, SkeletonBone& bone) : color(data.color), data_(&data), bone_(&bone) {}

    const SlotData& Data() const { return *data_; }
    SkeletonBone& Bone() const { return *bone_; }
    /// Sprite name to draw; "" for nothing.
    const std::string& Attachment() const { return *attachment_; }

    glm::vec4 color;

private:
    friend class Skeleton;
    const SlotData* data_;
    SkeletonBone* bone_;
    const std::string* attachment_ = &data_->attachment;
};

/// One instance of a SkeletonData: bones, slots in draw order and the current skin. The data must outlive it.
class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& Data() const { return *data_; }
    std::span<SkeletonBone> Bones() { return bones_; }
    std::span<const SkeletonBone> Bones() const { return bones_; }
    std::span<SkeletonSlot> Slots() { return slots_; }
    std::span<const SkeletonSlot> Slots() const { return slots_; }
    /// nullptr when absent.
    SkeletonBone* FindBone(std::string_view name);
    SkeletonSlot* FindSlot(std::string_view name);

    /// Changes the skin; slots the new skin covers show its attachments at once, those only the old one covered
    /// go back to their setup attachments. "" removes the skin. An unknown
    /// name throws std::invalid_argument naming the skeleton and the skin, and changes nothing.
    void SetSkin(std::string_view name);
    /// nullptr when no skin is set.
    const SkinData* Skin() const { return skin_; }

    /// Bones and slots back to the setup pose.
    void SetToSetupPose();
    void SetBonesToSetupPose();
    /// Setup colours, and the setup attachments as the current skin sees them.
    void SetSlotsToSetupPose();

    /// Recomputes every bone's world transform from the local poses (parents first).
    void UpdateWorldTransform();

private:
    const std::string& SetupAttachment(std::size_t slot) const;

    const SkeletonData* data_;
    std::vector<SkeletonBone> bones_;
    std::vector<SkeletonSlot> slots_;
    const SkinData* skin_ = nullptr;
};

} // namespace Engine
