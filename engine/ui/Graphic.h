#pragma once
#include "engine/render/UiDrawList.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

class UiMeshWriter;
class RectTransform;

/// Base of everything the canvas draws (images, texts): a colour and whether it catches the
/// pointer. Graphics draw in hierarchy order, depth-first; the last drawn is the topmost.
/// The canvas keeps each graphic's quads and writes them again only after SetVerticesDirty or a
/// change of its placement.
class Graphic : public Component {
public:
    Graphic() { AddKind(ComponentKind::Graphic); }
    ~Graphic() override;

    const glm::vec4& Color() const { return color_; }
    void SetColor(const glm::vec4& color)
    {
        color_ = color;
        SetVerticesDirty();
    }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha)
    {
        color_.a = alpha;
        SetVerticesDirty();
    }

    /// Whether the pointer can hit this graphic (it then blocks everything beneath).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target)
    {
        raycastTarget_ = target;
        verticesDirty_ = true;
        NotifyTreeChanged(); // the canvas's hit targets change too
    }

    RectTransform* GetRectTransform() const;

    /// Marks the quads out of date and tells the canvas (every setter calls it; a subclass calls it when
    /// what it draws changes). Placement and hit testing must not depend on what changed: the canvas may
    /// rewrite just these quads where they lie in its list.
    void SetVerticesDirty()
    {
        verticesDirty_ = true;
        NotifyDrawingChanged();
    }

    /// Writes the quads of the graphic for its own-space rectangle `rect`.
    virtual void Populate(UiMeshWriter& writer, const UiRect& rect) = 0;
    /// Graphics whose quads can go stale without a change of their own (a text over a font atlas that was
    /// reset) say so here; the canvas asks IsStale of them each frame.
    virtual bool MayGoStale() const { return false; }
    virtual bool IsStale() const { return false; }
    /// Whether an own-space point hits the graphic (default: inside the rectangle).
    virtual bool HitTest(const UiRect& rect, glm::vec2 localPoint) const { return rect.Contains(localPoint); }

    void Fields(FieldVisitor& visitor) override;

protected:
    glm::vec4 color_{1.0f};
    bool raycastTarget_ = true;

private:
    friend class Canvas;
    // The quads of the last build and what they were made for.
    struct QuadCache {
        std::vector<UiVertex> vertices;
        std::vector<UiDrawCommand> runs; // first vertices relative to `vertices`
        glm::mat4 toCanvas{0.0f};
        UiRect rect;
        float scale = 0.0f;
        float alpha = -1.0f;
        bool valid = false;
        // Where the quads lie in the list of the build that last drew them whole.
        const void* drawnBy = nullptr;
        std::uint64_t drawnBuild = 0;
        std::uint32_t drawnAt = 0;
    };
    QuadCache cache_;
    bool verticesDirty_ = true;
};

} // namespace Engine
