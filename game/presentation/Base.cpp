/*
 * Reads and writes the colour, alpha, position, rotation, scale, image fill and sprite flips of
 * one scene object, whichever component holds them. Components are looked up on each call, and the
 * colour and fade setters pass the first match to the overload for its type, doing nothing when
 * there is no match. The single-axis setters read the whole value, change one part and write it
 * back. Because these inner calls are virtual, an entity that overrides GetPosition and the vector
 * form of SetPosition also changes the axis and lerp forms built on them.
 */
#include "game/presentation/Base.h"

#include "engine/math/Euler.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Vellox::Entities {

// Looked up afresh on each call, so no pointer is kept here that could outlive the component.
Engine::RectTransform* Base::Rect() const { return Object().GetComponent<Engine::RectTransform>(); }

// Only material slot 0 counts; a renderer with that slot empty gives the same nullptr as an object
// with no renderer.
Engine::Material* Base::MeshMaterial() const
{
    auto* renderer = Object().GetComponent<Engine::MeshRenderer>();
    return renderer ? renderer->GetMaterial(0) : nullptr;
}

// --- colour -------------------------------------------------------------------------------

glm::vec4 Base::GetColor()
{
    // Text and camera are tried first here but last in SetColor. On an object with both a text and
    // an image, the colour read is the text's while the colour written goes to the image.
    const Engine::SceneObject& o = Object();
    if (auto* text = o.GetComponent<Engine::Text>()) return text->Color();
    if (auto* camera = o.GetComponent<Engine::Camera>()) return camera->BackgroundColor();
    if (auto* image = o.GetComponent<Engine::Image>()) return image->Color();
    if (auto* sprite = o.GetComponent<Engine::SpriteRenderer>()) return sprite->Color();
    if (Engine::Material* material = MeshMaterial()) return material->Color();
    return {0.0f, 0.0f, 0.0f, 1.0f};
}

void Base::SetColor(const glm::vec4& color)
{
    // The first match ends the search, so exactly one component is recoloured even when the object
    // carries several. Each branch goes through the typed overload, which lets an entity override
    // the handling of a single component type.
    const Engine::SceneObject& o = Object();
    if (auto* sprite = o.GetComponent<Engine::SpriteRenderer>()) return SetColor(*sprite, color);
    if (auto* image = o.GetComponent<Engine::Image>()) return SetColor(*image, color);
    // The slot is tested here as well as in the overload, so that a renderer without a material
    // falls through to the text and the camera instead of ending the search.
    if (auto* renderer = o.GetComponent<Engine::MeshRenderer>(); renderer && renderer->GetMaterial(0))
        return SetColor(*renderer, color);
    if (auto* text = o.GetComponent<Engine::Text>()) return SetColor(*text, color);
    if (auto* camera = o.GetComponent<Engine::Camera>()) return SetColor(*camera, color);
}

void Base::SetColor(float r, float g, float b, float a) { SetColor(glm::vec4(r, g, b, a)); }
void Base::SetColor(Engine::SpriteRenderer& renderer, const glm::vec4& color) { renderer.SetColor(color); }
void Base::SetColor(Engine::Image& image, const glm::vec4& color) { image.SetColor(color); }
void Base::SetColor(Engine::Material& material, const glm::vec4& color) { material.SetColor(color); }
void Base::SetColor(Engine::Text& text, const glm::vec4& color) { text.SetColor(color); }
void Base::SetColor(Engine::Camera& camera, const glm::vec4& color) { camera.SetBackgroundColor(color); }

void Base::SetColor(Engine::MeshRenderer& renderer, const glm::vec4& color)
{
    // Callers may pass a renderer whose slot 0 is empty; the colour is then dropped.
    if (Engine::Material* material = renderer.GetMaterial(0)) material->SetColor(color);
}

// --- fade ---------------------------------------------------------------------------------

float Base::GetFade()
{
    // The canvas group comes after the sprite, image and mesh here, while SetFade tries it first.
    // With a group and an image on one object, SetFade(0.5) changes the group and GetFade still
    // returns the image's alpha.
    const Engine::SceneObject& o = Object();
    if (auto* sprite = o.GetComponent<Engine::SpriteRenderer>()) return GetFade(*sprite);
    if (auto* image = o.GetComponent<Engine::Image>()) return GetFade(*image);
    if (auto* renderer = o.GetComponent<Engine::MeshRenderer>(); renderer && renderer->GetMaterial(0))
        return GetFade(*renderer);
    if (auto* group = o.GetComponent<Engine::CanvasGroup>()) return GetFade(*group);
    if (auto* text = o.GetComponent<Engine::Text>()) return GetFade(*text);
    return 0.0f;
}

float Base::GetFade(Engine::SpriteRenderer& renderer) { return renderer.Color().a; }
float Base::GetFade(Engine::Image& image) { return image.Alpha(); }
float Base::GetFade(Engine::Material& material) { return material.Color().a; }
float Base::GetFade(Engine::CanvasGroup& group) { return group.Alpha(); }
float Base::GetFade(Engine::Text& text) { return text.Alpha(); }

float Base::GetFade(Engine::MeshRenderer& renderer)
{
    Engine::Material* material = renderer.GetMaterial(0);
    return material ? GetFade(*material) : 0.0f;
}

void Base::SetFade(float fade)
{
    const Engine::SceneObject& o = Object();
    // The group wins over the object's own graphics, so their own alpha values stay as they were.
    if (auto* group = o.GetComponent<Engine::CanvasGroup>()) return SetFade(*group, fade);
    if (auto* sprite = o.GetComponent<Engine::SpriteRenderer>()) return SetFade(*sprite, fade);
    if (auto* image = o.GetComponent<Engine::Image>()) return SetFade(*image, fade);
    if (auto* renderer = o.GetComponent<Engine::MeshRenderer>(); renderer && renderer->GetMaterial(0))
        return SetFade(*renderer, fade);
    if (auto* text = o.GetComponent<Engine::Text>()) return SetFade(*text, fade);
}

// The renderer takes a whole colour, so the current one is read first to keep red, green and blue.
// A fade of 0.25 turns (1, 0.5, 0, 1) into (1, 0.5, 0, 0.25).
void Base::SetFade(Engine::SpriteRenderer& renderer, float fade)
{
    glm::vec4 c = renderer.Color();
    c.a = fade;
    renderer.SetColor(c);
}
void Base::SetFade(Engine::Image& image, float fade) { image.SetAlpha(fade); }
// Same read, change and write as for the sprite renderer; the mesh renderer overload ends up here
// too.
void Base::SetFade(Engine::Material& material, float fade)
{
    glm::vec4 c = material.Color();
    c.a = fade;
    material.SetColor(c);
}
void Base::SetFade(Engine::CanvasGroup& group, float fade) { group.SetAlpha(fade); }
void Base::SetFade(Engine::Text& text, float fade) { text.SetAlpha(fade); }
void Base::SetFade(Engine::MeshRenderer& renderer, float fade)
{
    if (Engine::Material* material = renderer.GetMaterial(0)) SetFade(*material, fade);
}

// --- position -----------------------------------------------------------------------------

glm::vec3 Base::GetPosition()
{
    // Interface elements use anchored coordinates and other objects use local ones, so values from
    // the two kinds of object are not interchangeable. SetPosition makes the same choice, which
    // keeps a read followed by a write consistent.
    if (Engine::RectTransform* rect = Rect()) return rect->AnchoredPosition3D();
    return GetTransform().LocalPosition();
}
float Base::GetPositionX() { return GetPosition().x; }
float Base::GetPositionY() { return GetPosition().y; }
float Base::GetPositionZ() { return GetPosition().z; }

void Base::SetPosition(const glm::vec3& position)
{
    if (Engine::RectTransform* rect = Rect()) return rect->SetAnchoredPosition3D(position);
    GetTransform().SetLocalPosition(position);
}
void Base::SetPosition(float x, float y, float z) { SetPosition(glm::vec3(x, y, z)); }
// The depth is read back through GetPositionZ, so it stays in the same space, anchored or local,
// as the x and y being written.
void Base::SetPosition(float x, float y) { SetPosition(glm::vec3(x, y, GetPositionZ())); }
void Base::SetPosition(const glm::vec2& position) { SetPosition(position.x, position.y); }
// Writes all three coordinates, with y and z taken from the current position. The y and z setters
// below work the same way.
void Base::SetPositionX(float x)
{
    glm::vec3 p = GetPosition();
    p.x = x;
    SetPosition(p);
}
void Base::SetPositionY(float y)
{
    glm::vec3 p = GetPosition();
    p.y = y;
    SetPosition(p);
}
void Base::SetPositionZ(float z)
{
    glm::vec3 p = GetPosition();
    p.z = z;
    SetPosition(p);
}

void Base::LerpPosition(const glm::vec3& target, float t) { SetPosition(glm::mix(GetPosition(), target, t)); }
void Base::LerpPosition(float x, float y, float z, float t) { LerpPosition(glm::vec3(x, y, z), t); }
void Base::LerpPositionX(float x, float t) { SetPositionX(glm::mix(GetPositionX(), x, t)); }
void Base::LerpPositionY(float y, float t) { SetPositionY(glm::mix(GetPositionY(), y, t)); }
void Base::LerpPositionZ(float z, float t) { SetPositionZ(glm::mix(GetPositionZ(), z, t)); }

// --- progress -----------------------------------------------------------------------------

float Base::GetProgress()
{
    auto* image = Object().GetComponent<Engine::Image>();
    return image ? image->FillAmount() : 0.0f;
}

void Base::SetProgress(float value)
{
    // Without an image the value is dropped, and GetProgress keeps returning 0.
    if (auto* image = Object().GetComponent<Engine::Image>()) image->SetFillAmount(value);
}

// --- rotation -----------------------------------------------------------------------------

glm::vec3 Base::GetRotation() { return GetTransform().LocalEulerAngles(); }
float Base::GetRotationX() { return GetRotation().x; }
float Base::GetRotationY() { return GetRotation().y; }
float Base::GetRotationZ() { return GetRotation().z; }

void Base::SetRotation(const glm::vec3& degrees) { GetTransform().SetLocalEulerAngles(degrees); }
void Base::SetRotation(float x, float y, float z) { SetRotation(glm::vec3(x, y, z)); }
// Sets the quaternion directly on the transform, without passing through the Euler overload; an
// entity that redirects rotation has to override both.
void Base::SetRotation(const glm::quat& rotation) { GetTransform().SetLocalRotation(rotation); }
// A lone number is an angle about z; x and y keep their current angles.
void Base::SetRotation(float z) { SetRotationZ(z); }
// The other two angles come from the transform's Euler reading and are written back with the new
// one, so the whole rotation is set again.
void Base::SetRotationX(float x)
{
    glm::vec3 r = GetRotation();
    r.x = x;
    SetRotation(r);
}
void Base::SetRotationY(float y)
{
    glm::vec3 r = GetRotation();
    r.y = y;
    SetRotation(r);
}
void Base::SetRotationZ(float z)
{
    glm::vec3 r = GetRotation();
    r.z = z;
    SetRotation(r);
}

// Blends quaternions instead of angles, since glm::slerp takes the shorter arc. Going from 350 to
// 10 degrees about z with t = 0.5 ends at 0, where mixing the numbers would give 180. The result
// is a quaternion, so it is stored through the quaternion overload of SetRotation.
void Base::LerpRotation(const glm::vec3& degrees, float t)
{
    Engine::Transform& transform = GetTransform();
    SetRotation(glm::slerp(transform.LocalRotation(), Engine::EulerToQuaternion(degrees), t));
}
// The target repeats the current y and z angles, so the blend heads for a rotation that differs in
// x alone.
void Base::LerpRotationX(float x, float t)
{
    glm::vec3 r = GetRotation();
    r.x = x;
    LerpRotation(r, t);
}
void Base::LerpRotationY(float y, float t)
{
    glm::vec3 r = GetRotation();
    r.y = y;
    LerpRotation(r, t);
}
void Base::LerpRotationZ(float z, float t)
{
    glm::vec3 r = GetRotation();
    r.z = z;
    LerpRotation(r, t);
}

// --- scale --------------------------------------------------------------------------------

glm::vec3 Base::GetScale() { return GetTransform().LocalScale(); }
float Base::GetScaleX() { return GetScale().x; }
float Base::GetScaleY() { return GetScale().y; }
float Base::GetScaleZ() { return GetScale().z; }
// Uniform: the one number is used for all three axes.
void Base::SetScale(float scale) { SetScale(glm::vec3(scale)); }
void Base::SetScale(float x, float y, float z) { SetScale(glm::vec3(x, y, z)); }
void Base::SetScale(const glm::vec3& scale) { GetTransform().SetLocalScale(scale); }
// The y and z factors are read back and written unchanged.
void Base::SetScaleX(float x)
{
    glm::vec3 s = GetScale();
    s.x = x;
    SetScale(s);
}
void Base::SetScaleY(float y)
{
    glm::vec3 s = GetScale();
    s.y = y;
    SetScale(s);
}
void Base::SetScaleZ(float z)
{
    glm::vec3 s = GetScale();
    s.z = z;
    SetScale(s);
}

// Interpolates from the scale at the time of the call, with t unclamped as in LerpPosition: from 1
// towards 2 with t = 0.5 gives 1.5.
void Base::LerpScale(const glm::vec3& target, float t) { SetScale(glm::mix(GetScale(), target, t)); }
void Base::LerpScaleX(float x, float t) { SetScaleX(glm::mix(GetScaleX(), x, t)); }
void Base::LerpScaleY(float y, float t) { SetScaleY(glm::mix(GetScaleY(), y, t)); }
void Base::LerpScaleZ(float z, float t) { SetScaleZ(glm::mix(GetScaleZ(), z, t)); }

// --- flip ---------------------------------------------------------------------------------

bool Base::GetFlipX()
{
    // Flips exist on sprite renderers only; an interface image is not consulted.
    auto* sprite = Object().GetComponent<Engine::SpriteRenderer>();
    return sprite && sprite->FlipX();
}
bool Base::GetFlipY()
{
    auto* sprite = Object().GetComponent<Engine::SpriteRenderer>();
    return sprite && sprite->FlipY();
}
void Base::SetFlipX(bool flip)
{
    if (auto* sprite = Object().GetComponent<Engine::SpriteRenderer>()) sprite->SetFlipX(flip);
}
void Base::SetFlipY(bool flip)
{
    if (auto* sprite = Object().GetComponent<Engine::SpriteRenderer>()) sprite->SetFlipY(flip);
}

} // namespace Vellox::Entities
