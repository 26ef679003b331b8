#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Vellox {

// The desktop's local reminders: kept until due, then shown through the desktop notification service
// when one runs, else written to the log.
class DesktopNotifications {
public:
    struct Reminder {
        std::string text;
        std::int64_t time = 0;
    };
    using Clock = std::function<std::int64_t()>;
    using Deliver = std::function<bool(const std::string& title, const std::string& text)>;

    explicit DesktopNotifications(Clock clock = {}, Deliver deliver = {});

    void Schedule(std::string text, std::int64_t time);
    void Clear();
    // Delivers the reminders that are due; returns how many.
    std::size_t Tick();
    const std::vector<Reminder>& Pending() const { return pending_; }

private:
    Clock clock_;
    Deliver deliver_;
    std::vector<Reminder> pending_;
};

} // namespace Vellox
