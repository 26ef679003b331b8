#pragma once
// What the soak run watches while races go by: resident memory, pooled elements, logged errors.
#include <spdlog/sinks/base_sink.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Soak {

// Counts what is logged at error level or above, keeping the first few lines for the report.
class ErrorCounter final : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::size_t Count() const { return count_; }
    const std::vector<std::string>& First() const { return first_; }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override {}

private:
    std::size_t count_ = 0;
    std::vector<std::string> first_;
};

struct Sample {
    int race = 0;
    std::size_t residentBytes = 0;
    std::size_t pooledElements = 0;
    std::size_t sceneObjects = 0;
    std::size_t components = 0;
};

class SoakProbe {
public:
    SoakProbe();
    ~SoakProbe();
    SoakProbe(const SoakProbe&) = delete;
    SoakProbe& operator=(const SoakProbe&) = delete;

    void TakeSample(int race);
    const std::vector<Sample>& Samples() const { return samples_; }
    const ErrorCounter& Errors() const { return *errors_; }

    static std::size_t ResidentBytes();

private:
    std::shared_ptr<ErrorCounter> errors_;
    std::vector<Sample> samples_;
};

} // namespace Soak
