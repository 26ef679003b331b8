#pragma once
#include "game/interface/FinishScreen.h"

namespace Vellox::Application::Screens {

// Level complete: "next" goes on to the next level.
class Complete : public FinishScreen {
public:
    void OnNextButtonClicked();
};

} // namespace Vellox::Application::Screens
