/*
 * Adds an optional random heading to scenery as it is placed, switched on by a serialized flag.
 */
#include "game/generation/RandomRotationEnvironment.h"

#include "engine/scene/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/time/Random.h"

namespace Vellox::Application::Generation {

void RandomRotationEnvironment::Fields(Engine::FieldVisitor& v)
{
    GenerationElement::Fields(v);
    v.Field("isRandomRotationEnabled", isRandomRotationEnabled);
}

void RandomRotationEnvironment::SetTransformInfo(const BlockData::TransformInfo& info)
{
    GenerationElement::SetTransformInfo(info);
    if (!isRandomRotationEnabled) return;
    // Drawn after the base call, so it replaces the yaw set there, while x and z keep their
    // angles.
    glm::vec3 euler = GetTransform().LocalEulerAngles();
    euler.y = Engine::Random::Range(0.0f, 360.0f);
    GetTransform().SetLocalEulerAngles(euler);
}

} // namespace Vellox::Application::Generation
