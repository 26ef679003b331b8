/*
 * Plays a single swing when created and destroys itself from the swing's finish callback, so no
 * caller has to.
 */
#include "game/racers/Boot.h"

#include "engine/tween/Easing.h"

namespace Vellox::Application::Entities {

void Boot::OnCreate()
{
    Element::OnCreate();
    SetRotation(90.0f, 0.0f, 0.0f);
    Rotate(swingTime, -50.0f, 0.0f, 0.0f, true).SetEase(Engine::Ease::InOutQuad);
    Finish([this] { Destroy(); });
    Sequence();
}

} // namespace Vellox::Application::Entities
