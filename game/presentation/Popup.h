#pragma once
#include "game/presentation/Presentation.h"

#include <string>

namespace Vellox::Popups {

// A presentation shown over a screen; its steps are announced on the bus like a screen's.
class Popup : public Presentations::Presentation {
public:
    // The concrete class's short name ("Rate").
    std::string popupName;

    // The name, taken from the concrete class when not known yet.
    const std::string& GetPopupName();

    void Awake() override;
    void OnStartShowing() override;
    void OnStartHiding() override;
    void OnFinishShowing() override;
    void OnFinishHiding() override;
};

} // namespace Vellox::Popups
