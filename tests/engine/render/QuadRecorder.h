#pragma once
// Test helper: a draw collector that keeps the quads a renderer hands over, for renderers
// (particles, skeletons) that draw sprites only.
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace RenderTest {

class QuadRecorder final : public Engine::DrawCollector {
public:
    struct Quad {
        glm::vec4 color;
        glm::mat4 model;
    };
    void AddMesh(const Engine::Renderer&, const Engine::Mesh&, std::uint32_t, const Engine::Material&,
                 const glm::mat4&) override
    {
        ADD_FAILURE() << "only quads were expected";
    }
    void AddSkinnedMesh(const Engine::Renderer&, const Engine::Mesh&, std::uint32_t, const Engine::Material&,
                        std::span<const glm::mat4>) override
    {
        ADD_FAILURE() << "only quads were expected";
    }
    void AddSprite(const Engine::Renderer&, const Engine::Material*, const Engine::Texture*, const glm::vec4&,
                   const glm::vec4& color, const glm::mat4& model) override
    {
        quads.push_back({color, model});
    }
    std::vector<Quad> quads;
};

} // namespace RenderTest
