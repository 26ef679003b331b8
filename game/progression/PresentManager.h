#pragma once
#include "game/progression/PresentData.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Vellox::Managers {

// A chain of presents on the device clock: each becomes available a configured time after the
// previous one was taken; after the last the chain starts again.
class PresentManager {
public:
    enum class State : std::int32_t { None = 0, Waiting = 1, Available = 2 };

    static constexpr std::string_view settingsPath = "Settings/settings.present";
    static constexpr std::string_view timeKey = "present.time";
    static constexpr std::string_view indexKey = "present.index";

    // What the settings may hold: waits up to a year, a chain of up to 1,000 presents.
    static constexpr std::int64_t maxWaitSeconds = 366ll * 86400;
    static constexpr std::size_t maxPresents = 1000;

    static inline std::int32_t index = 0;

    static void Initialize();
    static void Reset();
    // Available once the current present's wait has passed; also stored in `state`.
    static State GetState();
    static bool IsPresentAvailable() { return GetState() == State::Available; }
    static std::int64_t GetTime();
    static void OnUpdate();
    static void PresentReceived();
    static void Update();
    static void Save(std::int32_t time);

    static State CurrentState() { return state; }
    static const Data::PresentData& GetData() { return data; }

private:
    static void OnPresentBecameAvailable() {}
    static void LoadData();
    static const Data::PresentData::Value& CurrentValue();
    // A stored moment ahead of the clock (the clock was set back) restarts the wait from now.
    static void RestartWaitIfClockWentBack();

    static inline bool initialized = false;
    static inline Data::PresentData data;
    static inline State state = State::None;
};

} // namespace Vellox::Managers
