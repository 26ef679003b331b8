#pragma once
#include "game/presentation/ApplicationPopup.h"

#include <cstddef>
#include <string_view>

namespace Vellox::Entities {
class Text;
}

namespace Vellox::Application::Popups {

// A platform alert drawn as one of the game's popups: a title, a message and OK. Posting never waits
// for the player; the popup takes its turn on the screen like any other page.
class AlertPopup : public Popup {
public:
    // Alerts beyond this many waiting are dropped (logged): nothing should post one per frame.
    static constexpr std::size_t waitingCapacity = 4;

    Vellox::Entities::Text* titleText = nullptr;
    Vellox::Entities::Text* messageText = nullptr;

    // Queues an alert and asks the interface for the popup; false when the queue is full.
    static bool Post(std::string_view title, std::string_view message);
    // Alerts posted and not yet shown.
    static std::size_t Waiting();

    void Fields(Engine::FieldVisitor& visitor) override;
    void OnStartShowing() override;
    void OnFinishHiding() override;

    void OnOkButtonClicked();
};

} // namespace Vellox::Application::Popups
