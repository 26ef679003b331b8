/*
 * Writes the player's currency total into a text, on activation and again whenever CurrencyChanged
 * is raised while subscribed.
 */
#include "game/interface/CurrencyPanel.h"

#include "engine/serialize/FieldVisitor.h"
#include "game/core/ApplicationEvents.h"
#include "game/flow/CounterManager.h"
#include "game/presentation/Text.h"

namespace Vellox::Application::Panels {

void CurrencyPanel::Fields(Engine::FieldVisitor& visitor)
{
    Panel::Fields(visitor);
    visitor.Field("currencyText", currencyText);
}

void CurrencyPanel::Subscribe()
{
    Panel::Subscribe();
    // Guards against adding the handler twice; Unsubscribe mirrors it, so the two may be called
    // repeatedly.
    if (listening_) return;
    Events::CurrencyChanged.Add<&CurrencyPanel::OnCurrencyChanged>(this);
    listening_ = true;
}

void CurrencyPanel::Unsubscribe()
{
    Panel::Unsubscribe();
    if (!listening_) return;
    Events::CurrencyChanged.Remove<&CurrencyPanel::OnCurrencyChanged>(this);
    listening_ = false;
}

// Shown current at once, not only after the next change.
void CurrencyPanel::OnBecameActive()
{
    Panel::OnBecameActive();
    OnCurrencyChanged(0);
}

// The amount added is ignored and the total read afresh, which is why OnBecameActive can pass 0.
void CurrencyPanel::OnCurrencyChanged(int)
{
    if (currencyText) currencyText->SetData({Managers::CounterManager::values.currency});
}

} // namespace Vellox::Application::Panels
