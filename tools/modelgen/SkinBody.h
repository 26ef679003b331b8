#pragma once

#include "ModelSet.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ModelGen {

// Body proportions shared by every skin: the tail joint sits at the origin, the head joint rests at
// z = kMiddleRestLength, the rear cap reaches kCapDepth behind the tail and the front cap kCapDepth ahead of the head.
inline constexpr float kBodyHalfWidth = 0.4f;
inline constexpr float kBodyHalfHeight = 0.5f;
inline constexpr float kBodyCentreY = 0.5f;
inline constexpr float kMiddleRestLength = 0.5f;
inline constexpr float kCapDepth = 0.5f;
inline constexpr float kEyeRadius = 0.11f;

// Body colour at distance z along the body (periodic in kMiddleRestLength) and angle theta around it
// (0 on top, pi under the belly, pi/2 on the racer's left, +x).
using BodyPattern = std::function<glm::vec4(float z, float theta)>;
// Optional override for cap faces: the pattern colour, the face centroid and normal; forward is the front cap.
using CapColor =
    std::function<std::optional<glm::vec4>(const glm::vec4& pattern, const glm::vec3& p, const glm::vec3& n, bool forward)>;
// Adds details (ears, tails, horns) to a finished cap; the cap surface is already in the builder.
using Accessory = std::function<void(MeshBuilder& cap)>;

struct SkinDef {
    std::string name;
    int sides = 20;
    float squareness = 2.0f;          // superellipse exponent of the cross-section: 2 round, larger boxier
    float bottomSquareness = 2.0f;    // the same for the lower half (a flat-bottomed ghost, a sturdy dino)
    std::vector<glm::vec2> backRings; // (scale, depth fraction) rings from the seam outwards
    std::vector<glm::vec2> forwardRings;
    float backDepth = kCapDepth;
    float forwardDepth = kCapDepth;
    BodyPattern pattern;
    CapColor capColor;
    Accessory forward;
    Accessory back;
    glm::vec2 eye{0.17f, 0.66f};
    bool smile = true;
    bool cheeks = true;
};

// Ring presets for the caps.
std::vector<glm::vec2> RoundRings();
std::vector<glm::vec2> BoxyRings();
std::vector<glm::vec2> FlatRings();

// Point on the body's cross-section at angle theta (the seam between middle and caps).
glm::vec2 SectionPoint(const SkinDef& skin, float theta);
// Angle around the body axis of a point, in [0, 2 pi).
float ThetaOf(const glm::vec3& p);

// Point on a cap's surface straight along z from (x, y), pushed `inset` into the body.
glm::vec3 CapSurfacePoint(const MeshBuilder& cap, float x, float y, bool forward, float inset = 0.0f);
// Highest point of a cap straight above (x, z), pushed `inset` down into the body.
glm::vec3 CapTopPoint(const MeshBuilder& cap, float x, float z, float inset = 0.0f);
// A cone from `base` along `dir`.
void Spike(MeshBuilder& mb, const glm::vec3& base, const glm::vec3& dir, float radius, float length, int sides = 5);

void BuildSkin(ModelSet& set, const SkinDef& skin);
void BuildEye(ModelSet& set);

} // namespace ModelGen
