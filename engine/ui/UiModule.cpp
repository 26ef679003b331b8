/*
 * Ties the interface to a runtime's frame loop and keeps one process-wide state between frames.
 * The Input step lets the event system see the pointer actions against freshly sized canvases. The
 * Render step rebuilds each root canvas's own list, then joins them into one only when the set,
 * order or version of the canvases has changed.
 */
#include "engine/ui/UiModule.h"

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiDrawList.h"
#include "engine/runtime/Runtime.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>

namespace Engine {

namespace {

struct UiState {
    UiState()
    {
        frame.vertices.reserve(4096);
        frame.commands.reserve(128);
        built.reserve(8);
    }
    const Runtime* installed = nullptr;
    std::unique_ptr<EventSystem> events;
    // Every root canvas's quads in drawing order: what the renderer draws.
    UiDrawList frame;
    // The canvases and their draw list versions that `frame` was put together from.
    std::vector<std::pair<const Canvas*, std::uint64_t>> built;
};

// Built on the first call, so the accessors below work before InstallUi: the event system is then
// null and the frame list empty.
UiState& State()
{
    static UiState state;
    return state;
}

// Runs in both steps, so a resize between input and drawing still reaches the canvases before
// their lists are built.
void SizeCanvases(const Runtime& runtime)
{
    int w = 0, h = 0;
    runtime.DrawableSize(w, h);
    const glm::vec2 screen{static_cast<float>(w), static_cast<float>(h)};
    for (Canvas* canvas : Canvas::Roots()) canvas->SetScreenSize(screen);
    if (const Canvas* main = Canvas::Main()) Input::SetInterfaceScale(main->ScaleFactor());
}

void AppendList(UiDrawList& to, const UiDrawList& from)
{
    // Taken before the insert, because the appended commands count from the old end: with 12
    // vertices present, a command starting at 6 becomes 18.
    const auto base = static_cast<std::uint32_t>(to.vertices.size());
    to.vertices.insert(to.vertices.end(), from.vertices.begin(), from.vertices.end());
    for (const UiDrawCommand& c : from.commands) {
        // Commands join only when texture and vertex range both continue, which keeps the drawing
        // order. A last command of 6 vertices from 6 ends at 12; one starting at 12 with the same
        // texture makes it 12 long.
        if (!to.commands.empty() && to.commands.back().texture == c.texture &&
            to.commands.back().firstVertex + to.commands.back().vertexCount == base + c.firstVertex)
            to.commands.back().vertexCount += c.vertexCount;
        else
            to.commands.push_back({c.texture, base + c.firstVertex, c.vertexCount});
    }
}

} // namespace

void InstallUi(Runtime& runtime)
{
    auto& state = State();
    if (state.installed == &runtime) return;
    Input::Install(runtime);
    state.installed = &runtime;
    // Destroys the event system of an earlier install, so pointers from UiEventSystem must not be
    // held across installs.
    state.events = std::make_unique<EventSystem>();
    runtime.AddSystem(FramePhase::Input, [&runtime] {
        SizeCanvases(runtime);
        EventSystem& events = *State().events;
        for (const PointerAction& action : Input::FrameActions()) events.Feed(action);
        events.Update();
    });
    runtime.AddSystem(FramePhase::Render, [&runtime] {
        SizeCanvases(runtime);
        // An atlas that ran out of room last frame is cleared before this frame's layouts, not after them: the
        // list drawn this frame then never points at glyphs that were just wiped.
        Font::FlushAll();
        UiState& state = State();
        const auto roots = Canvas::Roots();
        bool same = roots.size() == state.built.size();
        for (std::size_t i = 0; i < roots.size(); ++i) {
            // Built even once a difference is found, since the joining below reads every canvas's
            // list and version.
            roots[i]->BuildDrawList();
            // Unequal sizes make `same` false from the start, and the short circuit then keeps
            // `built[i]` from being read out of range.
            same = same && state.built[i].first == roots[i] && state.built[i].second == roots[i]->DrawListVersion();
        }
        // An idle interface keeps last frame's list as it is.
        if (!same) {
            state.frame.Clear();
            state.built.clear();
            for (Canvas* canvas : roots) {
                AppendList(state.frame, canvas->DrawList());
                state.built.emplace_back(canvas, canvas->DrawListVersion());
            }
        }
        UiDrawList& frame = state.frame;
        if (RenderSystem* renderer = RenderSystem::Current()) renderer->SetUiDrawList(&frame);
    });
    runtime.AddApplicationListener([&runtime](ApplicationEvent event) {
        // The address check keeps an earlier runtime's Quit from clearing a later one's mark.
        if (event == ApplicationEvent::Quit && State().installed == &runtime) State().installed = nullptr;
    });
}

EventSystem* UiEventSystem() { return State().events.get(); }

const UiDrawList& UiFrameDrawList() { return State().frame; }

void RegisterUiLoaders(Resources& store) { Font::RegisterLoader(store); }

void RegisterUiTypes(TypeRegistry& registry)
{
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<Graphic>("Graphic");
    registry.Register<Image>("Image");
    registry.Register<RawImage>("RawImage");
    registry.Register<Text>("Text");
}

} // namespace Engine
