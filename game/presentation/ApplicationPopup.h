#pragma once
#include "game/presentation/Popup.h"

namespace Vellox::Application::Popups {

// The game's popup base: when subscribed it links itself to the interface state of its class name.
class Popup : public Vellox::Popups::Popup {
public:
    void Subscribe() override;
};

} // namespace Vellox::Application::Popups
