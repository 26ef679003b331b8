/*
 * Relays level and stage events to optional delegates, and looks up and sends custom events from a
 * catalogue file. Initialize loads the catalogue and subscribes the handlers; until it has run,
 * level and stage events reach no delegate. Catalogue lookups go through data(), which runs it on
 * demand. A custom event takes another path: SendEvent raises AnalyticsRequest with a pointer to
 * the shared catalogue entry, and the delegates are not involved.
 */
#include "game/services/Analytics.h"

#include "game/core/Errors.h"
#include "game/core/FrameworkEvents.h"
#include "engine/serialize/YamlNode.h"
#include "game/core/Yaml.h"

namespace Vellox {

void Analytics::Initialize()
{
    if (initialized) return;
    initialized = true;
    catalogue = Utilities::Yaml::DeserializeFile<Data>(analyticsDataFilePath);
    // Deserializing fills only each parameter's text; without this pass every value would stay
    // empty, and SendEvent would hand out events with no values.
    for (AnalyticsEvent& e : catalogue.events)
        for (AnalyticsParameter& p : e.parameters) p.OnRead();
    Events::LevelStarted += Event<int>::Subscriber::Free(&Analytics::OnLevelStarted);
    Events::LevelFinished += Event<int>::Subscriber::Free(&Analytics::OnLevelFinished);
    Events::LevelSucceed += Event<int, int>::Subscriber::Free(&Analytics::OnLevelSucceed);
    Events::LevelFailed += Event<int, int>::Subscriber::Free(&Analytics::OnLevelFailed);
    Events::StageStarted += Event<int, int>::Subscriber::Free(&Analytics::OnStageStarted);
    Events::StageFinished += Event<int, int>::Subscriber::Free(&Analytics::OnStageFinished);
    Events::StageSucceed += Event<int, int>::Subscriber::Free(&Analytics::OnStageSucceed);
    Events::StageFailed += Event<int, int>::Subscriber::Free(&Analytics::OnStageFailed);
}

Analytics::Data& Analytics::data()
{
    Initialize();
    return catalogue;
}

AnalyticsEvent& Analytics::GetEvent(std::string_view id)
{
    for (AnalyticsEvent& e : data().events)
        if (e.id == id) return e;
    throw KeyNotFoundError("There is no event with id: " + std::string(id));
}

// Throws when either the event or the parameter is unknown, so SendEventWithParameter raises
// nothing in that case.
AnalyticsEvent& Analytics::GetEventWithParameter(std::string_view id, std::string_view parameter, AnalyticsValue value)
{
    AnalyticsEvent& e = GetEvent(id);
    e.SetParameter(parameter, std::move(value));
    return e;
}

void Analytics::SendEvent(AnalyticsEvent& e) { Events::AnalyticsRequest.Call(&e); }

void Analytics::SendEvent(std::string_view id) { SendEvent(GetEvent(id)); }

void Analytics::SendEventWithParameter(std::string_view id, std::string_view parameter, AnalyticsValue value)
{
    SendEvent(GetEventWithParameter(id, parameter, std::move(value)));
}

void Analytics::OnLevelStarted(int level)
{
    // The delegate is tested at each event, so it may be set before or after Initialize; calling
    // an empty one would throw. The other handlers follow the same rule.
    if (levelStarted) levelStarted(level);
}
void Analytics::OnLevelFinished(int level)
{
    if (levelFinished) levelFinished(level);
}
void Analytics::OnLevelSucceed(int level, int score)
{
    if (levelSucceed) levelSucceed(level, score);
}
void Analytics::OnLevelFailed(int level, int score)
{
    if (levelFailed) levelFailed(level, score);
}
void Analytics::OnStageStarted(int level, int stage)
{
    if (stageStarted) stageStarted(level, stage);
}
void Analytics::OnStageFinished(int level, int stage)
{
    if (stageFinished) stageFinished(level, stage);
}
void Analytics::OnStageSucceed(int level, int stage)
{
    if (stageSucceed) stageSucceed(level, stage);
}
void Analytics::OnStageFailed(int level, int stage)
{
    if (stageFailed) stageFailed(level, stage);
}

} // namespace Vellox
