// Cost of making objects from templates: parsing once, then cloning and attaching per instance.
#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/TypeRegistry.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Engine;

namespace {

// The names passed in Fields are the keys the template text uses, so renaming one here means
// changing TwentyObjectTemplate as well.
struct Renderer : Component {
    glm::vec4 color{1.0f};
    std::int32_t queue = 2000;
    void Fields(FieldVisitor& v) override
    {
        v.Color("color", color);
        v.Field("queue", queue);
    }
};

struct Collider : Component {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool isTrigger = false;
    void Fields(FieldVisitor& v) override
    {
        v.Field("center", center);
        v.Field("size", size);
        v.Field("isTrigger", isTrigger);
    }
};

// The template writes head and body as object paths. Head names an object, while body needs a
// Renderer on the object its path leads to.
struct Mover : Component {
    SceneObject* head = nullptr;
    Renderer* body = nullptr;
    std::vector<glm::vec3> points;
    float speed = 0.0f;
    void Fields(FieldVisitor& v) override
    {
        v.Field("head", head);
        v.Field("body", body);
        v.Field("points", points);
        v.Field("speed", speed);
    }
};

// A root, four groups and fifteen parts: 20 objects, three kinds of components and
// references across the tree.
std::string TwentyObjectTemplate()
{
    std::string text = "name: Obstacle\n"
                       "components:\n"
                       "  - type: Bench.Mover\n"
                       "    head: Group0/Part0\n"
                       "    body: Group1/Part1\n"
                       "    points: [[0, 0, 0], [0, 1, 0], [0, 0, 1]]\n"
                       "    speed: 2\n"
                       "  - type: Bench.Collider\n"
                       "    size: [2, 1, 2]\n"
                       "children:\n";
    for (int g = 0; g < 4; ++g) {
        text += "  - name: Group" + std::to_string(g) + "\n";
        text += "    position: [" + std::to_string(g) + ", 0, 0]\n";
        // The path starts at the root's children, not at the group that holds the component. Part2
        // exists in every group, since the smallest has parts 0 to 2.
        text += "    components:\n      - type: Bench.Mover\n        head: Group" + std::to_string(g) + "/Part2\n";
        text += "    children:\n";
        // The last group gets three parts, which gives 4 + 4 + 4 + 3 = 15 parts and, with four
        // groups and the root, 20 objects.
        for (int p = 0; p < (g == 3 ? 3 : 4); ++p) {
            text += "      - name: Part" + std::to_string(p) + "\n";
            text += "        rotation: [0, " + std::to_string(p * 30) + ", 0]\n";
            text += "        components:\n";
            text += "          - type: Bench.Renderer\n            color: [1, 0.5, 0.5, 1]\n";
            // Parts 0 and 2 of each group get a collider: eight in all, nine with the root's.
            if (p % 2 == 0) text += "          - type: Bench.Collider\n            isTrigger: true\n";
        }
    }
    return text;
}

// Counts the object itself plus its whole subtree by recursion; an object without children gives
// 1.
int CountObjects(const SceneObject& o)
{
    int n = 1;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) n += CountObjects(o.Child(i));
    return n;
}

// Types are registered before Parse, which looks them up through options. The registry is declared
// before the prefab, so it is also destroyed after it.
struct Fixture {
    TypeRegistry types;
    std::unique_ptr<Prefab> prefab;
    Fixture()
    {
        types.Register<Renderer>("Bench.Renderer");
        types.Register<Collider>("Bench.Collider");
        types.Register<Mover>("Bench.Mover");
        ReadOptions options;
        options.types = &types;
        prefab = Prefab::Parse(YamlNode::Parse(TwentyObjectTemplate(), "bench.prefab"), options, "Prefabs/bench");
    }
};

void BM_InstantiateTemplateOf20Objects(benchmark::State& state)
{
    Fixture fixture;
    Scene scene;
    int made = 0;
    for (auto _ : state) {
        SceneObject& clone = Instantiate(*fixture.prefab, scene);
        benchmark::DoNotOptimize(&clone);
        // Clones pile up in the scene, so it is emptied after every 256 of them, at most 5120
        // cloned objects. The timer is stopped meanwhile, which keeps the clearing out of the cost
        // per clone.
        if (++made == 256) {
            state.PauseTiming();
            scene.Clear();
            made = 0;
            state.ResumeTiming();
        }
    }
    // Counted from the parsed template rather than written as a constant, so a template that no
    // longer has 20 objects shows up in the report.
    state.counters["objects"] = CountObjects(fixture.prefab->Root());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstantiateTemplateOf20Objects);

void BM_CloneDetachedTemplateOf20Objects(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state) {
        // The copy dies at the end of each iteration, so the time covers destroying the tree as
        // well as cloning it.
        std::unique_ptr<SceneObject> copy = CloneDetached(*fixture.prefab);
        benchmark::DoNotOptimize(copy.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CloneDetachedTemplateOf20Objects);

void BM_ParseTemplateOf20Objects(benchmark::State& state)
{
    Fixture fixture;
    // The text is built once outside the loop. An iteration covers reading the YAML, building the
    // prefab from it and destroying the result.
    const std::string text = TwentyObjectTemplate();
    ReadOptions options;
    options.types = &fixture.types;
    for (auto _ : state) {
        std::unique_ptr<Prefab> parsed = Prefab::Parse(YamlNode::Parse(text, "bench.prefab"), options, "Prefabs/bench");
        benchmark::DoNotOptimize(parsed.get());
    }
}
BENCHMARK(BM_ParseTemplateOf20Objects);

} // namespace

BENCHMARK_MAIN();
