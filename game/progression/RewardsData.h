/*
 * Holds the settings of the reward streak and names their fields for the visitor; RewardsManager
 * checks the ranges after reading them.
 */
#pragma once
#include "engine/serialize/FieldVisitor.h"

#include <cstdint>
#include <vector>

namespace Vellox::Data {

// The reward streak as "Settings/settings.rewards" configures it.
struct RewardsData {
    struct StepValue {
        std::int32_t stepRewardCurrency = 0;
        void Fields(Engine::FieldVisitor& v) { v.Field("stepRewardCurrency", stepRewardCurrency); }
    };

    // When true, a step still untaken as the next falls due sends the streak back to step 0; when
    // false the same step is offered again.
    bool shouldResetWhenStepMissed = false;
    std::int32_t timeBetweenSteps = 0;
    std::int32_t timeDelayWhenFirstLaunch = 0;
    std::vector<StepValue> stepValues;

    void Fields(Engine::FieldVisitor& v)
    {
        v.Field("shouldResetWhenStepMissed", shouldResetWhenStepMissed);
        v.Field("timeBetweenSteps", timeBetweenSteps);
        v.Field("timeDelayWhenFirstLaunch", timeDelayWhenFirstLaunch);
        v.Field("stepValues", stepValues);
    }
};

} // namespace Vellox::Data
