// The renderer's shortcuts: last frame's sorted order is reused only while it is still the sorted order, a
// headless renderer told so builds nothing, and the statistics line reports the frame that was built.
#include "engine/render/FrameStatsReport.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/render/SceneHelpers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace Engine;
using namespace RenderTest;

namespace {

// Compares what a renderer that has already drawn frames produces with what a new one produces,
// and checks which frames are built when no graphics are present. Row supplies a scene whose boxes
// can be moved between frames, and Order turns the draw records into names and passes, so orders
// taken from two renderers compare with ==. The last tests feed a stepped runtime into the
// statistics report and parse the JSON it prints, then check the choice of shadow map size.
struct Drawn {
    std::string name;
    RenderPass pass;
    bool operator==(const Drawn&) const = default;
};

// Reads names through the renderer pointer in each record, so call it while the drawn objects
// still exist.
std::vector<Drawn> Order(const RenderSystem& renderer)
{
    std::vector<DrawRecord> records;
    renderer.GetDrawOrder(records);
    std::vector<Drawn> out;
    for (const DrawRecord& r : records) out.push_back({r.renderer->Object().Name(), r.pass});
    return out;
}

// Boxes along z: opaque ones sharing a material (ordered near to far among themselves) and see-through ones
// (far to near), with shadows, so both the camera's and the shadow map's lists are sorted.
struct Row {
    Scene scene;
    std::unique_ptr<Mesh> box = PrimitiveMeshes::Box();
    Material opaque{"Opaque"};
    Material clear{"Clear"};
    // Pointers to the scene's own objects, where index i is "Box" + i, so a step can move a box by
    // number.
    std::vector<SceneObject*> boxes;
    Row()
    {
        // The queue is the only setting that separates this material from the opaque one, and so
        // puts the odd boxes in the far to near list.
        clear.SetRenderQueue(3000);
        AddCamera(scene, glm::vec3(0, 2, -10), glm::vec3(0, 0, 0));
        AddLight(scene, glm::vec3(0.3f, -1.0f, 0.2f), 1.0f);
        // Even boxes are opaque and odd ones see-through, at z = 0, 2, up to 14. The camera sits
        // at z = -10, so a larger z is farther away.
        for (int i = 0; i < 8; ++i) {
            const std::string name = "Box" + std::to_string(i);
            auto& r = AddMeshObject(scene, name.c_str(), *box, i % 2 ? &clear : &opaque, glm::vec3(0, 0, 2.0f * i));
            boxes.push_back(&r.Object());
        }
    }
};

TEST(SortReuse, AFrameAfterTheSceneChangedIsOrderedAsAFreshRendererOrdersIt)
{
    // Each step changes the order (boxes swap depths, one leaves the view, one comes back); the renderer that
    // remembers last frame's order must draw exactly what a renderer without that memory draws.
    Row row;
    RenderSystem warm;
    warm.Render(row.scene, 540, 960);
    // The moves add up, since all steps act on one row. The plus sign turns each lambda into a
    // plain function pointer, giving the list a single element type. The last step changes
    // nothing, so there the remembered order is still right.
    const auto steps = {
        +[](Row& r) {
            // From z = 0 to 13, behind boxes 2, 4 and 6 at 4, 8 and 12: the nearest opaque box
            // becomes the farthest.
            r.boxes[0]->GetTransform().SetLocalPosition({0, 0, 13});
        },
        +[](Row& r) {
            // Past box 7 at z = 14, so this see-through box goes from last drawn to first among
            // its kind.
            r.boxes[1]->GetTransform().SetLocalPosition({0, 0, 15});
        },
        +[](Row& r) {
            // Far behind the camera, so the camera's list loses an entry that last frame's order
            // still holds.
            r.boxes[2]->GetTransform().SetLocalPosition({0, 0, -500});
        },
        +[](Row& r) {
            // Back in view, but as the nearest opaque box and not at its old z = 4.
            r.boxes[2]->GetTransform().SetLocalPosition({0, 0, 1});
        },
        +[](Row&) {},
    };
    int step = 0;
    for (auto change : steps) {
        SCOPED_TRACE("step " + std::to_string(step++));
        change(row);
        warm.Render(row.scene, 540, 960);
        // Made anew in each step, so it has no earlier order to reuse.
        RenderSystem fresh;
        fresh.Render(row.scene, 540, 960);
        EXPECT_EQ(Order(warm), Order(fresh));
        // Several records can share one draw, so equal orders alone would not show that the
        // grouping agrees too.
        EXPECT_EQ(warm.LastStats().drawCalls, fresh.LastStats().drawCalls);
        EXPECT_EQ(warm.LastStats().shadowDrawCalls, fresh.LastStats().shadowDrawCalls);
    }
}

TEST(HeadlessRender, BuildsNoDrawListWhenToldNothingIsDrawn)
{
    Row row;
    RenderSystemOptions options;
    options.buildWithoutGraphics = false;
    RenderSystem renderer(options);
    renderer.Render(row.scene, 540, 960);
    // A frame that builds nothing still counts as rendered.
    EXPECT_EQ(renderer.FramesRendered(), 1u);
    EXPECT_TRUE(Order(renderer).empty());
    EXPECT_EQ(renderer.LastStats().drawCalls, 0u);

    // The same scene gives draws once building is on, so the zeros above come from the option and
    // not from an empty scene.
    renderer.SetBuildWithoutGraphics(true);
    renderer.Render(row.scene, 540, 960);
    EXPECT_GT(renderer.LastStats().drawCalls, 0u);
    renderer.SetBuildWithoutGraphics(false);
    renderer.Render(row.scene, 540, 960);
    EXPECT_TRUE(Order(renderer).empty()) << "nothing of an earlier built frame is left to read";
    EXPECT_EQ(renderer.LastStats().drawCalls, 0u);
    EXPECT_EQ(renderer.FramesRendered(), 3u);
}

TEST(FrameStats, PrintsOneLineEveryNFramesWithTheBuiltFramesCounts)
{
    RuntimeOptions options;
    options.headless = true;
    Runtime runtime(options);
    RenderSystemOptions renderOptions;
    // Building starts switched off, so the draw call expected in each line below shows that
    // installing the report turns it on.
    renderOptions.buildWithoutGraphics = false;
    RenderSystem& renderer = RenderSystem::Install(runtime, renderOptions);
    auto box = PrimitiveMeshes::Box();
    Material material("M");
    AddCamera(runtime.GetScene(), glm::vec3(0, 0, -5), glm::vec3(0.0f));
    AddMeshObject(runtime.GetScene(), "Box", *box, &material, glm::vec3(0.0f));
    std::vector<std::string> lines;
    FrameStatsReport::Install(runtime, renderer, 3, [&](const std::string& line) { lines.push_back(line); });
    for (int i = 0; i < 7; ++i) runtime.Step(1.0f / 60.0f);

    // Seven steps at one line every three frames give lines after frames 3 and 6; the seventh
    // frame starts a group that is not printed.
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        const auto json = nlohmann::json::parse(line);
        EXPECT_EQ(json.at("frames"), 3);
        // A part may take no measurable time, so zero is accepted, but at() throws if the key is
        // absent.
        for (const char* part :
             {"frame", "update", "physics", "tweens", "animation", "particles", "interface", "drawList", "gpuSubmit"})
            EXPECT_GE(json.at("ms").at(part).get<double>(), 0.0) << part;
        EXPECT_EQ(json.at("drawCalls").at("scene"), 1) << "the statistics make even a headless renderer build";
        // The scene stays the same, so the last frame's count also fits the earlier line.
        EXPECT_EQ(json.at("triangles"), renderer.LastStats().triangles);
    }
    EXPECT_GT(nlohmann::json::parse(lines[0]).at("ms").at("frame").get<double>(), 0.0);
}

TEST(ShadowMapSize, FollowsTheQualityLevel)
{
    struct Case {
        const char* name;
        int renderer;
        RenderQuality quality;
        int expected;
    };
    // Only the first and last quality values vary: the render scale and the level's own shadow
    // size, where 0 means the renderer's size is used. For example 1024 * 0.25 = 256 is raised to
    // 512, while a renderer whose own size is 256 stays at 256.
    const Case cases[] = {
        {"the renderer's own at full scale", 2048, {1.0f, true, 0, 0}, 2048},
        {"a level's own size", 2048, {1.0f, true, 0, 1024}, 1024},
        {"a level may ask for more than the renderer's", 1024, {1.0f, true, 0, 2048}, 2048},
        {"halved with the render scale", 2048, {0.5f, true, 0, 0}, 1024},
        {"quartered", 2048, {0.25f, true, 0, 0}, 512},
        {"never below 512", 1024, {0.25f, true, 0, 0}, 512},
        {"nor above a small renderer's own", 256, {0.25f, true, 0, 0}, 256},
        {"no shadow map stays none", 0, {1.0f, true, 0, 0}, 0},
        {"capped", 2048, {1.0f, true, 0, 100000}, 8192},
    };
    for (const Case& c : cases) EXPECT_EQ(ShadowMapSizeFor(c.renderer, c.quality), c.expected) << c.name;
}

} // namespace
