/*
 * Picks a graphics level from measured frame rates. Update events feed frame times into a running
 * total, each full block of frames is judged, and the outcome may move the level, which is applied
 * to the renderer, announced and stored for the next run. A higher index means lower quality. The
 * state is static and shared, and Initialize must run first to load the levels and subscribe the
 * handlers.
 */
#include "game/services/PerformanceManager.h"

#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/StorageManager.h"
#include "game/services/RenderPipeline.h"

#include <algorithm>

namespace Vellox::Managers {

void PerformanceManager::Initialize()
{
    // A second call would subscribe the handlers again, and each frame would then be counted
    // twice.
    if (initialized) return;
    initialized = true;
    pipelines.clear();
    if (Engine::Resources::IsOpen()) Engine::Resources::Instance().LoadAll(pipelinesFolder, pipelines);
    Events::Update += Event<>::Subscriber::Free(&PerformanceManager::OnUpdate);
    Events::ApplicationResumed += Event<>::Subscriber::Free(&PerformanceManager::OnApplicationResumed);
    Events::ApplicationStarted += Event<>::Subscriber::Free(&PerformanceManager::OnApplicationStarted);
    // Must follow the loading above, because the index is clamped to the number of pipelines
    // loaded.
    ChangePipeline(StorageManager::GetInt(storageKey, defaultPipeline));
    StartAnalysis();
}

void PerformanceManager::StartAnalysis()
{
    Reset();
    running = true;
}

void PerformanceManager::StopAnalysis() { running = false; }

void PerformanceManager::Reset()
{
    frames = 0;
    time = 0.0;
    successCount = 0;
}

const RenderPipeline* PerformanceManager::GetActivePipeline()
{
    // With no pipelines the clamped index is 0, which would be out of range here.
    if (pipelines.empty()) return nullptr;
    return pipelines[static_cast<std::size_t>(currentPipeline)];
}

void PerformanceManager::ChangePipeline(int index)
{
    // With three pipelines the last index is 2, so a request for 3 stays at 2 and one for -1
    // becomes 0. An empty list also gives 0, and the event is still raised.
    const int last = std::max(0, static_cast<int>(pipelines.size()) - 1);
    currentPipeline = std::clamp(index, 0, last);
    ApplyToRenderer();
    Events::PipelineChanged.Call(currentPipeline);
}

void PerformanceManager::ApplyToRenderer()
{
    const RenderPipeline* pipeline = GetActivePipeline();
    Engine::RenderSystem* renderer = Engine::RenderSystem::Current();
    if (!pipeline || !renderer) return;
    renderer->SetQuality(
        {pipeline->renderScale, pipeline->shadows, pipeline->msaa, pipeline->shadowMapSize, pipeline->softShadows});
}

// The renderer may have been created after the bootstrap chose the level.
void PerformanceManager::OnApplicationStarted() { ApplyToRenderer(); }

// Only a window's frames say how fast this device draws: a headless run's fixed step always reads
// 60 fps and would raise the player's stored quality.
void PerformanceManager::OnUpdate()
{
    const Engine::Runtime* runtime = Engine::Runtime::Current();
    if (!runtime || runtime->IsHeadless()) return;
    AddFrame(Engine::Time::UnscaledDeltaTime());
}

void PerformanceManager::OnApplicationResumed()
{
    // Drops the partly filled block so that frames from before and after the pause are not
    // averaged together. The success count survives, unlike in Reset.
    frames = 0;
    time = 0.0;
}

void PerformanceManager::AddFrame(float seconds)
{
    if (!running) return;
    time += seconds;
    ++frames;
    if (frames >= framesPerMeasure) Measure();
}

void PerformanceManager::Measure()
{
    // 300 frames in 6.25 seconds give 48 fps and lower the quality; the same frames in 5 seconds
    // give 60 and count as a success.
    const double fps = time > 0.0 ? frames / time : 0.0;
    frames = 0;
    time = 0.0;
    if (fps < downgradeBelow) {
        ChangePipeline(currentPipeline + 1);
        upgradeAllowed = false;
        successCount = 0;
        // Stores the level after clamping, not the one asked for.
        StorageManager::SetInt(storageKey, currentPipeline);
        Engine::Log::Info("Frame rate {:.1f}: graphics quality lowered to level {}", fps, currentPipeline);
    } else if (fps > upgradeAbove && upgradeAllowed) {
        // The count runs from 0 to 6, so the seventh success, after at least 2100 frames, raises
        // the quality. Blocks between 50 and 58 fps leave the count alone, so successes need not
        // be consecutive.
        if (successCount == successesToUpgrade - 1) {
            successCount = 0;
            ChangePipeline(currentPipeline - 1);
            StorageManager::SetInt(storageKey, currentPipeline);
        } else {
            ++successCount;
        }
    }
}

} // namespace Vellox::Managers
