#pragma once
#include "game/interface/FinishScreen.h"

namespace Vellox::Application::Screens {

// Level lost: "restart" plays again.
class Lose : public FinishScreen {
public:
    void OnRestartButtonClicked();
};

} // namespace Vellox::Application::Screens
