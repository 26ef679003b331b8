#pragma once
#include "game/presentation/Screen.h"

namespace Vellox::Application::Screens {

// The game's screen base: when subscribed it links itself to the interface state of its class name,
// so entering that state shows it and leaving it hides it.
class Screen : public Vellox::Screens::Screen {
public:
    void Subscribe() override;
};

} // namespace Vellox::Application::Screens
