#include "game/interface/CanvasFit.h"

#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"

namespace Vellox::Application::Interface {

float CanvasFit::MatchFor(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight)
{
    if (screenWidth <= 0.0f || screenHeight <= 0.0f || referenceWidth <= 0.0f || referenceHeight <= 0.0f) return 0.0f;
    // Compared as cross products, so a window of exactly the reference shape keeps matching the width.
    return screenWidth * referenceHeight > screenHeight * referenceWidth ? 1.0f : 0.0f;
}

void CanvasFit::Apply()
{
    const Engine::Runtime* runtime = Engine::Runtime::Current();
    if (!runtime) return;
    int width = 0, height = 0;
    runtime->DrawableSize(width, height);
    for (Engine::Canvas* canvas : Engine::Canvas::Roots()) {
        const glm::vec2 reference = canvas->ReferenceResolution();
        const float match = MatchFor(static_cast<float>(width), static_cast<float>(height), reference.x, reference.y);
        if (canvas->MatchWidthOrHeight() != match) canvas->SetMatchWidthOrHeight(match);
    }
}

} // namespace Vellox::Application::Interface
