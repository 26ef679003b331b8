// icongen OUTPUT_DIR [--manifest FILE]
// Draws the installed game's icon (a runner stretched on the road under a sunny sky) as OUTPUT_DIR/icon-N.png
// in the sizes phones and the web app manifest ask for. Full-bleed and opaque, with everything that matters
// inside the middle 80%, so a launcher may cut it to a circle or a rounded square.
#include "tools/common/GeneratorArgs.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::array kSizes = {48, 72, 96, 144, 192, 256, 384, 512};
// Samples per pixel along each axis: smooth edges at every size.
constexpr int kSamples = 4;

struct Colour {
    float r, g, b;
};

Colour Mix(Colour a, Colour b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr Colour kSkyTop{0.18f, 0.55f, 0.88f};
constexpr Colour kSkyLow{0.62f, 0.85f, 0.98f};
constexpr Colour kGrass{0.36f, 0.77f, 0.35f};
constexpr Colour kGrassNear{0.22f, 0.60f, 0.26f};
constexpr Colour kRoad{0.42f, 0.45f, 0.50f};
constexpr Colour kLine{0.97f, 0.97f, 0.95f};
constexpr Colour kSun{1.0f, 0.84f, 0.25f};
constexpr Colour kRunner{0.96f, 0.36f, 0.30f};
constexpr Colour kRunnerShade{0.80f, 0.22f, 0.22f};
constexpr Colour kWhite{1.0f, 1.0f, 1.0f};
constexpr Colour kPupil{0.10f, 0.10f, 0.16f};

constexpr float kHorizon = 0.56f;

bool InEllipse(float u, float v, float cu, float cv, float ru, float rv)
{
    const float du = (u - cu) / ru, dv = (v - cv) / rv;
    return du * du + dv * dv <= 1.0f;
}

// The colour at (u, v) in the unit square, v downwards.
Colour Scene(float u, float v)
{
    Colour c = v < kHorizon ? Mix(kSkyTop, kSkyLow, v / kHorizon) : Mix(kGrass, kGrassNear, (v - kHorizon) / (1 - kHorizon));
    if (InEllipse(u, v, 0.74f, 0.25f, 0.09f, 0.09f)) c = kSun;
    if (v >= kHorizon) {
        // The road narrows to the vanishing point; its centre line is dashed, the dashes shorter far away.
        const float depth = (v - kHorizon) / (1 - kHorizon);
        const float half = 0.02f + 0.34f * depth;
        if (std::abs(u - 0.5f) < half) {
            c = kRoad;
            const float lineHalf = 0.004f + 0.02f * depth;
            if (std::abs(u - 0.5f) < lineHalf && std::fmod(1.0f / (depth + 0.08f), 1.4f) < 0.7f) c = kLine;
        }
    }
    // The runner: a blob stretched sideways, as when the finger pulls it, with its shadow on the road.
    if (InEllipse(u, v, 0.5f, 0.80f, 0.17f, 0.03f)) c = Mix(c, kPupil, 0.35f);
    if (InEllipse(u, v, 0.5f, 0.66f, 0.20f, 0.13f)) {
        c = InEllipse(u, v, 0.5f, 0.63f, 0.19f, 0.115f) ? kRunner : kRunnerShade;
        for (const float side : {-1.0f, 1.0f}) {
            const float eu = 0.5f + side * 0.075f;
            if (InEllipse(u, v, eu, 0.62f, 0.045f, 0.055f)) c = kWhite;
            if (InEllipse(u, v, eu + 0.012f, 0.625f, 0.022f, 0.028f)) c = kPupil;
        }
    }
    return c;
}

std::vector<unsigned char> Draw(int size)
{
    std::vector<unsigned char> rgb(static_cast<std::size_t>(size) * size * 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Colour sum{0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Colour c = Scene(
                        (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / static_cast<float>(size),
                        (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / static_cast<float>(size));
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            constexpr float n = kSamples * kSamples;
            unsigned char* px = &rgb[(static_cast<std::size_t>(y) * size + x) * 3];
            px[0] = static_cast<unsigned char>(std::lround(255.0f * sum.r / n));
            px[1] = static_cast<unsigned char>(std::lround(255.0f * sum.g / n));
            px[2] = static_cast<unsigned char>(std::lround(255.0f * sum.b / n));
        }
    return rgb;
}

} // namespace

int main(int argc, char** argv)
{
    ToolArgs::Generator args;
    if (!ToolArgs::Parse(argc, argv, "icongen", args)) return 2;
    try {
        fs::create_directories(args.out);
        std::ofstream list = ToolArgs::OpenManifest(args.manifest);
        for (const int size : kSizes) {
            const std::string name = "icon-" + std::to_string(size) + ".png";
            const auto rgb = Draw(size);
            if (!stbi_write_png((fs::path(args.out) / name).c_str(), size, size, 3, rgb.data(), size * 3))
                throw std::runtime_error("cannot write " + (fs::path(args.out) / name).string());
            if (list) list << name << '\n';
        }
        if (list && !list.flush()) throw std::runtime_error("cannot write manifest " + args.manifest);
    } catch (const std::exception& e) {
        std::cerr << "icongen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
