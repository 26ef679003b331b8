#pragma once
#include "engine/serialize/FieldVisitor.h"
#include "game/services/AnalyticsEvent.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Vellox {

// Level and stage progress for the publisher's analytics kit, and the catalogue of custom events.
class Analytics {
public:
    static constexpr std::string_view analyticsDataFilePath = "Settings/settings.analytics";

    struct Data {
        std::vector<AnalyticsEvent> events;
        void Fields(Engine::FieldVisitor& v) { v.Field("events", events); }
    };

    using LevelAction = std::function<void(int level)>;
    using LevelScoreAction = std::function<void(int level, int score)>;
    using StageAction = std::function<void(int level, int stage)>;

    static inline LevelAction levelStarted;
    static inline LevelAction levelFinished;
    static inline LevelScoreAction levelSucceed;
    static inline LevelScoreAction levelFailed;
    static inline StageAction stageStarted;
    static inline StageAction stageFinished;
    static inline StageAction stageSucceed;
    static inline StageAction stageFailed;

    // Reads the catalogue, then subscribes to the level and stage events.
    static void Initialize();

    // The first catalogue event with exactly that id; KeyNotFoundError "There is no event with id: …".
    static AnalyticsEvent& GetEvent(std::string_view id);
    static AnalyticsEvent& GetEventWithParameter(std::string_view id, std::string_view parameter, AnalyticsValue value);
    // Raises AnalyticsRequest; catalogue events are shared, so a parameter set stays set.
    static void SendEvent(AnalyticsEvent& e);
    static void SendEvent(std::string_view id);
    static void SendEventWithParameter(std::string_view id, std::string_view parameter, AnalyticsValue value);

    static Data& data();

private:
    static void OnLevelStarted(int level);
    static void OnLevelFinished(int level);
    static void OnLevelSucceed(int level, int score);
    static void OnLevelFailed(int level, int score);
    static void OnStageStarted(int level, int stage);
    static void OnStageFinished(int level, int stage);
    static void OnStageSucceed(int level, int stage);
    static void OnStageFailed(int level, int stage);

    static inline bool initialized = false;
    static inline Data catalogue;
};

} // namespace Vellox
