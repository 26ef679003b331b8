/*
 * Each frame turns the button's image and shifts its UV rectangle by an offset that builds up in
 * yUVCoordinate.
 */
#include "game/presentation/ParticlesButton.h"

#include "engine/serialize/FieldVisitor.h"
#include "engine/time/Time.h"
#include "engine/ui/RawImage.h"

namespace Vellox::Entities {

void ParticlesButton::Fields(Engine::FieldVisitor& visitor)
{
    Button::Fields(visitor);
    visitor.Field("image", image);
    visitor.Field("speed", speed);
    visitor.Field("particleAngle", particleAngle);
    visitor.Field("yUVCoordinate", yUVCoordinate);
}

void ParticlesButton::OnFrame()
{
    Button::OnFrame();
    if (!image) return;
    image->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, particleAngle});
    // Scaling by the frame time makes the scroll independent of frame rate: speed 0.5 over a 0.02
    // s frame adds 0.01.
    yUVCoordinate += speed * Engine::Time::DeltaTime();
    image->SetUvRect({0.0f, yUVCoordinate, 1.0f, 1.0f});
}

} // namespace Vellox::Entities
