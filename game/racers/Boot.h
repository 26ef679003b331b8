#pragma once
#include "game/core/PoolEntity.h"
#include "game/racers/Element.h"

namespace Vellox::Application::Entities {

// The boot that kicks a racer off a boost pad: it swings down once and goes back to its pool.
class Boot : public Element, public Pools::IPoolable {
public:
    static constexpr float swingTime = 0.3f;

    // One per racer on a pad at once, with room to spare: made at start, never mid-race.
    int GetPoolStartElementsCount() const override { return 8; }

    void OnCreate() override;
};

} // namespace Vellox::Application::Entities
