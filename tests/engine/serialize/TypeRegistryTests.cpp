/*
 * Checks the registry that links type names to C++ classes: lookup in both directions, creating
 * components and data assets by name, aliases, and the errors for names or classes that cannot be
 * created. Every test fills its own registry, so registrations do not carry over from one to the
 * next.
 */
#include "TestComponents.h"

#include "engine/serialize/DataAsset.h"
#include "engine/serialize/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace SerializeTest;

namespace {

struct Level : DataAsset {};
// The pure virtual keeps it from being instantiated, yet it can still be registered under a name.
struct AbstractElement : Component {
    virtual void Apply() = 0;
};
struct Plain {};

TEST(TypeRegistry, MapsNamesToClassesAndFactories)
{
    TypeRegistry types;
    RegisterTestComponents(types);
    types.Register<Level>("Vellox.Application.Generation.LevelData");
    types.Register<Plain>("Vellox.Application.Generation.Plain");

    std::unique_ptr<Component> part = types.CreateComponent("Test.HeavyPart");
    EXPECT_NE(dynamic_cast<HeavyPart*>(part.get()), nullptr);
    std::unique_ptr<DataAsset> level = types.CreateDataAsset("Vellox.Application.Generation.LevelData");
    EXPECT_NE(dynamic_cast<Level*>(level.get()), nullptr);
    // Plain derives from neither Component nor DataAsset, so it is registered without belonging to
    // either kind.
    EXPECT_EQ(types.Find("Vellox.Application.Generation.Plain")->kind, TypeKind::Other);
    EXPECT_EQ(types.NameOf(typeid(Racer)), "Test.Racer");
    EXPECT_EQ(types.Find<Racer>(), types.Find("Test.Racer"));
    EXPECT_EQ(types.NameOf(typeid(int)), "");
}

TEST(TypeRegistry, RegistrationIsIdempotentAndAliasesKeepTheFirstName)
{
    TypeRegistry types;
    types.Register<Part>("Test.Part");
    types.Register<Part>("Test.Part");
    types.Register<Part>("Part");
    // Size counts names, not classes: the repeated pair adds nothing, while the alias `Part` adds
    // a second entry for the same class.
    EXPECT_EQ(types.Size(), 2u);
    EXPECT_EQ(types.NameOf(typeid(Part)), "Test.Part");
    EXPECT_NE(dynamic_cast<Part*>(types.CreateComponent("Part").get()), nullptr);
    // A name that already belongs to one class cannot be given to another.
    EXPECT_THROW(types.Register<Racer>("Part"), std::logic_error);
}

TEST(TypeRegistry, CreatingTheWrongKindOrAnAbstractClassIsAnError)
{
    TypeRegistry types;
    types.Register<AbstractElement>("Test.AbstractElement");
    types.Register<Level>("Test.Level");
    EXPECT_THROW(types.CreateComponent("Test.AbstractElement"), std::invalid_argument);
    EXPECT_THROW(types.CreateComponent("Test.Level"), std::invalid_argument);
    EXPECT_THROW(types.CreateDataAsset("Test.AbstractElement"), std::invalid_argument);
    EXPECT_THROW(types.CreateComponent("Test.Nothing"), std::invalid_argument);
    // Creation by C++ type fails as well, because Part was not registered in this registry.
    EXPECT_THROW(types.CreateComponent(std::type_index(typeid(Part))), std::invalid_argument);
}

TEST(TypeRegistry, DisplayNameFallsBackToTheCppName)
{
    // Nothing is registered here, so the qualified C++ name is all that is left to show.
    TypeRegistry types;
    EXPECT_EQ(types.DisplayName(typeid(SerializeTest::Racer)), "SerializeTest::Racer");
}

} // namespace
