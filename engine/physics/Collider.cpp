/*
 * Links a collider component to the physics world and to its lazily created Bullet body. Enabling
 * adds it to the current world, and later shape or transform changes are reported through world_,
 * when that is set.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletAllocator.h"
#include "engine/physics/internal/ColliderBody.h"
#include "engine/serialize/FieldVisitor.h"

namespace Engine {

namespace {
std::uint64_t nextCreationIndex = 0;
}

Collider::Collider() : creationIndex_(nextCreationIndex++) {}

Collider::~Collider()
{
    if (world_) world_->Remove(*this);
}

void Collider::Fields(FieldVisitor& v) { v.Field("isTrigger", isTrigger_); }

void Collider::OnEnable()
{
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Collider::OnDisable()
{
    if (world_) world_->Park(*this);
}

void Collider::PrepareShapeRebuild()
{
    if (world_) world_->TakeOut(*this);
    ShapeChanged();
}

void Collider::ShapeChanged()
{
    // Counts even outside a world, so a shape change made there still shows in the version.
    ++shapeVersion_;
    if (world_) world_->Changed(*this);
}

void Collider::TransformChanged()
{
    if (world_) world_->Changed(*this);
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& position) { return ComputeClosestPoint(position); }

PhysicsInternal::ColliderBody& Collider::Body()
{
    if (!body_) {
        // Must run before the body is built, so that its Bullet allocations go through the
        // installed allocator.
        PhysicsInternal::InstallBulletAllocator();
        body_ = std::make_unique<PhysicsInternal::ColliderBody>();
        // Lets code holding only the Bullet object get back to this collider.
        body_->object.setUserPointer(this);
    }
    return *body_;
}

} // namespace Engine
