#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace Engine {

class Material;
class Mesh;
class Renderer;
class RenderBackend;
class Runtime;
class Scene;
class UiDrawList;
struct RenderFrame;
class FrameBuilder;

struct RenderSystemOptions {
    /// Texels along each side of the shadow map.
    int shadowMapSize = 2048;
    /// Shadows are drawn up to this distance from the camera.
    float shadowDistance = 60.0f;
    /// Draw nothing even when a GL context exists (the state is kept all the same).
    bool nullBackend = false;
    /// Without graphics, still build each frame's draw list (tests and statistics read it). Off, a headless
    /// frame costs nothing here: stats and draw order stay empty.
    bool buildWithoutGraphics = true;
};

/// What the last frame drew (the same with the null backend as with GL).
struct RenderStats {
    std::uint32_t drawCalls = 0;       // camera draws, before and after the interface (a batch of quads is one)
    std::uint32_t shadowDrawCalls = 0; // draws into the shadow map
    std::uint32_t uiDrawCalls = 0;     // interface draws (one per texture run)
    std::uint32_t programChanges = 0;  // camera draws that switched shader
    std::uint32_t materialChanges = 0; // camera draws that switched material, property block or sprite texture
    std::uint32_t spriteQuads = 0;     // sprite and particle quads, drawn in batches
    std::uint32_t triangles = 0;       // camera and shadow triangles
    std::uint32_t culled = 0;          // sub-meshes outside the view
    std::uint32_t invisible = 0;       // blended draws without alpha, left out (their shadows are kept)
};

/// What the GL backend itself issued for the last frame (all zero with the null backend, which issues nothing).
struct BackendStats {
    std::uint32_t drawCalls = 0;       // draw calls of every pass: shadow map, scene, interface, overlay
    std::uint32_t materialUploads = 0; // times a material's uniforms went up
    std::uint32_t textureUploads = 0;  // whole or partial texture uploads
    std::uint64_t texelsUploaded = 0;  // the texels those uploads carried
    int sceneWidth = 0;                // the target the scene was drawn into (smaller than the frame when scaled)
    int sceneHeight = 0;
    int samples = 0;       // that target's samples per pixel (0: not multisampled)
    int maxSamples = 0;    // the most samples the GL offers
    int shadowMapSize = 0; // the shadow map's side this frame (0: no shadow pass)
};

/// Seconds the renderer spent, summed since the last reset (RenderSystem::EnableTimes).
struct RenderTimes {
    double drawList = 0.0; // building and sorting the draw list
    double submit = 0.0;   // handing it to the backend (the GL calls)
    void Reset() { *this = RenderTimes{}; }
};

/// The quality knobs a quality manager turns while the game runs (a render pipeline).
struct RenderQuality {
    /// The scene (not the interface) is drawn at this fraction of the frame's size, then scaled up (0.25 to 1).
    float renderScale = 1.0f;
    /// False: no shadow map, whatever the lights ask for.
    bool shadows = true;
    /// Samples per pixel of the scene (0 or 1: none); limited to what the GL offers.
    int msaa = 0;
    /// Texels along each side of the shadow map (0: the renderer's own size, halved for each halving of
    /// renderScale and never below 512): a lower quality fills and clears a smaller map every frame.
    int shadowMapSize = 0;
    /// True: each shaded pixel compares nine texels of the shadow map, for soft edges; false: one comparison of
    /// the GL's own four filtered texels, cheaper per pixel, with narrower edges.
    bool softShadows = true;
};

/// The shadow map side a frame of `quality` uses on a renderer whose own size is `rendererSize`.
int ShadowMapSizeFor(int rendererSize, const RenderQuality& quality);

enum class RenderPass { BeforeInterface, AfterInterface, Shadow };

/// One item of the last frame (a mesh, or one sprite quad), in the order drawn.
struct DrawRecord {
    const Renderer* renderer;
    const Material* material;
    const Mesh* mesh;
    std::uint32_t subMesh;
    int queue;
    RenderPass pass;
    /// The draw call it went into: consecutive sprite quads of one material and texture share one.
    std::uint32_t drawCall = 0;
};

/// The frame renderer. Each frame: the shadow map of the scene's directional light, then the scene through the
/// first active camera — queues up to 4000 (opaque ones grouped by shader, material and mesh; queues above 2500
/// far to near), then the interface's UiDrawList, then queues above 4000 over everything (their depth starts
/// afresh). Without a GL context the null backend builds the same frame and draws nothing.
/// The quality (SetQuality) can draw the scene into a smaller or multisampled target of its own, resolved and scaled
/// up before the interface, and can leave the shadow map out.
/// Building a frame allocates nothing once warm.
class RenderSystem {
public:
    /// Renders with GL when `useGraphics` (a context must be current), else with the null backend.
    explicit RenderSystem(const RenderSystemOptions& options = {}, bool useGraphics = false);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// Creates the renderer of `runtime` (GL when it has graphics), owned by the runtime: draws its scene in the
    /// Render phase, handles F11 (fullscreen) and F12 (screenshot into the screenshot folder).
    static RenderSystem& Install(Runtime& runtime, const RenderSystemOptions& options = {});
    /// The renderer created last and still alive, or nullptr.
    static RenderSystem* Current() { return current_; }

    /// Draws one frame of `scene` into the current framebuffer of width × height pixels.
    void Render(const Scene& scene, int width, int height);
    bool HasGraphics() const;
    /// Waits until the GPU has finished the frames drawn so far (timing; nothing to wait for without GL).
    void Finish();

    /// The interface to draw each frame between the scene and queue 4101 (the UI module sets it once; nullptr
    /// draws none). The list must outlive its use here.
    void SetUiDrawList(const UiDrawList* list) { ui_ = list; }
    const UiDrawList* GetUiDrawList() const { return ui_; }

    const RenderStats& LastStats() const { return stats_; }
    /// Times the draw list and the submission from now on (two clock reads per frame).
    void EnableTimes(bool enable) { timing_ = enable; }
    RenderTimes& Times() { return times_; }
    /// See RenderSystemOptions::buildWithoutGraphics.
    void SetBuildWithoutGraphics(bool build) { options_.buildWithoutGraphics = build; }
    bool BuildsWithoutGraphics() const { return options_.buildWithoutGraphics; }
    /// What the backend issued for the last frame: draws, uploads, the scene's target.
    const BackendStats& LastBackendStats() const;

    /// Applies from the next frame on.
    void SetQuality(const RenderQuality& quality);
    const RenderQuality& Quality() const { return quality_; }
    /// The camera and shadow draws of the last frame, in drawing order (camera draws first).
    void GetDrawOrder(std::vector<DrawRecord>& out) const;
    /// The material sprite renderers without their own use.
    const Material& DefaultSpriteMaterial() const { return *spriteMaterial_; }
    std::uint64_t FramesRendered() const { return frames_; }

    /// The last frame's pixels, RGBA, top row first. False without graphics or before the first frame.
    bool ReadLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);
    /// One pixel of the last frame (x right, y up from the bottom row), 0..1; throws without graphics.
    glm::vec4 PixelAt(int x, int y);
    /// Writes the last frame as PNG; throws std::runtime_error naming the path on failure.
    void SaveScreenshot(const std::filesystem::path& path);
    /// Writes the next frame to be rendered as PNG (and logs its path).
    void RequestScreenshot(const std::filesystem::path& path);
    /// Writes frame `frame` (1-based) of the run — or the last frame when the run is cut short — as PNG when the
    /// runtime quits; a failure marks the run unsound. Needs Install.
    void SaveScreenshotAtExit(const std::filesystem::path& path, long frame);
    /// Where F12 writes (default: the user data folder's "Screenshots").
    void SetScreenshotFolder(std::filesystem::path folder) { screenshotFolder_ = std::move(folder); }
    /// The path F12 would write now.
    std::filesystem::path NextScreenshotPath() const;

    /// Handles F11 and F12 (done for installed renderers).
    void HandleEvent(const SDL_Event& event);

private:
    void CaptureIfWanted();
    bool CaptureLatest();
    void OnQuit();

    static inline RenderSystem* current_ = nullptr;

    RenderSystemOptions options_;
    RenderQuality quality_;
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<RenderFrame> frame_;
    std::unique_ptr<FrameBuilder> builder_;
    std::unique_ptr<Material> spriteMaterial_;
    std::unique_ptr<Mesh> quad_;
    const UiDrawList* ui_ = nullptr;
    Runtime* runtime_ = nullptr;
    RenderStats stats_;
    std::uint64_t frames_ = 0;
    bool timing_ = false;
    RenderTimes times_;

    // Screenshots: the last frame is read back only when one is wanted.
    std::vector<std::uint8_t> captured_;
    int capturedWidth_ = 0;
    int capturedHeight_ = 0;
    std::uint64_t capturedFrame_ = 0;
    std::filesystem::path requested_;
    std::filesystem::path exitPath_;
    long exitFrame_ = -1;
    bool exitCaptured_ = false;
    std::filesystem::path screenshotFolder_;
};

} // namespace Engine
