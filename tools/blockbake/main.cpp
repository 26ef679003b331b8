// blockbake SOURCE_DIR ASSET_DIR [--manifest FILE]
// Bakes the authored blocks and levels of SOURCE_DIR into ASSET_DIR/GenerationData.
#include "tools/blockbake/Baker.h"

#include "engine/resources/Resources.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <string>

// Positional arguments fill the source folder first and the asset folder second; a third one ends
// the run with the usage text. The exit code tells the cases apart: 2 for a bad command line, 1
// for a failed bake or manifest, 0 for success.
int main(int argc, char** argv)
{
    std::string sources, assets, manifest;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--manifest" && i + 1 < argc)
            manifest = argv[++i];
        else if (sources.empty())
            sources = arg;
        else if (assets.empty())
            assets = arg;
        else {
            std::cerr << "usage: blockbake SOURCE_DIR ASSET_DIR [--manifest FILE]\n";
            return 2;
        }
    }
    if (assets.empty()) {
        std::cerr << "usage: blockbake SOURCE_DIR ASSET_DIR [--manifest FILE]\n";
        return 2;
    }
    try {
        Engine::Resources& store = BlockBake::OpenStore(assets);
        BlockBake::Baker baker(store);
        const BlockBake::Result result = baker.BakeAll({sources, assets});
        for (const std::string& removed : result.removed) std::cout << "blockbake: removed stale " << removed << '\n';
        // The manifest is opened only after BakeAll has returned, so a refused source leaves an
        // earlier manifest as it was.
        if (!manifest.empty()) {
            std::ofstream list(manifest, std::ios::trunc);
            for (const std::string& written : result.written) list << written << '\n';
            // A failed open or write leaves the stream in a failed state, so this one test covers
            // both.
            if (!list.flush()) throw std::runtime_error("cannot write manifest " + manifest);
        }
        Engine::Resources::Close();
    } catch (const std::exception& e) {
        std::cerr << "blockbake: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
