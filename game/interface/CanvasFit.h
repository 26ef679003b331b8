#pragma once
#include <glm/glm.hpp>

namespace Engine {
class Canvas;
}

namespace Vellox::Application::Interface {

// Keeps the portrait layout readable in any window: canvases match the window's width while it
// is at most as wide as the reference shape, and its height once it is wider (landscape, square).
// In a wider window every page stands in a centred column of the reference shape; the 3D view
// behind still fills the window, and so do the black fade that covers it and a canvas's direct child
// named "Background" (the house adverts' backdrop).
class CanvasFit {
public:
    // 0 (match the width) or 1 (match the height) for a screen of that size and a reference resolution.
    static float MatchFor(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight);
    // The horizontal anchors (min, max) of a page in a canvas that many units wide: the whole width
    // up to the reference width, a centred column of the reference width beyond it.
    static glm::vec2 ColumnAnchors(float canvasWidth, float referenceWidth);
    // Fits one root canvas to a drawable of that size: its match, then its pages' columns.
    static void Fit(Engine::Canvas& canvas, float screenWidth, float screenHeight);
    // Fit for every root canvas at the running runtime's drawable size.
    static void Apply();
};

} // namespace Vellox::Application::Interface
