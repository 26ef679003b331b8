#pragma once
#include "engine/tween/Easing.h"
#include "game/core/CameraState.h"
#include "game/presentation/Camera.h"

#include <glm/glm.hpp>

namespace Vellox::Application::Entities {

class Character;

// The main camera rig: the root follows the player's tail with a per-axis smoothing factor, the
// child node `camera` carries the engine camera and moves from one view to the next per phase.
class CameraMain : public Vellox::Entities::Camera {
public:
    using CameraState = Settings::CameraState;

    Vellox::Entities::Node* camera = nullptr;
    glm::vec3 currentPositionDamping{0.0f};

    // --- views and damping, read from the application settings at each use
    const CameraState& menuCamera() const;
    const CameraState& gameCamera() const;
    const CameraState& finishCamera() const;
    const CameraState& loseCamera() const;
    const CameraState& dressRoomCamera() const;
    const CameraState& newSkinCamera() const;
    glm::vec3 positionDamping() const;
    // The current player's racer, or nullptr.
    Character* player() const;

    virtual void OnReset();
    virtual void OnPlayerCreated();
    virtual void OnMenuState();
    virtual void OnCountdownState();
    virtual void OnFinishState();
    virtual void UpdatePosition();

    void OnNewSkinOpened();
    void OnDressRoomOpened();
    void OnDressRoomClosed();

    void SetCameraState(const CameraState& state);
    void TweenCameraState(const CameraState& state, Engine::Ease ease, bool timeScaleDependent);
    void TweenCameraState(const CameraState& state, float time, Engine::Ease ease, bool timeScaleDependent);

    void Fields(Engine::FieldVisitor& visitor) override;
    void Subscribe() override;
    void Unsubscribe() override;
    void LateUpdate() override;

private:
    bool subscribed_ = false;
    bool uiSubscribed_ = false;
};

} // namespace Vellox::Application::Entities
