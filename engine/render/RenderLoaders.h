#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine {

class Mesh;
class Resources;

/// Teaches the store the render assets:
/// - Texture and Sprite from ".png" (a sprite reads "<path>.sprite.yaml" beside it when there is one),
/// - Material from ".mat" (textures named in it load through the store),
/// - Model from ".glb".
/// Asset references may also name by bare name a Mesh (any mesh of the models under "Models"), a Material
/// (under "Materials") or a Sprite (under "Sprites"); the first in listing order wins.
void RegisterRenderLoaders(Resources& store);

/// Every mesh of the models under `folder`, in listing order of the files and then file order; returns how many
/// were appended.
std::size_t LoadAllMeshes(Resources& store, std::string_view folder, std::vector<Mesh*>& out);

} // namespace Engine
