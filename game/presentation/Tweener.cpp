/*
 * Builds and controls the timed animations of one scene object. Builders such as Move, Fade or
 * Scale wrap a getter and a setter in a tween and hand it to Add, which appends it to the open
 * sequence, so successive calls play one after another. Sequence() closes that sequence, and the
 * next builder opens a new one. Sequences made here are listed in `sequences`, which the stop,
 * pause, speed and name methods walk and the destructor kills. A builder whose component is not on
 * the object returns an empty tween and appends nothing.
 */
#include "game/presentation/Tweener.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Euler.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Vellox::Entities {

namespace {

// The name of the sequences that StopTweens leaves running unless it is asked for a reset.
constexpr std::string_view buttonAnimation = "button.animation";

// A well-mixed 32-bit value of (seed, index), for shake directions without stored state.
std::uint32_t Mix(std::uint32_t seed, std::uint32_t index)
{
    // Unsigned arithmetic wraps on overflow, so any index is allowed and the same pair gives the
    // same value each time.
    std::uint32_t x = seed ^ (index * 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// Maps 32 bits to [0, 1). The low 8 bits are dropped because a float holds 24 bits exactly;
// without that the largest values would round up to 1. For example 0x80000000 gives 8388608 /
// 16777216 = 0.5.
float Unit(std::uint32_t bits) { return static_cast<float>(bits >> 8) / static_cast<float>(1u << 24); }

// The k-th turning point of a shake: alternating directions, each off by up to `randomness` degrees.
glm::vec3 ShakePoint(const glm::vec3& strength, float randomness, std::uint32_t seed, int k, int count, bool fade)
{
    // Both ends of the shake are the rest position, so it starts and finishes without a jump.
    if (k <= 0 || k >= count) return glm::vec3(0.0f);
    // Unit's [0, 1) is stretched to [-1, 1): a value of 0.75 with a randomness of 90 gives 45
    // degrees.
    const float jitter = (Unit(Mix(seed, static_cast<std::uint32_t>(k))) * 2.0f - 1.0f) * randomness;
    // Half a turn per point throws each one to the opposite side of the last. The part taken from
    // the seed alone is the same for all points and sets the axis of the whole shake.
    const float angle = glm::radians(static_cast<float>(k) * 180.0f + Unit(seed) * 360.0f + jitter);
    // The changed seed makes the depth independent of the jitter above. It grows with the
    // randomness: none at 0, up to half a unit either way at 90.
    const float depth = (Unit(Mix(seed ^ 0xA5A5A5A5u, static_cast<std::uint32_t>(k))) * 2.0f - 1.0f) * (randomness / 180.0f);
    glm::vec3 direction(std::cos(angle), std::sin(angle), depth);
    // The depth has lengthened the vector; this brings it back to length 1, so the strength alone
    // sets the distance. The cosine and sine keep it from ever being zero.
    direction = glm::normalize(direction);
    // A fading shake shrinks evenly: point 3 of 10 has 0.7 of the full strength.
    const float amplitude = fade ? 1.0f - static_cast<float>(k) / static_cast<float>(count) : 1.0f;
    return direction * strength * amplitude;
}

glm::vec3 Snapped(const glm::vec3& v, bool snapping) { return snapping ? glm::round(v) : v; }

} // namespace

// Room for the blinks five racers may set off on one obstacle, several each, while earlier ones still run.
Tweener::Tweener() { sequences.reserve(16); }

// The setters hold this object or plain component pointers, so no tween may run on after it is
// gone.
Tweener::~Tweener()
{
    for (const Engine::Sequence& s : sequences) s.Kill();
    // Catches tweens that are no longer reached through the list. Objects that never built one
    // skip the search.
    if (builtTweens_) Engine::Tweens::KillByTarget(TweenTarget());
}

bool Tweener::IsOnUILayer() const { return Object().Layer() == Engine::Layers::NameToLayer(uiLayerName); }

// Sequences of interface objects run on unscaled time; those of other objects keep the update type
// they have.
void Tweener::ApplyLayerUpdate(Engine::Sequence target) const
{
    if (IsOnUILayer()) target.SetUpdate(Engine::UpdateType::Unscaled);
}

// The common end of the builders. Since the tween is appended, a move of 1 s followed by a fade of
// 0.5 s makes a sequence of 1.5 s.
Engine::Tween Tweener::Add(Engine::Tween built)
{
    // An empty tween is passed through before a sequence is opened for it.
    if (!built) return built;
    builtTweens_ = true;
    built.SetTarget(TweenTarget());
    // Remembered so that GetTween() without a name returns the tween built last.
    SetTween(built);
    GetSequence().Append(built);
    return built;
}

// --- the sequence builder -----------------------------------------------------------------

void Tweener::SetTween(Engine::Tween value) { tween = value; }
Engine::Tween Tweener::GetTween() { return tween; }

// Makes a listed sequence that is separate from the open one: builders do not append to it unless
// GetSequence asked for it.
Engine::Sequence Tweener::CreateSequence()
{
    // Finished sequences leave stale handles; dropping them keeps the list short without allocating.
    std::erase_if(sequences, [](const Engine::Sequence& s) { return !s.IsActive(); });
    Engine::Sequence created = Engine::Tweens::CreateSequence();
    created.SetTarget(TweenTarget());
    // Tells the destructor that there may be tweens to kill, even when the sequence holds only
    // intervals and callbacks.
    builtTweens_ = true;
    sequences.push_back(created);
    return created;
}

// The handle is taken by value, so it stays valid when its list entry is erased.
void Tweener::DestroySequence(Engine::Sequence target, bool complete)
{
    target.Kill(complete);
    // Searched only after the kill, because a callback run by it may have changed the list. A
    // sequence that is no longer listed is simply not erased.
    const auto found = std::find(sequences.begin(), sequences.end(), target);
    if (found != sequences.end()) sequences.erase(found);
}

void Tweener::PauseSequence(Engine::Sequence target) { target.Pause(); }
void Tweener::ResumeSequence(Engine::Sequence target) { target.Play(); }

Engine::Tween Tweener::Spawn(std::initializer_list<Engine::Tween>) { return {}; }

// The list itself is not read: each tween in it was appended by Add when the argument was
// evaluated. A braced list is evaluated from left to right, which makes the written order the
// playing order.
Engine::Sequence Tweener::Sequence(std::initializer_list<Engine::Tween>)
{
    Engine::Sequence finished = GetSequence();
    ApplyLayerUpdate(finished);
    // Lets go of the sequence so the next builder starts a new one. It stays in `sequences` and
    // can still be stopped, paused or found by name.
    sequence = {};
    return finished;
}

// Opens a sequence on demand. A handle that was never set, or whose sequence has ended or been
// killed, counts as inactive and is replaced.
Engine::Sequence Tweener::GetSequence()
{
    if (!sequence.IsActive()) sequence = CreateSequence();
    return sequence;
}

// Ends the listed sequences. Without `reset` the button animation is spared; with it, the
// remaining tweens aimed at this object are killed as well.
void Tweener::StopTweens(bool reset, bool complete)
{
    // Noted before the walk, which empties the list.
    const bool hadSequences = !sequences.empty();
    // Index walk from the end: a completing sequence's callback may build or stop sequences.
    for (std::size_t i = sequences.size(); i-- > 0;) {
        // A callback may have shortened the list. With five entries, if destroying entry 4 also
        // removes three others, indices 3 to 1 are skipped and entry 0 is still reached.
        if (i >= sequences.size()) continue;
        // A copy, since DestroySequence erases the entry it came from.
        const Engine::Sequence s = sequences[i];
        if (!reset && s.Id() == buttonAnimation) continue;
        DestroySequence(s, complete);
    }
    if (reset && hadSequences) Engine::Tweens::KillByTarget(TweenTarget());
    // What was skipped stays listed, so it can still be stopped by name or by a reset.
    std::erase_if(sequences, [](const Engine::Sequence& s) { return !s.IsActive(); });
}

// Applies to the button animation too, unlike StopTweens without a reset.
void Tweener::PauseTweens()
{
    for (std::size_t i = sequences.size(); i-- > 0;) sequences[i].Pause();
}

void Tweener::ResumeTweens()
{
    for (std::size_t i = sequences.size(); i-- > 0;) sequences[i].Play();
}

// Ends every listed sequence of that name, not just the newest. The bounds check and the copy
// serve the same purpose as in StopTweens.
void Tweener::StopTween(std::string_view name, bool complete)
{
    for (std::size_t i = sequences.size(); i-- > 0;) {
        if (i >= sequences.size()) continue;
        const Engine::Sequence s = sequences[i];
        if (s.Id() == name) DestroySequence(s, complete);
    }
}

// This is the live list: building or stopping sequences changes it, so it should not be walked
// across such calls. It may also hold finished handles until the next CreateSequence or StopTweens
// clears them out.
const std::vector<Engine::Sequence>& Tweener::GetTweens() { return sequences; }

// Walks from the newest, so of two playing sequences with one name the later one is returned. One
// that is not playing is passed over, and an empty handle means none was found.
Engine::Sequence Tweener::GetTween(std::string_view name)
{
    for (std::size_t i = sequences.size(); i-- > 0;)
        if (sequences[i].Id() == name && sequences[i].IsPlaying()) return sequences[i];
    return {};
}

void Tweener::Delay(float time) { GetSequence().AppendInterval(time); }

void Tweener::Delay(float time, Engine::TweenCallback callback)
{
    // The callback is a step of the sequence: it comes after the wait and before whatever is
    // appended next.
    GetSequence().AppendInterval(time).AppendCallback(std::move(callback));
}

void Tweener::Delay(float min, float max) { GetSequence().AppendInterval(min, max); }
// Placed at the point the sequence has reached so far, so steps appended later follow it. Complete
// and Kill instead attach to the sequence as a whole, wherever they are called.
void Tweener::Finish(Engine::TweenCallback callback) { GetSequence().AppendCallback(std::move(callback)); }
void Tweener::Complete(Engine::TweenCallback callback) { GetSequence().OnComplete(std::move(callback)); }
void Tweener::Kill(Engine::TweenCallback callback) { GetSequence().OnKill(std::move(callback)); }
void Tweener::Loops() { Loops(-1, Engine::LoopType::Restart); }
void Tweener::Loops(int count, Engine::LoopType type) { GetSequence().SetLoops(count, type); }
void Tweener::Loops(Engine::LoopType type) { Loops(-1, type); }
// Gives the open sequence the name that StopTween, GetTween and SetTweenSpeed look for. Like the
// loop and callback settings above it has to come before Sequence(); afterwards it would open and
// name a new, empty one.
void Tweener::Name(std::string_view name) { GetSequence().SetId(name); }

void Tweener::SetTweenSpeed(std::string_view name, float speed)
{
    // Reaches only the newest playing sequence of that name; when there is none, nothing happens.
    if (Engine::Sequence s = GetTween(name)) s.SetTimeScale(speed);
}

void Tweener::SetTweensSpeed(float speed)
{
    // Affects the sequences listed now; ones created later are not touched.
    for (const Engine::Sequence& s : sequences) s.SetTimeScale(speed);
}

// --- fades and colours --------------------------------------------------------------------

Engine::Tween Tweener::Field(float time, float value)
{
    // The component is captured as a plain pointer, as in the builders below, so it has to outlive
    // the tween.
    auto* camera = Object().GetComponent<Engine::Camera>();
    if (!camera) return {};
    return Add(Engine::Tweens::To([camera] { return camera->FieldOfView(); },
                                  [camera](float v) { camera->SetFieldOfView(v); }, value, time));
}

// Fades the first component found in this order and no other: an object with both a canvas group
// and an image is faded through its group. The general renderer comes last and is faded through
// its first material.
Engine::Tween Tweener::Fade(float time, float fade)
{
    const Engine::SceneObject& o = Object();
    if (auto* group = o.GetComponent<Engine::CanvasGroup>()) return Fade(*group, time, fade);
    if (auto* sprite = o.GetComponent<Engine::SpriteRenderer>()) return Fade(*sprite, time, fade);
    if (auto* image = o.GetComponent<Engine::Image>()) return Fade(*image, time, fade);
    if (auto* text = o.GetComponent<Engine::Text>()) return Fade(*text, time, fade);
    if (auto* renderer = o.GetComponent<Engine::Renderer>()) return Fade(*renderer, time, fade);
    return {};
}

// Same order of components, but the fade runs from `start` whatever the current alpha is.
Engine::Tween Tweener::Fade(float time, float start, float finish)
{
    const Engine::SceneObject& o = Object();
    if (auto* group = o.GetComponent<Engine::CanvasGroup>()) return Fade(*group, time, start, finish);
    if (auto* sprite = o.GetComponent<Engine::SpriteRenderer>()) {
        return Add(Engine::Tweens::FromTo<float>([this, sprite](float v) { SetFade(*sprite, v); }, start, finish, time));
    }
    if (auto* image = o.GetComponent<Engine::Image>()) return Fade(*image, time, start, finish);
    if (auto* text = o.GetComponent<Engine::Text>()) return Fade(*text, time, start, finish);
    if (auto* renderer = o.GetComponent<Engine::Renderer>()) {
        return Add(Engine::Tweens::FromTo<float>(
            [renderer](float v) {
                // Looked up at each step, so a material exchanged during the fade is picked up and
                // a missing one is skipped.
                if (Engine::Material* m = renderer->GetMaterial(0)) {
                    glm::vec4 c = m->Color();
                    c.a = v;
                    m->SetColor(c);
                }
            },
            start, finish, time));
    }
    return {};
}

Engine::Tween Tweener::Fade(Engine::SpriteRenderer& renderer, float time, float fade)
{
    Engine::SpriteRenderer* r = &renderer;
    return Add(Engine::Tweens::To([r] { return r->Color().a; },
                                  [r](float v) {
                                      // The colour is read anew at each step and only its alpha
                                      // replaced, so changes made to the other channels meanwhile
                                      // survive.
                                      glm::vec4 c = r->Color();
                                      c.a = v;
                                      r->SetColor(c);
                                  },
                                  fade, time));
}

Engine::Tween Tweener::Fade(Engine::Graphic& graphic, float time, float fade)
{
    Engine::Graphic* g = &graphic;
    return Add(Engine::Tweens::To([g] { return g->Alpha(); }, [g](float v) { g->SetAlpha(v); }, fade, time));
}

Engine::Tween Tweener::Fade(Engine::Graphic& graphic, float time, float start, float finish)
{
    Engine::Graphic* g = &graphic;
    return Add(Engine::Tweens::FromTo<float>([g](float v) { g->SetAlpha(v); }, start, finish, time));
}

Engine::Tween Tweener::Fade(Engine::CanvasGroup& group, float time, float fade)
{
    Engine::CanvasGroup* g = &group;
    return Add(Engine::Tweens::To([g] { return g->Alpha(); }, [g](float v) { g->SetAlpha(v); }, fade, time));
}

Engine::Tween Tweener::Fade(Engine::CanvasGroup& group, float time, float start, float finish)
{
    Engine::CanvasGroup* g = &group;
    return Add(Engine::Tweens::FromTo<float>([g](float v) { g->SetAlpha(v); }, start, finish, time));
}

Engine::Tween Tweener::Fade(Engine::Renderer& renderer, float time, float fade)
{
    // Taken once when the tween is built; the fade stays with this material even if the renderer
    // is given another.
    Engine::Material* material = renderer.GetMaterial(0);
    if (!material) return {};
    return Add(Engine::Tweens::To([material] { return material->Color().a; },
                                  [material](float v) {
                                      glm::vec4 c = material->Color();
                                      c.a = v;
                                      material->SetColor(c);
                                  },
                                  fade, time));
}

// Tweens all four channels, so a target alpha of 1 also makes a translucent object opaque. As with
// Fade, only the first component found is used.
Engine::Tween Tweener::Color(float time, const glm::vec4& color)
{
    const Engine::SceneObject& o = Object();
    if (auto* sprite = o.GetComponent<Engine::SpriteRenderer>()) return Color(*sprite, time, color);
    if (auto* image = o.GetComponent<Engine::Image>()) return Color(*image, time, color);
    // A mesh renderer without a material does not end the search; text and camera are still tried.
    if (auto* renderer = o.GetComponent<Engine::MeshRenderer>(); renderer && renderer->GetMaterial(0))
        return Color(*renderer, time, color);
    if (auto* text = o.GetComponent<Engine::Text>()) return Color(*text, time, color);
    if (auto* camera = o.GetComponent<Engine::Camera>()) return Color(*camera, time, color);
    return {};
}

Engine::Tween Tweener::Color(float time, float r, float g, float b, float a) { return Color(time, glm::vec4(r, g, b, a)); }

Engine::Tween Tweener::Color(Engine::Camera& camera, float time, const glm::vec4& color)
{
    Engine::Camera* c = &camera;
    return Add(Engine::Tweens::To([c] { return c->BackgroundColor(); },
                                  [c](const glm::vec4& v) { c->SetBackgroundColor(v); }, color, time));
}

Engine::Tween Tweener::Color(Engine::SpriteRenderer& renderer, float time, const glm::vec4& color)
{
    Engine::SpriteRenderer* r = &renderer;
    return Add(Engine::Tweens::To([r] { return r->Color(); }, [r](const glm::vec4& v) { r->SetColor(v); }, color, time));
}

Engine::Tween Tweener::Color(Engine::Material& material, float time, const glm::vec4& color)
{
    Engine::Material* m = &material;
    return Add(Engine::Tweens::To([m] { return m->Color(); }, [m](const glm::vec4& v) { m->SetColor(v); }, color, time));
}

Engine::Tween Tweener::Color(Engine::Graphic& graphic, float time, const glm::vec4& color)
{
    Engine::Graphic* g = &graphic;
    return Add(Engine::Tweens::To([g] { return g->Color(); }, [g](const glm::vec4& v) { g->SetColor(v); }, color, time));
}

Engine::Tween Tweener::Color(Engine::Renderer& renderer, float time, const glm::vec4& color)
{
    Engine::Material* material = renderer.GetMaterial(0);
    if (!material) return {};
    return Color(*material, time, color);
}

Engine::Tween Tweener::SharedColor(float time, const glm::vec4& color)
{
    auto* renderer = Object().GetComponent<Engine::Renderer>();
    // Taking the shared material instead of the renderer's own means that every renderer using it
    // changes colour along with this one.
    Engine::Material* shared = renderer ? renderer->SharedMaterial() : nullptr;
    if (!shared) return {};
    return Color(*shared, time, color);
}

// --- movement -----------------------------------------------------------------------------

Engine::Tween Tweener::Move(float time, const glm::vec3& point)
{
    return Add(
        Engine::Tweens::To([this] { return GetPosition(); }, [this](const glm::vec3& p) { SetPosition(p); }, point, time));
}

Engine::Tween Tweener::Move(float time, float x, float y, float z) { return Move(time, glm::vec3(x, y, z)); }

Engine::Tween Tweener::MoveBy(float time, float x, float y, float z, bool local)
{
    return MoveBy(time, glm::vec3(x, y, z), local);
}

// Moves by an offset instead of to a point: from x = 2 an offset of 3 ends at 5 if nothing else
// moves the object. The local form goes through GetPosition and SetPosition as Move does, the
// other one through the transform's world position.
Engine::Tween Tweener::MoveBy(float time, const glm::vec3& offset, bool local)
{
    if (local)
        return Add(Engine::Tweens::BlendBy([this] { return GetPosition(); }, [this](const glm::vec3& p) { SetPosition(p); },
                                           offset, time));
    Engine::Transform* t = &GetTransform();
    return Add(Engine::Tweens::BlendBy([t] { return t->Position(); }, [t](const glm::vec3& p) { t->SetPosition(p); }, offset,
                                       time));
}

Engine::Tween Tweener::MoveBy(float time, float x, float y) { return MoveBy(time, glm::vec3(x, y, 0.0f), true); }

// The start is read when the tween is built, not when the sequence reaches it, so an earlier step
// of the same sequence that changes this offset is not taken into account. The same holds for the
// three methods below.
Engine::Tween Tweener::OffsetMaxX(float time, float value)
{
    Engine::RectTransform* rect = Rect();
    if (!rect) return {};
    // The other axis is read back at each step, so tweens of X and Y can run side by side without
    // overwriting each other.
    return Value(time, rect->OffsetMax().x, value, [rect](float v) { rect->SetOffsetMax({v, rect->OffsetMax().y}); });
}

Engine::Tween Tweener::OffsetMaxY(float time, float value)
{
    Engine::RectTransform* rect = Rect();
    if (!rect) return {};
    return Value(time, rect->OffsetMax().y, value, [rect](float v) { rect->SetOffsetMax({rect->OffsetMax().x, v}); });
}

Engine::Tween Tweener::OffsetMinX(float time, float value)
{
    Engine::RectTransform* rect = Rect();
    if (!rect) return {};
    return Value(time, rect->OffsetMin().x, value, [rect](float v) { rect->SetOffsetMin({v, rect->OffsetMin().y}); });
}

Engine::Tween Tweener::OffsetMinY(float time, float value)
{
    Engine::RectTransform* rect = Rect();
    if (!rect) return {};
    return Value(time, rect->OffsetMin().y, value, [rect](float v) { rect->SetOffsetMin({rect->OffsetMin().x, v}); });
}

Engine::Tween Tweener::Pitch(float time, float pitch)
{
    auto* source = Object().GetComponent<Engine::AudioSource>();
    return source ? Pitch(*source, time, pitch) : Engine::Tween{};
}

Engine::Tween Tweener::Pitch(Engine::AudioSource& source, float time, float pitch)
{
    Engine::AudioSource* s = &source;
    return Add(Engine::Tweens::To([s] { return s->pitch; }, [s](float v) { s->pitch = v; }, pitch, time));
}

Engine::Tween Tweener::Volume(float time, float volume)
{
    auto* source = Object().GetComponent<Engine::AudioSource>();
    return source ? Volume(*source, time, volume) : Engine::Tween{};
}

Engine::Tween Tweener::Volume(Engine::AudioSource& source, float time, float volume)
{
    Engine::AudioSource* s = &source;
    return Add(Engine::Tweens::To([s] { return s->volume; }, [s](float v) { s->volume = v; }, volume, time));
}

Engine::Tween Tweener::Progress(float time, float value)
{
    auto* image = Object().GetComponent<Engine::Image>();
    if (!image) return {};
    return Add(Engine::Tweens::To([image] { return image->FillAmount(); }, [image](float v) { image->SetFillAmount(v); },
                                  value, time));
}

// Reads the position from the transform but writes it through the body, so the move goes by way of
// the physics. With snapping each written position is rounded to whole units and the body advances
// in steps: 1.4 is written as 1, 1.6 as 2.
Engine::Tween Tweener::RBMove(const glm::vec3& to, float duration, bool snapping)
{
    auto* body = Object().GetComponent<Engine::Rigidbody>();
    if (!body) return {};
    Engine::Transform* t = &GetTransform();
    return Add(Engine::Tweens::To([t] { return t->Position(); },
                                  [body, snapping](const glm::vec3& p) { body->MovePosition(Snapped(p, snapping)); }, to,
                                  duration));
}

Engine::Tween Tweener::RBMoveX(float to, float duration, bool snapping)
{
    auto* body = Object().GetComponent<Engine::Rigidbody>();
    if (!body) return {};
    Engine::Transform* t = &GetTransform();
    return Add(Engine::Tweens::To([t] { return t->Position().x; },
                                  [t, body, snapping](float v) {
                                      // Starts from the current position so that only x is
                                      // replaced; movement along the other axes, whatever causes
                                      // it, is kept. Snapping rounds x alone. The Y and Z versions
                                      // work the same way.
                                      glm::vec3 p = t->Position();
                                      p.x = snapping ? std::round(v) : v;
                                      body->MovePosition(p);
                                  },
                                  to, duration));
}

Engine::Tween Tweener::RBMoveY(float to, float duration, bool snapping)
{
    auto* body = Object().GetComponent<Engine::Rigidbody>();
    if (!body) return {};
    Engine::Transform* t = &GetTransform();
    return Add(Engine::Tweens::To([t] { return t->Position().y; },
                                  [t, body, snapping](float v) {
                                      glm::vec3 p = t->Position();
                                      p.y = snapping ? std::round(v) : v;
                                      body->MovePosition(p);
                                  },
                                  to, duration));
}

Engine::Tween Tweener::RBMoveZ(float to, float duration, bool snapping)
{
    auto* body = Object().GetComponent<Engine::Rigidbody>();
    if (!body) return {};
    Engine::Transform* t = &GetTransform();
    return Add(Engine::Tweens::To([t] { return t->Position().z; },
                                  [t, body, snapping](float v) {
                                      glm::vec3 p = t->Position();
                                      p.z = snapping ? std::round(v) : v;
                                      body->MovePosition(p);
                                  },
                                  to, duration));
}

Engine::Tween Tweener::RBRotate(const glm::vec3& to, float duration, RotateMode mode)
{
    auto* body = Object().GetComponent<Engine::Rigidbody>();
    if (!body) return {};
    Engine::Transform* t = &GetTransform();
    // Fast hands the target to RotateTo, which works on orientations. Other modes interpolate the
    // angles as numbers, so going from 0 to 720 about one axis makes two full turns.
    if (mode == RotateMode::Fast)
        return Add(Engine::Tweens::RotateTo([t] { return t->Rotation(); },
                                            [body](const glm::quat& q) { body->MoveRotation(q); }, to, duration));
    // Every degree of the change: the Euler angles themselves are interpolated.
    return Add(Engine::Tweens::To([t] { return t->EulerAngles(); },
                                  [body](const glm::vec3& e) { body->MoveRotation(Engine::EulerToQuaternion(e)); }, to,
                                  duration));
}

// --- rotation and scale -------------------------------------------------------------------

Engine::Tween Tweener::Rotate(float time, float x, float y, float z, bool localRotate)
{
    return Rotate(time, glm::vec3(x, y, z), localRotate);
}

Engine::Tween Tweener::Rotate(float time, const glm::vec3& degrees, bool localRotate)
{
    Engine::Transform* t = &GetTransform();
    if (localRotate)
        return Add(Engine::Tweens::RotateTo([t] { return t->LocalRotation(); },
                                            [t](const glm::quat& q) { t->SetLocalRotation(q); }, degrees, time));
    return Add(Engine::Tweens::RotateTo([t] { return t->Rotation(); }, [t](const glm::quat& q) { t->SetRotation(q); },
                                        degrees, time));
}

// Turns in world space to a given orientation; there is no local form for quaternions.
Engine::Tween Tweener::Rotate(float time, const glm::quat& rotation)
{
    Engine::Transform* t = &GetTransform();
    return Add(
        Engine::Tweens::To([t] { return t->Rotation(); }, [t](const glm::quat& q) { t->SetRotation(q); }, rotation, time));
}

Engine::Tween Tweener::Rotate(float time, float z)
{
    // The world x and y angles are read now and become part of the target. Steps earlier in the
    // sequence that turn the object about those axes are therefore undone by this one.
    glm::vec3 target = GetTransform().EulerAngles();
    target.z = z;
    return Rotate(time, target, false);
}

// Adds to the local rotation, unlike Rotate, which goes to an absolute one.
Engine::Tween Tweener::RotateBy(float time, const glm::vec3& degrees)
{
    Engine::Transform* t = &GetTransform();
    return Add(Engine::Tweens::RotateBy([t] { return t->LocalRotation(); },
                                        [t](const glm::quat& q) { t->SetLocalRotation(q); }, degrees, time));
}

Engine::Tween Tweener::RotateBy(float time, float x, float y, float z) { return RotateBy(time, glm::vec3(x, y, z)); }
Engine::Tween Tweener::RotateBy(float time, float z) { return RotateBy(time, glm::vec3(0.0f, 0.0f, z)); }

Engine::Tween Tweener::Scale(float time, float x, float y, float z)
{
    return Add(Engine::Tweens::To([this] { return GetScale(); }, [this](const glm::vec3& s) { SetScale(s); },
                                  glm::vec3(x, y, z), time));
}

Engine::Tween Tweener::Scale(float time, float scale) { return Scale(time, scale, scale, scale); }

Engine::Tween Tweener::ScaleBy(float time, const glm::vec3& offset)
{
    return Add(
        Engine::Tweens::BlendBy([this] { return GetScale(); }, [this](const glm::vec3& s) { SetScale(s); }, offset, time));
}

// The offset is added on all three axes, not multiplied: a scale of 1 with an offset of 0.2 ends
// at 1.2.
Engine::Tween Tweener::ScaleBy(float time, float offset) { return ScaleBy(time, glm::vec3(offset)); }

Engine::Tween Tweener::Shake(float time, float strength, int vibrate, float randomness, bool fade)
{
    // No strength along z, so the shake stays in the plane of x and y.
    return Shake(time, glm::vec3(strength, strength, 0.0f), vibrate, randomness, fade);
}

Engine::Tween Tweener::Shake(float time, const glm::vec3& strength, int vibrate, float randomness, bool fade)
{
    // The number of segments, from `vibrate` per second: 10 over 0.5 s gives 5. The minimum of 1
    // keeps the divisions valid, though a single segment joins the two resting ends and moves
    // nothing.
    const int count = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrate) * time)));
    // Keeps the jitter within half a turn and the depth within one unit.
    const float clampedRandomness = std::clamp(randomness, 0.0f, 180.0f);
    // Drawn once per shake. Each step works out its turning points again from this seed, so they
    // stay the same throughout without being stored.
    const std::uint32_t seed = Engine::Random::Next();
    // The setter adds only the change of its own offset, so the shake blends with other moves.
    return Add(Engine::Tweens::FromTo<float>(
        [this, strength, clampedRandomness, seed, count, fade, last = glm::vec3(0.0f)](float p) mutable {
            // Progress counted in segments: p = 0.5 with 5 segments gives 2.5, which is halfway
            // between points 2 and 3.
            const float at = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(count);
            // At p = 1 the position equals the count; the limit keeps k on the last segment.
            const int k = std::min(static_cast<int>(at), count - 1);
            const glm::vec3 from = ShakePoint(strength, clampedRandomness, seed, k, count, fade);
            const glm::vec3 to = ShakePoint(strength, clampedRandomness, seed, k + 1, count, fade);
            const glm::vec3 offset = p >= 1.0f ? glm::vec3(0.0f) : glm::mix(from, to, at - static_cast<float>(k));
            // If the last offset was 0.3 and the new one is 0.5, the object moves by 0.2. The
            // final offset of zero takes back what is left, so the object ends where its other
            // moves have put it.
            SetPosition(GetPosition() + (offset - last));
            last = offset;
        },
        0.0f, 1.0f, time));
}

// A rect transform is preferred to a sprite's own size; with neither, no tween is built.
Engine::Tween Tweener::Size(float time, float x, float y)
{
    if (Engine::RectTransform* rect = Rect())
        return Add(Engine::Tweens::To([rect] { return rect->Size(); }, [rect](const glm::vec2& s) { rect->SetSize(s); },
                                      glm::vec2(x, y), time));
    if (auto* sprite = Object().GetComponent<Engine::SpriteRenderer>())
        return Add(Engine::Tweens::To([sprite] { return sprite->Size(); },
                                      [sprite](const glm::vec2& s) { sprite->SetSize(s); }, glm::vec2(x, y), time));
    return {};
}

// The general builder for values without a component of their own, also used by the offset
// methods. Nothing is read back, so `start` has to be given, and whatever the setter captures must
// outlive the tween.
Engine::Tween Tweener::Value(float time, float start, float finish, ValueSetter setter)
{
    return Add(Engine::Tweens::FromTo<float>(std::move(setter), start, finish, time));
}

} // namespace Vellox::Entities
