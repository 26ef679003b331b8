#pragma once
#include "engine/serialize/FieldVisitor.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Platform {
class HttpClient;
}

namespace Vellox {

class AnalyticsEvent;

// The desktop's analytics kit: one JSON line per event appended to "analytics.jsonl" in the save folder
// (the file rotates to "analytics.1.jsonl" past a size limit) and, when an endpoint is configured, sent
// on in batches from a bounded queue that keeps what a failed request did not deliver.
class AnalyticsJournal {
public:
    static constexpr std::string_view fileName = "analytics.jsonl";
    static constexpr std::string_view rotatedFileName = "analytics.1.jsonl";

    // The "journal" section of "Settings/settings.analytics".
    struct Options {
        bool enabled = true;
        std::int32_t maxFileBytes = 1 << 20;
        // Empty: nothing is sent. Only http and https addresses are used.
        std::string endpoint;
        std::int32_t queueLimit = 256;
        std::int32_t batchSize = 32;
        float retrySeconds = 5.0f;
        void Fields(Engine::FieldVisitor& v);
    };

    using Clock = std::function<double()>;

    AnalyticsJournal(std::filesystem::path folder, Options options, Clock clock = {});
    ~AnalyticsJournal();
    AnalyticsJournal(const AnalyticsJournal&) = delete;
    AnalyticsJournal& operator=(const AnalyticsJournal&) = delete;

    // Fills the level and stage delegates of Analytics and listens to catalogue events; the journal
    // stays installed for the run.
    static void Install(std::unique_ptr<AnalyticsJournal> journal);
    static AnalyticsJournal* Installed();
    // The options of "Settings/settings.analytics", defaults when it has no "journal" section.
    static Options ReadOptions();

    // A negative level, score or stage is left out of the line.
    void Record(std::string_view event, int level, int score, int stage = -1);
    void RecordCustom(const AnalyticsEvent& e);
    // Hands finished uploads back and starts the next one when due (main thread, every frame).
    void Pump();

    const std::filesystem::path& FilePath() const { return file_; }
    // Lines waiting to be sent, the batch under way included.
    std::size_t QueuedLines() const { return queue_.size() + sending_.size(); }
    std::size_t DroppedLines() const { return dropped_; }
    bool UploadInFlight() const { return inFlight_ > 0; }

private:
    void Append(std::string_view line);
    void Enqueue(std::string_view line);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    Options options_;
    Clock clock_;
    std::deque<std::string> queue_;
    std::vector<std::string> sending_;
    std::size_t dropped_ = 0;
    std::size_t inFlight_ = 0;
    std::uint64_t request_ = 0;
    double retryAt_ = 0.0;
    std::unique_ptr<Engine::Platform::HttpClient> http_;
    bool warnedWrite_ = false;
    // Kept between events: the line being built and the journal file, open while it is the one on disk.
    std::string line_;
    std::ofstream out_;
};

} // namespace Vellox
