#pragma once
#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {
class Camera;
class CanvasGroup;
class Image;
class Material;
class MeshRenderer;
class RectTransform;
class SpriteRenderer;
class Text;
} // namespace Engine

namespace Vellox::Entities {

// The root of every scene entity: uniform accessors to the one scene object it sits on.
// Positions of interface elements (objects with a rectangle transform) are their anchored
// positions. Every accessor is virtual so an entity can redirect any of them.
class Base : public Engine::Component {
public:
    // Colour: interface text, camera background, image, sprite renderer, mesh renderer material;
    // opaque black when there is none of them.
    virtual glm::vec4 GetColor();
    // Colour of the first of: sprite renderer, image, mesh renderer material, interface text, camera.
    virtual void SetColor(const glm::vec4& color);
    virtual void SetColor(float r, float g, float b, float a = 1.0f);
    virtual void SetColor(Engine::SpriteRenderer& renderer, const glm::vec4& color);
    virtual void SetColor(Engine::Image& image, const glm::vec4& color);
    virtual void SetColor(Engine::Material& material, const glm::vec4& color);
    virtual void SetColor(Engine::Text& text, const glm::vec4& color);
    virtual void SetColor(Engine::Camera& camera, const glm::vec4& color);
    virtual void SetColor(Engine::MeshRenderer& renderer, const glm::vec4& color);

    // Alpha: sprite renderer, image, mesh renderer material, canvas group, interface text; else 0.
    virtual float GetFade();
    virtual float GetFade(Engine::SpriteRenderer& renderer);
    virtual float GetFade(Engine::Image& image);
    virtual float GetFade(Engine::Material& material);
    virtual float GetFade(Engine::CanvasGroup& group);
    virtual float GetFade(Engine::Text& text);
    virtual float GetFade(Engine::MeshRenderer& renderer);
    // Alpha of the first of: canvas group, sprite renderer, image, mesh renderer material, interface text.
    virtual void SetFade(float fade);
    virtual void SetFade(Engine::SpriteRenderer& renderer, float fade);
    virtual void SetFade(Engine::Image& image, float fade);
    virtual void SetFade(Engine::Material& material, float fade);
    virtual void SetFade(Engine::CanvasGroup& group, float fade);
    virtual void SetFade(Engine::Text& text, float fade);
    virtual void SetFade(Engine::MeshRenderer& renderer, float fade);

    // Editor visibility hooks; nothing at run time.
    virtual void ShowInHierarchy() {}
    virtual void HideInHierarchy() {}

    virtual glm::vec3 GetPosition();
    virtual float GetPositionX();
    virtual float GetPositionY();
    virtual float GetPositionZ();
    virtual void SetPosition(const glm::vec3& position);
    virtual void SetPosition(float x, float y, float z);
    // Keeps z.
    virtual void SetPosition(float x, float y);
    virtual void SetPosition(const glm::vec2& position);
    virtual void SetPositionX(float x);
    virtual void SetPositionY(float y);
    virtual void SetPositionZ(float z);
    virtual void LerpPosition(const glm::vec3& target, float t);
    virtual void LerpPosition(float x, float y, float z, float t);
    virtual void LerpPositionX(float x, float t);
    virtual void LerpPositionY(float y, float t);
    virtual void LerpPositionZ(float z, float t);

    // Fill amount of the interface image; 0 without one.
    virtual float GetProgress();
    virtual void SetProgress(float value);

    // Local Euler angles in degrees.
    virtual glm::vec3 GetRotation();
    virtual float GetRotationX();
    virtual float GetRotationY();
    virtual float GetRotationZ();
    virtual void SetRotation(const glm::vec3& degrees);
    virtual void SetRotation(float x, float y, float z);
    virtual void SetRotation(const glm::quat& rotation);
    // About z only.
    virtual void SetRotation(float z);
    virtual void SetRotationX(float x);
    virtual void SetRotationY(float y);
    virtual void SetRotationZ(float z);
    virtual void LerpRotation(const glm::vec3& degrees, float t);
    virtual void LerpRotationX(float x, float t);
    virtual void LerpRotationY(float y, float t);
    virtual void LerpRotationZ(float z, float t);

    virtual glm::vec3 GetScale();
    virtual float GetScaleX();
    virtual float GetScaleY();
    virtual float GetScaleZ();
    virtual void SetScale(float scale);
    virtual void SetScale(float x, float y, float z);
    virtual void SetScale(const glm::vec3& scale);
    virtual void SetScaleX(float x);
    virtual void SetScaleY(float y);
    virtual void SetScaleZ(float z);

    // Flip flags of the sprite renderer (false without one).
    virtual bool GetFlipX();
    virtual bool GetFlipY();
    virtual void SetFlipX(bool flip);
    virtual void SetFlipY(bool flip);

    virtual void LerpScale(const glm::vec3& target, float t);
    virtual void LerpScaleX(float x, float t);
    virtual void LerpScaleY(float y, float t);
    virtual void LerpScaleZ(float z, float t);

protected:
    // The object's rectangle transform, or nullptr for a scene (non-interface) object.
    Engine::RectTransform* Rect() const;
    // The mesh renderer's own material, or nullptr.
    Engine::Material* MeshMaterial() const;
};

} // namespace Vellox::Entities
