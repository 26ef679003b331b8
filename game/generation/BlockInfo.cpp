/*
 * Hands the component's three values to a field visitor under the names they have in the file.
 */
#include "game/generation/BlockInfo.h"

#include "engine/serialize/FieldVisitor.h"

namespace Vellox::Application::Generation {

void BlockInfo::Fields(Engine::FieldVisitor& v)
{
    v.Field("calculateLengthAutomatically", calculateLengthAutomatically);
    v.Field("length", length);
    v.Field("height", height);
}

} // namespace Vellox::Application::Generation
