#pragma once
#include "engine/tween/Tweens.h"
#include "game/presentation/Base.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace Engine {
class AudioSource;
class Graphic;
class Renderer;
} // namespace Engine

namespace Vellox::Entities {

// A setter for Value tweens; stored inline like every tween callable.
using ValueSetter = Engine::SmallFunction<void(float), 40>;

// How a rigid body rotation tween turns: the short way, or through every degree of the change.
enum class RotateMode { Fast, FastBeyond360 };

// Builds the entity's animation sequences. Each animation operation appends one tween to the
// sequence under construction (so consecutive operations play one after another) and returns it;
// Sequence() finishes that sequence, and the next operation starts a new one. Every sequence the
// entity built stays in `sequences` until it is stopped, so states stop their animations by name.
// Tweens target the entity: a reset stop kills whatever still animates it.
class Tweener : public Base {
public:
    static constexpr std::string_view uiLayerName = "UI";

    Tweener();
    ~Tweener() override;

    // --- animation operations
    virtual Engine::Tween Field(float time, float value);
    // Alpha of the first of: canvas group, sprite renderer, image, interface text, renderer;
    // a null tween (and nothing appended) when there is none.
    virtual Engine::Tween Fade(float time, float fade);
    virtual Engine::Tween Fade(float time, float start, float finish);
    virtual Engine::Tween Fade(Engine::SpriteRenderer& renderer, float time, float fade);
    virtual Engine::Tween Fade(Engine::Graphic& graphic, float time, float fade);
    virtual Engine::Tween Fade(Engine::Graphic& graphic, float time, float start, float finish);
    virtual Engine::Tween Fade(Engine::CanvasGroup& group, float time, float fade);
    virtual Engine::Tween Fade(Engine::CanvasGroup& group, float time, float start, float finish);
    virtual Engine::Tween Fade(Engine::Renderer& renderer, float time, float fade);
    // Colour of the first of: sprite renderer, image, mesh renderer material, interface text, camera.
    virtual Engine::Tween Color(float time, const glm::vec4& color);
    virtual Engine::Tween Color(float time, float r, float g, float b, float a = 1.0f);
    virtual Engine::Tween Color(Engine::Camera& camera, float time, const glm::vec4& color);
    virtual Engine::Tween Color(Engine::SpriteRenderer& renderer, float time, const glm::vec4& color);
    virtual Engine::Tween Color(Engine::Material& material, float time, const glm::vec4& color);
    virtual Engine::Tween Color(Engine::Graphic& graphic, float time, const glm::vec4& color);
    virtual Engine::Tween Color(Engine::Renderer& renderer, float time, const glm::vec4& color);
    // Colour of the renderer's shared material (every user of it changes).
    virtual Engine::Tween SharedColor(float time, const glm::vec4& color);

    // --- the sequence builder
    virtual void SetTween(Engine::Tween value);
    // The last single tween an animation operation built.
    virtual Engine::Tween GetTween();
    // A new empty sequence, kept in `sequences` (not the one under construction).
    virtual Engine::Sequence CreateSequence();
    virtual void DestroySequence(Engine::Sequence target, bool complete = false);
    virtual void PauseSequence(Engine::Sequence target);
    virtual void ResumeSequence(Engine::Sequence target);
    // Builds nothing.
    virtual Engine::Tween Spawn(std::initializer_list<Engine::Tween> tweens);
    // Finishes the sequence under construction (on the "UI" layer it ignores the time scale) and
    // returns it; the argument is not used.
    virtual Engine::Sequence Sequence(std::initializer_list<Engine::Tween> tweens = {});
    // The sequence under construction, made when there is none.
    virtual Engine::Sequence GetSequence();
    // Destroys the sequences last to first; without `reset` those named "button.animation" go on.
    // With `reset` every tween that targets this entity is killed too.
    virtual void StopTweens(bool reset = false, bool complete = false);
    virtual void PauseTweens();
    virtual void ResumeTweens();
    virtual void StopTween(std::string_view name, bool complete = false);
    virtual const std::vector<Engine::Sequence>& GetTweens();
    // The last sequence of that identifier that is playing, or a null handle.
    virtual Engine::Sequence GetTween(std::string_view name);
    virtual void Delay(float time);
    virtual void Delay(float time, Engine::TweenCallback callback);
    // A pause drawn uniformly from [min, max].
    virtual void Delay(float min, float max);
    virtual void Finish(Engine::TweenCallback callback);
    virtual void Complete(Engine::TweenCallback callback);
    virtual void Kill(Engine::TweenCallback callback);
    // Infinite restart loops.
    virtual void Loops();
    virtual void Loops(int count, Engine::LoopType type = Engine::LoopType::Restart);
    virtual void Loops(Engine::LoopType type);
    virtual void Name(std::string_view name);

    // --- movement and shape
    // Local position; the anchored position for interface elements.
    virtual Engine::Tween Move(float time, const glm::vec3& point);
    virtual Engine::Tween Move(float time, float x, float y, float z = 0.0f);
    // Relative and blendable: overlapping moves add up. `local` false moves in world space.
    virtual Engine::Tween MoveBy(float time, float x, float y, float z, bool local = true);
    virtual Engine::Tween MoveBy(float time, const glm::vec3& offset, bool local = true);
    virtual Engine::Tween MoveBy(float time, float x, float y);
    virtual Engine::Tween OffsetMaxX(float time, float value);
    virtual Engine::Tween OffsetMaxY(float time, float value);
    virtual Engine::Tween OffsetMinX(float time, float value);
    virtual Engine::Tween OffsetMinY(float time, float value);
    virtual Engine::Tween Pitch(float time, float pitch);
    virtual Engine::Tween Pitch(Engine::AudioSource& source, float time, float pitch);
    virtual Engine::Tween Progress(float time, float value);
    // Rigid body tweens move the body's world placement; a null tween without a body.
    virtual Engine::Tween RBMove(const glm::vec3& to, float duration, bool snapping = false);
    virtual Engine::Tween RBMoveX(float to, float duration, bool snapping = false);
    virtual Engine::Tween RBMoveY(float to, float duration, bool snapping = false);
    virtual Engine::Tween RBMoveZ(float to, float duration, bool snapping = false);
    virtual Engine::Tween RBRotate(const glm::vec3& to, float duration, RotateMode mode = RotateMode::Fast);
    // To Euler angles the short way; world rotation unless `localRotate`.
    virtual Engine::Tween Rotate(float time, float x, float y, float z, bool localRotate = false);
    virtual Engine::Tween Rotate(float time, const glm::vec3& degrees, bool localRotate = false);
    virtual Engine::Tween Rotate(float time, const glm::quat& rotation);
    // About z only.
    virtual Engine::Tween Rotate(float time, float z);
    // Relative and blendable, about the object's own axes.
    virtual Engine::Tween RotateBy(float time, const glm::vec3& degrees);
    virtual Engine::Tween RotateBy(float time, float x, float y, float z);
    virtual Engine::Tween RotateBy(float time, float z);
    virtual Engine::Tween Scale(float time, float x, float y, float z);
    virtual Engine::Tween Scale(float time, float scale);
    virtual Engine::Tween ScaleBy(float time, const glm::vec3& offset);
    virtual Engine::Tween ScaleBy(float time, float offset);
    // Shakes the position around where it is: `vibrate` swings per second, each turned up to
    // `randomness` degrees off the opposite direction; with `fade` the swings die down. It adds
    // its offset like a blended move and ends where it started.
    virtual Engine::Tween Shake(float time, float strength, int vibrate = 10, float randomness = 90.0f, bool fade = true);
    virtual Engine::Tween Shake(float time, const glm::vec3& strength, int vibrate = 10, float randomness = 90.0f,
                                bool fade = true);
    // Size of the interface rectangle (or the sprite renderer's draw size).
    virtual Engine::Tween Size(float time, float x, float y);
    virtual void SetTweenSpeed(std::string_view name, float speed);
    virtual void SetTweensSpeed(float speed);
    virtual Engine::Tween Value(float time, float start, float finish, ValueSetter setter);
    virtual Engine::Tween Volume(float time, float volume);
    virtual Engine::Tween Volume(Engine::AudioSource& source, float time, float volume);

    // The identity tweens of this entity carry as their target.
    const void* TweenTarget() const { return static_cast<const Tweener*>(this); }
    // True when the object's layer is the interface layer.
    bool IsOnUILayer() const;

protected:
    // Targets the tween at this entity, stores it as `tween` and appends it; a null tween passes.
    Engine::Tween Add(Engine::Tween built);
    // Gives a sequence the update of this entity's layer.
    void ApplyLayerUpdate(Engine::Sequence target) const;

    std::vector<Engine::Sequence> sequences;
    Engine::Tween tween;
    Engine::Sequence sequence;

private:
    bool builtTweens_ = false;
};

} // namespace Vellox::Entities
