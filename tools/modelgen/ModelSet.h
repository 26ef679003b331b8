#pragma once

#include "ModelFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ModelGen {

// An RGBA8 image written to Textures/<name>.png.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Everything the model generator writes, collected by family before anything touches the disk.
struct ModelSet {
    std::vector<ModelFile> models;
    std::vector<Texture> textures;
};

void AddSkins(ModelSet& set);
void AddObstacles(ModelSet& set);
void AddScenery(ModelSet& set);
void AddRoad(ModelSet& set);
void AddPieces(ModelSet& set);

} // namespace ModelGen
