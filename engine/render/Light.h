#pragma once
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace Engine {

class EnumTable;

enum class LightShadows { None = 0, Hard = 1 };
/// Names for serialised fields: "None", "Hard".
const EnumTable& EnumTableOf(LightShadows);

/// The scene's directional light: shines along its object's forward with a colour and intensity and, with
/// hard shadows and a strength above 0, casts shadows that darken its light by that strength.
/// The first active light in the scene is the one used.
class Light : public Component {
public:
    Light() { AddKind(ComponentKind::Light); }

    const glm::vec4& Color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    LightShadows Shadows() const { return shadows_; }
    void SetShadows(LightShadows shadows) { shadows_ = shadows; }
    /// 0 leaves shadowed places fully lit, 1 removes the light there.
    float ShadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float strength) { shadowStrength_ = strength; }

    /// Whether a shadow map is drawn for this light.
    bool CastsShadows() const { return shadows_ != LightShadows::None && shadowStrength_ > 0.0f; }
    /// The direction the light travels, normalised.
    glm::vec3 Direction() const;

    /// Template fields: color, intensity, shadows, shadowStrength.
    void Fields(FieldVisitor& v) override;

private:
    glm::vec4 color_{1.0f, 0.956f, 0.839f, 1.0f};
    float intensity_ = 1.0f;
    LightShadows shadows_ = LightShadows::None;
    float shadowStrength_ = 1.0f;
};

} // namespace Engine
