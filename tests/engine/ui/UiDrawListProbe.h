#pragma once
// Reads a UiDrawList back as quads for assertions.
#include "engine/render/UiDrawList.h"

#include <glm/glm.hpp>

#include <cmath>
#include <cstddef>

namespace UiTest {

struct Quad {
    glm::vec2 min, max;     // bounds of the corners
    glm::vec2 uvMin, uvMax; // bounds of the texture coordinates
    const Engine::Texture* texture = nullptr;
    glm::vec4 color{0.0f};
};

class Probe {
public:
    explicit Probe(const Engine::UiDrawList& list) : list_(&list) {}

    std::size_t QuadCount() const { return list_->vertices.size() / 4; }

    Quad QuadAt(std::size_t index) const
    {
        const auto* v = &list_->vertices[index * 4];
        Quad q{v[0].position, v[0].position, v[0].uv, v[0].uv};
        for (int i = 1; i < 4; ++i) {
            q.min = glm::min(q.min, v[i].position), q.max = glm::max(q.max, v[i].position);
            q.uvMin = glm::min(q.uvMin, v[i].uv), q.uvMax = glm::max(q.uvMax, v[i].uv);
        }
        q.color = v[0].color;
        for (const auto& c : list_->commands)
            if (index * 4 >= c.firstVertex && index * 4 < c.firstVertex + c.vertexCount) q.texture = c.texture;
        return q;
    }

    /// Total area of the quads (each drawn as the two triangles 0-1-2 and 0-2-3).
    float Area() const
    {
        float total = 0;
        for (std::size_t q = 0; q < QuadCount(); ++q) {
            const auto* v = &list_->vertices[q * 4];
            float twice = 0;
            for (int i = 0; i < 4; ++i) {
                const glm::vec2 a = v[i].position, b = v[(i + 1) % 4].position;
                twice += a.x * b.y - b.x * a.y;
            }
            total += std::abs(twice) * 0.5f;
        }
        return total;
    }

    /// Bounds of every vertex; false when the list is empty.
    bool Bounds(glm::vec2& min, glm::vec2& max) const
    {
        if (list_->vertices.empty()) return false;
        min = max = list_->vertices[0].position;
        for (const auto& v : list_->vertices) min = glm::min(min, v.position), max = glm::max(max, v.position);
        return true;
    }

private:
    const Engine::UiDrawList* list_;
};

} // namespace UiTest
