#include "engine/ui/Canvas.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshWriter.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

struct CanvasLists {
    CanvasLists()
    {
        enabled.reserve(8);
        roots.reserve(8);
    }
    std::vector<Canvas*> enabled; // in enabling order
    std::vector<Canvas*> roots;
};

CanvasLists& Lists()
{
    static CanvasLists lists;
    return lists;
}

// Numbers every full build of every canvas: a graphic's stamp names one build only, even of a canvas that went and
// another that came at the same address.
constinit std::uint64_t g_builds = 0;

// Inverts the element-to-canvas matrix in the plane; false when the element is flattened to nothing.
bool CanvasToLocal(const glm::mat4& m, glm::vec2 point, glm::vec2& local)
{
    // The matrix is indexed column first, so x maps to a * x + c * y plus the offset. With scale 2
    // and offset (100, 50), point (110, 54) gives p = (10, 4), det = 4 and local = (5, 2).
    const float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return false;
    const glm::vec2 p = point - glm::vec2(m[3][0], m[3][1]);
    local = {(d * p.x - c * p.y) / det, (a * p.y - b * p.x) / det};
    return true;
}

} // namespace

// Blends the two ratios as logarithms, so doubling and halving cancel out. Ratios 2 and 0.5 with
// match 0.5 give logs 1 and -1, a blend of 0 and a factor of 1; a plain average would give 1.25.
float CanvasScaleFactor(glm::vec2 screen, glm::vec2 reference, float match)
{
    // Keeps zero and negative sizes away from the divisions and logarithms.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    match = std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Canvas::Canvas()
{
    drawList_.vertices.reserve(1024);
    drawList_.commands.reserve(64);
    volatileGraphics_.reserve(32);
    hitTargets_.reserve(128);
    redraws_.reserve(16);
    redrawn_.vertices.reserve(256);
    redrawn_.commands.reserve(16);
}

// An explicitly set size wins, then the runtime's drawable size if it is not empty, then the
// reference resolution.
glm::vec2 Canvas::ScreenSize() const
{
    if (screenSet_) return screen_;
    if (const Runtime* runtime = Runtime::Current()) {
        int w = 0, h = 0;
        runtime->DrawableSize(w, h);
        if (w > 0 && h > 0) return {static_cast<float>(w), static_cast<float>(h)};
    }
    return referenceResolution_;
}

void Canvas::SetScreenSize(glm::vec2 pixels)
{
    if (screenSet_ && screen_ == pixels) return;
    screen_ = pixels;
    screenSet_ = true;
    dirty_ = true;
}

float Canvas::ScaleFactor() const
{
    // Asked many times a frame (layout, hit tests, pointer mapping); the logarithms only when an input moved.
    const glm::vec2 screen = ScreenSize();
    if (screen != scaleScreen_ || referenceResolution_ != scaleReference_ || match_ != scaleMatch_) {
        scale_ = CanvasScaleFactor(screen, referenceResolution_, match_);
        scaleScreen_ = screen;
        scaleReference_ = referenceResolution_;
        scaleMatch_ = match_;
    }
    return scale_;
}

// Size in canvas units: a 1920 x 1080 screen with a 960 x 540 reference has factor 2 and size 960
// x 540.
glm::vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

// A canvas on any ancestor makes this one nested; whether that canvas is enabled is not asked.
bool Canvas::IsRoot() const
{
    for (const SceneObject* o = Object().Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

// Puts the local origin at the canvas centre. For size 960 x 540 the rect starts at (-480, -270),
// and the matrix moves that corner to (0, 0).
UiLayout::Placement Canvas::RootPlacement() const
{
    const glm::vec2 size = Size();
    UiLayout::Placement p;
    p.toCanvas = glm::translate(glm::mat4(1.0f), glm::vec3(size * 0.5f, 0.0f));
    p.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    return p;
}

Canvas::GroupState Canvas::ApplyGroup(const SceneObject& object, GroupState state)
{
    for (const auto& c : object.Components()) {
        if (!c->IsKind(ComponentKind::CanvasGroup) || !c->IsActiveAndEnabled()) continue;
        const auto* group = static_cast<const CanvasGroup*>(c.get());
        if (group->IgnoreParentGroups()) state = GroupState{};
        state.alpha *= group->Alpha();
        state.blocks = state.blocks && group->BlocksRaycasts();
        state.interactable = state.interactable && group->Interactable();
    }
    return state;
}

void Canvas::DrawBranch(SceneObject& object, const UiLayout::Placement& placement, GroupState state)
{
    if (state.alpha > 0.0f) {
        for (std::size_t i = 0; i < object.Components().size(); ++i) {
            Component* c = object.Components()[i].get();
            if (!c->IsKind(ComponentKind::Graphic) || !c->IsActiveAndEnabled()) continue;
            auto* graphic = static_cast<Graphic*>(c);
            if (graphic->Alpha() <= 0.0f) continue;
            if (graphic->MayGoStale()) volatileGraphics_.push_back(graphic);
            Graphic::QuadCache& cache = graphic->cache_;
            if (cache.valid && !graphic->verticesDirty_ && cache.scale == drawScale_ && cache.alpha == state.alpha &&
                cache.rect == placement.rect && cache.toCanvas == placement.toCanvas && !graphic->IsStale()) {
                cache.drawnBy = this;
                cache.drawnBuild = buildCount_;
                cache.drawnAt = static_cast<std::uint32_t>(drawList_.vertices.size());
                drawList_.AppendRuns(cache.vertices, cache.runs);
                continue;
            }
            const std::size_t firstVertex = drawList_.vertices.size();
            const std::size_t firstCommand = drawList_.commands.empty() ? 0 : drawList_.commands.size() - 1;
            UiMeshWriter writer(drawList_, placement.toCanvas, drawScale_, state.alpha);
            bool done = false;
            // A graphic that throws draws what it wrote so far; the rest of the interface draws on.
            Scene::Guard(*graphic, "Populate", [&] {
                graphic->Populate(writer, placement.rect);
                done = true;
            });
            cache.vertices.assign(drawList_.vertices.begin() + static_cast<std::ptrdiff_t>(firstVertex),
                                  drawList_.vertices.end());
            cache.runs.clear();
            for (std::size_t k = firstCommand; k < drawList_.commands.size(); ++k) {
                const UiDrawCommand& cmd = drawList_.commands[k];
                const std::size_t from = std::max<std::size_t>(cmd.firstVertex, firstVertex);
                const std::size_t to = cmd.firstVertex + cmd.vertexCount;
                if (to > from)
                    cache.runs.push_back({cmd.texture, static_cast<std::uint32_t>(from - firstVertex),
                                          static_cast<std::uint32_t>(to - from)});
            }
            cache.toCanvas = placement.toCanvas;
            cache.rect = placement.rect;
            cache.scale = drawScale_;
            cache.alpha = state.alpha;
            cache.valid = done;
            cache.drawnBy = done ? this : nullptr;
            cache.drawnBuild = buildCount_;
            cache.drawnAt = static_cast<std::uint32_t>(firstVertex);
            graphic->verticesDirty_ = !done;
        }
    }
    if (state.blocks)
        for (const auto& component : object.Components()) {
            Component* c = component.get();
            if (!c->IsKind(ComponentKind::Graphic) || !c->IsActiveAndEnabled()) continue;
            auto* graphic = static_cast<Graphic*>(c);
            if (graphic->RaycastTarget()) hitTargets_.push_back({graphic, placement, state.interactable});
        }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (!child.ActiveInHierarchy()) continue;
        glm::vec2 localPosition;
        const UiLayout::Placement childPlacement = UiLayout::PlaceChild(child, placement, localPosition);
        if (child.GetComponent<RectTransform>()) {
            Transform& t = child.GetTransform();
            const glm::vec3& p = t.LocalPosition();
            if (p.x != localPosition.x || p.y != localPosition.y) t.SetLocalPosition({localPosition, p.z});
        }
        DrawBranch(child, childPlacement, ApplyGroup(child, state));
    }
}

bool Canvas::IsDirty() const
{
    if (dirty_ || !listening_ || ScaleFactor() != drawScale_) return true;
    for (const Graphic* g : volatileGraphics_)
        if (g->IsStale()) return true;
    return false;
}

void Canvas::BuildDrawList()
{
    if (!IsActiveAndEnabled()) {
        if (!drawList_.Empty()) ++drawListVersion_;
        drawList_.Clear();
        volatileGraphics_.clear();
        hitTargets_.clear();
        redraws_.clear();
        hitsValid_ = false;
        dirty_ = true;
        return;
    }
    if (IsDirty()) {
        Rebuild();
        return;
    }
    if (redraws_.empty()) return;
    if (Repopulate()) {
        redraws_.clear();
        ++drawListVersion_;
        return;
    }
    Rebuild();
}

void Canvas::Rebuild()
{
    drawList_.Clear();
    volatileGraphics_.clear();
    hitTargets_.clear();
    redraws_.clear();
    hitsValid_ = false;
    drawScale_ = ScaleFactor();
    buildCount_ = ++g_builds;
    // Syncing the elements' Transforms reports changes back to us; they are what this build produces.
    building_ = true;
    try {
        DrawBranch(Object(), RootPlacement(), ApplyGroup(Object(), GroupState{}));
    } catch (...) {
        building_ = false;
        throw;
    }
    building_ = false;
    dirty_ = false;
    hitsValid_ = true;
    ++drawListVersion_;
}

namespace {

bool SameRuns(const std::vector<UiDrawCommand>& written, const std::vector<UiDrawCommand>& kept)
{
    if (written.size() != kept.size()) return false;
    for (std::size_t i = 0; i < written.size(); ++i)
        if (written[i].texture != kept[i].texture || written[i].vertexCount != kept[i].vertexCount) return false;
    return true;
}

} // namespace

bool Canvas::Repopulate()
{
    // A graphic's Populate may report back; that is the change being written.
    building_ = true;
    bool fits = true;
    for (Graphic* graphic : redraws_) {
        Graphic::QuadCache& cache = graphic->cache_;
        // Only a graphic still drawn where the last build put it; a hidden or faded-out one changes the list.
        if (cache.drawnBy != this || cache.drawnBuild != buildCount_ || !cache.valid || graphic->IsDestroyed() ||
            !graphic->IsActiveAndEnabled() || graphic->Alpha() <= 0.0f || graphic->IsStale()) {
            fits = false;
            break;
        }
        redrawn_.Clear();
        UiMeshWriter writer(redrawn_, cache.toCanvas, cache.scale, cache.alpha);
        bool done = false;
        Scene::Guard(*graphic, "Populate", [&] {
            graphic->Populate(writer, cache.rect);
            done = true;
        });
        if (!done || !SameRuns(redrawn_.commands, cache.runs) ||
            cache.drawnAt + redrawn_.vertices.size() > drawList_.vertices.size()) {
            fits = false;
            break;
        }
        std::copy(redrawn_.vertices.begin(), redrawn_.vertices.end(),
                  drawList_.vertices.begin() + static_cast<std::ptrdiff_t>(cache.drawnAt));
        std::copy(redrawn_.vertices.begin(), redrawn_.vertices.end(), cache.vertices.begin());
        graphic->verticesDirty_ = false;
    }
    building_ = false;
    return fits;
}

void Canvas::OnDrawingChanged(Component& component)
{
    if (building_) return;
    if (!dirty_ && component.IsKind(ComponentKind::Graphic)) {
        auto& graphic = static_cast<Graphic&>(component);
        const Graphic::QuadCache& cache = graphic.cache_;
        if (cache.drawnBy == this && cache.drawnBuild == buildCount_) {
            if (std::find(redraws_.begin(), redraws_.end(), &graphic) != redraws_.end()) return;
            if (redraws_.size() < redraws_.capacity()) {
                redraws_.push_back(&graphic);
                return;
            }
        }
    }
    OnTreeChanged();
}

void Canvas::OnTreeChanged()
{
    if (building_) return;
    dirty_ = true;
    // A canvas below another is drawn by that one, which must hear of it too.
    if (const SceneObject* parent = Object().Parent()) parent->NotifyTreeChanged();
}

bool Canvas::RaycastBranch(const SceneObject& object, const UiLayout::Placement& placement, GroupState state,
                           glm::vec2 point, UiHit& hit) const
{
    for (std::size_t i = object.ChildCount(); i-- > 0;) {
        const SceneObject& child = object.Child(i);
        if (!child.ActiveInHierarchy()) continue;
        glm::vec2 localPosition;
        const UiLayout::Placement childPlacement = UiLayout::PlaceChild(child, placement, localPosition);
        if (RaycastBranch(child, childPlacement, ApplyGroup(child, state), point, hit)) return true;
    }
    if (!state.blocks) return false;
    bool solved = false, invertible = false;
    glm::vec2 local{0.0f};
    const auto components = object.Components();
    for (std::size_t i = components.size(); i-- > 0;) {
        Component* c = components[i].get();
        if (!c->IsKind(ComponentKind::Graphic) || !c->IsActiveAndEnabled()) continue;
        auto* graphic = static_cast<Graphic*>(c);
        if (!graphic->RaycastTarget()) continue;
        if (!solved) {
            invertible = CanvasToLocal(placement.toCanvas, point, local);
            solved = true;
        }
        bool inside = false;
        // A hit test that throws counts as a miss; the pointer goes on to what lies beneath.
        if (invertible) Scene::Guard(*graphic, "HitTest", [&] { inside = graphic->HitTest(placement.rect, local); });
        if (inside) {
            hit = {graphic, state.interactable};
            return true;
        }
    }
    return false;
}

UiHit Canvas::Raycast(glm::vec2 canvasPoint) const
{
    UiHit hit;
    if (!IsActiveAndEnabled()) return hit;
    if (!hitsValid_ || IsDirty()) {
        RaycastBranch(Object(), RootPlacement(), ApplyGroup(Object(), GroupState{}), canvasPoint, hit);
        return hit;
    }
    // Nothing changed since the last build: its targets, topmost first, are what the walk would meet.
    for (std::size_t i = hitTargets_.size(); i-- > 0;) {
        const HitTarget& target = hitTargets_[i];
        glm::vec2 local{0.0f};
        if (!CanvasToLocal(target.placement.toCanvas, canvasPoint, local)) continue;
        bool inside = false;
        Scene::Guard(*target.graphic, "HitTest", [&] { inside = target.graphic->HitTest(target.placement.rect, local); });
        if (inside) return {target.graphic, target.interactable};
    }
    return hit;
}

void Canvas::OnEnable()
{
    Lists().enabled.push_back(this);
    // A canvas on an object that already has a listener (another component) leaves it alone and rebuilds each time.
    if (!Object().OwnTreeListener()) {
        Object().SetTreeListener(this);
        listening_ = true;
    }
    dirty_ = true;
}

void Canvas::OnDisable()
{
    auto& list = Lists().enabled;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (listening_) Object().SetTreeListener(nullptr);
    listening_ = false;
    dirty_ = true;
    if (const SceneObject* parent = Object().Parent()) parent->NotifyTreeChanged();
}

// The span views the shared roots list, so the next call to Roots or Main overwrites it.
std::span<Canvas* const> Canvas::Roots()
{
    auto& lists = Lists();
    lists.roots.clear();
    for (Canvas* c : lists.enabled)
        if (c->IsRoot()) lists.roots.push_back(c);
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer.
    auto& roots = lists.roots;
    // The strict comparison leaves equal orders in enabling order: 2, 1 (A), 1 (B) becomes A, B,
    // 2.
    for (std::size_t i = 1; i < roots.size(); ++i)
        for (std::size_t j = i; j > 0 && roots[j - 1]->sortingOrder_ > roots[j]->sortingOrder_; --j)
            std::swap(roots[j - 1], roots[j]);
    return lists.roots;
}

// The root with the lowest sorting order, or null when no root canvas is enabled.
Canvas* Canvas::Main()
{
    const auto roots = Roots();
    return roots.empty() ? nullptr : roots.front();
}

// A size given to SetScreenSize is not among the visited fields.
void Canvas::Fields(FieldVisitor& v)
{
    v.Field("referenceResolution", referenceResolution_);
    v.Field("matchWidthOrHeight", match_);
    v.Field("sortingOrder", sortingOrder_);
}

} // namespace Engine
