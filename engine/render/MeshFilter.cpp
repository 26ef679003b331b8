/*
 * Exposes the filter's mesh pointer to field visitors as "mesh".
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/Mesh.h"
#include "engine/serialize/FieldVisitor.h"

namespace Engine {

void MeshFilter::Fields(FieldVisitor& v) { v.Field("mesh", mesh_); }

} // namespace Engine
