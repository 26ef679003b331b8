// soundgen OUTPUT_DIR [--manifest FILE]
// Synthesises every sound of the game into OUTPUT_DIR/Audio/*.ogg (Ogg Vorbis, 44.1 kHz, mono).
#include "OggFile.h"
#include "SoundSet.h"

#include "tools/common/GeneratorArgs.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    ToolArgs::Generator args;
    if (!ToolArgs::Parse(argc, argv, "soundgen", args)) return 2;
    const std::string& out = args.out;
    const std::string& manifest = args.manifest;
    try {
        std::vector<SoundGen::Sound> sounds;
        SoundGen::AddEffects(sounds);
        SoundGen::AddJingles(sounds);
        sounds.push_back(SoundGen::ForestAmbience());
        sounds.push_back(SoundGen::MusicLoop());

        const fs::path dir = fs::path(out) / "Audio";
        fs::create_directories(dir);
        std::ofstream list = ToolArgs::OpenManifest(manifest);
        for (const auto& sound : sounds) {
            SoundGen::WriteOgg((dir / (sound.name + ".ogg")).string(), sound.samples);
            // A PCM copy left by an older generator would be found before the new sound.
            fs::remove(dir / (sound.name + ".wav"));
            if (list) list << "Audio/" << sound.name << ".ogg" << (sound.loop ? " loop" : "") << '\n';
        }
        if (list && !list.flush()) throw std::runtime_error("cannot write manifest " + manifest);
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
