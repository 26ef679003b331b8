/*
 * Turns a race record into one line of JSON and back, so that a race played in one process can be
 * reported by another. ToJson and ParseRecord share their key names, and both pass the outcome
 * through its text name rather than its number. Every key that is written is also demanded on
 * reading, so a new field has to be added on both sides.
 */
#include "tools/levelcheck/RaceRecord.h"

#include "engine/platform/JsonText.h"

#include <stdexcept>

namespace LevelCheck {

namespace {

// A new outcome belongs here as well as in OutcomeName: one left off this list can be written but
// is refused when read back.
constexpr Outcome kOutcomes[] = {Outcome::Finished, Outcome::TimedOut, Outcome::Stuck, Outcome::Failed};

Outcome OutcomeFromName(const std::string& name, const std::string& source)
{
    for (Outcome o : kOutcomes)
        if (name == OutcomeName(o)) return o;
    throw std::runtime_error(source + ": unknown outcome '" + name + "'");
}

} // namespace

const char* OutcomeName(Outcome outcome)
{
    // Without a default case a compiler can warn of an enumerator left out here; the return after
    // the switch covers values outside the enum.
    switch (outcome) {
    case Outcome::Finished: return "finished";
    case Outcome::TimedOut: return "timed-out";
    case Outcome::Stuck: return "stuck";
    case Outcome::Failed: return "failed";
    }
    return "failed";
}

std::string ToJson(const RaceRecord& r)
{
    nlohmann::json bots = nlohmann::json::array();
    for (const BotRecord& b : r.bots)
        bots.push_back({{"lane", b.lane}, {"finished", b.finished}, {"time", b.time}, {"furthestZ", b.furthestZ}});
    nlohmann::json hits = nlohmann::json::array();
    for (const HitMark& h : r.hitMarks) hits.push_back({{"x", h.x}, {"z", h.z}, {"lane", h.lane}, {"player", h.player}});
    const nlohmann::json j = {
        {"level", r.level},
        {"levelNumber", r.levelNumber},
        {"seed", r.seed},
        {"outcome", OutcomeName(r.outcome)},
        {"problem", r.problem},
        {"place", r.place},
        {"time", r.time},
        {"coins", r.coins},
        {"hits", r.hits},
        {"boosts", r.boosts},
        {"progress", r.progress},
        {"furthestZ", r.furthestZ},
        {"stuckBlock", r.stuckBlock},
        {"stuckBlockName", r.stuckBlockName},
        {"stuckBlockStart", r.stuckBlockStart},
        {"stuckX", r.stuckX},
        {"stuckState", r.stuckState},
        {"levelLength", r.levelLength},
        {"bots", bots},
        {"hitMarks", hits},
        {"frames", r.frames},
    };
    // dump() without an indent keeps the object on one line; newlines inside strings, such as a
    // problem with several lines, come out as escapes.
    return j.dump();
}

RaceRecord ParseRecord(const std::string& text, const std::string& source)
{
    try {
        const nlohmann::json j = Engine::Platform::JsonText::Parse(text);
        RaceRecord r;
        // at() throws for a missing key and get() for a value of the wrong kind, so a partial
        // record is refused rather than filled up with defaults. Keys that are not asked for are
        // ignored.
        r.level = j.at("level").get<std::string>();
        r.levelNumber = j.at("levelNumber").get<int>();
        r.seed = j.at("seed").get<std::uint64_t>();
        r.outcome = OutcomeFromName(j.at("outcome").get<std::string>(), source);
        r.problem = j.at("problem").get<std::string>();
        r.place = j.at("place").get<int>();
        r.time = j.at("time").get<float>();
        r.coins = j.at("coins").get<int>();
        r.hits = j.at("hits").get<int>();
        r.boosts = j.at("boosts").get<int>();
        r.progress = j.at("progress").get<float>();
        r.furthestZ = j.at("furthestZ").get<float>();
        r.stuckBlock = j.at("stuckBlock").get<int>();
        r.stuckBlockName = j.at("stuckBlockName").get<std::string>();
        r.stuckBlockStart = j.at("stuckBlockStart").get<float>();
        r.stuckX = j.at("stuckX").get<float>();
        r.stuckState = j.at("stuckState").get<std::string>();
        r.levelLength = j.at("levelLength").get<float>();
        // The braces fill BotRecord by position: lane, finished, time, furthestZ. Reordering that
        // struct's members changes what is read here, and HitMark below is tied to its member
        // order in the same way.
        for (const auto& b : j.at("bots"))
            r.bots.push_back({b.at("lane").get<int>(), b.at("finished").get<bool>(), b.at("time").get<float>(),
                              b.at("furthestZ").get<float>()});
        for (const auto& h : j.at("hitMarks"))
            r.hitMarks.push_back(
                {h.at("x").get<float>(), h.at("z").get<float>(), h.at("lane").get<int>(), h.at("player").get<bool>()});
        r.frames = j.at("frames").get<long>();
        return r;
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(source + ": not a race record: " + e.what());
    } catch (const Engine::Platform::JsonTextError& e) {
        throw std::runtime_error(source + ": " + e.what());
    }
}

} // namespace LevelCheck
