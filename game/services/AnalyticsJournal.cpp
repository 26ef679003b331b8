/*
 * Turns level, stage and custom events into JSON lines and gives each line two independent
 * destinations, a local file and an upload queue. Install puts one journal in a process-wide slot
 * and binds the sources that feed Record and RecordCustom; both then call Append and Enqueue. Pump
 * runs on the Update event and moves lines from queue_ to sending_, where they wait for the
 * response that clears them or puts them back. The enabled option governs only the file, and an
 * empty endpoint turns off only the upload.
 */
#include "game/services/AnalyticsJournal.h"

#include "engine/platform/Desktop.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "game/core/FrameworkEvents.h"
#include "engine/serialize/YamlNode.h"
#include "game/core/Yaml.h"
#include "game/services/Analytics.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>
#include <variant>

namespace Vellox {

namespace {

// Owns the installed journal; a function-local static is built on first use, so the start order of
// other statics does not matter.
std::unique_ptr<AnalyticsJournal>& Slot()
{
    static std::unique_ptr<AnalyticsJournal> journal;
    return journal;
}

double WallSeconds()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

struct JournalSection {
    AnalyticsJournal::Options journal;
    void Fields(Engine::FieldVisitor& v) { v.Field("journal", journal); }
};

nlohmann::json ToJson(const AnalyticsValue& value)
{
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            // The choice must be made at compile time, because monostate has no JSON conversion
            // and the other branch would not compile for it.
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else
                return v;
        },
        value);
}

void AppendNumber(std::string& out, double value)
{
    // JSON has no NaN or infinity; fmt would print them as bare words and make the line unreadable
    // to a parser.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // fmt rather than std::to_chars: the browser build's C++ library has no floating-point to_chars.
    char digits[40];
    const auto end = fmt::format_to_n(digits, sizeof digits, "{}", value).out;
    out.append(digits, end);
}

void AppendNumber(std::string& out, int value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void AppendQuoted(std::string& out, std::string_view text)
{
    constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the control
        // character test below without this cast.
        const auto code = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (code < 0x20) {
            out += "\\u00";
            out += hex[code >> 4];
            out += hex[code & 0xF];
        } else {
            out += ch;
        }
    }
    out += '"';
}

} // namespace

void AnalyticsJournal::Options::Fields(Engine::FieldVisitor& v)
{
    v.Field("enabled", enabled);
    v.Field("maxFileBytes", maxFileBytes);
    v.Field("endpoint", endpoint);
    v.Field("queueLimit", queueLimit);
    v.Field("batchSize", batchSize);
    v.Field("retrySeconds", retrySeconds);
}

AnalyticsJournal::AnalyticsJournal(std::filesystem::path folder, Options options, Clock clock)
    : folder_(std::move(folder)), file_(folder_ / fileName), options_(std::move(options)),
      clock_(clock ? std::move(clock) : Clock(&WallSeconds))
{
    if (!options_.endpoint.empty() && !Engine::Platform::IsWebAddress(options_.endpoint)) {
        Engine::Log::Warn("Analytics endpoint ignored: only http and https addresses are used");
        options_.endpoint.clear();
    }
    // With a limit of 0 the loop in Enqueue would pop from an empty queue, and a negative limit
    // would turn into a huge unsigned one.
    if (options_.queueLimit < 1) options_.queueLimit = 1;
    // A batch of 0 would post empty bodies without ever shortening the queue.
    if (options_.batchSize < 1) options_.batchSize = 1;
}

// Defined here because the header only forward-declares HttpClient, and unique_ptr needs the
// complete type to delete it.
AnalyticsJournal::~AnalyticsJournal() = default;

AnalyticsJournal::Options AnalyticsJournal::ReadOptions()
{
    return Utilities::Yaml::DeserializeFile<JournalSection>(Analytics::analyticsDataFilePath).journal;
}

void AnalyticsJournal::Install(std::unique_ptr<AnalyticsJournal> journal)
{
    // Destroys the journal installed before. Passing null just empties the slot; bindings made
    // earlier stay and do nothing.
    Slot() = std::move(journal);
    if (!Slot()) return;
    // The bindings look the journal up: one replaced or removed later is never called through a stale pointer.
    Analytics::levelStarted = [](int level) {
        if (AnalyticsJournal* j = Installed()) j->Record("levelStarted", level, -1);
    };
    Analytics::levelSucceed = [](int level, int score) {
        if (AnalyticsJournal* j = Installed()) j->Record("levelSucceed", level, score);
    };
    Analytics::levelFailed = [](int level, int score) {
        if (AnalyticsJournal* j = Installed()) j->Record("levelFailed", level, score);
    };
    // The kit tracks stages by their own number, with no score.
    Analytics::stageStarted = [](int, int stage) {
        if (AnalyticsJournal* j = Installed()) j->Record("stageStarted", -1, 0, stage);
    };
    Analytics::stageSucceed = [](int, int stage) {
        if (AnalyticsJournal* j = Installed()) j->Record("stageSucceed", -1, 0, stage);
    };
    Analytics::stageFailed = [](int, int stage) {
        if (AnalyticsJournal* j = Installed()) j->Record("stageFailed", -1, 0, stage);
    };
    static const char key = 0;
    Events::AnalyticsRequest += Event<AnalyticsEvent*>::Subscriber::Callable(&key, [](AnalyticsEvent* e) {
        if (AnalyticsJournal* installed = Installed(); installed && e) installed->RecordCustom(*e);
    });
    Events::Update += Event<>::Subscriber::Callable(&key, [] {
        if (AnalyticsJournal* installed = Installed()) installed->Pump();
    });
}

AnalyticsJournal* AnalyticsJournal::Installed() { return Slot().get(); }

void AnalyticsJournal::Record(std::string_view event, int level, int score, int stage)
{
    // Written by hand into a kept buffer: a level's end is a game frame and asks for no memory.
    std::string& line = line_;
    line.clear();
    line += "{\"event\":";
    AppendQuoted(line, event);
    if (level >= 0) {
        line += ",\"level\":";
        AppendNumber(line, level);
    }
    // A stage takes the place of the score: Record("stageStarted", -1, 0, 2) writes "stage":2 and
    // no score, though 0 is not negative.
    if (stage >= 0) {
        line += ",\"stage\":";
        AppendNumber(line, stage);
    } else if (score >= 0) {
        line += ",\"score\":";
        AppendNumber(line, score);
    }
    line += ",\"time\":";
    AppendNumber(line, clock_());
    line += '}';
    if (options_.enabled) Append(line);
    Enqueue(line);
}

void AnalyticsJournal::RecordCustom(const AnalyticsEvent& e)
{
    // The default json object sorts its keys, so the text reads event, parameters, time whatever
    // the order of assignment.
    nlohmann::json line;
    line["time"] = clock_();
    line["event"] = e.name;
    nlohmann::json parameters = nlohmann::json::object();
    // Parameters that share a name end up as one key holding the last value.
    for (const AnalyticsParameter& p : e.parameters) parameters[p.name] = ToJson(p.value);
    line["parameters"] = std::move(parameters);
    const std::string text = line.dump();
    if (options_.enabled) Append(text);
    Enqueue(text);
}

void AnalyticsJournal::Append(std::string_view line)
{
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // Replaces the error of create_directories. A missing file reports an error here, which skips
    // rotation and lets the open below create it.
    const auto size = std::filesystem::file_size(file_, ec);
    // A file gone from under the open stream (cleared saves) is started again.
    if (ec && out_.is_open()) out_.close();
    // The 1 is the newline. With a limit of 1048576, a file of 1048500 bytes and a line of 80 give
    // 1048581, so the file rotates first. An empty file never rotates, so a line longer than the
    // limit is still written.
    if (!ec && size > 0 && size + line.size() + 1 > static_cast<std::uintmax_t>(options_.maxFileBytes)) {
        // Closed before the rename because some platforms refuse to rename an open file; the
        // stream then reopens on a new file, or on the old one if the rename failed.
        out_.close();
        std::filesystem::rename(file_, folder_ / rotatedFileName, ec);
        if (ec) Engine::Log::Warn("Analytics: could not rotate {}: {}", file_.string(), ec.message());
    }
    if (!out_.is_open()) {
        out_.clear();
        out_.open(file_, std::ios::app | std::ios::binary);
    }
    std::ofstream& out = out_;
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.put('\n');
    // Flushing each line keeps the size on disk current for the next rotation check.
    out.flush();
    if (!out) {
        // Closing makes the next Append open the file again, so writing resumes once the cause is
        // gone. The flag limits a run of failures to one warning, and a successful write resets
        // it.
        out_.close();
        if (!warnedWrite_) Engine::Log::Warn("Analytics: could not write {}: {}", file_.string(), std::strerror(errno));
        warnedWrite_ = true;
        return;
    }
    warnedWrite_ = false;
}

void AnalyticsJournal::Enqueue(std::string_view line)
{
    if (options_.endpoint.empty()) return;
    // Bounded: the oldest lines give way.
    while (queue_.size() >= static_cast<std::size_t>(options_.queueLimit)) {
        queue_.pop_front();
        ++dropped_;
    }
    queue_.emplace_back(line);
}

void AnalyticsJournal::Pump()
{
    if (options_.endpoint.empty()) return;
    if (http_) {
        // Finished requests are handled first, so a success can make way for the next batch in the
        // same call.
        http_->Drain([this](Engine::Platform::HttpClient::Id id, Engine::Platform::HttpResponse& response) {
            if (id != request_) return;
            inFlight_ = 0;
            if (response.Succeeded()) {
                sending_.clear();
                return;
            }
            // The batch goes back in front of the queue for the next attempt; the bound still holds.
            queue_.insert(queue_.begin(), std::make_move_iterator(sending_.begin()),
                          std::make_move_iterator(sending_.end()));
            sending_.clear();
            // The returned batch holds the oldest lines, so those are dropped first: with a limit
            // of 256, 32 returned to a queue of 240 make 272, and 16 go.
            while (queue_.size() > static_cast<std::size_t>(options_.queueLimit)) {
                queue_.pop_front();
                ++dropped_;
            }
            Engine::Log::Warn("Analytics upload failed ({}); {} lines kept",
                              response.error.empty() ? "status " + std::to_string(response.status) : response.error,
                              queue_.size());
            retryAt_ = clock_() + options_.retrySeconds;
        });
    }
    // One request at a time keeps sending_ tied to a single batch. retryAt_ starts at 0, so the
    // first batch does not wait.
    if (inFlight_ || queue_.empty() || clock_() < retryAt_) return;
    if (!http_) http_ = std::make_unique<Engine::Platform::HttpClient>();
    Engine::Platform::HttpRequest request;
    request.url = options_.endpoint;
    request.method = "POST";
    request.headers = {"Content-Type: application/x-ndjson"};
    const std::size_t count = std::min(queue_.size(), static_cast<std::size_t>(options_.batchSize));
    for (std::size_t i = 0; i < count; ++i) {
        request.body += queue_.front();
        request.body += '\n';
        // Moved only after its text was copied into the body; sending_ keeps the line in case the
        // request fails.
        sending_.push_back(std::move(queue_.front()));
        queue_.pop_front();
    }
    request_ = http_->Send(std::move(request));
    // At least 1 here, since the queue was not empty and batchSize is at least 1; a nonzero value
    // marks the upload as under way.
    inFlight_ = count;
}

} // namespace Vellox
