/*
 * Builds the report of a check: a curve image, a map per level with hits and stops marked on it, a
 * JSON file of all results and an HTML page that ties them together. Write sets the order: images
 * come first, because the page shows only the maps that could be made. The statistics in
 * input.levels and the raw records in input.races run in parallel by index, and most code here
 * accepts a races list that is shorter. Drawing the maps needs an open resource store, which Write
 * opens and closes itself if there is none.
 */
#include "tools/levelcheck/ReportWriter.h"

#include "tools/blockbake/Baker.h"
#include "tools/levelcheck/CurvePlot.h"
#include "tools/levelmap/LevelMap.h"

#include "engine/platform/JsonText.h"
#include "engine/resources/Resources.h"
#include "game/generation/LevelData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace LevelCheck {

namespace {

void WriteText(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // The stream buffers, so a full disk may show only at the flush; testing after it catches
    // errors from the write as well.
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

// Makes text fit for element content and for double-quoted attributes. Newlines turn into <br>,
// which keeps the lines of a log tail in a race's problem apart.
std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\n': out += "<br>"; break;
        default: out += c;
        }
    }
    return out;
}

// Takes a rate from 0 to 1: 0.25 becomes "25%".
std::string Percent(float rate) { return Fixed(100.0 * rate, 0) + "%"; }

// The median in bold, then low to high and min to max in brackets; a dash when there were no
// samples, since the figures would mean nothing.
std::string Times(const Spread& s)
{
    if (!s.count) return "–";
    return "<b>" + Fixed(s.median) + " s</b> <span class=dim>(" + Fixed(s.low) + "–" + Fixed(s.high) + "; " + Fixed(s.min) +
           "–" + Fixed(s.max) + ")</span>";
}

nlohmann::json SpreadJson(const Spread& s)
{
    return {{"count", s.count}, {"median", s.median}, {"low", s.low}, {"high", s.high}, {"min", s.min}, {"max", s.max}};
}

// A mark where a hit happened, placed by the map's layout: strips of road side by side, start at the bottom.
void Mark(LevelMap::Image& image, const LevelMap::Options& o, float x, float z, int radius, glm::vec3 fill)
{
    // This arithmetic has to agree with how the map renderer lays out its strips, or marks land
    // beside the spot they stand for. For example, a half width of 5 at 4 pixels per unit gives
    // strips 40 pixels wide with gaps of 4.
    const int stripPixels = static_cast<int>(std::round(2.0f * o.halfWidth * o.pixelsPerUnit));
    const int gap = std::max(2, static_cast<int>(o.pixelsPerUnit));
    // The strip that holds z; a z below 0 is kept in the first strip.
    const int k = std::max(0, static_cast<int>(std::floor(z / o.stripLength)));
    // u runs rightwards from the strip's left edge and v downwards from the image's top, while z
    // grows upwards. With the strips above, 100 units long, x = 1 and z = 130 fall in strip 1: u =
    // 44 + 6 * 4 = 68 and v = (200 - 130) * 4 = 280.
    const float u = static_cast<float>(k * (stripPixels + gap)) + (x + o.halfWidth) * o.pixelsPerUnit;
    const float v = (static_cast<float>(k + 1) * o.stripLength - z) * o.pixelsPerUnit;
    // One pixel more than the radius on each side leaves room for the white rim.
    for (int dy = -radius - 1; dy <= radius + 1; ++dy)
        for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
            const int px = static_cast<int>(u) + dx, py = static_cast<int>(v) + dy;
            // Clips the mark to its own strip, so that a hit near the edge of the road does not
            // spill into the gap or the neighbouring strip.
            if (px < k * (stripPixels + gap) || px >= k * (stripPixels + gap) + stripPixels || py < 0 || py >= image.height)
                continue;
            const int d2 = dx * dx + dy * dy;
            if (d2 > (radius + 1) * (radius + 1)) continue;
            // Squared distances avoid a root. For radius 2, values up to 4 take the fill, 5 to 9
            // the white rim, and larger ones were skipped above.
            const glm::vec3 c = d2 > radius * radius ? glm::vec3(1.0f) : fill;
            // Three bytes per pixel, row after row from the top.
            const std::size_t i =
                (static_cast<std::size_t>(py) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(px)) * 3;
            for (int ch = 0; ch < 3; ++ch)
                image.rgb[i + static_cast<std::size_t>(ch)] = static_cast<std::uint8_t>(c[ch] * 255.0f);
        }
}

// MarkedMap uses these same options to draw the map and to place the marks, which keeps the two in
// line.
LevelMap::Options MapOptions()
{
    LevelMap::Options o;
    o.pixelsPerUnit = ReportWriter::mapPixelsPerUnit;
    o.halfWidth = ReportWriter::mapHalfWidth;
    return o;
}

// The blocks where the player stopped, worst first: how often, on which levels, where in the block.
void StoppingBlocks(std::ostringstream& h, const ReportInput& input)
{
    // What is gathered for one row of the table. localZ has an entry for each race that was really
    // played, so it stays empty for the group of races that could not be.
    struct Stop {
        int races = 0;
        std::vector<std::string> levels;
        std::vector<float> localZ;
        std::map<std::string, int> states;
        std::vector<std::string> examples;
    };
    std::map<std::string, Stop> stops;
    for (const auto& level : input.races)
        for (const RaceRecord& r : level) {
            if (r.Finished()) continue;
            // Races are grouped by block name across all levels, so a block that stops the player
            // in several of them shows up as one row. Races that could not be played share a
            // single row, and a block without a name goes by its number.
            const std::string key = r.outcome == Outcome::Failed ? std::string("(the race could not be played)")
                                    : r.stuckBlockName.empty()   ? "block " + std::to_string(r.stuckBlock)
                                                                 : r.stuckBlockName;
            Stop& s = stops[key];
            ++s.races;
            if (std::find(s.levels.begin(), s.levels.end(), r.level) == s.levels.end()) s.levels.push_back(r.level);
            // Measured from the start of the block, so stops in the same block can be compared
            // wherever a level places it: a head at 132 in a block that begins at 120 gives 12.
            if (r.outcome != Outcome::Failed) s.localZ.push_back(r.furthestZ - r.stuckBlockStart);
            // "-" stands for a race that was never played, "?" for one whose state was not
            // recorded.
            ++s.states[r.outcome == Outcome::Failed ? std::string("-") : r.stuckState.empty() ? "?" : r.stuckState];
            // The first three races in input order are enough to reproduce the stop by level and
            // seed.
            if (s.examples.size() < 3) s.examples.push_back(r.level + " seed " + std::to_string(r.seed) + ": " + r.problem);
        }
    // A map cannot be reordered by count, so its entries are copied out. The stable sort leaves
    // rows with equal counts in the map's order, by name.
    std::vector<std::pair<std::string, Stop>> sorted(stops.begin(), stops.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second.races > b.second.races; });
    h << "<table><tr><th class=l>where the player stopped</th><th>races</th><th class=l>levels</th>"
         "<th>head z in the block (median)</th><th class=l>the player's state</th><th class=l>for example</th></tr>\n";
    for (const auto& [name, s] : sorted) {
        std::string levels, states;
        for (const std::string& l : s.levels) levels += (levels.empty() ? "" : ", ") + l;
        for (const auto& [state, count] : s.states)
            states += (states.empty() ? "" : ", ") + state + " " + std::to_string(count);
        // The median is taken only when there are positions; otherwise the cell shows a dash.
        h << "<tr><td class=l>" << Escape(name) << "</td><td>" << s.races << "</td><td class=l>" << Escape(levels)
          << "</td><td>" << (s.localZ.empty() ? std::string("–") : Fixed(Spread::Of(s.localZ).median)) << "</td><td class=l>"
          << Escape(states) << "</td><td class=l>";
        for (const std::string& e : s.examples) h << Escape(e) << "<br>";
        h << "</td></tr>\n";
    }
    h << "</table>\n";
}

// Every race of a level, one row each: what the check recorded, seed by seed.
void RaceTable(std::ostringstream& h, const std::vector<RaceRecord>& races, const std::vector<int>& lanes)
{
    h << "<details><summary>every race</summary><table><tr><th>seed</th><th class=l>outcome</th><th>place</th>"
         "<th>time</th><th>hits</th><th>boosts</th><th>coins</th>";
    // One column for each lane that had a bot in some race of the level, so the rows line up even
    // where a race lacks a bot.
    for (int lane : lanes) h << "<th>bot, lane " << lane << "</th>";
    h << "</tr>\n";
    for (const RaceRecord& r : races) {
        // Place and time are shown only for a finished race, while hits, boosts and coins are
        // shown for the others too.
        h << "<tr><td>" << r.seed << "</td><td class=\"l" << (r.Finished() ? "" : " bad") << "\">" << OutcomeName(r.outcome)
          << "</td><td>" << (r.Finished() ? std::to_string(r.place) : std::string("–")) << "</td><td>"
          << (r.Finished() ? Fixed(r.time, 2) + " s" : std::string("–")) << "</td><td>" << r.hits << "</td><td>" << r.boosts
          << "</td><td>" << r.coins << "</td>";
        for (int lane : lanes) {
            // A dash means the race has no record of a bot in this lane, which differs from a bot
            // that started and did not finish.
            const auto bot = std::find_if(r.bots.begin(), r.bots.end(), [&](const BotRecord& b) { return b.lane == lane; });
            h << "<td>"
              << (bot == r.bots.end() ? std::string("–")
                  : bot->finished     ? Fixed(bot->time, 2) + " s"
                                      : std::string("did not finish"))
              << "</td>";
        }
        h << "</tr>\n";
    }
    h << "</table></details>\n";
}

} // namespace

std::vector<std::string> ReportWriter::TargetWarnings(const std::vector<LevelStats>& levels)
{
    std::vector<std::string> warnings;
    for (const LevelStats& l : levels) {
        // Without races, zero wins would read as a level that is never won.
        if (l.races == 0) continue;
        if (l.wins == 0)
            warnings.push_back(l.level + " (level " + std::to_string(l.levelNumber) + "): the player never won");
        else if (l.levelNumber > 5 && l.wins == l.races)
            warnings.push_back(l.level + " (level " + std::to_string(l.levelNumber) + "): the player always won");
    }
    return warnings;
}

std::string ReportWriter::ResultsJson(const ReportInput& input)
{
    nlohmann::json levels = nlohmann::json::array();
    for (std::size_t i = 0; i < input.levels.size(); ++i) {
        const LevelStats& s = input.levels[i];
        nlohmann::json races = nlohmann::json::array();
        // Each record goes through ToJson and is parsed again, so the names and layout of its
        // fields are defined in one place only. A level without an entry in input.races gets an
        // empty list.
        if (i < input.races.size())
            for (const RaceRecord& r : input.races[i]) races.push_back(Engine::Platform::JsonText::Parse(ToJson(r)));
        levels.push_back({{"level", s.level},
                          {"levelNumber", s.levelNumber},
                          {"levelLength", s.levelLength},
                          {"races", s.races},
                          {"finished", s.finished},
                          {"wins", s.wins},
                          {"winRate", s.WinRate()},
                          {"places", s.places},
                          {"meanPlace", s.meanPlace},
                          {"playerTime", SpreadJson(s.playerTime)},
                          {"botTime", SpreadJson(s.botTime)},
                          {"fastestBotTime", SpreadJson(s.fastestBotTime)},
                          {"botsStarted", s.botsStarted},
                          {"botsFinished", s.botsFinished},
                          {"hitsPerRace", s.hitsPerRace},
                          {"boostsPerRace", s.boostsPerRace},
                          {"coinsPerRace", s.coinsPerRace},
                          {"failures", s.failures},
                          {"raceRecords", races}});
    }
    // An indent of 1 spreads the file over lines, unlike the single line that ToJson makes.
    return nlohmann::json({{"firstSeed", input.firstSeed}, {"timeLimit", input.timeLimit}, {"levels", levels}}).dump(1) +
           "\n";
}

// Puts the whole page together as one string, with the style sheet inside and the images as
// relative links. mapFiles runs parallel to input.levels; an empty entry means that the level has
// no map, and its legend and image are left out.
std::string ReportWriter::Html(const ReportInput& input, const std::vector<std::string>& mapFiles)
{
    int races = 0, finished = 0;
    for (const LevelStats& l : input.levels) {
        races += l.races;
        finished += l.finished;
    }
    std::ostringstream h;
    h << "<!DOCTYPE html>\n<html lang=en><head><meta charset=utf-8><title>Level check</title>\n<style>\n"
         "body{font-family:sans-serif;margin:24px;color:#222}table{border-collapse:collapse;margin:8px 0 20px}"
         "td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}th{background:#f0f0f0}"
         "td.l,th.l{text-align:left}.dim{color:#888}.bad{color:#b00}.warn{color:#a60}"
         "section{margin-top:28px}img{border:1px solid #ccc}.key span{display:inline-block;width:12px;height:12px;"
         "vertical-align:middle;margin:0 4px 0 12px}\n</style></head><body>\n";
    h << "<h1>Level check</h1>\n<p>" << input.levels.size() << " levels, " << races << " races (" << finished
      << " finished), seeds from " << input.firstSeed << ", time bound " << Fixed(input.timeLimit, 0) << " s per race; "
      << input.jobs << " race processes at once; the whole check took " << Fixed(input.wallSeconds) << " s.</p>\n";
    // Unfinished races come first on the page, and the section is absent when all of them
    // finished.
    if (finished < races) {
        h << "<h2 class=bad>Races that did not finish: " << races - finished << " of " << races << "</h2>\n";
        StoppingBlocks(h, input);
    }
    const auto warnings = TargetWarnings(input.levels);
    if (!warnings.empty()) {
        h << "<h2 class=warn>Off the difficulty target</h2><ul class=warn>\n";
        for (const std::string& w : warnings) h << "<li>" << Escape(w) << "</li>\n";
        h << "</ul>\n";
    }
    h << "<h2>Difficulty curve</h2>\n<img src=\"curve.png\" alt=\"win rate and time by level\">\n"
         "<p>Win rate of the autoplayed player (a race that did not finish counts as lost) and its finish "
         "times, by level number.</p>\n";
    h << "<h2>Levels</h2>\n<table><tr><th class=l>level</th><th>#</th><th>length</th><th>races</th><th>finished</th>"
         "<th>win rate</th>";
    // The header makes maxPlaces columns and each row below writes one cell per entry of l.places,
    // so the two lengths have to match.
    for (int p = 1; p <= LevelStats::maxPlaces; ++p)
        h << "<th>" << p << (p == 1 ? "st" : p == 2 ? "nd" : p == 3 ? "rd" : "th") << "</th>";
    h << "<th class=l>player time: median (quartiles; range)</th><th class=l>first bot home</th><th>hits / race</th>"
         "<th>boosts / race</th><th>coins / race</th></tr>\n";
    for (const LevelStats& l : input.levels) {
        // The link target must equal the section id written further down; both are the level's
        // name passed through Escape.
        h << "<tr><td class=l><a href=\"#" << Escape(l.level) << "\">" << Escape(l.level) << "</a></td><td>" << l.levelNumber
          << "</td><td>" << Fixed(l.levelLength, 0) << "</td><td>" << l.races << "</td><td"
          << (l.finished < l.races ? " class=bad" : "") << ">" << l.finished << "</td><td>" << Percent(l.WinRate())
          << "</td>";
        for (int count : l.places) h << "<td>" << count << "</td>";
        h << "<td class=l>" << Times(l.playerTime) << "</td><td class=l>" << Times(l.fastestBotTime) << "</td><td>"
          << Fixed(l.hitsPerRace, 2) << "</td><td>" << Fixed(l.boostsPerRace, 2) << "</td><td>" << Fixed(l.coinsPerRace, 1)
          << "</td></tr>\n";
    }
    h << "</table>\n";
    for (std::size_t i = 0; i < input.levels.size(); ++i) {
        const LevelStats& l = input.levels[i];
        h << "<section id=\"" << Escape(l.level) << "\"><h2>" << Escape(l.level) << " (level " << l.levelNumber << ", "
          << Fixed(l.levelLength, 0) << " units)</h2>\n";
        h << "<table><tr><th class=l>racer</th><th>finished</th><th class=l>time: median (quartiles; range)</th>"
             "<th>hits, all races</th></tr>\n";
        std::vector<int> lanes;
        // Collects the distinct lanes over all races of the level, because a single race may not
        // hold them all. Sorting then gives the rows and columns a fixed order.
        if (i < input.races.size())
            for (const RaceRecord& r : input.races[i])
                for (const BotRecord& b : r.bots)
                    if (std::find(lanes.begin(), lanes.end(), b.lane) == lanes.end()) lanes.push_back(b.lane);
        std::sort(lanes.begin(), lanes.end());
        int playerHits = 0;
        if (i < input.races.size())
            for (const RaceRecord& r : input.races[i]) playerHits += r.hits;
        h << "<tr><td class=l>player</td><td>" << l.finished << " / " << l.races << "</td><td class=l>"
          << Times(l.playerTime) << "</td><td>" << playerHits << "</td></tr>\n";
        // Lanes can only have come from input.races[i], so this loop has nothing to do when that
        // entry does not exist, and the index below needs no check of its own.
        for (int lane : lanes) {
            std::vector<float> times;
            int started = 0, hits = 0;
            for (const RaceRecord& r : input.races[i]) {
                // A race stopped short says nothing about the bots' times.
                if (!r.Finished()) continue;
                for (const BotRecord& b : r.bots)
                    if (b.lane == lane) {
                        // Bots that started are counted apart from those that finished. With 10
                        // finished races in which the lane's bot came home 8 times, the row reads
                        // "8 / 10" and is marked as a warning.
                        ++started;
                        if (b.finished) times.push_back(b.time);
                    }
                for (const HitMark& m : r.hitMarks)
                    if (!m.player && m.lane == lane) ++hits;
            }
            // Taken before the times are moved into Spread::Of in the statement below, after which
            // the vector's size can no longer be relied on.
            const std::size_t done = times.size();
            h << "<tr><td class=l>bot, lane " << lane << "</td><td"
              << (static_cast<int>(done) < started ? " class=warn" : "") << ">" << done << " / " << started
              << "</td><td class=l>" << Times(Spread::Of(std::move(times))) << "</td><td>" << hits << "</td></tr>\n";
        }
        h << "</table>\n";
        // Gets the same sorted lanes as the table above, so the bots appear in the same order in
        // both.
        if (i < input.races.size() && !input.races[i].empty()) RaceTable(h, input.races[i], lanes);
        if (!l.failures.empty()) {
            h << "<details><summary class=bad>" << l.failures.size() << " of " << l.races
              << " races did not finish</summary><ul class=bad>";
            for (const std::string& f : l.failures) h << "<li>" << Escape(f) << "</li>";
            h << "</ul></details>\n";
        }
        // The key's colours stand for the fills MarkedMap passes to Mark; a change to one calls
        // for a change to the other.
        if (i < mapFiles.size() && !mapFiles[i].empty())
            h << "<p class=key><span style=\"background:#e01818;border-radius:6px\"></span>the player's hits"
                 "<span style=\"background:#9a3cd0;border-radius:6px\"></span>the bots' hits"
                 "<span style=\"background:#111;border-radius:6px\"></span>where the player stopped in a race that did not finish; start at the bottom "
                 "left, each strip 100 units</p>\n<img src=\""
              << Escape(mapFiles[i]) << "\" alt=\"" << Escape(l.level) << " from above\">\n";
        h << "</section>\n";
    }
    h << "</body></html>\n";
    return h.str();
}

// Draws the level from above and lays the marks of all its races over it. The resource store must
// already be open, and an index past the last level throws through at().
LevelMap::Image ReportWriter::MarkedMap(const ReportInput& input, std::size_t level)
{
    Engine::Resources& store = Engine::Resources::Instance();
    const auto* data =
        store.Load<Vellox::Application::Generation::LevelData>("GenerationData/Levels/" + input.levels.at(level).level);
    const LevelMap::Options options = MapOptions();
    LevelMap::Renderer renderer(store);
    LevelMap::Image image = renderer.Draw(*data, options);
    // A level without race records still gets its plain map.
    if (level >= input.races.size()) return image;
    // Bots under the player, the stops on top.
    for (const RaceRecord& r : input.races[level])
        for (const HitMark& m : r.hitMarks)
            if (!m.player) Mark(image, options, m.x, m.z, 2, {0.6f, 0.24f, 0.82f});
    // Later marks cover earlier ones, so each kind has its own pass over all races. The radius
    // grows from 2 through 3 to 4 as well, which leaves the rarer kinds visible in a crowd.
    for (const RaceRecord& r : input.races[level])
        for (const HitMark& m : r.hitMarks)
            if (m.player) Mark(image, options, m.x, m.z, 3, {0.88f, 0.09f, 0.09f});
    // Failed races are left out: they have no stopping place, and their default position would put
    // a mark at the start of the level.
    for (const RaceRecord& r : input.races[level])
        if (!r.Finished() && r.outcome != Outcome::Failed)
            Mark(image, options, r.stuckX, r.furthestZ, 4, {0.05f, 0.05f, 0.05f});
    return image;
}

// Turns an exception or a failed write into false with the reason in `why`, so that one level that
// cannot be drawn does not cost the rest of the report.
bool ReportWriter::WriteMap(const std::filesystem::path& file, const ReportInput& input, std::size_t level, std::string& why)
{
    try {
        if (!LevelMap::WritePng(MarkedMap(input, level), file.string())) {
            why = "cannot write " + file.string();
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
}

void ReportWriter::Write(const std::filesystem::path& dir, const ReportInput& input)
{
    // The folders must exist before the first image is written; this call creates dir as well and
    // accepts folders that are already there.
    std::filesystem::create_directories(dir / "maps");
    CurvePlot(input.levels).WritePng(dir / "curve.png");
    // Starts with an empty name for each level and is filled only where the map was written, which
    // is how Html learns which images exist.
    std::vector<std::string> maps(input.levels.size());
    {
        // A store that was already open belongs to the caller and is left open; one opened here is
        // closed again once the maps are done.
        const bool ownStore = !Engine::Resources::IsOpen();
        if (ownStore) BlockBake::OpenStore(input.assets);
        for (std::size_t i = 0; i < input.levels.size(); ++i) {
            std::string why;
            // Relative to the report folder, so the same text serves as the file's path below dir
            // and as the image link in the page.
            const std::string name = "maps/" + input.levels[i].level + ".png";
            if (WriteMap(dir / name, input, i, why))
                maps[i] = name;
            else
                std::fprintf(stderr, "levelcheck: no map of %s: %s\n", input.levels[i].level.c_str(), why.c_str());
        }
        if (ownStore) Engine::Resources::Close();
    }
    WriteText(dir / "results.json", ResultsJson(input));
    // Written last, after the images and the JSON file. Unlike a missing map, a failure to write
    // either text file throws to the caller.
    WriteText(dir / "index.html", Html(input, maps));
}

std::string Fixed(double value, int decimals)
{
    char text[32];
    // Rounds to the given number of decimals, so 12.345 with 1 decimal gives "12.3". snprintf cuts
    // off what does not fit the 32 characters, which is ample for times, counts and lengths.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace LevelCheck
