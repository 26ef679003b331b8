#pragma once
#include <cstdint>
#include <string_view>

namespace Vellox::Application::Managers {

// The persistent level counter, the currency and the score of the level being played.
class CounterManager {
public:
    static constexpr std::string_view levelStorageKey = "values.level";
    static constexpr std::string_view currencyStorageKey = "values.currency";
    static constexpr std::string_view bestScoreStorageKey = "values.score.best";

    struct Score {
        std::int32_t current = 0;
        std::int32_t best = 0;
        bool update = false;
    };
    struct Values {
        std::int32_t level = 1;
        Score score;
        std::int32_t currency = 0;
        std::int32_t levelCurrency = 0;
    };

    static Values values;

    static void Initialize();
    static void Load();
    static void Save();
    static void Reset();

    static void AddScore(std::int32_t value);
    static void AddCurrency(std::int32_t value);
    static void RemoveCurrency(std::int32_t value);
    static std::int32_t GetStoredLevel() { return values.level; }
    static void SetStoredLevel(std::int32_t value) { values.level = value; }
    static void Debug() {}

    // `counter` + `change`, held at the 32-bit limits instead of wrapping (the stored form is 32-bit).
    static std::int32_t Saturated(std::int32_t counter, std::int64_t change);

private:
    static void OnApplicationLoaded();
    static void OnPreReset();
    static void OnLevelSucceed(int level, int position);
    static void OnLevelFailed(int level, int position);
    static void OnPlayerCoinCollected();

    static inline bool initialized = false;
};

} // namespace Vellox::Application::Managers
