#pragma once
#include <string_view>
#include <vector>

namespace Vellox::Managers {

class RenderPipeline;

// Lowers the graphics quality while the frame rate stays under 50 and raises it after long stretches
// above 58, until the first drop: from then on quality never rises again in this run.
class PerformanceManager {
public:
    static constexpr std::string_view pipelinesFolder = "Pipelines";
    static constexpr std::string_view storageKey = "currentPipeline";
    static constexpr int defaultPipeline = 2;
    static constexpr int framesPerMeasure = 300;
    static constexpr float downgradeBelow = 50.0f;
    static constexpr float upgradeAbove = 58.0f;
    static constexpr int successesToUpgrade = 7;

    static void Initialize();

    static void StartAnalysis();
    static void StopAnalysis();
    // Clears every counter.
    static void Reset();
    // Clamps to the pipelines there are, makes it the active one and raises PipelineChanged.
    static void ChangePipeline(int index);
    static int GetCurrentPipeline() { return currentPipeline; }
    // The active pipeline, or nullptr when "Pipelines" holds none.
    static const RenderPipeline* GetActivePipeline();
    static const std::vector<RenderPipeline*>& GetPipelines() { return pipelines; }
    static bool IsUpgradeAllowed() { return upgradeAllowed; }

    // One frame of `seconds` (the bus Update handler passes the unscaled frame time of windowed runs only).
    static void AddFrame(float seconds);

private:
    static void OnUpdate();
    static void OnApplicationResumed();
    static void OnApplicationStarted();
    static void Measure();
    // Hands the active pipeline's render scale, shadows and samples to the running renderer (lights keep their
    // own settings: a pipeline without shadows only stops the renderer drawing them).
    static void ApplyToRenderer();

    static inline bool initialized = false;
    static inline bool running = false;
    static inline bool upgradeAllowed = true;
    static inline int currentPipeline = defaultPipeline;
    static inline int frames = 0;
    static inline double time = 0.0;
    static inline int successCount = 0;
    static inline std::vector<RenderPipeline*> pipelines;
};

} // namespace Vellox::Managers
