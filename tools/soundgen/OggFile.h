#pragma once

#include <string>
#include <vector>

namespace SoundGen {

// Writes mono Ogg Vorbis at 44.1 kHz (samples clamped to [-1, 1]); the same samples give the same bytes.
// Throws with the path on failure.
void WriteOgg(const std::string& path, const std::vector<float>& samples);

} // namespace SoundGen
