#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

class Texture;

/// One vertex of the interface: drawable pixels with the origin at the bottom-left, y up.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color; // straight (not premultiplied) alpha
};

/// A run of quads sharing one texture (nullptr: plain white).
struct UiDrawCommand {
    const Texture* texture = nullptr;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0; // 4 per quad
};

/// What the interface wants drawn this frame, in hierarchy order (later quads over earlier ones).
/// The interface builds it; the renderer draws it after opaque geometry and before queue 4101.
/// Storage is kept between frames so a warm frame allocates nothing.
class UiDrawList {
public:
    void Clear()
    {
        vertices.clear();
        commands.clear();
    }

    /// Corners in order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const Texture* texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color)
    {
        if (commands.empty() || commands.back().texture != texture)
            commands.push_back({texture, static_cast<std::uint32_t>(vertices.size()), 0});
        for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
        commands.back().vertexCount += 4;
    }

    /// Appends quads kept from an earlier list: `runs` index into `quads`, which holds 4 corners a quad.
    void AppendRuns(const std::vector<UiVertex>& quads, const std::vector<UiDrawCommand>& runs)
    {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const UiDrawCommand& run : runs) {
            if (!commands.empty() && commands.back().texture == run.texture &&
                commands.back().firstVertex + commands.back().vertexCount == base + run.firstVertex)
                commands.back().vertexCount += run.vertexCount;
            else
                commands.push_back({run.texture, base + run.firstVertex, run.vertexCount});
        }
        vertices.insert(vertices.end(), quads.begin(), quads.end());
    }

    bool Empty() const { return vertices.empty(); }

    std::vector<UiVertex> vertices;
    std::vector<UiDrawCommand> commands;
};

} // namespace Engine
