/*
 * Shows averaged frame timings and draw counts in a label it builds in the scene. Install hooks
 * one shared overlay into the runtime: an event listener turns F3 into Toggle, and an end-of-frame
 * step calls Refresh. The timings are running sums, so Refresh subtracts the snapshots in
 * lastTimes_ and lastRender_ and divides by the frames between.
 */
#include "engine/ui/StatsOverlay.h"

#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

namespace Engine {

namespace {

// Names the root object and is also what Figures searches for; if the two differed, the overlay
// would not be found again.
constexpr const char* kName = "StatsOverlay";

} // namespace

// The overlay's text in the scene, made on first use (the scene may have been cleared since).
Text* StatsOverlay::Figures(bool create)
{
    Scene& scene = runtime_->GetScene();
    if (SceneObject* root = scene.Find(kName)) return root->GetComponentInChildren<Text>(true);
    if (!create) return nullptr;
    SceneObject& root = scene.CreateObject(kName);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().SetSortingOrder(32000);
    SceneObject& figures = scene.CreateObject("Figures", &root);
    auto& rect = figures.AddComponent<RectTransform>();
    // Anchors and pivot share the parent's top-left corner, so the position is an inset from that
    // corner and the size delta is the full size.
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetAnchoredPosition({24.0f, -24.0f});
    rect.SetSizeDelta({1040.0f, 360.0f});
    auto& text = figures.AddComponent<Text>();
    text.SetFont(&Font::Default());
    text.SetFontSize(30);
    text.SetAlignment(TextAnchor::UpperLeft);
    text.SetColor({1.0f, 1.0f, 0.3f, 1.0f});
    // Keeps the label from taking pointer events meant for the elements under it.
    text.SetRaycastTarget(false);
    return &text;
}

void StatsOverlay::Toggle()
{
    visible_ = !visible_;
    if (visible_) {
        // Read before timing is switched on, so that hiding the overlay leaves timing running if
        // it already was.
        timedBefore_ = runtime_->FrameTimesEnabled();
        runtime_->EnableFrameTimes(true);
        renderer_->EnableTimes(true);
        lastTimes_ = runtime_->Times();
        lastRender_ = renderer_->Times();
        if (Text* text = Figures(true)) {
            text->SetText("Frame statistics: measuring...");
            text->Object().Parent()->SetActive(true);
        }
        return;
    }
    if (!timedBefore_) {
        runtime_->EnableFrameTimes(false);
        renderer_->EnableTimes(false);
    }
    if (Text* text = Figures(false)) text->Object().Parent()->SetActive(false);
}

void StatsOverlay::Refresh()
{
    if (!visible_) return;
    FrameTimes now = runtime_->Times();
    RenderTimes render = renderer_->Times();
    // A lower frame count means the sums were reset, so the snapshots restart at zero. Otherwise
    // the unsigned difference below would wrap to a huge number.
    if (now.frames < lastTimes_.frames) {
        lastTimes_ = FrameTimes{};
        lastRender_ = RenderTimes{};
    }
    const std::uint64_t frames = now.frames - lastTimes_.frames;
    // Leaves the snapshots alone, so the interval keeps growing until it is long enough; the
    // divisor n is then at least 30.
    if (frames < kRefreshFrames) return;
    const double n = static_cast<double>(frames);
    // Seconds summed over the interval become milliseconds per frame: 0.06 s over 30 frames gives
    // 2 ms.
    const auto ms = [&](FrameTimes::Slice s) { return 1e3 * (now.seconds[s] - lastTimes_.seconds[s]) / n; };
    const double drawList = 1e3 * (render.drawList - lastRender_.drawList) / n;
    const double submit = 1e3 * (render.submit - lastRender_.submit) / n;
    // Interface time is input plus what remains of the render slice after draw list and submit.
    // The clamp hides small negative remainders between separately taken timings.
    const double ui = ms(FrameTimes::Input) + std::max(0.0, ms(FrameTimes::Render) - drawList - submit);
    const RenderStats& s = renderer_->LastStats();
    char line[512];
    std::snprintf(line, sizeof line,
                  "frame %.2f ms\nupdate %.2f  physics %.2f  tweens %.2f\nanimation %.2f  particles %.2f  "
                  "interface %.2f\ndraw list %.2f  GPU submit %.2f\ndraws %u scene + %u shadow + %u interface\n"
                  "triangles %u  state changes %u",
                  1e3 * (now.total - lastTimes_.total) / n,
                  ms(FrameTimes::Start) + ms(FrameTimes::Update) + ms(FrameTimes::LateUpdate), ms(FrameTimes::Physics),
                  ms(FrameTimes::Tweens), ms(FrameTimes::Animation), ms(FrameTimes::Particles), ui, drawList,
                  submit + ms(FrameTimes::Present), s.drawCalls, s.shadowDrawCalls, s.uiDrawCalls, s.triangles,
                  s.materialChanges);
    if (Text* text = Figures(true)) text->SetText(line);
    lastTimes_ = now;
    lastRender_ = render;
}

StatsOverlay& StatsOverlay::Install(Runtime& runtime, RenderSystem& renderer)
{
    // Both callbacks hold a reference to the overlay, so the returned reference stays valid while
    // the runtime keeps either one.
    auto overlay = std::make_shared<StatsOverlay>(runtime, renderer);
    runtime.AddEventListener([overlay](const void* event) {
        const auto& e = *static_cast<const SDL_Event*>(event);
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F3) overlay->Toggle();
    });
    runtime.AddSystem(FramePhase::EndOfFrame, [overlay] { overlay->Refresh(); });
    return *overlay;
}

std::string StatsOverlay::Shown()
{
    if (!visible_) return {};
    const Text* text = Figures(false);
    return text && text->Object().ActiveInHierarchy() ? std::string(text->GetText()) : std::string();
}

} // namespace Engine
