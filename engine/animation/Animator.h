#pragma once
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

class Transform;

/// Plays an AnimatorController on its object's children. Layers run in order; a layer
/// cross-fades from its previous state to the current one over fixed (scaled game) time.
/// Enabling the component starts every layer from its entry state with default parameters.
class Animator : public Component {
public:
    static std::uint32_t StringToHash(std::string_view name) { return AnimatorHash(name); }

    void SetController(const AnimatorController* controller);
    const AnimatorController* Controller() const { return controller_; }
    /// Playback speed of the whole animator.
    float speed = 1.0f;

    // Parameters by name or hash; an unknown parameter is reported once in the log and ignored.
    void SetInteger(std::uint32_t hash, int value);
    void SetFloat(std::uint32_t hash, float value);
    void SetBool(std::uint32_t hash, bool value);
    void SetInteger(std::string_view name, int value) { SetInteger(AnimatorHash(name), value); }
    void SetFloat(std::string_view name, float value) { SetFloat(AnimatorHash(name), value); }
    void SetBool(std::string_view name, bool value) { SetBool(AnimatorHash(name), value); }
    int GetInteger(std::uint32_t hash) const;
    float GetFloat(std::uint32_t hash) const;
    bool GetBool(std::uint32_t hash) const;

    /// Cross-fades `layer` to the state over `seconds` of game time. Unknown states are logged and ignored.
    void CrossFadeInFixedTime(std::uint32_t stateHash, float seconds, int layer);
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer)
    {
        CrossFadeInFixedTime(AnimatorHash(state), seconds, layer);
    }
    /// Jumps `layer` to the state at `normalizedTime` (0: its start), ending any fade.
    void Play(std::uint32_t stateHash, int layer, float normalizedTime = 0.0f);

    /// The state a layer is in (or fading to), as a hash; 0 without a controller.
    std::uint32_t CurrentStateHash(int layer) const;
    /// Seconds into the current state's clip.
    float StateTime(int layer) const;
    /// Weight of the current state during a fade: 0 at its start, 1 once finished.
    float FadeWeight(int layer) const;

    /// Advances by `seconds` and poses the bound transforms (the animation system calls it).
    void Step(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerState {
        int current = 0;
        float time = 0.0f;
        int previous = -1;
        float previousTime = 0.0f;
        float fade = 1.0f; // 0..1 progress of the fade into `current`
        float fadeDuration = 0.0f;
    };

    void Restart();
    void Bind();
    void StartFade(LayerState& layer, int state, float seconds);
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    float StateSpeed(const AnimatorController::State& s) const;
    void ApplyClip(int clip, float time, float weight);
    int ParameterIndex(std::uint32_t hash) const;

    const AnimatorController* controller_ = nullptr;
    std::vector<float> parameters_;
    std::vector<LayerState> layers_;
    std::vector<std::vector<Transform*>> bindings_; // per clip, per curve
    std::size_t systemIndex_ = ~std::size_t{0};
    friend class AnimationSystem;
};

} // namespace Engine
