#pragma once
#include "engine/render/UiDrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/TreeListener.h"
#include "engine/ui/UiLayout.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class Graphic;
class SceneObject;

/// What the pointer hit on a canvas.
struct UiHit {
    Graphic* graphic = nullptr;
    /// False when a canvas group above the graphic is not interactable.
    bool interactable = true;
};

/// Drawable pixels per canvas unit for a screen, as the common canvas scaler computes it:
/// the width and height ratios to the reference resolution are blended in log2 space by
/// `matchWidthOrHeight` (0: match the width, 1: match the height).
float CanvasScaleFactor(glm::vec2 screenPixels, glm::vec2 referenceResolution, float matchWidthOrHeight);

/// The root of an interface: everything below its object is laid out in canvas units, with
/// the origin at the bottom-left of the screen, and drawn in hierarchy order (depth-first,
/// parents before children). The canvas is as large as the screen divided by the scale factor.
///
/// Each frame the interface's Render-phase step sets the screen size and calls BuildDrawList, which
/// rebuilds only after something below the canvas changed (a graphic, a rectangle, a placement, an
/// activation, the hierarchy, the screen); an idle interface keeps its draw list. The event system
/// raycasts through Raycast. A Canvas below another canvas is an ordinary element.
class Canvas : public Component, private TreeListener {
public:
    Canvas();

    const glm::vec2& ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const glm::vec2& resolution)
    {
        referenceResolution_ = resolution;
        SetDirty();
    }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match)
    {
        match_ = match;
        SetDirty();
    }
    /// Canvases draw (and catch the pointer) in ascending sorting order.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// Drawable size in pixels (until set: the running runtime's, else the reference resolution).
    glm::vec2 ScreenSize() const;
    void SetScreenSize(glm::vec2 pixels);
    /// Drawable pixels per canvas unit.
    float ScaleFactor() const;
    /// The canvas in canvas units (screen size / scale factor).
    glm::vec2 Size() const;
    glm::vec2 ScreenToCanvas(glm::vec2 pixels) const { return pixels / ScaleFactor(); }
    glm::vec2 CanvasToScreen(glm::vec2 point) const { return point * ScaleFactor(); }

    /// True when no ancestor has a Canvas.
    bool IsRoot() const;
    /// The canvas's own placement: its rectangle centred on the pivot in the middle of the screen.
    UiLayout::Placement RootPlacement() const;

    /// The camera the canvas is rendered through (opaque to the interface).
    Component* RenderCamera() const { return renderCamera_; }
    void SetRenderCamera(Component* camera) { renderCamera_ = camera; }

    /// Brings the draw list up to date with the hierarchy (and syncs the Transforms' x and y of elements):
    /// rebuilds it when something changed since the last build, else keeps it.
    void BuildDrawList();
    /// The quads of the last BuildDrawList, in drawable pixels.
    const UiDrawList& DrawList() const { return drawList_; }
    /// Whether the next BuildDrawList rebuilds.
    bool IsDirty() const;
    /// Forces a rebuild at the next BuildDrawList.
    void SetDirty() { dirty_ = true; }
    /// Counts the rebuilds of the draw list (a changed count means changed quads).
    std::uint64_t DrawListVersion() const { return drawListVersion_; }

    /// The topmost graphic under a point in canvas units that catches the pointer.
    UiHit Raycast(glm::vec2 canvasPoint) const;

    /// Enabled root canvases, in drawing order.
    static std::span<Canvas* const> Roots();
    /// The first of them, or nullptr.
    static Canvas* Main();

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& visitor) override;

private:
    struct GroupState {
        float alpha = 1.0f;
        bool blocks = true;
        bool interactable = true;
    };
    static GroupState ApplyGroup(const SceneObject& object, GroupState state);
    void DrawBranch(SceneObject& object, const UiLayout::Placement& placement, GroupState state);
    void OnTreeChanged() override;
    void OnDrawingChanged(Component& component) override;
    // Rewrites the quads of the graphics that changed only what they draw, where they lie in the list; false
    // when one of them no longer fits its place (another quad count or texture), which needs a full build.
    bool Repopulate();
    void Rebuild();
    bool RaycastBranch(const SceneObject& object, const UiLayout::Placement& placement, GroupState state, glm::vec2 point,
                       UiHit& hit) const;

    glm::vec2 referenceResolution_{1080.0f, 1920.0f};
    float match_ = 0.0f;
    int sortingOrder_ = 0;
    glm::vec2 screen_{0.0f};
    bool screenSet_ = false;
    Component* renderCamera_ = nullptr;
    float drawScale_ = 1.0f; // the scale factor while a draw list is built
    // The last scale factor and what it was worked out from.
    mutable glm::vec2 scaleScreen_{-1.0f};
    mutable glm::vec2 scaleReference_{-1.0f};
    mutable float scaleMatch_ = -1.0f;
    mutable float scale_ = 1.0f;
    UiDrawList drawList_;
    // Graphics of the last build whose quads can go stale by themselves (texts over a font atlas).
    std::vector<Graphic*> volatileGraphics_;
    std::uint64_t drawListVersion_ = 0;
    // The raycast targets of the last build in drawing order (a hit is the last one under the point), with the
    // placement they had: while nothing changed since, a raycast tests these instead of walking the tree.
    struct HitTarget {
        Graphic* graphic;
        UiLayout::Placement placement;
        bool interactable;
    };
    std::vector<HitTarget> hitTargets_;
    // Graphics drawn by the last full build that changed only their quads since, and their quads written anew.
    std::vector<Graphic*> redraws_;
    UiDrawList redrawn_;
    std::uint64_t buildCount_ = 0; // the number of this canvas's last full build among all canvases' builds
    bool hitsValid_ = false;
    bool dirty_ = true;
    bool building_ = false;
    bool listening_ = false;
};

} // namespace Engine
