/*
 * Names each setting of a quality level for the visitor, which reaches the fields only through
 * this list.
 */
#include "game/services/RenderPipeline.h"

#include "engine/serialize/FieldVisitor.h"

namespace Vellox::Managers {

void RenderPipeline::Fields(Engine::FieldVisitor& v)
{
    v.Field("renderScale", renderScale);
    v.Field("shadows", shadows);
    v.Field("msaa", msaa);
    v.Field("shadowMapSize", shadowMapSize);
    v.Field("softShadows", softShadows);
}

} // namespace Vellox::Managers
