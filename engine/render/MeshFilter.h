#pragma once
#include "engine/scene/Component.h"

namespace Engine {

class Mesh;

/// The mesh a MeshRenderer on the same object draws (shared: the mesh belongs to its model or to the caller).
class MeshFilter : public Component {
public:
    Mesh* SharedMesh() const { return mesh_; }
    void SetSharedMesh(Mesh* mesh) { mesh_ = mesh; }

    /// Template field: mesh (a mesh name from the models, or "<model path>/<mesh name>").
    void Fields(FieldVisitor& v) override;

private:
    Mesh* mesh_ = nullptr;
};

} // namespace Engine
