#pragma once

#include <string>
#include <vector>

namespace SoundGen {

// Writes mono 16-bit PCM at 44.1 kHz; samples are clamped to [-1, 1] and rounded. Throws with the path on failure.
void WriteWav(const std::string& path, const std::vector<float>& samples);

} // namespace SoundGen
