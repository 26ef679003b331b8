#pragma once
#include "engine/scene/Component.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/EnumTable.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_precision.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

class SceneObject;
class Curve;

/// Options of one field declaration.
enum class FieldFlags : unsigned {
    None = 0,
    /// Reading fails when the key is absent (otherwise the field keeps its default).
    Required = 1u << 0,
    /// A float vector of 4 (or a list of them) holds RGBA colours: YAML also accepts
    /// "#RRGGBB[AA]" and [r, g, b] with alpha 1.
    Color = 1u << 1,
};
constexpr FieldFlags operator|(FieldFlags a, FieldFlags b)
{
    return static_cast<FieldFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr FieldFlags Without(FieldFlags flags, FieldFlags removed)
{
    return static_cast<FieldFlags>(static_cast<unsigned>(flags) & ~static_cast<unsigned>(removed));
}
constexpr bool HasFlag(FieldFlags flags, FieldFlags flag)
{
    return (static_cast<unsigned>(flags) & static_cast<unsigned>(flag)) != 0;
}

/// Names a field: a key inside a record, or a position inside a list.
struct FieldKey {
    std::string_view name;
    std::ptrdiff_t index = -1;

    constexpr FieldKey(const char* keyName) : name(keyName) {}
    constexpr FieldKey(std::string_view keyName) : name(keyName) {}
    FieldKey(const std::string& keyName) : name(keyName) {}
    static constexpr FieldKey Element(std::size_t position)
    {
        FieldKey key{std::string_view{}};
        key.index = static_cast<std::ptrdiff_t>(position);
        return key;
    }
    constexpr bool IsElement() const { return index >= 0; }
};

class FieldVisitor;

/// An enumeration field seen through its table (values widened to 64 bits).
struct EnumAccess {
    void* value;
    const EnumTable* table;
    std::int64_t (*get)(const void* value);
    void (*set)(void* value, std::int64_t number);
};

/// A nested record: any type with `void Fields(FieldVisitor&)`.
struct RecordAccess {
    void* record;
    void (*fields)(void* record, FieldVisitor& visitor);
    void Visit(FieldVisitor& visitor) const { fields(record, visitor); }
};

struct ListOps {
    std::size_t (*size)(const void* list);
    /// nullptr for fixed-size arrays.
    void (*resize)(void* list, std::size_t count);
    void (*element)(void* list, std::size_t index, FieldVisitor& visitor, FieldFlags flags);
    /// Elements are plain values (numbers, texts, vectors, references): written on one line.
    bool flow;
};

/// A std::vector, std::array or C array of any field kind.
struct ListAccess {
    void* list;
    const ListOps* ops;
    std::size_t Size() const { return ops->size(list); }
    bool IsFixed() const { return ops->resize == nullptr; }
    void Resize(std::size_t count) const { ops->resize(list, count); }
    void VisitElement(std::size_t index, FieldVisitor& visitor, FieldFlags flags) const
    {
        ops->element(list, index, visitor, flags);
    }
};

/// A `T*` field where T derives from Component.
struct ComponentRefOps {
    const std::type_info& (*type)();
    Component* (*get)(const void* slot);
    /// Stores `component` when it is a T (or null); false otherwise.
    bool (*set)(void* slot, Component* component);
    bool (*accepts)(const Component* component);
};
struct ComponentRefAccess {
    void* slot;
    const ComponentRefOps* ops;
};

/// A `T*` field naming an asset that the resource store loads and owns.
struct AssetRefOps {
    const std::type_info& (*type)();
    /// The pointer as `void*` to the T.
    void* (*get)(const void* slot);
    /// Stores a `void*` that points to a T.
    void (*set)(void* slot, void* asset);
    /// For data asset types: the T inside a loaded data asset, or null when it is another class.
    void* (*fromDataAsset)(DataAsset* asset);
};
struct AssetRefAccess {
    void* slot;
    const AssetRefOps* ops;
};

/// One key of a keyframed curve, as serialised.
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};
struct CurveOps {
    std::size_t (*count)(const void* curve);
    CurveKey (*get)(const void* curve, std::size_t index);
    /// Replaces every key; may throw std::invalid_argument for keys the curve rejects.
    void (*set)(void* curve, const CurveKey* keys, std::size_t count);
    void (*copy)(void* to, const void* from);
};
/// An Engine::Curve field (engine/tween/Curve.h; include it where the field is declared).
struct CurveAccess {
    void* curve;
    const CurveOps* ops;
};

/// Walks the serialisable fields of a component, data asset or record. Every class declares
/// its fields once:
///
///     void Fields(Engine::FieldVisitor& v) override
///     {
///         Base::Fields(v);
///         v.Field("stretchSpeedMax", stretchSpeedMax);
///         v.Field("head", head);          // a component or object reference
///         v.Color("activeColor", color);  // glm::vec4 as an RGBA colour
///     }
///
/// and that one declaration reads YAML, writes YAML and copies values when objects are cloned.
/// Field kinds: bool, int32, float, std::string, enumerations with an EnumTableOf, glm vec2/3/4,
/// glm::quat (Euler degrees in YAML), glm::u8vec4 (8-bit colour), Engine::Curve, records (types
/// with Fields), std::vector / std::array / C arrays of any kind, SceneObject*, pointers to
/// Component subclasses, and pointers to assets (any other class, loaded through the store).
class FieldVisitor {
public:
    enum class Mode { Read, Write, Copy, Inspect };

    virtual ~FieldVisitor() = default;
    virtual Mode GetMode() const = 0;

    /// Declares one field; the kind follows from the type.
    template <class T> void Field(FieldKey key, T& value, FieldFlags flags = FieldFlags::None);
    /// Declares a colour (glm::vec4, or a list of them) in float RGBA.
    template <class T> void Color(FieldKey key, T& value, FieldFlags flags = FieldFlags::None)
    {
        Field(key, value, flags | FieldFlags::Color);
    }

    virtual void VisitBool(const FieldKey& key, bool& value, FieldFlags flags) = 0;
    virtual void VisitInt(const FieldKey& key, std::int32_t& value, FieldFlags flags) = 0;
    virtual void VisitFloat(const FieldKey& key, float& value, FieldFlags flags) = 0;
    virtual void VisitString(const FieldKey& key, std::string& value, FieldFlags flags) = 0;
    virtual void VisitEnum(const FieldKey& key, const EnumAccess& value, FieldFlags flags) = 0;
    /// `count` floats of a glm vector (2, 3 or 4; a colour when flags have Color).
    virtual void VisitVector(const FieldKey& key, float* values, int count, FieldFlags flags) = 0;
    virtual void VisitQuaternion(const FieldKey& key, glm::quat& value, FieldFlags flags) = 0;
    virtual void VisitColor32(const FieldKey& key, glm::u8vec4& value, FieldFlags flags) = 0;
    virtual void VisitCurve(const FieldKey& key, const CurveAccess& value, FieldFlags flags) = 0;
    virtual void VisitRecord(const FieldKey& key, const RecordAccess& value, FieldFlags flags) = 0;
    virtual void VisitList(const FieldKey& key, const ListAccess& value, FieldFlags flags) = 0;
    virtual void VisitObjectRef(const FieldKey& key, SceneObject*& value, FieldFlags flags) = 0;
    virtual void VisitComponentRef(const FieldKey& key, const ComponentRefAccess& value, FieldFlags flags) = 0;
    virtual void VisitAssetRef(const FieldKey& key, const AssetRefAccess& value, FieldFlags flags) = 0;
};

/// A type with `void Fields(FieldVisitor&)`.
template <class T>
concept FieldRecord = requires(T& record, FieldVisitor& visitor)
{
    record.Fields(visitor);
};

template <class T> RecordAccess MakeRecordAccess(T& record)
{
    return RecordAccess{&record, [](void* r, FieldVisitor& v) { static_cast<T*>(r)->Fields(v); }};
}

namespace FieldDetail {

template <class T> struct IsStdVector : std::false_type {
};
template <class E, class A> struct IsStdVector<std::vector<E, A>> : std::true_type {
};
template <class T> struct IsStdArray : std::false_type {
};
template <class E, std::size_t N> struct IsStdArray<std::array<E, N>> : std::true_type {
};

template <class T> constexpr bool kIsFlowElement = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T> ||
                                                   std::is_same_v<T, std::string> || std::is_same_v<T, glm::vec2> ||
                                                   std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> ||
                                                   std::is_same_v<T, glm::quat> || std::is_same_v<T, glm::u8vec4>;

template <class V> inline constexpr ListOps kVectorOps{
    [](const void* l) { return static_cast<const V*>(l)->size(); },
    [](void* l, std::size_t n) { static_cast<V*>(l)->resize(n); },
    [](void* l, std::size_t i, FieldVisitor& v, FieldFlags f) {
        v.Field(FieldKey::Element(i), (*static_cast<V*>(l))[i], f);
    },
    kIsFlowElement<typename V::value_type>,
};

template <class E, std::size_t N> inline constexpr ListOps kArrayOps{
    [](const void*) { return N; },
    nullptr,
    [](void* l, std::size_t i, FieldVisitor& v, FieldFlags f) { v.Field(FieldKey::Element(i), static_cast<E*>(l)[i], f); },
    kIsFlowElement<E>,
};

template <class E> inline constexpr EnumAccess MakeEnum(E& value)
{
    return EnumAccess{
        &value,
        &EnumTableOf(value),
        [](const void* p) { return static_cast<std::int64_t>(*static_cast<const E*>(p)); },
        [](void* p, std::int64_t n) { *static_cast<E*>(p) = static_cast<E>(n); },
    };
}

template <class T> inline constexpr ComponentRefOps kComponentRefOps{
    []() -> const std::type_info& { return typeid(T); },
    [](const void* slot) -> Component* { return const_cast<std::remove_const_t<T>*>(*static_cast<T* const*>(slot)); },
    [](void* slot, Component* c) {
        if (!c) {
            *static_cast<T**>(slot) = nullptr;
            return true;
        }
        T* typed = dynamic_cast<T*>(c);
        if (!typed) return false;
        *static_cast<T**>(slot) = typed;
        return true;
    },
    [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; },
};

template <class T> inline constexpr AssetRefOps kAssetRefOps{
    []() -> const std::type_info& { return typeid(std::remove_const_t<T>); },
    [](const void* slot) -> void* { return const_cast<std::remove_const_t<T>*>(*static_cast<T* const*>(slot)); },
    [](void* slot, void* asset) { *static_cast<T**>(slot) = static_cast<T*>(asset); },
    []() -> void* (*)(DataAsset*) {
        if constexpr (std::is_base_of_v<DataAsset, std::remove_const_t<T>>)
            return [](DataAsset* a) -> void* { return dynamic_cast<std::remove_const_t<T>*>(a); };
        else
            return nullptr;
    }(),
};

template <class C> inline constexpr CurveOps kCurveOps{
    [](const void* c) { return static_cast<const C*>(c)->Keys().size(); },
    [](const void* c, std::size_t i) {
        const auto& k = static_cast<const C*>(c)->Keys()[i];
        return CurveKey{k.time, k.value, k.inTangent, k.outTangent};
    },
    [](void* c, const CurveKey* keys, std::size_t n) {
        using Key = typename std::remove_cvref_t<decltype(static_cast<C*>(c)->Keys())>::value_type;
        std::vector<Key> converted(n);
        for (std::size_t i = 0; i < n; ++i) {
            converted[i].time = keys[i].time;
            converted[i].value = keys[i].value;
            converted[i].inTangent = keys[i].inTangent;
            converted[i].outTangent = keys[i].outTangent;
        }
        static_cast<C*>(c)->SetKeys(std::move(converted));
    },
    [](void* to, const void* from) { *static_cast<C*>(to) = *static_cast<const C*>(from); },
};

template <class T> constexpr bool kUnsupported = false;

} // namespace FieldDetail

template <class T> void FieldVisitor::Field(FieldKey key, T& value, FieldFlags flags)
{
    using namespace FieldDetail;
    if constexpr (std::is_same_v<T, bool>) {
        VisitBool(key, value, flags);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        VisitInt(key, value, flags);
    } else if constexpr (std::is_same_v<T, float>) {
        VisitFloat(key, value, flags);
    } else if constexpr (std::is_same_v<T, std::string>) {
        VisitString(key, value, flags);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "declare EnumTableOf(E) next to the enumeration");
        VisitEnum(key, MakeEnum(value), flags);
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
        VisitVector(key, &value[0], static_cast<int>(T::length()), flags);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        VisitQuaternion(key, value, flags);
    } else if constexpr (std::is_same_v<T, glm::u8vec4>) {
        VisitColor32(key, value, flags);
    } else if constexpr (std::is_same_v<T, Curve>) {
        VisitCurve(key, CurveAccess{&value, &kCurveOps<T>}, flags);
    } else if constexpr (IsStdVector<T>::value) {
        static_assert(!std::is_same_v<typename T::value_type, bool>, "std::vector<bool> is not a field kind");
        VisitList(key, ListAccess{&value, &kVectorOps<T>}, flags);
    } else if constexpr (IsStdArray<T>::value) {
        VisitList(key, ListAccess{value.data(), &kArrayOps<typename T::value_type, std::tuple_size_v<T>>}, flags);
    } else if constexpr (std::is_array_v<T> && std::rank_v<T> == 1) {
        VisitList(key, ListAccess{&value[0], &kArrayOps<std::remove_extent_t<T>, std::extent_v<T>>}, flags);
    } else if constexpr (std::is_same_v<T, SceneObject*>) {
        VisitObjectRef(key, value, flags);
    } else if constexpr (std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>) {
        using Target = std::remove_pointer_t<T>;
        if constexpr (std::is_base_of_v<Component, std::remove_const_t<Target>>)
            VisitComponentRef(key, ComponentRefAccess{&value, &kComponentRefOps<Target>}, flags);
        else
            VisitAssetRef(key, AssetRefAccess{&value, &kAssetRefOps<Target>}, flags);
    } else if constexpr (FieldRecord<T>) {
        VisitRecord(key, MakeRecordAccess(value), flags);
    } else {
        static_assert(kUnsupported<T>, "not a field kind: see FieldVisitor");
    }
}

} // namespace Engine
