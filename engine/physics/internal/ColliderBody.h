#pragma once
// Private to engine/physics: the Bullet side of one collider. The collider owns it for its whole
// life, so disabling and enabling again reuses the same object and shapes.
#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <memory>

namespace Engine::PhysicsInternal {

struct ColliderBody {
    btCollisionObject object;
    /// The shape the object should use after a sync (nullptr: nothing to collide with).
    btCollisionShape* wanted = nullptr;
    std::unique_ptr<btBoxShape> box;
    std::unique_ptr<btSphereShape> sphere;
    // Mesh colliders: the triangle arrays Bullet reads in place, the tree over them, and a scaled
    // view so a change of scale never rebuilds the tree; or the hull of the points when convex.
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
    std::unique_ptr<btScaledBvhTriangleMeshShape> scaledTree;
    std::unique_ptr<btConvexHullShape> hull;
};

} // namespace Engine::PhysicsInternal
