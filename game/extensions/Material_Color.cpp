/*
 * Both overloads end in a single write of "_BaseColor", so a colour of (0.2, 0.4, 0.6, 0.5) is set
 * as (0.2, 0.4, 0.6, 1).
 */
#include "game/extensions/Material_Color.h"

#include "engine/render/Material.h"

namespace Vellox::Extensions {

void Material_Color::SetColor(Engine::Material& material, float r, float g, float b)
{
    material.SetColor("_BaseColor", glm::vec4(r, g, b, 1.0f));
}

void Material_Color::SetColor(Engine::Material& material, const glm::vec4& color)
{
    SetColor(material, color.r, color.g, color.b);
}

} // namespace Vellox::Extensions
