/*
 * A panel with one text that follows the currency total through an event subscription.
 */
#pragma once
#include "game/presentation/ApplicationPanel.h"

namespace Vellox::Entities {
class Text;
}

namespace Vellox::Application::Panels {

// The player's total currency.
class CurrencyPanel : public Panel {
public:
    Vellox::Entities::Text* currencyText = nullptr;

    void Fields(Engine::FieldVisitor& visitor) override;
    void Subscribe() override;
    void Unsubscribe() override;
    void OnBecameActive() override;
    void OnCurrencyChanged(int addedCurrency);

private:
    // True while the handler is registered, so adding and removing stay paired.
    bool listening_ = false;
};

} // namespace Vellox::Application::Panels
