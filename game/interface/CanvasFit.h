#pragma once

namespace Vellox::Application::Interface {

// Keeps the portrait layout readable in any window: canvases match the window's width while it
// is at most as wide as the reference shape, and its height once it is wider (landscape, square).
class CanvasFit {
public:
    // 0 (match the width) or 1 (match the height) for a screen of that size and a reference resolution.
    static float MatchFor(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight);
    // Applies MatchFor to every root canvas for the running runtime's drawable size.
    static void Apply();
};

} // namespace Vellox::Application::Interface
