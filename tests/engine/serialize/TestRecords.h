/*
 * Provides plain records whose Fields methods offer each member to a visitor under a name, plus a
 * resolver that keeps its assets in memory. The same field list serves reading, writing and
 * copying, so a member left out of it is ignored by all three. Asset fields go through the
 * resolver, from key to pointer on reading and from pointer to key on writing, so it must outlive
 * the records that hold its pointers.
 */
#pragma once
// Records and helpers shared by the serialisation tests.
#include "engine/serialize/AssetResolver.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/tween/Curve.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace SerializeTest {

enum class Display { None = 0, Display = 1, OnMenuState = 2 };
// The unnamed parameter carries no value; its type alone lets overload resolution pick the table
// for an enum. The table is built on the first call and lives until the program ends, so the
// returned reference stays valid.
inline const Engine::EnumTable& EnumTableOf(Display)
{
    // The order of the rows is also the order in which the reader's error message lists the
    // accepted names.
    static const Engine::EnumTable table{
        {"None", Display::None}, {"Display", Display::Display}, {"OnMenuState", Display::OnMenuState}};
    return table;
}

struct Inner {
    float length = 0.0f;
    float height = 0.0f;
    std::vector<std::int32_t> ids;

    bool operator==(const Inner&) const = default;
    void Fields(Engine::FieldVisitor& v)
    {
        v.Field("length", length);
        v.Field("height", height);
        v.Field("ids", ids);
    }
};

/// An asset type that only the fake resolver below knows.
struct FakeAsset {
    std::string key;
};

class FakeResolver final : public Engine::AssetResolver {
public:
    // Adding a key twice gives the same asset. The pointer stays valid as more are added, because
    // a std::map does not move its elements.
    FakeAsset* Add(const std::string& key)
    {
        auto& slot = assets_[key];
        slot.key = key;
        return &slot;
    }
    void* ResolveAsset(const Engine::AssetRefOps& field, std::string_view key) override
    {
        // The result leaves as a void pointer, so the type has to be checked here, before the
        // caller turns it back into the field's type.
        if (field.type() != typeid(FakeAsset)) throw std::invalid_argument("not a fake asset");
        const auto it = assets_.find(std::string(key));
        if (it == assets_.end()) throw std::invalid_argument("no fake asset '" + std::string(key) + "'");
        return &it->second;
    }
    std::string AssetKey(const std::type_info&, const void* asset) const override
    {
        // The type argument is not looked at, so the pointer must be non-null and really lead to a
        // FakeAsset.
        return static_cast<const FakeAsset*>(asset)->key;
    }

private:
    std::map<std::string, FakeAsset> assets_;
};

/// One field of every kind.
struct AllKinds {
    bool flag = false;
    std::int32_t count = 0;
    float speed = 0.0f;
    std::string text;
    Display display = Display::None;
    glm::vec2 v2{0.0f};
    glm::vec3 v3{0.0f};
    glm::vec4 v4{0.0f};
    glm::vec4 color{0.0f};
    // The constructor takes w first, so this is the identity rotation.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::u8vec4 color32{0};
    Engine::Curve curve;
    Inner inner;
    std::vector<std::int32_t> ints;
    std::vector<std::string> texts;
    std::vector<Inner> inners;
    std::array<float, 3> fixed{};
    std::int32_t pair[2] = {0, 0};
    std::vector<glm::vec3> points;
    std::vector<Display> displays;
    std::vector<glm::vec4> colors;
    std::vector<std::vector<std::int32_t>> grid;
    FakeAsset* asset = nullptr;
    std::vector<FakeAsset*> assets;

    void Fields(Engine::FieldVisitor& v)
    {
        v.Field("flag", flag);
        v.Field("count", count);
        v.Field("speed", speed);
        v.Field("text", text);
        v.Field("display", display);
        v.Field("v2", v2);
        v.Field("v3", v3);
        v.Field("v4", v4);
        // A colour has the same C++ type as the plain vector v4, so the visitor must be told; only
        // then are forms such as "#FF800040" accepted.
        v.Color("color", color);
        v.Field("rotation", rotation);
        v.Field("color32", color32);
        v.Field("curve", curve);
        v.Field("inner", inner);
        v.Field("ints", ints);
        v.Field("texts", texts);
        v.Field("inners", inners);
        v.Field("fixed", fixed);
        v.Field("pair", pair);
        v.Field("points", points);
        v.Field("displays", displays);
        v.Color("colors", colors);
        v.Field("grid", grid);
        v.Field("asset", asset);
        v.Field("assets", assets);
    }
};

} // namespace SerializeTest
