/*
 * Fills the type registry with the render components and assets, each under a string name.
 */
#include "engine/render/RenderRegistration.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/serialize/TypeRegistry.h"

namespace Engine {

void RegisterRenderTypes(TypeRegistry& types)
{
    // The names are plain strings, separate from the C++ identifiers: renaming a class here does
    // not change the name it is found by, while editing a string does. The order follows
    // components first, then assets.
    types.Register<Renderer>("Renderer");
    types.Register<MeshFilter>("MeshFilter");
    types.Register<MeshRenderer>("MeshRenderer");
    types.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    types.Register<SpriteRenderer>("SpriteRenderer");
    types.Register<Camera>("Camera");
    types.Register<Light>("Light");
    types.Register<Material>("Material");
    types.Register<Mesh>("Mesh");
    types.Register<Model>("Model");
    types.Register<Sprite>("Sprite");
    types.Register<Texture>("Texture");
}

} // namespace Engine
