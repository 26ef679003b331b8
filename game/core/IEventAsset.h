#pragma once

namespace Vellox::Settings {

// Marks configuration objects of which several of one class may lie under "Settings" (the sound
// and vibration event assets): they are found by asset name only, never by class.
class IEventAsset {
public:
    virtual ~IEventAsset() = default;
};

} // namespace Vellox::Settings
