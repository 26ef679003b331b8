/*
 * Keeps reminders in memory and delivers those that are due when Tick is called; nothing fires
 * between calls, and pending reminders end with the object. The clock and the delivery step can be
 * replaced, with system time in seconds and the desktop service as defaults.
 */
#include "game/services/DesktopNotifications.h"

#include "engine/platform/Desktop.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <chrono>

namespace Vellox {

DesktopNotifications::DesktopNotifications(Clock clock, Deliver deliver)
    : clock_(clock ? std::move(clock) : Clock([] {
          using namespace std::chrono;
          return static_cast<std::int64_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
      })),
      deliver_(deliver ? std::move(deliver) : Deliver([](const std::string& title, const std::string& text) {
          if (!Engine::Platform::HasNotificationService()) return false;
          return Engine::Platform::SendDesktopNotification(title, text);
      }))
{
}

void DesktopNotifications::Schedule(std::string text, std::int64_t time)
{
    Engine::Log::Info("Reminder kept for {}: {}", time, text);
    pending_.push_back({std::move(text), time});
}

void DesktopNotifications::Clear() { pending_.clear(); }

std::size_t DesktopNotifications::Tick()
{
    if (pending_.empty()) return 0;
    const std::int64_t now = clock_();
    std::size_t delivered = 0;
    // Moves due reminders to the end, keeping scheduling order. At now = 100, times 150, 90 and
    // 100 leave 150 pending and deliver 90, then 100.
    auto due = std::stable_partition(pending_.begin(), pending_.end(), [now](const Reminder& r) { return r.time > now; });
    for (auto it = due; it != pending_.end(); ++it) {
        // A refused delivery goes to the log and still counts, so it is not tried again.
        if (!deliver_("Elastic Sprint", it->text)) Engine::Log::Info("Reminder: {}", it->text);
        ++delivered;
    }
    pending_.erase(due, pending_.end());
    return delivered;
}

} // namespace Vellox
