#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the render components ("MeshFilter", "MeshRenderer", "SkinnedMeshRenderer", "SpriteRenderer",
/// "Camera", "Light", and the abstract "Renderer") and asset types ("Material", "Mesh", "Model", "Sprite",
/// "Texture") under their short names. Registering twice does nothing.
void RegisterRenderTypes(TypeRegistry& types);

} // namespace Engine
