/*
 * Computes world transforms from local bone poses and keeps track of which attachment each slot
 * shows. The constructor builds bones and slots from the shared SkeletonData and runs a first
 * UpdateWorldTransform; after later changes to the local fields it must run again before world
 * values are read. Slots point at attachment names stored in the data or in the current skin
 * instead of holding copies, so that data must stay unchanged while a skeleton uses it.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

void SkeletonBone::SetToSetupPose()
{
    x = data_->x;
    y = data_->y;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
}

void SkeletonBone::UpdateWorldTransform()
{
    const float r = glm::radians(rotation);
    const float cosR = std::cos(r);
    const float sinR = std::sin(r);
    // Local transform: translate * rotate * scale.
    const float la = cosR * scaleX, lb = -sinR * scaleY;
    const float lc = sinR * scaleX, ld = cosR * scaleY;
    if (!parent_) {
        a_ = la, b_ = lb, c_ = lc, d_ = ld;
        worldX_ = x;
        worldY_ = y;
        return;
    }
    // Parent matrix times local matrix. With a parent turned 90 degrees at unit scale (a 0, b -1,
    // c 1, d 0), a child at x 10, y 0 lands at (0, 10) from the parent's origin.
    const SkeletonBone& p = *parent_;
    a_ = p.a_ * la + p.b_ * lc;
    b_ = p.a_ * lb + p.b_ * ld;
    c_ = p.c_ * la + p.d_ * lc;
    d_ = p.c_ * lb + p.d_ * ld;
    worldX_ = p.a_ * x + p.b_ * y + p.worldX_;
    worldY_ = p.c_ * x + p.d_ * y + p.worldY_;
}

float SkeletonBone::WorldRotation() const { return glm::degrees(std::atan2(c_, a_)); }
// Both scales are column lengths, so a mirrored bone still reports a positive one.
float SkeletonBone::WorldScaleX() const { return std::sqrt(a_ * a_ + c_ * c_); }
float SkeletonBone::WorldScaleY() const { return std::sqrt(b_ * b_ + d_ * d_); }

glm::vec2 SkeletonBone::LocalToWorld(const glm::vec2& p) const
{
    return {a_ * p.x + b_ * p.y + worldX_, c_ * p.x + d_ * p.y + worldY_};
}

glm::mat3 SkeletonBone::WorldMatrix() const
{
    return glm::mat3(glm::vec3(a_, c_, 0.0f), glm::vec3(b_, d_, 0.0f), glm::vec3(worldX_, worldY_, 1.0f));
}

Skeleton::Skeleton(const SkeletonData& data) : data_(&data)
{
    // Child bones and slots keep pointers into bones_, so the full capacity is reserved first; a
    // reallocation while adding would leave them dangling.
    bones_.reserve(data.bones.size());
    for (const BoneData& b : data.bones)
        bones_.emplace_back(b, b.parent >= 0 ? &bones_[static_cast<std::size_t>(b.parent)] : nullptr);
    slots_.reserve(data.slots.size());
    for (const SlotData& s : data.slots) slots_.emplace_back(s, bones_[static_cast<std::size_t>(s.bone)]);
    UpdateWorldTransform();
}

SkeletonBone* Skeleton::FindBone(std::string_view name)
{
    const int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<std::size_t>(i)];
}

SkeletonSlot* Skeleton::FindSlot(std::string_view name)
{
    const int i = data_->FindSlot(name);
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

const std::string& Skeleton::SetupAttachment(std::size_t slot) const
{
    // An empty name in the skin still counts as an entry and hides the slot's setup attachment.
    if (skin_)
        if (const std::string* a = skin_->Find(static_cast<int>(slot))) return *a;
    return data_->slots[slot].attachment;
}

void Skeleton::SetSkin(std::string_view name)
{
    const SkinData* skin = nullptr;
    if (!name.empty()) {
        skin = data_->FindSkin(name);
        if (!skin)
            throw std::invalid_argument("skeleton '" + data_->Source() + "': no skin named '" + std::string(name) + "'");
    }
    // Slots the old skin covered fall back to their setup attachments.
    if (skin_)
        for (const SkinData::Entry& e : skin_->attachments)
            slots_[static_cast<std::size_t>(e.slot)].attachment_ =
                &data_->slots[static_cast<std::size_t>(e.slot)].attachment;
    skin_ = skin;
    if (!skin_) return;
    // Runs after the reset above, so a slot covered by both skins ends up with the new one's
    // attachment.
    for (const SkinData::Entry& e : skin_->attachments) slots_[static_cast<std::size_t>(e.slot)].attachment_ = &e.attachment;
}

void Skeleton::SetToSetupPose()
{
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose()
{
    for (SkeletonBone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose()
{
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = data_->slots[i].color;
        slots_[i].attachment_ = &SetupAttachment(i);
    }
}

void Skeleton::UpdateWorldTransform()
{
    // Parents precede their children in the data, so one pass in order suffices.
    for (SkeletonBone& b : bones_) b.UpdateWorldTransform();
}

} // namespace Engine
