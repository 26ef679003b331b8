#include "game/services/AnalyticsJournal.h"

#include "engine/platform/Desktop.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "game/core/Events.h"
#include "engine/serialize/YamlNode.h"
#include "game/core/Yaml.h"
#include "game/services/Analytics.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <variant>

namespace Vellox {

namespace {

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
            if constexpr (std::is_same_v<T, std::monostate>) return nullptr;
            else return v;
        },
        value);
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
    : folder_(std::move(folder)),
      file_(folder_ / fileName),
      options_(std::move(options)),
      clock_(clock ? std::move(clock) : Clock(&WallSeconds))
{
    if (!options_.endpoint.empty() && !Engine::Platform::IsWebAddress(options_.endpoint)) {
        Engine::Log::Warn("Analytics endpoint ignored: only http and https addresses are used");
        options_.endpoint.clear();
    }
    if (options_.queueLimit < 1) options_.queueLimit = 1;
    if (options_.batchSize < 1) options_.batchSize = 1;
}

AnalyticsJournal::~AnalyticsJournal() = default;

AnalyticsJournal::Options AnalyticsJournal::ReadOptions()
{
    return Utilities::Yaml::DeserializeFile<JournalSection>(Analytics::analyticsDataFilePath).journal;
}

void AnalyticsJournal::Install(std::unique_ptr<AnalyticsJournal> journal)
{
    Slot() = std::move(journal);
    AnalyticsJournal* j = Slot().get();
    if (!j) return;
    Analytics::levelStarted = [j](int level) { j->Record("levelStarted", level, -1); };
    Analytics::levelSucceed = [j](int level, int score) { j->Record("levelSucceed", level, score); };
    Analytics::levelFailed = [j](int level, int score) { j->Record("levelFailed", level, score); };
    // The kit tracks stages by their own number, with no score.
    Analytics::stageStarted = [j](int, int stage) { j->Record("stageStarted", -1, 0, stage); };
    Analytics::stageSucceed = [j](int, int stage) { j->Record("stageSucceed", -1, 0, stage); };
    Analytics::stageFailed = [j](int, int stage) { j->Record("stageFailed", -1, 0, stage); };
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
    nlohmann::json line;
    line["time"] = clock_();
    line["event"] = event;
    if (level >= 0) line["level"] = level;
    if (stage >= 0) line["stage"] = stage;
    else if (score >= 0) line["score"] = score;
    const std::string text = line.dump();
    if (options_.enabled) Append(text);
    Enqueue(text);
}

void AnalyticsJournal::RecordCustom(const AnalyticsEvent& e)
{
    nlohmann::json line;
    line["time"] = clock_();
    line["event"] = e.name;
    nlohmann::json parameters = nlohmann::json::object();
    for (const AnalyticsParameter& p : e.parameters) parameters[p.name] = ToJson(p.value);
    line["parameters"] = std::move(parameters);
    const std::string text = line.dump();
    if (options_.enabled) Append(text);
    Enqueue(text);
}

void AnalyticsJournal::Append(const std::string& line)
{
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const auto size = std::filesystem::file_size(file_, ec);
    if (!ec && size > 0 && size + line.size() + 1 > static_cast<std::uintmax_t>(options_.maxFileBytes)) {
        std::filesystem::rename(file_, folder_ / rotatedFileName, ec);
        if (ec) Engine::Log::Warn("Analytics: could not rotate {}: {}", file_.string(), ec.message());
    }
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    if (!out) {
        if (!warnedWrite_) Engine::Log::Warn("Analytics: could not write {}: {}", file_.string(), std::strerror(errno));
        warnedWrite_ = true;
        return;
    }
    warnedWrite_ = false;
}

void AnalyticsJournal::Enqueue(std::string line)
{
    if (options_.endpoint.empty()) return;
    // Bounded: the oldest lines give way.
    while (queue_.size() >= static_cast<std::size_t>(options_.queueLimit)) {
        queue_.pop_front();
        ++dropped_;
    }
    queue_.push_back(std::move(line));
}

void AnalyticsJournal::Pump()
{
    if (options_.endpoint.empty()) return;
    if (http_) {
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
        sending_.push_back(std::move(queue_.front()));
        queue_.pop_front();
    }
    request_ = http_->Send(std::move(request));
    inFlight_ = count;
}

} // namespace Vellox
