#pragma once
// A top-down picture of a whole level from its data: every element drawn from its template's meshes,
// coins marked, the road cut into strips laid side by side.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Resources;
}
namespace Vellox::Application::Generation {
class LevelData;
}

namespace LevelMap {

struct Options {
    float pixelsPerUnit = 8.0f;
    float stripLength = 100.0f; // road units per strip
    float halfWidth = 11.0f;    // x from -halfWidth to +halfWidth
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    // The colour at a pixel, for tests.
    std::uint32_t At(int x, int y) const;
};

struct Stats {
    int elements = 0;
    int coins = 0;
    int obstacles = 0;
    int unknown = 0; // records whose class has no template (drawn from their own mesh only)
};

class Renderer {
public:
    explicit Renderer(Engine::Resources& store);
    Image Draw(const Vellox::Application::Generation::LevelData& level, const Options& options, Stats* stats = nullptr);

private:
    Engine::Resources* store_;
};

// Writes a PNG; false when the file cannot be written.
bool WritePng(const Image& image, const std::string& path);

} // namespace LevelMap
