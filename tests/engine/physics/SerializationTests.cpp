/*
 * Checks that collider and rigidbody settings survive the trip from YAML text to components,
 * through cloning, and back to text. Read registers the physics types and parses a template into a
 * tree that belongs to no scene; the tests then inspect its components, attach clones of it to a
 * World, or write it out and read it again. A bad value must surface as an exception that carries
 * the setter's reason.
 */
#include "PhysicsFixture.h"

#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialize/ObjectCloner.h"
#include "engine/serialize/ObjectTreeYaml.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/serialize/YamlError.h"
#include "engine/serialize/YamlNode.h"
#include "engine/serialize/YamlReader.h"

#include <gtest/gtest.h>

using namespace PhysicsTest;

namespace {
// The values differ from one another so that a mixed-up field shows. The size has a negative part
// on purpose, and the mesh comes without triangles.
const char* kCoinTemplate = R"(name: Coin
layer: Interactable
components:
  - type: SphereCollider
    isTrigger: true
    center: [0, 0.5, 0]
    radius: 0.4
  - type: BoxCollider
    enabled: false
    center: [0, 1, 0]
    size: [2, -1, 3]
  - type: MeshCollider
    convex: true
  - type: Rigidbody
    bodyType: Static
    simulate: false
    gravityScale: 0.5
    mass: 3
)";

std::unique_ptr<Engine::SceneObject> Read(const std::string& text)
{
    Engine::TypeRegistry& types = Engine::TypeRegistry::Instance();
    // Runs on every call against one shared registry, so registering the same types repeatedly has
    // to be harmless.
    Engine::RegisterPhysicsTypes(types);
    Engine::ReadOptions options;
    options.types = &types;
    return Engine::ReadObjectTree(Engine::YamlNode::Parse(text, "Prefabs/Coin.prefab"), options, "Coin");
}
} // namespace

TEST(PhysicsFields, TemplateFieldsReachTheColliders)
{
    auto coin = Read(kCoinTemplate);
    auto* sphere = coin->GetComponent<Engine::SphereCollider>();
    auto* box = coin->GetComponent<Engine::BoxCollider>();
    auto* mesh = coin->GetComponent<Engine::MeshCollider>();
    auto* body = coin->GetComponent<Engine::Rigidbody>();
    ASSERT_TRUE(sphere && box && mesh && body);
    EXPECT_TRUE(sphere->IsTrigger());
    EXPECT_EQ(sphere->Center(), glm::vec3(0, 0.5f, 0));
    EXPECT_FLOAT_EQ(sphere->Radius(), 0.4f);
    EXPECT_FALSE(box->Enabled());
    // The trigger flag was set on the sphere alone; it must not spread to the other colliders of
    // the same object.
    EXPECT_FALSE(box->IsTrigger());
    // The template's -1 comes back as 1: a size is held without its sign.
    EXPECT_EQ(box->Size(), glm::vec3(2, 1, 3));
    EXPECT_TRUE(mesh->Convex());
    EXPECT_EQ(body->BodyType(), Engine::RigidbodyType::Static);
    EXPECT_FALSE(body->Simulate());
    EXPECT_FLOAT_EQ(body->GravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(body->Mass(), 3.0f);
}

TEST(PhysicsFields, ClonesCollideWithTheirOwnShapes)
{
    World w;
    auto original = Read(kCoinTemplate);
    // The queries below do not ask for triggers, so the sphere is made solid first and the clones
    // take that over.
    original->GetComponent<Engine::SphereCollider>()->SetIsTrigger(false);
    Engine::ObjectCloner cloner(Engine::TypeRegistry::Instance());
    Engine::SceneObject& a = w.scene.Attach(cloner.Clone(*original));
    Engine::SceneObject& b = w.scene.Attach(cloner.Clone(*original));
    b.GetTransform().SetPosition({10, 0, 0});
    b.GetComponent<Engine::SphereCollider>()->SetRadius(1.0f);

    std::vector<Engine::Collider*> found;
    // The probe sits just inside the sphere's radius of 0.4. It would also lie in the box, which
    // spans y from 0.5 to 1.5, if that were enabled.
    w.physics.OverlapBox({0, 0.5f, 0.38f}, {0.01f, 0.01f, 0.01f}, glm::quat(1, 0, 0, 0), ~0u, found);
    ASSERT_EQ(found.size(), 1u); // the sphere; the disabled box takes no part
    EXPECT_EQ(&found[0]->Object(), &a);
    // 0.9 is inside the enlarged radius of 1 but far outside 0.4, so this hit proves that the
    // second clone uses its own shape.
    w.physics.OverlapBox({10, 0.5f, 0.9f}, {0.01f, 0.01f, 0.01f}, glm::quat(1, 0, 0, 0), ~0u, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->Object(), &b);
    // Resizing one clone must leave the other alone, which fails if they share shape data.
    EXPECT_FLOAT_EQ(a.GetComponent<Engine::SphereCollider>()->Radius(), 0.4f);
}

TEST(PhysicsFields, WrittenTemplatesKeepTheFields)
{
    auto coin = Read(kCoinTemplate);
    const std::string text = Engine::WriteObjectTree(*coin);
    EXPECT_NE(text.find("isTrigger: true"), std::string::npos) << text;
    // Looks for the short decimal form that was read, although 0.4 has no exact float value.
    EXPECT_NE(text.find("radius: 0.4"), std::string::npos) << text;
    EXPECT_NE(text.find("bodyType: Static"), std::string::npos) << text;
    auto again = Read(text);
    // A second pass through the reader gives the same size, so writing the corrected value loses
    // nothing.
    EXPECT_EQ(again->GetComponent<Engine::BoxCollider>()->Size(), glm::vec3(2, 1, 3));
}

TEST(PhysicsFields, NonPositiveMassIsAnError)
{
    const std::string text = "name: Bad\ncomponents:\n  - type: Rigidbody\n    mass: 0\n";
    try {
        Read(text);
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below does not swallow it.
        FAIL() << "no error";
    } catch (const std::exception& e) {
        // The text must name the cause, so that whoever edits the template can tell which value
        // was refused.
        EXPECT_NE(std::string(e.what()).find("mass must be positive"), std::string::npos) << e.what();
    }
}
