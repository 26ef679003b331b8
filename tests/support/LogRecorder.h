#pragma once
// Keeps every line the engine logs at warning level or above while it lives, beside the usual
// outputs (the console still shows them).
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // "[warning] ..." and "[error] ..." / "[critical] ..." lines, in order.
    std::vector<std::string> Warnings() const;
    // Only the error and critical lines.
    std::vector<std::string> Errors() const;
    // Every kept line joined by new lines, for a failure message.
    static std::string Join(const std::vector<std::string>& lines);

    struct Sink;

private:
    std::shared_ptr<Sink> sink_;
};

} // namespace TestSupport
