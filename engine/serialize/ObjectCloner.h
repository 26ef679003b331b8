#pragma once
#include "engine/serialize/FieldVisitor.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

class TypeRegistry;

/// Where references are redirected while values are copied: original object or component
/// address → its copy. References not in the map are copied as they are.
using ReferenceMap = std::unordered_map<const void*, void*>;

/// Copies every field of `from` into `to`, which must be of the same class, through their
/// field declarations; references found in `remap` are redirected.
void CopyFields(const RecordAccess& from, const RecordAccess& to, const ReferenceMap* remap = nullptr);
template <FieldRecord T> void CopyFields(T& from, T& to) { CopyFields(MakeRecordAccess(from), MakeRecordAccess(to)); }

/// Deep copies of object trees, the mechanism behind instantiating templates and cloning live
/// objects. A copy is detached (in no scene, no hooks run); attach it with Scene::Attach.
class ObjectCloner {
public:
    /// Component classes are created through `types` (every cloned component's class must be
    /// registered there).
    explicit ObjectCloner(const TypeRegistry& types);
    ObjectCloner();

    /// Copies `original` and its children: name, active flag, layer, local placement, hidden
    /// flag, and components of the same classes in the same order with their enabled flags and
    /// fields. Fields that refer to objects or components inside the copied tree are redirected
    /// to the copy's; references outside stay as they are. Objects and components already
    /// destroyed are skipped. Throws std::invalid_argument for an unregistered component class.
    std::unique_ptr<SceneObject> Clone(const SceneObject& original);

private:
    std::unique_ptr<SceneObject> CopyTree(const SceneObject& original);

    const TypeRegistry* types_;
    ReferenceMap remap_;
    std::vector<std::pair<Component*, Component*>> components_;
};

} // namespace Engine
