#pragma once
// Internal to engine/render: GLSL ES 3.00 sources of the built-in shaders.

namespace Engine::GlShaderSources {

// Surface shaders; compiled with "#define LIT", "#define FOG", "#define SKINNED" as the variant needs.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// Depth only, for the shadow map ("#define SKINNED" for skinned casters).
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// The interface: pixel positions, texture × vertex colour.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

} // namespace Engine::GlShaderSources
