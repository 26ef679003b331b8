/*
 * Shows and hides a banner strip by switching its scene object on and off, so visibility is read
 * from the object itself.
 */
#include "game/services/HouseBannerView.h"

#include "engine/serialize/FieldVisitor.h"
#include "game/presentation/Text.h"

namespace Vellox::Desktop {

void HouseBannerView::Fields(Engine::FieldVisitor& visitor)
{
    Node::Fields(visitor);
    visitor.Field("caption", caption);
}

void HouseBannerView::Show(const std::string& line)
{
    Object().SetActive(true);
    // An empty line keeps the caption's present text.
    if (caption && !line.empty()) caption->SetText(line);
}

void HouseBannerView::Hide() { Object().SetActive(false); }

bool HouseBannerView::IsShown() const { return Object().ActiveSelf(); }

} // namespace Vellox::Desktop
