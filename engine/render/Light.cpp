/*
 * Exposes a light's settings to serialisation under fixed names and derives its direction from the
 * object's transform.
 */
#include "engine/render/Light.h"

#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"

namespace Engine {

// The unnamed argument only selects this overload by its type.
const EnumTable& EnumTableOf(LightShadows)
{
    static const EnumTable table{{"None", LightShadows::None}, {"Hard", LightShadows::Hard}};
    return table;
}

void Light::Fields(FieldVisitor& v)
{
    v.Color("color", color_);
    v.Field("intensity", intensity_);
    v.Field("shadows", shadows_);
    v.Field("shadowStrength", shadowStrength_);
}

// Worked out on each call, so it follows the object as it turns.
glm::vec3 Light::Direction() const { return glm::normalize(Object().GetTransform().Forward()); }

} // namespace Engine
