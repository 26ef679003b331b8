#pragma once

namespace Engine {

/// Lets mesh colliders name render meshes ("mesh: Panel" in a template) and take their triangles.
/// Call once at start-up, before templates with mesh colliders are read; calling again does nothing new.
void InstallMeshColliderMeshes();

} // namespace Engine
