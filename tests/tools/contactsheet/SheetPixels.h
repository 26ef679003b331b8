#pragma once

// Reading back contact sheets in the tests.

#include <stb_image.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace ContactSheetTest {

struct Png {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
};

inline Png Load(const std::string& path)
{
    Png p;
    int n = 0;
    unsigned char* d = stbi_load(path.c_str(), &p.w, &p.h, &n, 4);
    if (!d) return p;
    p.rgba.assign(d, d + p.w * p.h * 4);
    stbi_image_free(d);
    return p;
}

// Counts pixels in the middle of the first cell that are not the pale sky backdrop.
inline int DrawnPixels(const Png& p, int cell, int top)
{
    int drawn = 0;
    for (int y = top + cell / 4; y < top + cell * 3 / 4; ++y)
        for (int x = cell / 4; x < cell * 3 / 4; ++x) {
            const unsigned char* c = &p.rgba[static_cast<size_t>((y * p.w + x) * 4)];
            const bool sky = c[2] > 220 && c[0] > 200 && std::abs(c[0] - c[1]) < 20;
            drawn += !sky;
        }
    return drawn;
}

} // namespace ContactSheetTest
