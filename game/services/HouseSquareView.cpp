/*
 * Places a small panel on a canvas and switches it on and off. Place is meant to run once after
 * creation, before Show gives the position.
 */
#include "game/services/HouseSquareView.h"

#include "engine/serialize/FieldVisitor.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/Text.h"

namespace Vellox::Desktop {

void HouseSquareView::Fields(Engine::FieldVisitor& visitor)
{
    Node::Fields(visitor);
    visitor.Field("caption", caption);
}

void HouseSquareView::Place(Entities::Node* canvas)
{
    if (canvas) SetParent(canvas, false);
    if (auto* rect = Object().GetComponent<Engine::RectTransform>()) {
        // Equal minimum and maximum anchors pin the panel to one point, so it does not stretch
        // with the canvas.
        rect->SetAnchorMin({0.0f, 0.5f});
        rect->SetAnchorMax({0.0f, 0.5f});
    }
    SetScale(1.8f, 1.8f, 1.0f);
}

void HouseSquareView::Show(float x, float y)
{
    SetPosition(x, y);
    Object().SetActive(true);
}

void HouseSquareView::Hide() { Object().SetActive(false); }

bool HouseSquareView::IsShown() const { return Object().ActiveSelf(); }

} // namespace Vellox::Desktop
