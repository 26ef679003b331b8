// soundgen OUTPUT_DIR [--manifest FILE]
// Synthesises every sound of the game into OUTPUT_DIR/Audio/*.wav (44.1 kHz, mono, 16-bit PCM).
#include "SoundSet.h"
#include "WavFile.h"

#include "tools/common/GeneratorArgs.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    ToolArgs::Generator args;
    // Exit code 2 means the arguments were not accepted; 1 is kept for failures while generating.
    if (!ToolArgs::Parse(argc, argv, "soundgen", args)) return 2;
    const std::string& out = args.out;
    const std::string& manifest = args.manifest;
    try {
        // All sounds are rendered before the first file is written, so an exception in a builder
        // leaves the output untouched.
        std::vector<SoundGen::Sound> sounds;
        SoundGen::AddEffects(sounds);
        SoundGen::AddJingles(sounds);
        sounds.push_back(SoundGen::ForestAmbience());
        sounds.push_back(SoundGen::MusicLoop());

        const fs::path dir = fs::path(out) / "Audio";
        // The stream in WriteWav does not create directories, so this has to come first.
        fs::create_directories(dir);
        std::ofstream list = ToolArgs::OpenManifest(manifest);
        for (const auto& sound : sounds) {
            SoundGen::WriteWav((dir / (sound.name + ".wav")).string(), sound.samples);
            // The name serves as both file name and manifest entry; the music gives
            // "Audio/Music.wav loop".
            if (list) list << "Audio/" << sound.name << ".wav" << (sound.loop ? " loop" : "") << '\n';
        }
        if (list && !list.flush()) throw std::runtime_error("cannot write manifest " + manifest);
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
