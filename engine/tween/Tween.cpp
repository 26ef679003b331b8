/*
 * Sets a tween's easing and reads its basic facts, finding the slot anew on each call so that a
 * stale handle changes nothing. A slot has both an ease and a curve pointer, and the setters write
 * both, so nothing of an earlier choice remains.
 */
#include "engine/tween/Tween.h"

#include "engine/platform/Log.h"
#include "engine/tween/Curve.h"
#include "engine/tween/TweenStore.h"

namespace Engine {

using namespace TweenDetail;

Tween Tween::SetEase(Ease ease) const
{
    TweenStore& store = TweenStore::Get();
    if (TweenSlot* t = store.FindTween(index_, generation_)) {
        // Unset is resolved now, so a later change of the default does not reach this tween.
        t->ease = ease == Ease::Unset ? store.DefaultEase() : ease;
        t->curve = nullptr;
    }
    return *this;
}

Tween Tween::SetEase(int code) const
{
    const auto ease = Easing::FromCode(code);
    if (!ease) Log::Warn("Tweens: unknown ease code {}; using the default ease", code);
    return SetEase(ease.value_or(Ease::Unset));
}

Tween Tween::SetEase(const Curve& curve) const
{
    TweenStore& store = TweenStore::Get();
    if (TweenSlot* t = store.FindTween(index_, generation_)) {
        t->ease = store.DefaultEase();
        t->curve = curve.IsEmpty() ? nullptr : &curve;
    }
    return *this;
}

float Tween::Duration() const
{
    const TweenSlot* t = TweenStore::Get().FindTween(index_, generation_);
    return t ? t->duration : 0.0f;
}

bool Tween::IsNested() const
{
    const TweenSlot* t = TweenStore::Get().FindTween(index_, generation_);
    return t && t->parent != kNone;
}

} // namespace Engine
