#include "game/generation/Scheme.h"

#include "engine/serialize/FieldVisitor.h"

namespace Vellox::Application::Generation {

void Scheme::Fields(Engine::FieldVisitor& v)
{
    v.Color("skyColor", skyColor);
    v.Color("equatorColor", equatorColor);
    v.Color("groundColor", groundColor);
    v.Color("directionalLightColor", directionalLightColor);
    v.Field("directionalIntensity", directionalIntensity);
    v.Field("shadowStrength", shadowStrength);
    v.Color("fogColor", fogColor);
    v.Field("fogStart", fogStart);
    v.Field("fogEnd", fogEnd);
    v.Color("roadColor", roadColor);
    v.Color("stripesColor", stripesColor);
}

} // namespace Vellox::Application::Generation
