/*
 * Moves a scene entity between its created and destroyed states and forwards calls to the engine
 * components on its object. Start leads to OnStarted, which picks Create or Destroy, and a pool
 * can drive the same pair directly. The isCreated flag keeps a repeated Create from running twice,
 * and isPaused does the same for Pause and Resume, which spread through the active subtree. The
 * component forwards look their component up on each call, so a missing one turns a setter into
 * nothing and a getter into a neutral value.
 */
#include "game/presentation/Node.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Exceptions.h"
#include "game/core/MaterialsManager.h"
#include "game/core/MeshesManager.h"
#include "game/core/Pool.h"

namespace Vellox::Entities {

namespace {

constexpr std::string_view ignoredSpriteName = "white-square";

// The first created audio node below `object` (itself excluded), inactive objects included.
Node* FindCreatedAudioNode(Engine::SceneObject& object)
{
    // The search is depth first: a child's own components come before its descendants, and its
    // whole branch before the next sibling.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Engine::SceneObject& child = object.Child(i);
        for (const auto& component : child.Components()) {
            if (component->IsDestroyed()) continue;
            // IAudioNode and Node are unrelated bases, so the second cast is a cross-cast that
            // succeeds for a class deriving from both.
            auto* node = dynamic_cast<Node*>(component.get());
            if (node && node->IsCreated() && dynamic_cast<IAudioNode*>(node)) return node;
        }
        if (Node* found = FindCreatedAudioNode(child)) return found;
    }
    return nullptr;
}

} // namespace

void Node::Fields(Engine::FieldVisitor& visitor)
{
    Tweener::Fields(visitor);
    visitor.Field("disableOnStart", disableOnStart);
    visitor.Field("saveTransforms", saveTransforms);
}

// --- life cycle ---------------------------------------------------------------------------

Node& Node::Create(bool action)
{
    if (isCreated) return *this;
    // Set before Activate, so that if activation reaches OnStarted, the node already counts as
    // created and OnCreate does not run twice.
    isCreated = true;
    Activate();
    if (action) {
        // A reused node may still carry the motion of its previous life. Clearing comes before
        // OnCreate, so a velocity set there survives.
        ResetVelocity();
        OnCreate();
    }
    return *this;
}

void Node::Destroy(bool action)
{
    // Destroy(false) passes this guard even on a node that was not created; OnStarted relies on
    // that for disableOnStart.
    if (!isCreated && action) return;
    // Cleared first, so a nested Destroy(true) during the steps below returns at the guard.
    isCreated = false;
    RemoveAudioNodes();
    Deactivate();
    // The pool is called before OnDestroy, so that hook runs on a node already deactivated and
    // handed back.
    if (isPooled && pool) pool->Destroy(poolIndex);
    if (action) OnDestroy();
}

void Node::SubscribeChildren()
{
    ForEachNode(
        [this](Node& node) {
            // The walk starts at this object, so this node has to be left out; other nodes on the
            // same object are still subscribed.
            if (&node != this) node.Subscribe();
        },
        true);
}

// Covers inactive objects as SubscribeChildren does, so a child hidden after subscribing still
// drops its handlers.
void Node::UnsubscribeChildren()
{
    ForEachNode(
        [this](Node& node) {
            if (&node != this) node.Unsubscribe();
        },
        true);
}

void Node::Activate() { Object().SetActive(true); }
void Node::Deactivate() { Object().SetActive(false); }

void Node::OnStarted()
{
    // The node may have been created before its first start, for example by a pool; it must then
    // be neither created again nor switched off.
    if (isCreated) return;
    // isCreated is false here, so Destroy(true) would return at once and leave the object active.
    // Destroy(false) deactivates it without running OnDestroy.
    if (disableOnStart)
        Destroy(false);
    else
        Create(true);
}

// Resume skips inactive objects, so a node switched off during a pause would stay flagged as
// paused. Clearing the flag here lets the next Pause work; the tweens from before were stopped by
// OnBecameInactive.
void Node::OnBecameActive() { isPaused = false; }
void Node::OnBecameInactive() { StopTweens(true, false); }

void Node::Start() { OnStarted(); }
void Node::OnEnable() { OnBecameActive(); }
void Node::OnDisable() { OnBecameInactive(); }
void Node::OnDestroyed() { StopTweens(true, false); }

void Node::SaveTransform()
{
    // Without saveTransforms nothing is stored. A later call replaces the saved pair, and scale is
    // not part of it.
    if (!saveTransforms) return;
    savedPosition = GetPosition();
    savedRotation = GetRotation();
    isTransformsSaved = true;
}

void Node::ResetTransform()
{
    if (!saveTransforms) throw Exceptions::Exception("??");
    // A first reset with nothing saved stores the current placement, so the node stays where it is
    // and later resets return there.
    if (!isTransformsSaved) SaveTransform();
    SetPosition(savedPosition);
    SetRotation(savedRotation);
}

// The loop ends because Destroy(true) clears isCreated and the search skips nodes without it. An
// override of Destroy on an audio node must keep clearing that flag.
void Node::RemoveAudioNodes()
{
    // Destroying a pooled sound takes it out of this tree, so search again after each one.
    while (Node* audio = FindCreatedAudioNode(Object())) audio->Destroy(true);
}

void Node::Pause()
{
    if (isPaused) return;
    isPaused = true;
    PauseTweens();
    // The walk visits this node too, and nested calls reach deeper nodes more than once; isPaused,
    // set above, ends those repeats. An inactive object is skipped with everything below it.
    ForEachNode([](Node& node) { node.Pause(); }, false);
}

void Node::Resume()
{
    // The flag does not record who paused a node, so resuming a parent also resumes an active
    // child that was paused on its own.
    if (!isPaused) return;
    isPaused = false;
    ResumeTweens();
    ForEachNode([](Node& node) { node.Resume(); }, false);
}

// --- camera, renderers, resources -----------------------------------------------------------

void Node::SetField(float value)
{
    if (auto* camera = Object().GetComponent<Engine::Camera>()) camera->SetFieldOfView(value);
}

float Node::GetField()
{
    auto* camera = Object().GetComponent<Engine::Camera>();
    return camera ? camera->FieldOfView() : 0.0f;
}

void Node::SetRenderTexture(const Engine::Texture* texture)
{
    if (auto* raw = Object().GetComponent<Engine::RawImage>()) raw->SetTexture(texture);
}

void Node::SetMaterial(std::string_view name) { SetMaterial(&Managers::MaterialsManager::GetMaterialByName(name)); }

void Node::SetMaterial(Engine::Material* material)
{
    // This sets the shared material, so a later change to that material shows on the other
    // renderers using it.
    if (auto* renderer = Object().GetComponent<Engine::Renderer>()) renderer->SetSharedMaterial(material);
}

void Node::SetMesh(std::string_view name)
{
    // The catalogue is asked before the filter is looked up, so a failing lookup is not hidden by
    // a missing filter.
    Engine::Mesh& mesh = Managers::MeshesManager::GetMeshesByName(name);
    if (auto* filter = Object().GetComponent<Engine::MeshFilter>()) filter->SetSharedMesh(&mesh);
}

Engine::Transform* Node::GetParent() { return GetTransform().Parent(); }

void Node::SetParent(Node* parent, bool position)
{
    GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, position);
}

void Node::SetLayer(int layer) { Object().SetLayer(layer); }

void Node::SetSprite(const Engine::Sprite* sprite)
{
    // Returning here leaves the current sprite in place: passing null does not clear it.
    if (!sprite || sprite->Name() == ignoredSpriteName) return;
    if (auto* renderer = Object().GetComponent<Engine::SpriteRenderer>()) renderer->SetSprite(sprite);
    if (auto* image = Object().GetComponent<Engine::Image>()) {
        image->SetOverrideSprite(sprite);
        // Other image types keep the size of their rectangle.
        if (image->Type() == Engine::ImageType::Simple) image->SetNativeSize();
    }
}

// Goes through the virtual overload, so a Button also handles a sprite given by path in its own
// override.
void Node::SetSprite(std::string_view path) { SetSprite(Engine::Resources::Instance().Load<Engine::Sprite>(path)); }

void Node::SetTexture(const Engine::Texture* texture)
{
    // The two steps are independent: an object with both a renderer and a raw image gets the
    // texture on both.
    if (auto* renderer = Object().GetComponent<Engine::Renderer>())
        if (Engine::Material* material = renderer->GetMaterial(0)) material->SetTexture("_BaseMap", texture);
    if (auto* raw = Object().GetComponent<Engine::RawImage>()) raw->SetTexture(texture);
}

void Node::SetTexture(std::string_view path) { SetTexture(Engine::Resources::Instance().Load<Engine::Texture>(path)); }

std::string Node::GetName() { return Object().Name(); }
void Node::SetName(std::string name) { Object().SetName(std::move(name)); }

// --- rigid body ---------------------------------------------------------------------------

Engine::Rigidbody* Node::Body() const { return Object().GetComponent<Engine::Rigidbody>(); }

glm::vec3 Node::GetVelocity()
{
    Engine::Rigidbody* body = Body();
    return body ? body->Velocity() : glm::vec3(0.0f);
}
float Node::GetVelocityX() { return GetVelocity().x; }
float Node::GetVelocityY() { return GetVelocity().y; }
float Node::GetVelocityZ() { return GetVelocity().z; }
void Node::SetVelocity(const glm::vec3& velocity)
{
    if (Engine::Rigidbody* body = Body()) body->SetVelocity(velocity);
}
void Node::SetVelocity(float x, float y, float z) { SetVelocity(glm::vec3(x, y, z)); }
// Keeps the current z: with a velocity of (1, 2, 5), passing (3, 4) writes (3, 4, 5).
void Node::SetVelocity(const glm::vec2& velocity) { SetVelocity(glm::vec3(velocity, GetVelocityZ())); }
// Reads the whole vector, replaces one component and writes it back through SetVelocity, so an
// override of that method sees single-axis changes too. Without a body the vector starts at zero
// and the write is dropped.
void Node::SetVelocityX(float x)
{
    glm::vec3 v = GetVelocity();
    v.x = x;
    SetVelocity(v);
}
void Node::SetVelocityY(float y)
{
    glm::vec3 v = GetVelocity();
    v.y = y;
    SetVelocity(v);
}
void Node::SetVelocityZ(float z)
{
    glm::vec3 v = GetVelocity();
    v.z = z;
    SetVelocity(v);
}

glm::vec3 Node::GetAngularVelocity()
{
    Engine::Rigidbody* body = Body();
    return body ? body->AngularVelocity() : glm::vec3(0.0f);
}
float Node::GetAngularVelocityX() { return GetAngularVelocity().x; }
float Node::GetAngularVelocityY() { return GetAngularVelocity().y; }
float Node::GetAngularVelocityZ() { return GetAngularVelocity().z; }
void Node::SetAngularVelocity(const glm::vec3& velocity)
{
    if (Engine::Rigidbody* body = Body()) body->SetAngularVelocity(velocity);
}
void Node::SetAngularVelocity(float x, float y, float z) { SetAngularVelocity(glm::vec3(x, y, z)); }
// Rotation about z is kept, as the linear two-component overload keeps z.
void Node::SetAngularVelocity(const glm::vec2& velocity) { SetAngularVelocity(glm::vec3(velocity, GetAngularVelocityZ())); }
void Node::SetAngularVelocity(float z) { SetAngularVelocityZ(z); }
void Node::SetAngularVelocityX(float x)
{
    glm::vec3 v = GetAngularVelocity();
    v.x = x;
    SetAngularVelocity(v);
}
void Node::SetAngularVelocityY(float y)
{
    glm::vec3 v = GetAngularVelocity();
    v.y = y;
    SetAngularVelocity(v);
}
void Node::SetAngularVelocityZ(float z)
{
    glm::vec3 v = GetAngularVelocity();
    v.z = z;
    SetAngularVelocity(v);
}

void Node::SetForce(const glm::vec3& force, Engine::ForceMode mode)
{
    if (Engine::Rigidbody* body = Body()) body->AddForce(force, mode);
}

void Node::SetExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier)
{
    if (Engine::Rigidbody* body = Body()) body->AddExplosionForce(force, position, radius, upwardsModifier);
}

void Node::SetTorque(const glm::vec3& torque, Engine::ForceMode mode)
{
    if (Engine::Rigidbody* body = Body()) body->AddTorque(torque, mode);
}

Engine::RigidbodyType Node::GetBodyType()
{
    Engine::Rigidbody* body = Body();
    // Static is also the answer without a body, so it does not prove that one exists.
    return body ? body->BodyType() : Engine::RigidbodyType::Static;
}
void Node::SetBodyType(Engine::RigidbodyType type)
{
    if (Engine::Rigidbody* body = Body()) body->SetBodyType(type);
}
bool Node::GetGravity()
{
    Engine::Rigidbody* body = Body();
    // False covers both a missing body and a body with gravity off.
    return body && body->UseGravity();
}
void Node::SetGravity(bool gravity)
{
    if (Engine::Rigidbody* body = Body()) body->SetUseGravity(gravity);
}
float Node::GetGravityScale()
{
    Engine::Rigidbody* body = Body();
    return body ? body->GravityScale() : 0.0f;
}
void Node::SetGravityScale(float scale)
{
    if (Engine::Rigidbody* body = Body()) body->SetGravityScale(scale);
}
bool Node::GetKinematic()
{
    Engine::Rigidbody* body = Body();
    return body && body->IsKinematic();
}
void Node::SetKinematic(bool kinematic)
{
    if (Engine::Rigidbody* body = Body()) body->SetKinematic(kinematic);
}
bool Node::GetSimulate()
{
    Engine::Rigidbody* body = Body();
    return body && body->Simulate();
}
void Node::SetSimulate(bool simulate)
{
    if (Engine::Rigidbody* body = Body()) body->SetSimulate(simulate);
}
void Node::DisableSimulations() { SetSimulate(false); }
void Node::EnableSimulations() { SetSimulate(true); }
void Node::ResetVelocity()
{
    if (Engine::Rigidbody* body = Body()) body->ResetVelocity();
}

// --- shadows, size, trails, visibility -----------------------------------------------------

void Node::EnableShadow()
{
    // Reaches every renderer on this object, not just the one GetComponent would return; child
    // objects keep their setting.
    for (const auto& component : Object().Components())
        if (auto* renderer = dynamic_cast<Engine::Renderer*>(component.get()))
            renderer->SetShadowCasting(Engine::ShadowCastingMode::On);
}

void Node::DisableShadow()
{
    for (const auto& component : Object().Components())
        if (auto* renderer = dynamic_cast<Engine::Renderer*>(component.get()))
            renderer->SetShadowCasting(Engine::ShadowCastingMode::Off);
}

glm::vec2 Node::GetSize()
{
    // The sprite renderer takes precedence over the rectangle, and SetWidth and SetHeight follow
    // the same order so that reads and writes agree.
    if (auto* sprite = Object().GetComponent<Engine::SpriteRenderer>()) return sprite->Size();
    if (Engine::RectTransform* rect = Rect()) return rect->Size();
    return glm::vec2(0.0f);
}
float Node::GetWidth() { return GetSize().x; }
float Node::GetHeight() { return GetSize().y; }
// A width of 4 at an x scale of 1.5 gives 6.
float Node::GetWidthScaled() { return GetWidth() * GetScaleX(); }
float Node::GetHeightScaled() { return GetHeight() * GetScaleY(); }

void Node::SetSize(const glm::vec2& size)
{
    // Each step keeps the other dimension. From (4, 2), a size of (6, 3) passes through (6, 2) and
    // ends at (6, 3).
    SetWidth(size.x);
    SetHeight(size.y);
}

void Node::SetWidth(float width)
{
    // Returning the void call ends the method here, so a rectangle on the same object is left
    // alone.
    if (auto* sprite = Object().GetComponent<Engine::SpriteRenderer>()) return sprite->SetSize({width, sprite->Size().y});
    if (Engine::RectTransform* rect = Rect()) rect->SetWidth(width);
}

void Node::SetHeight(float height)
{
    if (auto* sprite = Object().GetComponent<Engine::SpriteRenderer>()) return sprite->SetSize({sprite->Size().x, height});
    if (Engine::RectTransform* rect = Rect()) rect->SetHeight(height);
}

void Node::EnableTrail(bool) {}
void Node::DisableTrail() {}
void Node::ClearTrail() {}

void Node::SetVisible(bool visible)
{
    // The object stays active, so OnBecameInactive does not run and tweens are not stopped.
    // Sprites, images and child objects are unaffected.
    if (auto* renderer = Object().GetComponent<Engine::MeshRenderer>()) renderer->SetEnabled(visible);
}

} // namespace Vellox::Entities
