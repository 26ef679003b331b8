/*
 * Draws a finished RenderFrame with OpenGL: first the shadow map, then the scene, the interface,
 * and last the items laid over it. Draw runs the passes, which share a small cache of bound GL
 * state; ResetState marks it unknown at the start of a frame, and redundant calls are skipped from
 * then on. Meshes and textures are uploaded when a draw needs them and their version has moved on,
 * and their GL objects hang on the Mesh or Texture itself. Instances and sprite quads are streamed
 * once per frame, tracked by a frame stamp. The GL context must be current throughout.
 */
#include "engine/platform/Log.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// Uploads remember the backend that made them; a later backend (a new context) uploads again, and nothing is
// deleted once its context is gone.
unsigned liveGeneration = 0;
// True from the construction of a backend until the newest one is destroyed; destroying an older
// backend late leaves it set.
bool backendAlive = false;

// Decides whether GL names made under a generation may still be deleted: a backend must be alive,
// it must be the one that made them, and a context must be current. Generation 0, the default of
// an unfilled resource, does not match, since the first backend takes 1.
bool ContextOf(unsigned generation)
{
    return backendAlive && generation == liveGeneration && SDL_GL_GetCurrentContext() != nullptr;
}

// GL objects of one mesh, handed to the Mesh through SetGpu. vboBytes and iboBytes hold the
// allocated sizes, so a smaller later version can reuse the storage.
struct GlMesh final : GpuResource {
    unsigned generation = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizeiptr vboBytes = 0, iboBytes = 0;
    bool skinned = false;
    ~GlMesh() override
    {
        // Names from another context may by now belong to new objects, so they are dropped without
        // GL calls.
        if (!ContextOf(generation)) return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

struct GlTexture final : GpuResource {
    unsigned generation = 0;
    // The layout the storage was made for; a mismatch in TextureId rules out a partial upload and
    // forces a full one.
    unsigned layoutVersion = ~0u;
    GLuint id = 0;
    ~GlTexture() override
    {
        if (ContextOf(generation)) glDeleteTextures(1, &id);
    }
};

// A linked program with its uniform locations. A location stays -1 when the shader variant lacks
// that uniform; GL ignores writes to -1, and the checks for >= 0 elsewhere save needless work.
// frameStamp and lastShadowStrength remember what this program last received, since uniform values
// belong to the program and survive switching to another.
struct Program {
    GLuint id = 0;
    GLint model = -1, normalMatrix = -1, viewProj = -1, view = -1, baseMapST = -1, joints = -1;
    GLint baseMap = -1, baseColor = -1, finalColor = -1;
    GLint towardLight = -1, lightColor = -1, ambientSky = -1, ambientEquator = -1, ambientGround = -1;
    GLint shadowStrength = -1, shadowMatrix = -1, shadowNormalOffset = -1, shadowMap = -1;
    GLint fogParams = -1, fogColor = -1, screenSize = -1, texture = -1;
    std::uint64_t frameStamp = 0;
    float lastShadowStrength = -1.0f;
};

// Compiles one stage or throws with the GL's log; name serves the message alone.
GLuint Compile(GLenum type, const std::string& source, const char* name)
{
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("Shader '") + name + "' does not compile: " + log);
    }
    return shader;
}

Program Link(const char* name, const char* vertex, const char* fragment, const std::string& defines)
{
    // The version directive has to come first in GLSL, so the variant's defines go between it and
    // the shader body.
    const std::string head = "#version 300 es\n" + defines;
    const GLuint vs = Compile(GL_VERTEX_SHADER, head + vertex, name);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, head + fragment, name);
    Program p;
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    // An attached shader marked for deletion stays until it is detached, so these two go away
    // together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        glDeleteProgram(p.id);
        throw std::runtime_error(std::string("Shader '") + name + "' does not link: " + log);
    }
    const auto at = [&](const char* u) { return glGetUniformLocation(p.id, u); };
    p.model = at("uModel");
    p.normalMatrix = at("uNormalMatrix");
    p.viewProj = at("uViewProj");
    p.view = at("uView");
    p.baseMapST = at("uBaseMapST");
    p.joints = at("uJoints");
    p.baseMap = at("uBaseMap");
    p.baseColor = at("uBaseColor");
    p.finalColor = at("uFinalColor");
    p.towardLight = at("uTowardLight");
    p.lightColor = at("uLightColor");
    p.ambientSky = at("uAmbientSky");
    p.ambientEquator = at("uAmbientEquator");
    p.ambientGround = at("uAmbientGround");
    p.shadowStrength = at("uShadowStrength");
    p.shadowMatrix = at("uShadowMatrix");
    p.shadowNormalOffset = at("uShadowNormalOffset");
    p.shadowMap = at("uShadowMap");
    p.fogParams = at("uFogParams");
    p.fogColor = at("uFogColor");
    p.screenSize = at("uScreenSize");
    p.texture = at("uTexture");
    // Sampler uniforms are set on the program in use and keep their value, so the texture units
    // are fixed once here: 0 for the base or interface texture, 1 for the shadow map.
    glUseProgram(p.id);
    if (p.baseMap >= 0) glUniform1i(p.baseMap, 0);
    if (p.shadowMap >= 0) glUniform1i(p.shadowMap, 1);
    if (p.texture >= 0) glUniform1i(p.texture, 0);
    return p;
}

// Clamps and rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128, and 2.0 is held at 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Owns the programs, streaming buffers, shadow map and optional scene target. The cached state
// holds true just as long as changes go through the Set, Use and Bind helpers, so code that calls
// GL directly must update or invalidate the matching field.
class GlRenderBackend final : public RenderBackend {
public:
    explicit GlRenderBackend(int shadowMapSize) : shadowMapSize_(shadowMapSize)
    {
        // Taking a new generation makes uploads of an earlier backend stale, so TextureId and
        // BindMesh create new GL objects for them.
        ++liveGeneration;
        generation_ = liveGeneration;
        backendAlive = true;
        BuildPrograms();
        const std::uint8_t white[4] = {255, 255, 255, 255};
        // One white texel, bound when an item or interface command has no texture, so the sampler
        // reads (1, 1, 1, 1).
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        BuildShadowMap();
        glGenVertexArrays(1, &uiVao_);
        glGenBuffers(1, &uiVbo_);
        glGenBuffers(1, &uiIbo_);
        // The element buffer binding is stored in the vertex array, so binding uiIbo_ while uiVao_
        // is bound lets DrawUi and UploadQuadIndices reach it through uiVao_ alone.
        glBindVertexArray(uiVao_);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        // An attribute pointer captures the buffer now bound to GL_ARRAY_BUFFER. It stays valid
        // when DrawUi reallocates uiVbo_, because the buffer's name does not change.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(offsetof(UiVertex, position)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(offsetof(UiVertex, color)));
        glGenVertexArrays(1, &spriteVao_);
        glGenBuffers(1, &spriteVbo_);
        glGenBuffers(1, &spriteIbo_);
        glBindVertexArray(spriteVao_);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo_);
        const auto s = static_cast<GLsizei>(sizeof(SpriteVertex));
        // Attributes 0 to 3 are position, normal, uv and colour, as in Upload, so sprites can run
        // through the same surface programs as meshes.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(SpriteVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
        glBindVertexArray(0);
        glGenBuffers(1, &instanceVbo_);
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
        // GL keeps an error until it is asked for, so this one check covers the set-up calls above
        // it.
        if (const GLenum error = glGetError(); error != GL_NO_ERROR)
            throw std::runtime_error("GL set-up failed with error " + std::to_string(error));
    }

    ~GlRenderBackend() override
    {
        if (SDL_GL_GetCurrentContext()) {
            for (auto& variants : surface_)
                for (Program& p : variants) glDeleteProgram(p.id);
            for (Program& p : depth_) glDeleteProgram(p.id);
            glDeleteProgram(depthInstanced_.id);
            glDeleteBuffers(1, &instanceVbo_);
            glDeleteProgram(ui_.id);
            glDeleteTextures(1, &white_);
            glDeleteTextures(1, &shadowTexture_);
            glDeleteFramebuffers(1, &shadowFbo_);
            glDeleteVertexArrays(1, &uiVao_);
            glDeleteBuffers(1, &uiVbo_);
            glDeleteBuffers(1, &uiIbo_);
            glDeleteVertexArrays(1, &spriteVao_);
            glDeleteBuffers(1, &spriteVbo_);
            glDeleteBuffers(1, &spriteIbo_);
            DeleteSceneTargets();
        }
        // A backend replaced by a newer one must not clear the flag, or the newer one's meshes and
        // textures would no longer free their GL objects.
        if (generation_ == liveGeneration) backendAlive = false;
    }

    bool HasGraphics() const override { return true; }

    void Draw(const RenderFrame& frame) override
    {
        // The stamp is raised before use, so frames count from 1 and a stream stamp of 0 can mean
        // not uploaded yet.
        ++stamp_;
        stats_ = BackendStats{};
        stats_.maxSamples = maxSamples_;
        ResetState();
        // Maps the light's clip space from -1..1 to the 0..1 range of texture lookup and depth
        // comparison: -1 gives -0.5 + 0.5 = 0, and 1 gives 1.
        shadowLookup_ = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f)) *
                        frame.shadowViewProj;
        instanceStamp_ = 0;
        if (frame.shadows) ShadowPass(frame);
        // Read after ShadowPass, which may have changed shadowMapSize_ to the size the frame asks
        // for.
        stats_.shadowMapSize = frame.shadows ? shadowMapSize_ : 0;
        spriteStreamStamp_ = 0;

        // A scaled or multisampled scene goes into a target of its own, which is then resolved and scaled up to the
        // frame; the interface and what lies over it are drawn at the frame's own size.
        const bool own = SceneTarget(frame);
        // The multisampled target comes first if there is one, then the plain scene target, then
        // framebuffer 0.
        glBindFramebuffer(GL_FRAMEBUFFER, own ? (targetSamples_ > 0 ? msFbo_ : sceneFbo_) : 0);
        glViewport(0, 0, stats_.sceneWidth, stats_.sceneHeight);
        // glClear obeys the depth mask, so with depth writes off the old depth would stay.
        SetDepthWrite(true);
        glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Clockwise triangles count as front faces, so the Back and Front modes in SetCull follow
        // that winding.
        glFrontFace(GL_CW);
        // The shadow map sits on unit 1, where Link pointed its sampler. Unit 0 must be active
        // again afterwards, because BindTexture and TextureId bind to whichever unit is active.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glActiveTexture(GL_TEXTURE0);

        DrawItems(frame, 0, frame.overlayBegin);
        if (own) PresentScene(frame);
        DrawUi(frame);
        if (frame.overlayBegin < frame.items.size()) {
            // DrawUi may have turned the depth test off, and the scene's depth must go so that it
            // cannot hide the overlay items. The colour stays, and depth writes are on before the
            // clear for the reason given above.
            glEnable(GL_DEPTH_TEST);
            SetDepthWrite(true);
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawItems(frame, frame.overlayBegin, frame.items.size());
        }
        glBindVertexArray(0);
        currentVao_ = 0;
    }

    void Finish() override { glFinish(); }

    const BackendStats& Stats() const override { return stats_; }

    // Reads framebuffer 0 into tightly packed RGBA rows, bottom row first as GL delivers them. A
    // non-positive size returns false and leaves rgba as it was; a GL error, even one pending from
    // earlier calls, also gives false.
    bool ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) override
    {
        if (width <= 0 || height <= 0) return false;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        rgba.resize(static_cast<std::size_t>(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        // The picture is opaque whatever blending left in the alpha channel.
        for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
        return glGetError() == GL_NO_ERROR;
    }

private:
    // Makes the scene's own target fit the frame; false when the scene is drawn straight into the frame.
    bool SceneTarget(const RenderFrame& f)
    {
        // Zero means no multisampling. A request above the limit is lowered, so 8 with a limit of
        // 4 gives 4; once a target was refused the limit is 0 and so is the result.
        const int samples = std::min(f.samples > 1 ? f.samples : 0, static_cast<int>(maxSamples_));
        const bool scaled = f.sceneWidth != f.width || f.sceneHeight != f.height;
        const bool own = samples > 1 || (scaled && scaledTargets_);
        if (!own) {
            // A multisampled target of a full frame is large: let it go once the quality no longer wants it.
            if (sceneFbo_) DeleteSceneTargets();
            stats_.sceneWidth = f.width;
            stats_.sceneHeight = f.height;
            return false;
        }
        // Compares with the samples asked for, not those granted: if 2 were asked and 4 given,
        // comparing with targetSamples_ would rebuild the target on each frame.
        if (sceneFbo_ == 0 || f.sceneWidth != targetWidth_ || f.sceneHeight != targetHeight_ || samples != wantedSamples_) {
            DeleteSceneTargets();
            targetWidth_ = f.sceneWidth;
            targetHeight_ = f.sceneHeight;
            wantedSamples_ = samples;
            glGenRenderbuffers(2, sceneRbo_);
            glGenFramebuffers(1, &sceneFbo_);
            // Zero samples make ordinary single-sampled storage. Multisampling needs this target
            // too, as the destination of the resolve.
            if (!AttachTarget(sceneFbo_, sceneRbo_, 0, "scene")) {
                // Without a target of its own the scene is drawn at the frame's size, without samples.
                DeleteSceneTargets();
                // With both limits lowered the second call finds own false, so the recursion ends
                // after one step.
                scaledTargets_ = false;
                maxSamples_ = 0;
                return SceneTarget(f);
            }
            if (samples > 1) {
                glGenRenderbuffers(2, msRbo_);
                glGenFramebuffers(1, &msFbo_);
                if (!AttachTarget(msFbo_, msRbo_, samples, "multisampled scene")) {
                    DeleteSceneTargets();
                    // Just multisampling is given up here: the second call wants 0 samples and
                    // still uses a target if the scene is scaled.
                    maxSamples_ = 0;
                    return SceneTarget(f);
                }
                // The GL may give more samples than asked for; report what it gave.
                glBindRenderbuffer(GL_RENDERBUFFER, msRbo_[0]);
                glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &targetSamples_);
                glBindRenderbuffer(GL_RENDERBUFFER, 0);
            }
        }
        stats_.sceneWidth = targetWidth_;
        stats_.sceneHeight = targetHeight_;
        stats_.samples = targetSamples_;
        return true;
    }

    // False (logged) when the GL cannot make the framebuffer.
    bool AttachTarget(GLuint fbo, const GLuint (&rbo)[2], int samples, const char* what)
    {
        glBindRenderbuffer(GL_RENDERBUFFER, rbo[0]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, targetWidth_, targetHeight_);
        glBindRenderbuffer(GL_RENDERBUFFER, rbo[1]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, targetWidth_, targetHeight_);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rbo[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rbo[1]);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status == GL_FRAMEBUFFER_COMPLETE) return true;
        Log::Error("The {} framebuffer of {}x{} with {} samples is incomplete (status {}); the scene is drawn without it",
                   what, targetWidth_, targetHeight_, samples, status);
        return false;
    }

    // Frees what exists and zeroes the names and sizes, so it can run on a partly built target,
    // and the next SceneTarget call sees that nothing is there.
    void DeleteSceneTargets()
    {
        if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
        if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
        if (sceneRbo_[0]) glDeleteRenderbuffers(2, sceneRbo_);
        if (msRbo_[0]) glDeleteRenderbuffers(2, msRbo_);
        sceneFbo_ = msFbo_ = 0;
        sceneRbo_[0] = sceneRbo_[1] = msRbo_[0] = msRbo_[1] = 0;
        targetWidth_ = targetHeight_ = wantedSamples_ = targetSamples_ = 0;
    }

    // Resolves the multisampled scene, then scales it up into the frame.
    void PresentScene(const RenderFrame& f)
    {
        // GL ES allows a multisampled blit only between equal rectangles, so the resolve keeps the
        // target's size and the scaling is a second blit.
        if (targetSamples_ > 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo_);
            glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, targetWidth_, targetHeight_, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        const bool scaled = targetWidth_ != f.width || targetHeight_ != f.height;
        glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, f.width, f.height, GL_COLOR_BUFFER_BIT,
                          scaled ? GL_LINEAR : GL_NEAREST);
        // The blit left the read and draw bindings on different framebuffers; both go back to 0,
        // and the viewport goes from scene to frame size for the draws that follow.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, f.width, f.height);
    }

    // Links 5 x 6 surface programs, three for depth and one for the interface. The first three
    // rows are reached by shader index and the last two through kOneTapLit and kUnshadowedLit, so
    // the order of the tables must not change on its own.
    void BuildPrograms()
    {
        // Then the lit shader with one filtered shadow comparison (RenderQuality::softShadows off), and without
        // any (frames without a shadow map: even unread, the shadow code costs the software renderer).
        const char* names[kShaders] = {"Lit", "Unlit", "Sprite", "Lit", "Lit"};
        const char* defines[kShaders] = {"#define LIT\n#define FOG\n", "#define FOG\n", "",
                                         "#define LIT\n#define FOG\n#define ONE_SHADOW_TAP\n",
                                         "#define LIT\n#define FOG\n#define NO_SHADOWS\n"};
        const char* variants[3] = {"", "#define SKINNED\n", "#define INSTANCED\n"};
        for (int shader = 0; shader < kShaders; ++shader)
            for (int variant = 0; variant < kSurfaceVariants; ++variant)
                surface_[shader][variant] = Link(
                    names[shader], GlShaderSources::kSurfaceVertex, GlShaderSources::kSurfaceFragment,
                    std::string(defines[shader]) + variants[variant % 3] + (variant >= 3 ? "#define UNTEXTURED\n" : ""));
        depth_[0] = Link("Depth", GlShaderSources::kDepthVertex, GlShaderSources::kDepthFragment, "");
        depth_[1] = Link("Depth", GlShaderSources::kDepthVertex, GlShaderSources::kDepthFragment, "#define SKINNED\n");
        depthInstanced_ =
            Link("Depth", GlShaderSources::kDepthVertex, GlShaderSources::kDepthFragment, "#define INSTANCED\n");
        ui_ = Link("Interface", GlShaderSources::kUiVertex, GlShaderSources::kUiFragment, "");
    }

    void BuildShadowMap()
    {
        // A size of zero or less still gets one texel, so that the framebuffer has storage to
        // attach.
        const int size = std::max(shadowMapSize_, 1);
        glGenTextures(1, &shadowTexture_);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // Nearest texels: hard shadow edges.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Sampling compares a reference depth with the stored one and gives 1 where the reference
        // is nearer or equal, 0 where something lies in front of it.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
        // The framebuffer has no colour attachment, so colour writing and reading are switched
        // off.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("Shadow map framebuffer is incomplete (status " + std::to_string(status) + ")");
    }

    // Forgets the cached state, since GL calls made between frames may have changed it. The
    // sentinels (null, ~0u and -1) match no real value, so the first use of a helper makes its GL
    // call.
    void ResetState()
    {
        currentProgram_ = nullptr;
        currentVao_ = ~0u;
        boundTexture_ = ~0u;
        blend_ = -1;
        cull_ = -1;
        depthWrite_ = -1;
        for (auto& variants : surface_)
            for (Program& p : variants) p.lastShadowStrength = -1.0f;
        // Scissor and colour mask also limit glClear, so they are opened before a pass clears its
        // target.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }

    // Skips the GL call when the mask already has this value; SetBlend and SetCull work the same
    // way, with -1 for unknown.
    void SetDepthWrite(bool on)
    {
        if (depthWrite_ == static_cast<int>(on)) return;
        depthWrite_ = on;
        glDepthMask(on ? GL_TRUE : GL_FALSE);
    }

    void SetBlend(BlendMode mode)
    {
        const int m = static_cast<int>(mode);
        if (blend_ == m) return;
        blend_ = m;
        if (mode == BlendMode::Opaque) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        // Alpha mode mixes colour by source alpha, while the alpha channel gathers coverage: 0.5
        // over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. The other mode adds the scaled colour and leaves
        // the destination's alpha as it was.
        if (mode == BlendMode::Alpha)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    }

    void SetCull(CullMode mode)
    {
        const int m = static_cast<int>(mode);
        if (cull_ == m) return;
        cull_ = m;
        if (mode == CullMode::Off) {
            glDisable(GL_CULL_FACE);
            return;
        }
        glEnable(GL_CULL_FACE);
        glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
    }

    void UseProgram(Program& p)
    {
        // Programs are told apart by address, which works because they are members that stay in
        // place for the backend's life.
        if (currentProgram_ == &p) return;
        currentProgram_ = &p;
        glUseProgram(p.id);
    }

    void BindTexture(GLuint id)
    {
        if (boundTexture_ == id) return;
        boundTexture_ = id;
        glBindTexture(GL_TEXTURE_2D, id);
    }

#ifdef __EMSCRIPTEN__
    // WebGL has no texture swizzle: an alpha texture goes up as white texels carrying its byte as alpha.
    const std::uint8_t* WhiteWithAlpha(const Texture& texture, const glm::ivec4& region)
    {
        // The region holds the first texel's x and y, then the x and y just past the last: {2, 3,
        // 5, 4} is 3 by 1 texels and needs 12 bytes. The result is tightly packed and lasts until
        // the next call.
        const int w = region.z - region.x, h = region.w - region.y;
        alphaScratch_.resize(static_cast<std::size_t>(w) * h * 4);
        const auto& pixels = texture.Pixels();
        std::uint8_t* out = alphaScratch_.data();
        for (int y = region.y; y < region.w; ++y)
            for (int x = region.x; x < region.z; ++x) {
                out[0] = out[1] = out[2] = 255;
                out[3] = pixels[static_cast<std::size_t>(y) * texture.Width() + x];
                out += 4;
            }
        return alphaScratch_.data();
    }
    std::vector<std::uint8_t> alphaScratch_;

#endif
    // Gives the GL name for a texture and uploads what is out of date: nothing if the version
    // matches, the dirty rectangle if the layout still fits, otherwise the full image. An upload
    // leaves the texture bound and records it in boundTexture_, so the BindTexture call that
    // follows makes no second bind.
    GLuint TextureId(const Texture* texture)
    {
        if (!texture) return white_;
        auto* gpu = static_cast<GlTexture*>(texture->Gpu());
        if (gpu && gpu->generation == generation_ && gpu->uploadedVersion == texture->Version()) return gpu->id;
        const glm::ivec4 dirty = texture->DirtyRegion();
        // A partial upload needs storage made by this backend with the current layout; dirty.x <
        // dirty.z means the region is not empty.
        if (gpu && gpu->generation == generation_ && gpu->layoutVersion == texture->LayoutVersion() && dirty.x < dirty.z) {
            // Only a region changed (a glyph joined the atlas): upload just that.
            glBindTexture(GL_TEXTURE_2D, gpu->id);
            boundTexture_ = gpu->id;
            const bool alpha = texture->Format() == TextureFormat::Alpha8;
            // Rows carry no padding. The default alignment of 4 would read one-byte rows of width
            // 5 as if they were 8 bytes apart.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
            if (alpha) {
                const std::uint8_t* rgba = WhiteWithAlpha(*texture, dirty);
                glTexSubImage2D(GL_TEXTURE_2D, 0, dirty.x, dirty.y, dirty.z - dirty.x, dirty.w - dirty.y, GL_RGBA,
                                GL_UNSIGNED_BYTE, rgba);
            } else
#endif
            {
                // The source pointer is the whole image, so the row length and skips pick the
                // rectangle out of it.
                glPixelStorei(GL_UNPACK_ROW_LENGTH, texture->Width());
                glPixelStorei(GL_UNPACK_SKIP_PIXELS, dirty.x);
                glPixelStorei(GL_UNPACK_SKIP_ROWS, dirty.y);
                glTexSubImage2D(GL_TEXTURE_2D, 0, dirty.x, dirty.y, dirty.z - dirty.x, dirty.w - dirty.y,
                                alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture->Pixels().data());
            }
            // Back to 0, or a later upload would read its pixels with this texture's row length
            // and offsets.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
            ++stats_.textureUploads;
            stats_.texelsUploaded +=
                static_cast<std::uint64_t>(dirty.z - dirty.x) * static_cast<std::uint64_t>(dirty.w - dirty.y);
            // The upload changed level 0 alone, so the smaller levels are rebuilt from it.
            if (texture->Filter() == TextureFilter::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
            texture->MarkUploaded();
            gpu->uploadedVersion = texture->Version();
            return gpu->id;
        }
        // SetGpu takes ownership, while gpu keeps a plain pointer for the rest of the call.
        // GlTexture's destructor leaves names of an older generation alone, so replacing one
        // cannot delete a new object.
        if (!gpu || gpu->generation != generation_) {
            auto fresh = std::make_unique<GlTexture>();
            fresh->generation = generation_;
            glGenTextures(1, &fresh->id);
            gpu = fresh.get();
            texture->SetGpu(std::move(fresh));
        }
        glBindTexture(GL_TEXTURE_2D, gpu->id);
        boundTexture_ = gpu->id;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (texture->Format() == TextureFormat::Alpha8) {
#ifdef __EMSCRIPTEN__
            const std::uint8_t* rgba = WhiteWithAlpha(*texture, {0, 0, texture->Width(), texture->Height()});
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         rgba);
#else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture->Width(), texture->Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                         texture->Pixels().data());
            // Sampled as white with the stored byte as alpha.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
#endif
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         texture->Pixels().data());
        }
        const GLint wrap = texture->Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // GL's default minifying filter expects mip levels, so Point and Bilinear must set their
        // own: with a single level the texture would otherwise be incomplete and not sample
        // properly.
        switch (texture->Filter()) {
        case TextureFilter::Point:
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            break;
        case TextureFilter::Bilinear:
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            break;
        case TextureFilter::Trilinear:
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            break;
        }
        gpu->uploadedVersion = texture->Version();
        gpu->layoutVersion = texture->LayoutVersion();
        texture->MarkUploaded();
        ++stats_.textureUploads;
        stats_.texelsUploaded +=
            static_cast<std::uint64_t>(texture->Width()) * static_cast<std::uint64_t>(texture->Height());
        return gpu->id;
    }

    // Makes the mesh's vertex array current, uploading first when the mesh is new, changed or from
    // an older backend. Upload binds the vertex array itself, so the check below then returns at
    // once.
    void BindMesh(const Mesh& mesh)
    {
        auto* gpu = static_cast<GlMesh*>(mesh.Gpu());
        if (!gpu || gpu->generation != generation_ || gpu->uploadedVersion != mesh.Version()) gpu = Upload(mesh, gpu);
        if (currentVao_ == gpu->vao) return;
        currentVao_ = gpu->vao;
        glBindVertexArray(gpu->vao);
    }

    // Interleaves the mesh's separate arrays into one vertex buffer and fills the index buffer.
    // gpu may be null or stale, in which case a new object is made and given to the mesh; the
    // result is the one in use.
    GlMesh* Upload(const Mesh& mesh, GlMesh* gpu)
    {
        if (!gpu || gpu->generation != generation_) {
            auto fresh = std::make_unique<GlMesh>();
            fresh->generation = generation_;
            glGenVertexArrays(1, &fresh->vao);
            glGenBuffers(1, &fresh->vbo);
            glGenBuffers(1, &fresh->ibo);
            gpu = fresh.get();
            mesh.SetGpu(std::move(fresh));
        }
        const bool skinned = mesh.HasSkin();
        // Position 12, normal 12, uv 8 and colour 4 bytes make 36; joints 4 and weights 16 raise
        // it to 56. The copies and attribute offsets below must change together with these
        // numbers.
        const std::size_t stride = skinned ? 56 : 36;
        const std::size_t n = mesh.VertexCount();
        scratch_.resize(n * stride);
        std::uint8_t* out = scratch_.data();
        const auto& positions = mesh.Positions();
        const auto& normals = mesh.Normals();
        const auto& uvs = mesh.Uvs();
        const auto& colors = mesh.Colors();
        // Normals, uvs and colours are read for the full vertex count, so these arrays must be as
        // long as the mesh has vertices.
        for (std::size_t i = 0; i < n; ++i, out += stride) {
            std::memcpy(out, &positions[i], 12);
            std::memcpy(out + 12, &normals[i], 12);
            std::memcpy(out + 24, &uvs[i], 8);
            // Colours shrink from four floats to four bytes; GL_TRUE on attribute 3 turns them
            // back into 0..1.
            const std::uint8_t c[4] = {ToByte(colors[i].r), ToByte(colors[i].g), ToByte(colors[i].b), ToByte(colors[i].a)};
            std::memcpy(out + 32, c, 4);
            if (skinned) {
                std::memcpy(out + 36, &mesh.Skin().joints[i], 4);
                std::memcpy(out + 40, &mesh.Skin().weights[i], 16);
            }
        }
        // The vertex array is bound before the buffers, because the attribute pointers and the
        // element buffer binding below are stored in it.
        glBindVertexArray(gpu->vao);
        currentVao_ = gpu->vao;
        glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
        const auto vboBytes = static_cast<GLsizeiptr>(scratch_.size());
        // Storage that is large enough is refilled in place and vboBytes keeps the allocated size:
        // after 3600 bytes, an upload of 1800 with the same layout takes this path.
        if (vboBytes <= gpu->vboBytes && skinned == gpu->skinned) {
            glBufferSubData(GL_ARRAY_BUFFER, 0, vboBytes, scratch_.data());
        } else {
            glBufferData(GL_ARRAY_BUFFER, vboBytes, scratch_.data(), GL_STATIC_DRAW);
            gpu->vboBytes = vboBytes;
        }
        const auto s = static_cast<GLsizei>(stride);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(24));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, reinterpret_cast<void*>(32));
        if (skinned) {
            glEnableVertexAttribArray(4);
            // Joint numbers are not normalised, so byte 7 reaches the shader as 7.0 and not as
            // 7/255.
            glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_FALSE, s, reinterpret_cast<void*>(36));
            glEnableVertexAttribArray(5);
            glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(40));
        } else {
            // The mesh may have had a skin before; its old pointers use the wider stride and could
            // read past the new data if left enabled.
            glDisableVertexAttribArray(4);
            glDisableVertexAttribArray(5);
        }
        gpu->skinned = skinned;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ibo);
        const auto iboBytes = static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t));
        if (iboBytes <= gpu->iboBytes) {
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, iboBytes, mesh.Indices().data());
        } else {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, iboBytes, mesh.Indices().data(), GL_STATIC_DRAW);
            gpu->iboBytes = iboBytes;
        }
        gpu->uploadedVersion = mesh.Version();
        return gpu;
    }

    // Sends the values that a frame's draws share, once per program and frame. The program must
    // already be in use, since glUniform writes to the current one.
    void FrameUniforms(Program& p, const RenderFrame& f)
    {
        if (p.frameStamp == stamp_) return;
        p.frameStamp = stamp_;
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(f.viewProj));
        if (p.view >= 0) glUniformMatrix4fv(p.view, 1, GL_FALSE, glm::value_ptr(f.view));
        // towardLight stands for the whole lit group: the ambient and shadow lookup uniforms are
        // sent when it is present.
        if (p.towardLight >= 0) {
            glUniform3fv(p.towardLight, 1, glm::value_ptr(f.towardLight));
            glUniform3fv(p.lightColor, 1, glm::value_ptr(f.lightColor));
            glUniform3fv(p.ambientSky, 1, glm::value_ptr(f.ambientSky));
            glUniform3fv(p.ambientEquator, 1, glm::value_ptr(f.ambientEquator));
            glUniform3fv(p.ambientGround, 1, glm::value_ptr(f.ambientGround));
            glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowLookup_));
            glUniform1f(p.shadowNormalOffset, f.shadowNormalOffset);
        }
        if (p.fogParams >= 0) {
            glUniform3f(p.fogParams, f.fogStart, f.fogEnd, f.fog ? 1.0f : 0.0f);
            glUniform3fv(p.fogColor, 1, glm::value_ptr(f.fogColor));
        }
    }

    // Looks in the item's property block first, then in the material, then falls back. The
    // material's result is not tested, so this counts on GetVector leaving v alone when it has no
    // such property.
    static glm::vec4 Lookup(const DrawItem& d, int id, const glm::vec4& fallback)
    {
        glm::vec4 v = fallback;
        if (d.overrides && d.overrides->GetVector(id, v)) return v;
        d.material->Properties().GetVector(id, v);
        return v;
    }

    // Same order as Lookup; a null result becomes the white texel in TextureId.
    static const Texture* LookupTexture(const DrawItem& d, int id)
    {
        const Texture* t = nullptr;
        if (d.overrides && d.overrides->GetTexture(id, t)) return t;
        d.material->Properties().GetTexture(id, t);
        return t;
    }

    // Sends one item's colours and texture transform to the program in use and binds its texture
    // to unit 0.
    void MaterialUniforms(const Program& p, const DrawItem& d)
    {
        glm::vec4 base = Lookup(d, ShaderProperty::BaseColor, glm::vec4(1.0f));
        const glm::vec4 final = Lookup(d, ShaderProperty::FinalColor, glm::vec4(0.0f));
        glm::vec4 st = Lookup(d, ShaderProperty::BaseMapST, glm::vec4(1.0f, 1.0f, 0.0f, 0.0f));
        const Texture* texture = LookupTexture(d, ShaderProperty::BaseMap);
        if (d.flags & RenderFrameFlags::Sprite) {
            // Batched quads carry their colour and texture rectangle in their vertices.
            st = glm::vec4(1.0f, 1.0f, 0.0f, 0.0f);
            if (d.spriteTexture) texture = d.spriteTexture;
        }
        glUniform4fv(p.baseColor, 1, glm::value_ptr(base));
        glUniform4fv(p.finalColor, 1, glm::value_ptr(final));
        glUniform4fv(p.baseMapST, 1, glm::value_ptr(st));
        ++stats_.materialUploads;
        BindTexture(TextureId(texture));
    }

    // Draws items begin to end - 1 in the order given, which matters because blended items mix
    // with what is already there. The tracked material starts as null, so the first item sends its
    // uniforms.
    void DrawItems(const RenderFrame& f, std::size_t begin, std::size_t end)
    {
        const Material* material = nullptr;
        const MaterialProperties* overrides = nullptr;
        const Texture* spriteTexture = nullptr;
        bool lastSprite = false;
        for (std::size_t i = begin; i < end; ++i) {
            const DrawItem& d = f.items[i];
            // Items marked Batched issue no draw of their own, and the state tracking below passes
            // over them too.
            if (d.flags & RenderFrameFlags::Batched) continue;
            const bool instanced = (d.flags & RenderFrameFlags::Instanced) != 0;
            // Same numbering as in BuildPrograms: instanced and untextured is 2 + 3 = 5. Skinned
            // is tested first, so it wins if both flags are set.
            const int variant = ((d.flags & RenderFrameFlags::Skinned) ? 1
                                 : instanced                           ? 2
                                                                       : 0) +
                                ((d.flags & RenderFrameFlags::Untextured) ? 3 : 0);
            // Two program numbers share a shader, so 4 and 5 both give row 2. The lit row is then
            // swapped for its variant without shadow code or with one tap, as the frame requires.
            int shader = d.program / 2;
            if (shader == Shader::Lit().Index()) shader = !f.shadows ? kUnshadowedLit : !f.softShadows ? kOneTapLit : shader;
            Program& p = surface_[shader][variant];
            // Read before UseProgram updates currentProgram_. Uniforms belong to a program, so
            // after a switch the material must be sent again even if it has not changed.
            const bool switched = currentProgram_ != &p;
            UseProgram(p);
            FrameUniforms(p, f);
            const bool sprite = (d.flags & RenderFrameFlags::Sprite) != 0;
            const Texture* texture = sprite ? d.spriteTexture : nullptr;
            // Uniforms go up once per change of material, property block or sprite texture.
            if (switched || sprite != lastSprite || d.material != material || d.overrides != overrides ||
                texture != spriteTexture) {
                MaterialUniforms(p, d);
                material = d.material;
                overrides = d.overrides;
                spriteTexture = texture;
                lastSprite = sprite;
            }
            const BlendMode blend = d.material->Blend();
            SetBlend(blend);
            // Blended items test depth but do not write it, so they cannot hide items drawn after
            // them.
            SetDepthWrite(blend == BlendMode::Opaque);
            SetCull(sprite ? CullMode::Off : d.material->Cull());
            if (p.shadowStrength >= 0) {
                // A frame without shadows, or an item that does not receive them, gets strength 0
                // through the same program.
                const float strength = (f.shadows && (d.flags & RenderFrameFlags::ReceiveShadows)) ? f.shadowStrength : 0.0f;
                if (p.lastShadowStrength != strength) {
                    glUniform1f(p.shadowStrength, strength);
                    p.lastShadowStrength = strength;
                }
            }
            if (sprite) {
                DrawSprites(p, f, d);
                continue;
            }
            if (instanced) {
                DrawInstances(f, d, true);
                continue;
            }
            PlaceItem(p, f, d, true);
            const SubMesh& sub = d.mesh->SubMeshes()[d.subMesh];
            BindMesh(*d.mesh);
            // Indices are 32-bit and the offset is in bytes, so firstIndex 300 becomes 1200.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(sub.firstIndex) * 4));
            ++stats_.drawCalls;
        }
    }

    // One draw for a run of sprite quads; the frame's quads go up once, at its first sprite draw.
    void DrawSprites(const Program& p, const RenderFrame& f, const DrawItem& d)
    {
        // The quad vertices need no further placing, so both matrices are set to identity; an
        // earlier mesh draw may have left others in this program.
        const glm::mat4 identity(1.0f);
        const glm::mat3 identity3(1.0f);
        glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(identity));
        if (p.normalMatrix >= 0) glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
        if (currentVao_ != spriteVao_) {
            currentVao_ = spriteVao_;
            glBindVertexArray(spriteVao_);
        }
        if (spriteStreamStamp_ != stamp_) {
            spriteStreamStamp_ = stamp_;
            glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
            const auto bytes = static_cast<GLsizeiptr>(f.spriteVertices.size() * sizeof(SpriteVertex));
            // Grows to at least twice the old size, so a slowly rising count does not reallocate
            // each frame: with 1000 bytes held, 1200 gives 2000 and 5000 gives 5000.
            if (bytes > spriteVboBytes_) {
                spriteVboBytes_ = std::max(bytes, spriteVboBytes_ * 2);
                glBufferData(GL_ARRAY_BUFFER, spriteVboBytes_, nullptr, GL_DYNAMIC_DRAW);
            }
            glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, f.spriteVertices.data());
            const std::size_t quads = f.spriteVertices.size() / 4;
            // spriteQuads_ counts the quads the index buffer covers. The index pattern does not
            // depend on the frame, so it is rebuilt on growth alone; spriteVao_ is bound by now,
            // so the upload lands in spriteIbo_.
            if (quads > spriteQuads_) {
                spriteQuads_ = std::max(quads, spriteQuads_ * 2);
                UploadQuadIndices(spriteQuads_);
            }
        }
        // A quad has six 4-byte indices: quadFirst 3 and quadCount 2 draw 12 indices from byte 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(d.quadFirst) * 6 * 4));
        ++stats_.drawCalls;
    }

    // One draw of a run of instances of one mesh; the frame's instances go up once, at its first instanced draw.
    void DrawInstances(const RenderFrame& f, const DrawItem& d, bool normals)
    {
        // BindMesh comes first, because an upload inside it would change the GL_ARRAY_BUFFER
        // binding that the attribute pointers below rely on.
        BindMesh(*d.mesh);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // The shadow pass and the scene share f.instances, so whichever draws instances first
        // uploads the data for both.
        if (instanceStamp_ != stamp_) {
            instanceStamp_ = stamp_;
            const auto bytes = static_cast<GLsizeiptr>(f.instances.size() * sizeof(InstanceData));
            if (bytes > instanceVboBytes_) {
                instanceVboBytes_ = std::max(bytes, instanceVboBytes_ * 2);
                glBufferData(GL_ARRAY_BUFFER, instanceVboBytes_, nullptr, GL_DYNAMIC_DRAW);
            }
            glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, f.instances.data());
        }
        const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
        // GL ES 3.0 draws have no base instance, so the run's start is built into the attribute
        // pointers, which are set again for each run.
        const std::uintptr_t base = static_cast<std::uintptr_t>(d.instanceFirst) * sizeof(InstanceData);
        // Four model columns take attributes 6 to 9; the three normal columns, when wanted, take
        // 10 to 12.
        const GLuint columns = normals ? 7 : 4;
        for (GLuint c = 0; c < columns; ++c) {
            const GLuint at = kInstanceAttribute + c;
            // Model column 2 lies 32 bytes into its member and normal column 1 (c = 5) lies 12
            // bytes into its own, so both matrices must be stored without padding.
            const std::uintptr_t offset =
                c < 4 ? offsetof(InstanceData, model) + 16 * c : offsetof(InstanceData, normal) + 12 * (c - 4);
            glEnableVertexAttribArray(at);
            glVertexAttribPointer(at, c < 4 ? 4 : 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offset));
            // Divisor 1 moves the attribute on once per instance instead of once per vertex.
            glVertexAttribDivisor(at, 1);
        }
        const SubMesh& sub = d.mesh->SubMeshes()[d.subMesh];
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<std::uintptr_t>(sub.firstIndex) * 4),
                                static_cast<GLsizei>(d.instanceCount));
        // The mesh's vertex array also serves single draws, which read no instance attributes.
        for (GLuint c = 0; c < columns; ++c) glDisableVertexAttribArray(kInstanceAttribute + c);
        ++stats_.drawCalls;
    }

    // Two triangles per quad of four corners, into the element buffer of the bound vertex array.
    void UploadQuadIndices(std::size_t quads)
    {
        // This CPU copy serves both the interface and the sprites and does not shrink; new quads
        // are added after those already there.
        if (quadIndices_.size() < quads * 6) {
            const std::size_t from = quadIndices_.size() / 6;
            quadIndices_.resize(quads * 6);
            for (std::size_t q = from; q < quads; ++q) {
                // Quad 1 starts at vertex 4 and gives 4, 5, 6 and 4, 6, 7, so the corners must be
                // stored in order around the quad.
                const auto v = static_cast<std::uint32_t>(q * 4);
                const std::uint32_t idx[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
                std::memcpy(&quadIndices_[q * 6], idx, sizeof idx);
            }
        }
        // Replaces the whole element buffer, so the caller must have bound the vertex array that
        // owns it.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads * 6 * 4), quadIndices_.data(), GL_STATIC_DRAW);
    }

    // Sends an item's placement to the program in use: joint matrices for a skinned item,
    // otherwise the model matrix and, if wanted and present, the normal matrix.
    void PlaceItem(const Program& p, const RenderFrame& f, const DrawItem& d, bool normals)
    {
        if (d.flags & RenderFrameFlags::Skinned) {
            // One call sends jointCount matrices from jointOffset on, so they must lie next to
            // each other in f.joints. The item's model matrix is not sent.
            glUniformMatrix4fv(p.joints, static_cast<GLsizei>(d.jointCount), GL_FALSE,
                               glm::value_ptr(f.joints[d.jointOffset]));
            return;
        }
        glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(d.model));
        if (normals && p.normalMatrix >= 0) {
            // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
            // a scale of (2, 1, 1) gives (0.5, 1, 1).
            const glm::mat3 normal = glm::inverseTranspose(glm::mat3(d.model));
            glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
        }
    }

    // Renders the casters' depth as seen from the light. It leaves its own framebuffer and
    // viewport set, which Draw replaces before the scene.
    void ShadowPass(const RenderFrame& f)
    {
        // A size of 0 in the frame keeps the map as it is.
        if (f.shadowMapSize > 0 && f.shadowMapSize != shadowMapSize_) {
            // The quality changed the map's size: same texture and framebuffer, new storage.
            shadowMapSize_ = f.shadowMapSize;
            glBindTexture(GL_TEXTURE_2D, shadowTexture_);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize_, shadowMapSize_, 0, GL_DEPTH_COMPONENT,
                         GL_UNSIGNED_INT, nullptr);
        }
        // Nine taps compare texels as they are; one tap lets the GL filter four.
        const GLint filter = f.softShadows ? GL_NEAREST : GL_LINEAR;
        if (filter != shadowFilter_) {
            shadowFilter_ = filter;
            glBindTexture(GL_TEXTURE_2D, shadowTexture_);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            // The shadow map is now bound in place of the cached texture, so the cached name is
            // forgotten.
            boundTexture_ = ~0u;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glViewport(0, 0, shadowMapSize_, shadowMapSize_);
        SetDepthWrite(true);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glFrontFace(GL_CW);
        SetBlend(BlendMode::Opaque);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth away from the light, more so on steep slopes, to keep lit
        // surfaces from shadowing themselves.
        glPolygonOffset(2.0f, 4.0f);
        for (Program* p : {&depth_[0], &depth_[1], &depthInstanced_}) {
            // Calls GL directly to hand the light's matrix to the three depth programs, which do
            // not go through FrameUniforms; currentProgram_ is therefore cleared after the loop.
            glUseProgram(p->id);
            glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, glm::value_ptr(f.shadowViewProj));
        }
        currentProgram_ = nullptr;
        for (const DrawItem& d : f.shadowItems) {
            if (d.flags & RenderFrameFlags::Batched) continue;
            const bool instanced = (d.flags & RenderFrameFlags::Instanced) != 0;
            Program& p = instanced ? depthInstanced_ : depth_[d.flags & RenderFrameFlags::Skinned ? 1 : 0];
            UseProgram(p);
            // With culling off both faces are written, so a thin or open mesh blocks light from
            // either side.
            SetCull((d.flags & RenderFrameFlags::TwoSidedShadow) ? CullMode::Off : d.material->Cull());
            if (instanced) {
                // Depth needs no normals, so their columns are left out; PlaceItem below is told
                // the same.
                DrawInstances(f, d, false);
                continue;
            }
            PlaceItem(p, f, d, false);
            const SubMesh& sub = d.mesh->SubMeshes()[d.subMesh];
            BindMesh(*d.mesh);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(sub.firstIndex) * 4));
            ++stats_.drawCalls;
        }
        // Left on, the offset would shift the scene's depth as well.
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // Draws the interface's quads in command order without a depth test, so later commands cover
    // earlier ones. With fewer than four vertices there is no quad, and it returns before touching
    // GL state.
    void DrawUi(const RenderFrame& f)
    {
        const UiDrawList* ui = f.ui;
        if (!ui || ui->vertices.size() < 4) return;
        glDisable(GL_DEPTH_TEST);
        SetCull(CullMode::Off);
        SetBlend(BlendMode::Alpha);
        UseProgram(ui_);
        glUniform2f(ui_.screenSize, static_cast<float>(f.width), static_cast<float>(f.height));
        glBindVertexArray(uiVao_);
        currentVao_ = uiVao_;
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
        const auto bytes = static_cast<GLsizeiptr>(ui->vertices.size() * sizeof(UiVertex));
        // Grows as in DrawSprites; uiVboBytes_ is the allocated size, not the bytes in use.
        if (bytes > uiVboBytes_) {
            uiVboBytes_ = std::max(bytes, uiVboBytes_ * 2);
            glBufferData(GL_ARRAY_BUFFER, uiVboBytes_, nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, ui->vertices.data());
        const std::size_t quads = ui->vertices.size() / 4;
        if (quads > uiQuads_) {
            uiQuads_ = std::max(quads, uiQuads_ * 2);
            UploadQuadIndices(uiQuads_);
        }
        for (const UiDrawCommand& cmd : ui->commands) {
            // The divisions work in whole quads: firstVertex 8 and vertexCount 12 draw 18 indices
            // from byte 48. Leftover vertices are dropped, and firstVertex has to be a multiple of
            // 4 to name the start of a quad.
            if (cmd.vertexCount < 4) continue;
            BindTexture(TextureId(cmd.texture));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.vertexCount / 4 * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(cmd.firstVertex / 4 * 6) * 4));
            ++stats_.drawCalls;
        }
    }

    int shadowMapSize_;
    // Compared with the generation stored on a GL object to tell whether this backend made it.
    unsigned generation_ = 0;
    BackendStats stats_;
    // The GL's sample limit; SceneTarget sets it to 0 when a target is refused, which ends
    // multisampling for this backend.
    GLint maxSamples_ = 0;
    // The scene's own target: single-sampled (drawn into, or the resolve of the multisampled one) and multisampled.
    GLuint sceneFbo_ = 0, msFbo_ = 0;
    GLuint sceneRbo_[2] = {0, 0}, msRbo_[2] = {0, 0}; // colour, depth
    // What the present target was built for; SceneTarget rebuilds it when a frame wants something
    // else.
    int targetWidth_ = 0, targetHeight_ = 0, wantedSamples_ = 0;
    // Samples the GL granted, 0 for a single-sampled target; PresentScene resolves when it is
    // above 0.
    GLint targetSamples_ = 0;
    bool scaledTargets_ = true; // false once the GL refused a scene target
    // Number of the current frame; programs and streams compare their own stamp with it to send
    // data once.
    std::uint64_t stamp_ = 0;
    // Per shader: plain, skinned, instanced, then the same three for materials without a texture.
    static constexpr int kSurfaceVariants = 6;
    static constexpr int kShaders = 5;
    static constexpr int kOneTapLit = 3;
    static constexpr int kUnshadowedLit = 4;
    Program surface_[kShaders][kSurfaceVariants];
    // Must start as the filter that BuildShadowMap sets, or ShadowPass would skip a change that is
    // needed.
    GLint shadowFilter_ = GL_NEAREST;
    Program depth_[2];
    // The depth pass's program for runs of one mesh drawn as instances.
    Program depthInstanced_;
    static constexpr GLuint kInstanceAttribute = 6; // the model matrix's columns, then the normal matrix's
    GLuint instanceVbo_ = 0;
    GLsizeiptr instanceVboBytes_ = 0;
    std::uint64_t instanceStamp_ = 0;
    Program ui_;
    GLuint white_ = 0;
    GLuint shadowTexture_ = 0;
    GLuint shadowFbo_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    GLsizeiptr uiVboBytes_ = 0;
    // Quads covered by the index buffer, which can be more than the current frame draws.
    std::size_t uiQuads_ = 0;
    std::vector<std::uint32_t> quadIndices_;
    GLuint spriteVao_ = 0, spriteVbo_ = 0, spriteIbo_ = 0;
    GLsizeiptr spriteVboBytes_ = 0;
    std::size_t spriteQuads_ = 0;
    std::uint64_t spriteStreamStamp_ = 0;
    std::vector<std::uint8_t> scratch_;
    glm::mat4 shadowLookup_{1.0f};

    // Cached GL state, starting with the same unknown values that ResetState sets.
    Program* currentProgram_ = nullptr;
    GLuint currentVao_ = ~0u;
    GLuint boundTexture_ = ~0u;
    int blend_ = -1;
    int cull_ = -1;
    int depthWrite_ = -1;
};

} // namespace

// A GL context must be current, because the constructor compiles shaders and creates buffers at
// once. A shader, shadow map or set-up failure comes out as std::runtime_error.
std::unique_ptr<RenderBackend> MakeGlRenderBackend(int shadowMapSize)
{
    return std::make_unique<GlRenderBackend>(shadowMapSize);
}

} // namespace Engine
