/*
 * Components that list their members by name in Fields, so cloning, reading and writing all work
 * from the same list. HeavyPart derives from Part, which lets tests tell an exact class from its
 * base, and Racer holds references to objects and components, singly and in a list. A registry
 * must go through RegisterTestComponents before it can create or name them.
 */
#pragma once
// Components shared by the cloning and object tree tests.
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

#include <vector>

namespace SerializeTest {

struct Part : Engine::Component {
    float weight = 1.0f;
    void Fields(Engine::FieldVisitor& v) override { v.Field("weight", weight); }
};

struct HeavyPart : Part {
    std::int32_t extra = 0;
    void Fields(Engine::FieldVisitor& v) override
    {
        // The base fields have to be passed on explicitly, otherwise weight would be lost whenever
        // a HeavyPart is copied, read or written.
        Part::Fields(v);
        v.Field("extra", extra);
    }
};

struct Racer : Engine::Component {
    Engine::SceneObject* head = nullptr;
    Part* middleRenderer = nullptr;
    Engine::SceneObject* outside = nullptr;
    std::vector<Part*> parts;
    Racer* self = nullptr;
    float speed = 0.0f;
    void Fields(Engine::FieldVisitor& v) override
    {
        v.Field("head", head);
        v.Field("middleRenderer", middleRenderer);
        v.Field("outside", outside);
        v.Field("parts", parts);
        v.Field("self", self);
        v.Field("speed", speed);
    }
};

inline void RegisterTestComponents(Engine::TypeRegistry& types)
{
    types.Register<Part>("Test.Part");
    types.Register<HeavyPart>("Test.HeavyPart");
    types.Register<Racer>("Test.Racer");
}

} // namespace SerializeTest
