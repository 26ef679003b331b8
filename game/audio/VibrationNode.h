#pragma once
#include "game/audio/BaseEventNode.h"
#include "game/audio/Vibration.h"

namespace Vellox::Settings {

// Vibrates with its style each time one of its events is raised.
class VibrationNode : public BaseEventNode {
public:
    Vibration::Style style = Vibration::Style::Light;

    void OnEvent() override { Vibration::Vibrate(style); }

    void Fields(Engine::FieldVisitor& v)
    {
        BaseEventNode::Fields(v);
        v.Field("style", style);
    }
};

} // namespace Vellox::Settings
