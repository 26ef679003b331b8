#pragma once
// The fixture of the render tests that draw through GL: an offscreen 180 x 320 runtime, a render system
// over it, and materials the test makes, all dropped after each test.
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/OffscreenGl.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace RenderTest {

class GlSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::RenderSettings::Reset();
        runtime = std::make_unique<Engine::Runtime>(TestSupport::OffscreenGlOptions(180, 320));
        ASSERT_TRUE(runtime->HasGraphics()) << "no offscreen GL context";
        runtime->DrawableSize(width, height);
        renderer = std::make_unique<Engine::RenderSystem>(Engine::RenderSystemOptions{}, true);
    }

    void TearDown() override
    {
        renderer.reset();
        runtime.reset();
    }

    Engine::Scene& TheScene() { return runtime->GetScene(); }
    void Render() { renderer->Render(TheScene(), width, height); }

    Engine::Material& NewMaterial(const glm::vec4& color, const Engine::Shader& shader = Engine::Shader::Lit())
    {
        materials.push_back(std::make_unique<Engine::Material>("M", shader));
        materials.back()->SetColor(color);
        return *materials.back();
    }

    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::RenderSystem> renderer;
    int width = 0, height = 0;
    std::vector<std::unique_ptr<Engine::Material>> materials;
};

} // namespace RenderTest
