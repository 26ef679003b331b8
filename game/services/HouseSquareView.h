#pragma once
#include "game/presentation/Node.h"

namespace Vellox::Entities {
class Text;
}

namespace Vellox::Desktop {

// The house kit's cross-promotion view: a small panel placed on the interface canvas.
class HouseSquareView : public Entities::Node {
public:
    Entities::Text* caption = nullptr;

    void Fields(Engine::FieldVisitor& visitor) override;
    // Under the interface canvas, anchored at the left edge halfway up, scaled 1.8.
    void Place(Entities::Node* canvas);
    void Show(float x, float y);
    void Hide();
    bool IsShown() const;
};

} // namespace Vellox::Desktop
