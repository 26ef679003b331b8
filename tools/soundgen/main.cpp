// soundgen OUTPUT_DIR [--manifest FILE]
// Synthesises every sound of the game into OUTPUT_DIR/Audio/*.wav (44.1 kHz, mono, 16-bit PCM).
#include "SoundSet.h"
#include "WavFile.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::string out, manifest;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--manifest" && i + 1 < argc)
            manifest = argv[++i];
        else if (out.empty() && arg.rfind("--", 0) != 0)
            out = arg;
        else {
            std::cerr << "soundgen: unexpected argument '" << arg << "'\nusage: soundgen OUTPUT_DIR [--manifest FILE]\n";
            return 2;
        }
    }
    if (out.empty()) {
        std::cerr << "usage: soundgen OUTPUT_DIR [--manifest FILE]\n";
        return 2;
    }
    try {
        std::vector<SoundGen::Sound> sounds;
        SoundGen::AddEffects(sounds);
        SoundGen::AddJingles(sounds);
        sounds.push_back(SoundGen::ForestAmbience());
        sounds.push_back(SoundGen::MusicLoop());

        const fs::path dir = fs::path(out) / "Audio";
        fs::create_directories(dir);
        std::ofstream list;
        if (!manifest.empty()) {
            list.open(manifest, std::ios::trunc);
            if (!list) throw std::runtime_error("cannot write manifest " + manifest);
        }
        for (const auto& sound : sounds) {
            SoundGen::WriteWav((dir / (sound.name + ".wav")).string(), sound.samples);
            if (list) list << "Audio/" << sound.name << ".wav" << (sound.loop ? " loop" : "") << '\n';
        }
        if (list && !list.flush()) throw std::runtime_error("cannot write manifest " + manifest);
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
