/*
 * Samples the process's memory, the pools and the active scene on request, while a log sink counts
 * errors in between. The probe hooks that sink into spdlog's default logger for its own lifetime,
 * so only errors logged while it exists are counted.
 */
#include "tools/soak/SoakProbe.h"

#include "engine/scene/Scene.h"
#include "game/core/Pool.h"
#include "game/core/PoolsManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>

#include <unistd.h>

namespace Soak {

void ErrorCounter::sink_it_(const spdlog::details::log_msg& msg)
{
    if (msg.level < spdlog::level::err) return;
    ++count_;
    // The payload is a view into the logger's buffer, so the text is copied to outlive the call.
    if (first_.size() < 10) first_.emplace_back(msg.payload.data(), msg.payload.size());
}

SoakProbe::SoakProbe() : errors_(std::make_shared<ErrorCounter>()) { spdlog::default_logger()->sinks().push_back(errors_); }

SoakProbe::~SoakProbe()
{
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), errors_), sinks.end());
}

std::size_t SoakProbe::ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    // Both fields are in pages: 2560 resident pages of 4096 bytes give 10 MiB. If reading fails,
    // the result is 0.
    std::size_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

namespace {
std::size_t CountObjects(const Engine::SceneObject& object)
{
    std::size_t n = 1;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) n += CountObjects(object.Child(i));
    return n;
}
} // namespace

void SoakProbe::TakeSample(int race)
{
    Sample s;
    s.race = race;
    s.residentBytes = ResidentBytes();
    for (const auto& pool : Vellox::Managers::PoolsManager::GetAllPools()) s.pooledElements += pool->GetElements().size();
    // Without an active scene, both scene counts stay 0.
    if (const Engine::Scene* scene = Engine::Scene::Active()) {
        s.components = scene->ComponentCount();
        for (std::size_t i = 0; i < scene->RootCount(); ++i) s.sceneObjects += CountObjects(scene->Root(i));
    }
    samples_.push_back(s);
}

} // namespace Soak
