/*
 * Deep-copies object trees and single records by walking the same field declarations twice. The
 * first walk, over the source, flattens its fields into a list of slots; the second, over the
 * destination, takes them back in the same order and throws std::logic_error when the two walks
 * disagree. Cloning a tree builds the whole object and component structure first, mapping
 * originals to their copies, and copies field values only afterwards, so references into the tree
 * can be swapped. Slots point into the source, so it must stay alive and unchanged until the
 * second walk ends.
 */
#include "engine/serialize/ObjectCloner.h"

#include "engine/scene/SceneObject.h"
#include "engine/serialize/TypeRegistry.h"

#include <stdexcept>
#include <string>
#include <typeindex>

namespace Engine {

namespace {

// The tag by which the second walk checks that it stands at the same kind of field as the first
// did. Records leave a mark on both sides: one holding two floats becomes RecordBegin, Float,
// Float, RecordEnd.
enum class SlotKind : std::uint8_t {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vector,
    Quaternion,
    Color32,
    Curve,
    RecordBegin,
    RecordEnd,
    List,
    ObjectRef,
    ComponentRef,
    AssetRef,
};

// One visited field of the source, in declaration order. Records and list elements are
// flattened in between, so the destination's walk consumes the slots in the same order.
struct Slot {
    SlotKind kind;
    // Number of floats of a Vector slot; 0 for the other kinds.
    int count = 0;
    // For plain values, vectors and curves this is the address of the source's field; for
    // references it is the referenced pointer itself, possibly null. Enumerations, lists and
    // record marks leave it null.
    void* ptr = nullptr;
    // Set for curves only, to identify the curve type when pasting.
    const void* ops = nullptr;
    // An enumeration's value, or a list's element count.
    std::int64_t number = 0;
};

// Notes where each source field lives; it reads values but never writes them.
class CaptureVisitor final : public FieldVisitor {
public:
    explicit CaptureVisitor(std::vector<Slot>& slots) : slots_(slots) {}
    Mode GetMode() const override { return Mode::Copy; }

    void VisitBool(const FieldKey&, bool& v, FieldFlags) override { Push(SlotKind::Bool, &v); }
    void VisitInt(const FieldKey&, std::int32_t& v, FieldFlags) override { Push(SlotKind::Int, &v); }
    void VisitFloat(const FieldKey&, float& v, FieldFlags) override { Push(SlotKind::Float, &v); }
    void VisitString(const FieldKey&, std::string& v, FieldFlags) override { Push(SlotKind::String, &v); }
    void VisitEnum(const FieldKey&, const EnumAccess& v, FieldFlags) override
    {
        // Kept by value, already widened to 64 bits, so pasting needs no knowledge of the
        // enumeration's underlying type.
        slots_.push_back(Slot{SlotKind::Enum, 0, nullptr, nullptr, v.get(v.value)});
    }
    void VisitVector(const FieldKey&, float* values, int count, FieldFlags) override
    {
        slots_.push_back(Slot{SlotKind::Vector, count, values});
    }
    void VisitQuaternion(const FieldKey&, glm::quat& v, FieldFlags) override { Push(SlotKind::Quaternion, &v); }
    void VisitColor32(const FieldKey&, glm::u8vec4& v, FieldFlags) override { Push(SlotKind::Color32, &v); }
    void VisitCurve(const FieldKey&, const CurveAccess& v, FieldFlags) override
    {
        slots_.push_back(Slot{SlotKind::Curve, 0, v.curve, v.ops});
    }
    void VisitRecord(const FieldKey&, const RecordAccess& v, FieldFlags) override
    {
        Push(SlotKind::RecordBegin, nullptr);
        v.Visit(*this);
        Push(SlotKind::RecordEnd, nullptr);
    }
    void VisitList(const FieldKey&, const ListAccess& v, FieldFlags flags) override
    {
        const std::size_t size = v.Size();
        // The count goes ahead of the elements so that the destination can be resized before its
        // elements are visited. A list of three floats gives a List slot with number 3, then three
        // Float slots.
        slots_.push_back(Slot{SlotKind::List, 0, nullptr, nullptr, static_cast<std::int64_t>(size)});
        for (std::size_t i = 0; i < size; ++i) v.VisitElement(i, *this, flags);
    }
    void VisitObjectRef(const FieldKey&, SceneObject*& v, FieldFlags) override { Push(SlotKind::ObjectRef, v); }
    void VisitComponentRef(const FieldKey&, const ComponentRefAccess& v, FieldFlags) override
    {
        // Stored from a Component pointer, the same static type that keys the reference map and
        // that pasting casts back to.
        Push(SlotKind::ComponentRef, v.ops->get(v.slot));
    }
    void VisitAssetRef(const FieldKey&, const AssetRefAccess& v, FieldFlags) override
    {
        Push(SlotKind::AssetRef, v.ops->get(v.slot));
    }

private:
    void Push(SlotKind kind, void* ptr) { slots_.push_back(Slot{kind, 0, ptr}); }
    std::vector<Slot>& slots_;
};

// Walks the destination and takes each value from the next captured slot.
class PasteVisitor final : public FieldVisitor {
public:
    PasteVisitor(const std::vector<Slot>& slots, const ReferenceMap* remap) : slots_(slots), remap_(remap) {}
    Mode GetMode() const override { return Mode::Copy; }

    // Call after the destination's walk: slots left over mean that it declared fewer fields than
    // the source, which Take alone cannot notice.
    void Finish() const
    {
        if (next_ != slots_.size()) Mismatch("fewer");
    }

    void VisitBool(const FieldKey&, bool& v, FieldFlags) override
    {
        v = *static_cast<const bool*>(Take(SlotKind::Bool).ptr);
    }
    void VisitInt(const FieldKey&, std::int32_t& v, FieldFlags) override
    {
        v = *static_cast<const std::int32_t*>(Take(SlotKind::Int).ptr);
    }
    void VisitFloat(const FieldKey&, float& v, FieldFlags) override
    {
        v = *static_cast<const float*>(Take(SlotKind::Float).ptr);
    }
    void VisitString(const FieldKey&, std::string& v, FieldFlags) override
    {
        v = *static_cast<const std::string*>(Take(SlotKind::String).ptr);
    }
    void VisitEnum(const FieldKey&, const EnumAccess& v, FieldFlags) override
    {
        v.set(v.value, Take(SlotKind::Enum).number);
    }
    void VisitVector(const FieldKey&, float* values, int count, FieldFlags) override
    {
        const Slot& s = Take(SlotKind::Vector);
        // Vectors of 2, 3 and 4 floats share one slot kind, so without this check a vec3 could
        // read past the end of a captured vec2.
        if (s.count != count) Mismatch("other");
        const float* from = static_cast<const float*>(s.ptr);
        for (int i = 0; i < count; ++i) values[i] = from[i];
    }
    void VisitQuaternion(const FieldKey&, glm::quat& v, FieldFlags) override
    {
        v = *static_cast<const glm::quat*>(Take(SlotKind::Quaternion).ptr);
    }
    void VisitColor32(const FieldKey&, glm::u8vec4& v, FieldFlags) override
    {
        v = *static_cast<const glm::u8vec4*>(Take(SlotKind::Color32).ptr);
    }
    void VisitCurve(const FieldKey&, const CurveAccess& v, FieldFlags) override
    {
        const Slot& s = Take(SlotKind::Curve);
        if (s.ops != v.ops) Mismatch("other");
        v.ops->copy(v.curve, s.ptr);
    }
    void VisitRecord(const FieldKey&, const RecordAccess& v, FieldFlags) override
    {
        Take(SlotKind::RecordBegin);
        v.Visit(*this);
        Take(SlotKind::RecordEnd);
    }
    void VisitList(const FieldKey&, const ListAccess& v, FieldFlags flags) override
    {
        const std::size_t size = static_cast<std::size_t>(Take(SlotKind::List).number);
        // A fixed array has no resize function to call, so its length must already match. Other
        // lists take the source's size, which drops surplus elements.
        if (v.IsFixed()) {
            if (v.Size() != size) Mismatch("other");
        } else {
            v.Resize(size);
        }
        for (std::size_t i = 0; i < size; ++i) v.VisitElement(i, *this, flags);
    }
    void VisitObjectRef(const FieldKey&, SceneObject*& v, FieldFlags) override
    {
        v = static_cast<SceneObject*>(Redirect(Take(SlotKind::ObjectRef).ptr));
    }
    void VisitComponentRef(const FieldKey&, const ComponentRefAccess& v, FieldFlags) override
    {
        auto* c = static_cast<Component*>(Redirect(Take(SlotKind::ComponentRef).ptr));
        // The setter refuses a component that is not of the field's class; null is accepted.
        if (!v.ops->set(v.slot, c)) Mismatch("other");
    }
    void VisitAssetRef(const FieldKey&, const AssetRefAccess& v, FieldFlags) override
    {
        // Assets bypass the reference map, so the copy shares the original's asset.
        v.ops->set(v.slot, Take(SlotKind::AssetRef).ptr);
    }

private:
    // Hands out the next slot and moves on. The returned reference stays valid because the slot
    // list does not grow during pasting.
    const Slot& Take(SlotKind kind)
    {
        if (next_ >= slots_.size()) Mismatch("more");
        const Slot& s = slots_[next_++];
        if (s.kind != kind) Mismatch("other");
        return s;
    }
    void* Redirect(void* original) const
    {
        // Null stays null, and without a map references keep pointing at what the source refers
        // to.
        if (!original || !remap_) return original;
        const auto it = remap_->find(original);
        return it == remap_->end() ? original : it->second;
    }
    [[noreturn]] void Mismatch(const char* what) const
    {
        throw std::logic_error(std::string("the copy declares ") + what +
                               " fields than the original (fields declared conditionally?)");
    }

    const std::vector<Slot>& slots_;
    const ReferenceMap* remap_;
    std::size_t next_ = 0;
};

// `slots` is scratch space that callers may reuse, since clearing keeps its capacity. If a
// mismatch throws, the destination keeps the fields already written.
void CopyWith(std::vector<Slot>& slots, const RecordAccess& from, const RecordAccess& to, const ReferenceMap* remap)
{
    slots.clear();
    CaptureVisitor capture(slots);
    from.Visit(capture);
    PasteVisitor paste(slots, remap);
    to.Visit(paste);
    paste.Finish();
}

} // namespace

void CopyFields(const RecordAccess& from, const RecordAccess& to, const ReferenceMap* remap)
{
    std::vector<Slot> slots;
    slots.reserve(32);
    CopyWith(slots, from, to, remap);
}

// Only the address is kept, so the registry must outlive the cloner.
ObjectCloner::ObjectCloner(const TypeRegistry& types) : types_(&types) {}

ObjectCloner::ObjectCloner() : ObjectCloner(TypeRegistry::Instance()) {}

std::unique_ptr<SceneObject> ObjectCloner::CopyTree(const SceneObject& original)
{
    auto copy = std::make_unique<SceneObject>(original.Name());
    copy->SetActive(original.ActiveSelf());
    copy->SetLayer(original.Layer());
    copy->SetHiddenInHierarchy(original.HiddenInHierarchy());
    const Transform& from = original.GetTransform();
    Transform& to = copy->GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    remap_[&original] = copy.get();
    for (const auto& c : original.Components()) {
        if (c->IsDestroyed()) continue;
        // typeid of the dereferenced component yields its runtime class, so the registry creates
        // the derived type rather than the base.
        std::unique_ptr<Component> made = types_->CreateComponent(std::type_index(typeid(*c)));
        made->SetEnabled(c->Enabled());
        Component& attached = copy->AttachComponent(std::move(made));
        remap_[c.get()] = &attached;
        // Only noted here; Clone copies the fields once the whole tree exists.
        components_.emplace_back(c.get(), &attached);
    }
    for (std::size_t i = 0; i < original.ChildCount(); ++i) {
        const SceneObject& child = original.Child(i);
        if (child.IsDestroyed()) continue;
        // The recursion fills the same map and component list. Handing over the unique_ptr does
        // not move the object, so the addresses noted stay valid.
        copy->AddChild(CopyTree(child));
    }
    return copy;
}

std::unique_ptr<SceneObject> ObjectCloner::Clone(const SceneObject& original)
{
    // Drops entries left behind if an earlier Clone threw midway. Both containers are members, so
    // one cloner cannot run two overlapping clones.
    remap_.clear();
    components_.clear();
    std::unique_ptr<SceneObject> copy = CopyTree(original);
    std::vector<Slot> slots;
    slots.reserve(64);
    // Every object and component exists before any field is copied, so references to later
    // siblings are redirected too.
    for (const auto& [from, to] : components_) CopyWith(slots, MakeRecordAccess(*from), MakeRecordAccess(*to), &remap_);
    // Keeps no pointers to either tree once the copy belongs to the caller.
    remap_.clear();
    components_.clear();
    return copy;
}

} // namespace Engine
