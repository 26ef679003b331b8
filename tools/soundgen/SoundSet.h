/*
 * Declares the builders that main collects sounds from: two append to a list, two return one
 * sound.
 */
#pragma once

#include "Synth.h"

#include <vector>

namespace SoundGen {

void AddEffects(std::vector<Sound>& out);
void AddJingles(std::vector<Sound>& out);
Sound ForestAmbience();
Sound MusicLoop();

} // namespace SoundGen
