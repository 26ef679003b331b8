#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the physics components under their short names: "Collider" (abstract),
/// "BoxCollider", "SphereCollider", "MeshCollider" and "Rigidbody". Registering twice does nothing.
void RegisterPhysicsTypes(TypeRegistry& types);

} // namespace Engine
