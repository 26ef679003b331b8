// Transform costs: moving the root of a deep, already dirty tree; reading world rotations at the bottom of a chain.
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

namespace {

// A root with `fan` children, each a chain of `depth` objects (a racer's body, a level block).
Engine::SceneObject& BuildTree(Engine::Scene& scene, int fan, int depth)
{
    auto& root = scene.CreateObject("Root");
    for (int i = 0; i < fan; ++i) {
        Engine::SceneObject* parent = &root;
        for (int d = 0; d < depth; ++d) {
            parent = &scene.CreateObject("Node", parent);
            parent->GetTransform().SetLocalPosition({0.1f, 0.2f, 0.3f});
            parent->GetTransform().SetLocalEulerAngles({0.0f, 5.0f, 0.0f});
        }
    }
    return root;
}

// Ten moves of the root between two reads of the world (several systems nudge one object in a frame).
void BM_MoveDirtyTreeTenTimes(benchmark::State& state)
{
    Engine::Scene scene;
    Engine::SceneObject& root = BuildTree(scene, 20, 10);
    Engine::Transform& last =
        root.Child(19).GetTransform().Find("Node/Node/Node/Node/Node/Node/Node/Node/Node")->Parent()->Child(0);
    float x = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) root.GetTransform().SetLocalPosition({x += 0.01f, 0.0f, 0.0f});
        benchmark::DoNotOptimize(last.Position());
    }
}

void BM_WorldRotationAtDepth(benchmark::State& state)
{
    Engine::Scene scene;
    Engine::SceneObject& root = BuildTree(scene, 1, static_cast<int>(state.range(0)));
    Engine::SceneObject* leaf = &root;
    while (leaf->ChildCount() > 0) leaf = &leaf->Child(0);
    const Engine::Transform& t = leaf->GetTransform();
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.Rotation());
        benchmark::DoNotOptimize(t.Forward());
        benchmark::DoNotOptimize(t.InverseTransformPoint({1.0f, 2.0f, 3.0f}));
    }
}

} // namespace

BENCHMARK(BM_MoveDirtyTreeTenTimes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldRotationAtDepth)->Arg(4)->Arg(16);
BENCHMARK_MAIN();
