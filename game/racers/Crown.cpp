/*
 * Shows and hides a crown by switching its mesh node on and off and running tweens on it. Awake
 * stores the mesh's own scale before anything shrinks it, and Show grows the mesh back to that
 * size.
 */
#include "game/racers/Crown.h"

#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/tween/Easing.h"

#include <stdexcept>

namespace Vellox::Application::Entities {

void Crown::Fields(Engine::FieldVisitor& visitor)
{
    Entity::Fields(visitor);
    visitor.Field("mesh", mesh);
}

void Crown::Awake()
{
    Entity::Awake();
    if (!mesh) throw std::logic_error("Crown on '" + Object().Name() + "' has no mesh node (field 'mesh')");
    defaultScale = mesh->GetTransform().LocalScale();
}

void Crown::OnEnable()
{
    Entity::OnEnable();
    // A racer taken from its pool never wears a crown.
    if (!mesh) return;
    mesh->Deactivate();
    mesh->SetScale(0.0f);
}

void Crown::Show()
{
    mesh->Activate();
    // Clears what an earlier Show left running, since its endless spin would add to the new one.
    mesh->StopTweens();
    // Only x is read, so the mesh is taken to be evenly scaled. At 0.8 it grows to 0.88, dips to
    // 0.76 and settles at 0.8.
    const float d = defaultScale.x;
    mesh->Scale(showTime * 0.2f, d * 1.1f).SetEase(Engine::Ease::OutSine);
    mesh->Scale(showTime * 0.25f, d * 0.95f).SetEase(Engine::Ease::InOutSine);
    mesh->Scale(showTime * 0.15f, d).SetEase(Engine::Ease::InOutSine);
    mesh->Sequence();
    mesh->RotateBy(showTime * 0.4f, glm::vec3(0.0f, spinDegrees, 0.0f)).SetEase(Engine::Ease::InOutSine);
    mesh->Sequence();
    mesh->RotateBy(spinTime, glm::vec3(0.0f, spinDegrees, 0.0f)).SetEase(Engine::Ease::Linear);
    mesh->Loops(-1, Engine::LoopType::Incremental);
    mesh->Sequence();
}

void Crown::Hide()
{
    mesh->StopTweens();
    mesh->SetScale(0.0f);
    mesh->Deactivate();
}

bool Crown::IsShown() const { return mesh && mesh->Object().ActiveSelf(); }

} // namespace Vellox::Application::Entities
