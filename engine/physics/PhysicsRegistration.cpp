/*
 * Ties physics component classes to fixed names in the caller's type registry; the names are
 * separate strings, so renaming a class does not change them.
 */
#include "engine/physics/PhysicsRegistration.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine {

void RegisterPhysicsTypes(TypeRegistry& types)
{
    types.Register<Collider>("Collider");
    types.Register<BoxCollider>("BoxCollider");
    types.Register<SphereCollider>("SphereCollider");
    types.Register<MeshCollider>("MeshCollider");
    types.Register<Rigidbody>("Rigidbody");
}

} // namespace Engine
