/*
 * Reads a colour scheme's values by key and checks their ranges after loading. The keys in the
 * checks repeat those in Fields, so a failed check can name the entry in the data.
 */
#include "game/generation/Scheme.h"

#include "engine/serialize/FieldVisitor.h"
#include "game/core/DataChecks.h"

#include <utility>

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

void Scheme::OnLoaded()
{
    DataChecks checks(*this);
    const std::pair<const char*, const glm::vec4*> colors[] = {
        {"skyColor", &skyColor},        {"equatorColor", &equatorColor},
        {"groundColor", &groundColor},  {"directionalLightColor", &directionalLightColor},
        {"fogColor", &fogColor},        {"roadColor", &roadColor},
        {"stripesColor", &stripesColor}};
    // The address of x stands for the whole colour: a glm::vec4 keeps its four floats in a row, so
    // alpha is checked too.
    for (const auto& [key, color] : colors) checks.Vector(key, &color->x, 4, 0.0f, 1.0f);
    checks.Float("directionalIntensity", directionalIntensity, 0.0f, 16.0f);
    checks.Float("shadowStrength", shadowStrength, 0.0f, 1.0f);
    checks.Float("fogStart", fogStart, 0.0f, 100000.0f);
    // The lower bound is fogStart, so fog cannot end before it starts: with a start of 50, an end
    // of 40 is out of range.
    checks.Float("fogEnd", fogEnd, fogStart, 100000.0f);
}

} // namespace Vellox::Application::Generation
