// modelgen OUTPUT_DIR [--manifest FILE]
// Writes every model of the game to OUTPUT_DIR/Models/*.glb and the skins' body textures to OUTPUT_DIR/Textures/*.png.
#include "ModelSet.h"

#include <stb_image_write.h>

#include "tools/common/GeneratorArgs.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

namespace fs = std::filesystem;

// Collects the models and textures in one ModelSet first, checks the model names, and only then
// creates directories and writes, so a name clash stops the run before this code has written
// anything. Each model becomes a .glb and each texture a .png, with a line for each in the
// manifest when one is open. The exit code is 2 when the arguments cannot be parsed, 1 after an
// exception, whose message goes to stderr, and 0 on success.
int main(int argc, char** argv)
{
    ToolArgs::Generator args;
    if (!ToolArgs::Parse(argc, argv, "modelgen", args)) return 2;
    const std::string& out = args.out;
    const std::string& manifest = args.manifest;
    try {
        ModelGen::ModelSet set;
        ModelGen::AddSkins(set);
        ModelGen::AddObstacles(set);
        ModelGen::AddScenery(set);
        ModelGen::AddRoad(set);
        ModelGen::AddPieces(set);

        // The game finds meshes by name across all files, so a name may exist only once.
        std::set<std::string> meshNames, fileNames;
        for (const auto& file : set.models) {
            // The second part of insert's result is false when the name is already in the set. Two
            // models with one file name would otherwise share a single .glb path.
            if (!fileNames.insert(file.FileName()).second)
                throw std::runtime_error("two model files named " + file.FileName());
            for (const auto& mesh : file.Meshes())
                if (!meshNames.insert(mesh.Name()).second)
                    throw std::runtime_error("mesh name " + mesh.Name() + " used twice (again in " + file.FileName() + ")");
        }

        // Parents that are missing are made too, and directories that already exist are no error,
        // so the tool can run again into the same place.
        fs::create_directories(fs::path(out) / "Models");
        fs::create_directories(fs::path(out) / "Textures");
        std::ofstream list = ToolArgs::OpenManifest(manifest);
        for (const auto& file : set.models) {
            const fs::path path = fs::path(out) / "Models" / (file.FileName() + ".glb");
            file.Write(path.string());
            if (list) {
                list << "Models/" << file.FileName() << ".glb:";
                for (const auto& mesh : file.Meshes()) list << ' ' << mesh.Name();
                list << '\n';
            }
        }
        for (const auto& tex : set.textures) {
            const fs::path path = fs::path(out) / "Textures" / (tex.name + ".png");
            // Rows are packed without padding: a texture 256 pixels wide has a stride of 1024
            // bytes, and rgba must hold width * height * 4 bytes. A result of zero means the write
            // failed.
            if (!stbi_write_png(path.string().c_str(), tex.width, tex.height, 4, tex.rgba.data(), tex.width * 4))
                throw std::runtime_error("cannot write texture " + path.string());
            if (list) list << "Textures/" << tex.name << ".png\n";
        }
        if (list && !list.flush()) throw std::runtime_error("cannot write manifest " + manifest);
    } catch (const std::exception& e) {
        std::cerr << "modelgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
