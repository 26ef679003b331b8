#pragma once
#include "engine/tween/Tween.h"
#include "engine/tween/Sequence.h"
#include "game/generation/BlockData.h"
#include "game/generation/CyclerPoint.h"
#include "game/presentation/Tweener.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace Vellox::Application::Entities {

// Repeats a fixed list of tweened steps for ever inside an element's template; block records may
// retime it. The first cycle starts `startDelay` seconds after the object becomes active.
class Cycler : public Vellox::Entities::Tweener {
public:
    using Point = CyclerPoint;

    static constexpr std::string_view noPointsMessage = "No points found!";
    static constexpr std::string_view pointsCountMessage =
        "Cannot set events, because serialized points count does not match prefab points count.";

    std::vector<Point> points;
    float startDelay = 0.0f;
    float delayBetweenCycles = 0.0f;
    Engine::Sequence cycle;
    bool isEditorPreviewRunning = false;

    void Fields(Engine::FieldVisitor& v) override;

    virtual void StartCycle();
    virtual void StartCycleWithDelay();
    virtual void StopCycle();
    virtual void SetCyclerSettings(const Generation::BlockData::CyclerData& data);
    // The tween of step `index`, not yet part of any sequence.
    virtual Engine::Tween GetTween(int index) = 0;
    virtual void SetDefaultParameter() = 0;
    virtual void ResetParameter() = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

    bool IsRunning() const { return cycle.IsActive(); }

protected:
    // Targets the tween at this cycler and gives it the step's duration-independent settings.
    Engine::Tween Prepare(Engine::Tween built, const Point& point) const;
};

class PositionCycler : public Cycler {
public:
    glm::vec3 defaultPosition{0.0f};

    Engine::Tween GetTween(int index) override;
    void SetDefaultParameter() override;
    void ResetParameter() override;
};

class RotationCycler : public Cycler {
public:
    // Local Euler angles.
    glm::vec3 defaultRotation{0.0f};

    Engine::Tween GetTween(int index) override;
    void SetDefaultParameter() override;
    void ResetParameter() override;
};

class ScaleCycler : public Cycler {
public:
    glm::vec3 defaultScale{1.0f};

    Engine::Tween GetTween(int index) override;
    void SetDefaultParameter() override;
    void ResetParameter() override;
};

} // namespace Vellox::Application::Entities
