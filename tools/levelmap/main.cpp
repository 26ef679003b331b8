// levelmap ASSET_DIR LEVEL OUTPUT.png [--scale PIXELS_PER_UNIT] [--strip UNITS]
// Draws a level ("Level.01" or a path under GenerationData/Levels) from above.
#include "tools/blockbake/Baker.h"
#include "tools/levelmap/LevelMap.h"

#include "engine/resources/Resources.h"
#include "game/generation/LevelData.h"

#include <exception>
#include <iostream>
#include <string>

// Positional arguments fill assets, level and output in that order, and the options may stand
// anywhere among them. The exit code is 2 for a bad command line, 1 when loading, drawing or
// writing throws, and 0 on success.
int main(int argc, char** argv)
{
    std::string assets, level, output;
    LevelMap::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--scale" && i + 1 < argc)
            options.pixelsPerUnit = std::stof(argv[++i]);
        else if (arg == "--strip" && i + 1 < argc)
            options.stripLength = std::stof(argv[++i]);
        else if (assets.empty())
            assets = arg;
        else if (level.empty())
            level = arg;
        else if (output.empty())
            output = arg;
        else {
            std::cerr << "levelmap: unexpected argument '" << arg << "'\n";
            return 2;
        }
    }
    // The positionals are filled in order, so a non-empty output means that the other two are set
    // as well. A scale or strip length of zero or less is refused before anything is loaded.
    if (output.empty() || options.pixelsPerUnit <= 0.0f || options.stripLength <= 0.0f) {
        std::cerr << "usage: levelmap ASSET_DIR LEVEL OUTPUT.png [--scale PIXELS_PER_UNIT] [--strip UNITS]\n";
        return 2;
    }
    try {
        Engine::Resources& store = BlockBake::OpenStore(assets);
        // A bare name such as Level.01 becomes GenerationData/Levels/Level.01, while a name with a
        // slash in it is passed to the store as it stands.
        const std::string path = level.find('/') == std::string::npos ? "GenerationData/Levels/" + level : level;
        const auto* data = store.Load<Vellox::Application::Generation::LevelData>(path);
        LevelMap::Renderer renderer(store);
        LevelMap::Stats stats;
        const LevelMap::Image image = renderer.Draw(*data, options, &stats);
        if (!LevelMap::WritePng(image, output)) throw std::runtime_error("cannot write " + output);
        std::cout << path << ": " << data->GetDistance() << " units, " << data->GetData().size() << " blocks, "
                  << stats.elements << " elements (" << stats.obstacles << " obstacles, " << stats.coins << " coins)"
                  << (stats.unknown ? ", " + std::to_string(stats.unknown) + " without a template" : std::string()) << " -> "
                  << output << " (" << image.width << "x" << image.height << ")\n";
        // Closing comes after the summary, which still reads the level through data.
        Engine::Resources::Close();
    } catch (const std::exception& e) {
        std::cerr << "levelmap: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
