#pragma once

#include "Canvas.h"

#include <array>
#include <string>
#include <vector>

namespace SpriteGen {

struct Sprite {
    std::string name;
    Canvas canvas;
    std::array<int, 4> border{0, 0, 0, 0}; // left, bottom, right, top in pixels; all zero: not sliced
};

void AddPanels(std::vector<Sprite>& out);
void AddIcons(std::vector<Sprite>& out);
void AddMarkers(std::vector<Sprite>& out);
void AddPoster(std::vector<Sprite>& out);

} // namespace SpriteGen
