#include "game/interface/CanvasFit.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/interface/BlackFadePanel.h"

#include <cmath>
#include <string_view>

namespace Vellox::Application::Interface {

namespace {

constexpr std::string_view backdropName = "Background";

// A page stretched over the canvas's height whose horizontal anchors are centred: authored as
// (0, 1) or already put in a column.
bool IsColumnPage(const Engine::SceneObject& object, const Engine::RectTransform& rect)
{
    const glm::vec2 min = rect.AnchorMin(), max = rect.AnchorMax();
    if (min.y != 0.0f || max.y != 1.0f || min.x > 0.5f || std::abs(min.x + max.x - 1.0f) > 1e-4f) return false;
    // The fade hides the whole window while the level is laid again, and a canvas's own backdrop
    // (a full-page advert's) covers the window too.
    return !object.GetComponent<Panels::BlackFadePanel>() && object.Name() != backdropName;
}

} // namespace

float CanvasFit::MatchFor(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight)
{
    if (screenWidth <= 0.0f || screenHeight <= 0.0f || referenceWidth <= 0.0f || referenceHeight <= 0.0f) return 0.0f;
    // Compared as cross products, so a window of exactly the reference shape keeps matching the width.
    return screenWidth * referenceHeight > screenHeight * referenceWidth ? 1.0f : 0.0f;
}

glm::vec2 CanvasFit::ColumnAnchors(float canvasWidth, float referenceWidth)
{
    if (canvasWidth <= referenceWidth || referenceWidth <= 0.0f) return {0.0f, 1.0f};
    const float half = 0.5f * referenceWidth / canvasWidth;
    return {0.5f - half, 0.5f + half};
}

void CanvasFit::Fit(Engine::Canvas& canvas, float screenWidth, float screenHeight)
{
    const glm::vec2 reference = canvas.ReferenceResolution();
    const float match = MatchFor(screenWidth, screenHeight, reference.x, reference.y);
    if (canvas.MatchWidthOrHeight() != match) canvas.SetMatchWidthOrHeight(match);
    if (screenWidth <= 0.0f || screenHeight <= 0.0f) return;
    canvas.SetScreenSize({screenWidth, screenHeight});
    const glm::vec2 anchors = ColumnAnchors(canvas.Size().x, reference.x);
    const Engine::SceneObject& root = canvas.Object();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        Engine::SceneObject& child = root.Child(i);
        auto* rect = child.GetComponent<Engine::RectTransform>();
        if (!rect || rect->AnchorMin().x == anchors.x || !IsColumnPage(child, *rect)) continue;
        rect->SetAnchors({anchors.x, 0.0f}, {anchors.y, 1.0f});
    }
}

void CanvasFit::Apply()
{
    const Engine::Runtime* runtime = Engine::Runtime::Current();
    if (!runtime) return;
    int width = 0, height = 0;
    runtime->DrawableSize(width, height);
    for (Engine::Canvas* canvas : Engine::Canvas::Roots())
        Fit(*canvas, static_cast<float>(width), static_cast<float>(height));
}

} // namespace Vellox::Application::Interface
