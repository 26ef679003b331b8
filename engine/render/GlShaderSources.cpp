/*
 * Holds the GLSL text of three vertex and fragment pairs: lit or unlit surfaces, a depth-only
 * pass, and the flat interface. The strings carry no version line and select their features with
 * #ifdef, so the code that compiles them has to put the version and the variant's defines in
 * front. Both halves of a surface pair need the same LIT and NO_SHADOWS defines, because those
 * decide which shadow values pass between them.
 */
#include "engine/render/GlShaderSources.h"

namespace Engine::GlShaderSources {

// A mat4 attribute takes four locations, so aModel fills 6 to 9 and aNormalMatrix starts at 10.
// With SKINNED the blended joint matrices replace uModel and lead straight to world space; the
// weights are used as given, so they should sum to 1, and joint indices must stay within 0 to 15.
// uBaseMapST scales by xy, then shifts by zw: with (4, 1, 0, 0) a UV of (0.5, 0.5) becomes (2,
// 0.5). The fog treats vViewDepth as growing with distance, so uView must give points ahead a
// positive z.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#ifdef SKINNED
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform mat4 uJoints[16];
#endif
#ifdef INSTANCED
layout(location = 6) in mat4 aModel;
layout(location = 10) in mat3 aNormalMatrix;
#define uModel aModel
#define uNormalMatrix aNormalMatrix
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#endif
uniform mat4 uViewProj;
uniform mat4 uView;
uniform vec4 uBaseMapST;
#if defined(LIT) && !defined(NO_SHADOWS)
#define SHADOWED
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
// The shadow map's coordinates are affine in the position: worked out here, they interpolate to what each
// pixel would compute, and the pixel only adds the normal offset, turned for the face it sees.
out vec3 vShadowCoord;
out vec3 vShadowOffset;
#endif
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vViewDepth;
void main()
{
#ifdef SKINNED
    mat4 skin = uJoints[int(aJoints.x)] * aWeights.x + uJoints[int(aJoints.y)] * aWeights.y
              + uJoints[int(aJoints.z)] * aWeights.z + uJoints[int(aJoints.w)] * aWeights.w;
    vec4 world = skin * vec4(aPosition, 1.0);
    vNormal = mat3(skin) * aNormal;
#else
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
#endif
#ifdef SHADOWED
    vShadowCoord = (uShadowMatrix * world).xyz;
    vShadowOffset = mat3(uShadowMatrix) * (normalize(vNormal) * uShadowNormalOffset);
#endif
    vUv = aUv * uBaseMapST.xy + uBaseMapST.zw;
    vColor = aColor;
    vViewDepth = (uView * world).z;
    gl_Position = uViewProj * world;
}
)";

// Light multiplies the albedo first, then uFinalColor is blended over it, then fog, so fog also
// covers the final colour; alpha stays the albedo's. Shadows dim only the directional part, never
// the ambient, and places outside the map stay lit. If 3 of 9 taps pass at strength 0.6, lit is 1
// - 0.6 * 2/3 = 0.6. Fog from 10 to 50 leaves (50 - 20) / 40 = 0.75 of the colour at depth 20, and
// the 1e-4 floor avoids dividing by zero when both distances are equal.
const char* const kSurfaceFragment = R"(
precision highp float;
precision highp sampler2DShadow;
#if defined(LIT) && !defined(NO_SHADOWS)
in vec3 vShadowCoord;
in vec3 vShadowOffset;
#endif
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vViewDepth;
uniform sampler2D uBaseMap;
uniform vec4 uBaseColor;
uniform vec4 uFinalColor;
#ifdef LIT
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
#endif
#ifdef FOG
uniform vec3 uFogParams;
uniform vec3 uFogColor;
#endif
out vec4 fragColor;
void main()
{
#ifdef UNTEXTURED
    // Nothing to sample: the white texel it would read changes nothing.
    vec4 albedo = uBaseColor * vColor;
#else
    vec4 albedo = texture(uBaseMap, vUv) * uBaseColor * vColor;
#endif
    vec3 color = albedo.rgb;
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    float ndotl = max(dot(n, uTowardLight), 0.0);
    float lit = 1.0;
#ifndef NO_SHADOWS
    if (uShadowStrength > 0.0 && ndotl > 0.0) {
        vec3 s = vShadowCoord + (gl_FrontFacing ? vShadowOffset : -vShadowOffset);
        if (s.x >= 0.0 && s.x <= 1.0 && s.y >= 0.0 && s.y <= 1.0 && s.z <= 1.0) {
#ifdef ONE_SHADOW_TAP
            // The map is filtered: one comparison blends the four nearest texels.
            lit = mix(1.0, texture(uShadowMap, s), uShadowStrength);
#else
            // Nine compared taps a texel and a quarter apart soften the map's stair-steps.
            vec2 texel = 1.25 / vec2(textureSize(uShadowMap, 0));
            float shade = 0.0;
            for (int y = -1; y <= 1; ++y)
                for (int x = -1; x <= 1; ++x) shade += texture(uShadowMap, vec3(s.xy + vec2(x, y) * texel, s.z));
            lit = mix(1.0, shade / 9.0, uShadowStrength);
#endif
        }
    }
#endif
    color *= ambient + uLightColor * (ndotl * lit);
#endif
    color = mix(color, uFinalColor.rgb, uFinalColor.a);
#ifdef FOG
    if (uFogParams.z > 0.0) {
        float visible = clamp((uFogParams.y - vViewDepth) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
        color = mix(uFogColor, color, visible);
    }
#endif
    fragColor = vec4(color, albedo.a);
}
)";

// Attribute locations and the skinning sum repeat those of the surface vertex shader, so the same
// vertex layout serves both and a shadow matches the drawn shape. Change the position math in one
// and the other must follow.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
#ifdef SKINNED
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform mat4 uJoints[16];
#endif
#ifdef INSTANCED
layout(location = 6) in mat4 aModel;
#define uModel aModel
#else
uniform mat4 uModel;
#endif
uniform mat4 uViewProj;
void main()
{
#ifdef SKINNED
    mat4 skin = uJoints[int(aJoints.x)] * aWeights.x + uJoints[int(aJoints.y)] * aWeights.y
              + uJoints[int(aJoints.z)] * aWeights.z + uJoints[int(aJoints.w)] * aWeights.w;
    gl_Position = uViewProj * (skin * vec4(aPosition, 1.0));
#else
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
#endif
}
)";

// The depth test and write need no shader output, so main stays empty. Nothing is discarded
// either: transparent texels cast shadows like solid ones.
const char* const kDepthFragment = R"(
precision mediump float;
void main() {}
)";

// Maps pixels to clip space: on an 800 by 600 screen, (400, 150) becomes (0, -0.5). Y is not
// flipped, so 0 is the bottom edge.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// There is no untextured variant, so a plain coloured shape needs a texture that samples as white.
// Alpha is multiplied along with the colour.
const char* const kUiFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main()
{
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

} // namespace Engine::GlShaderSources
