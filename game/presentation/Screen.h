#pragma once
#include "game/presentation/Presentation.h"

#include <string>

namespace Vellox::Screens {

// A page of the interface; its show and hide steps are announced on the bus with the screen, and
// the finished ones also with its class name.
class Screen : public Presentations::Presentation {
public:
    // The concrete class's short name ("Menu").
    std::string screenName;

    // The name, taken from the concrete class when not known yet.
    const std::string& GetScreenName();

    void Awake() override;
    void OnStartShowing() override;
    void OnStartHiding() override;
    void OnFinishShowing() override;
    void OnFinishHiding() override;
};

} // namespace Vellox::Screens
