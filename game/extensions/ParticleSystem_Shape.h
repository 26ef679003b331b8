#pragma once
#include "engine/particles/ParticleShape.h"

namespace Engine {
class Mesh;
class ParticleSystem;
} // namespace Engine

namespace Vellox::Extensions {

// The emission shape of a particle system.
class ParticleSystem_Shape {
public:
    static void SetShapeType(Engine::ParticleSystem& system, Engine::ParticleShapeType type);
    // Emits from the mesh's surface (every sub-mesh's triangles).
    static void SetShapeMesh(Engine::ParticleSystem& system, const Engine::Mesh& mesh);
};

} // namespace Vellox::Extensions
