/*
 * Fills in the music and vibration bridge classes with local functions, leaving a class alone when
 * it is already registered.
 */
#include "game/audio/DesktopAudioBridge.h"

#include "engine/input/Input.h"
#include "engine/platform/Bridge.h"
#include "game/audio/MusicSwitch.h"
#include "game/audio/Vibration.h"

#include <algorithm>

namespace Vellox::Audio {

using Engine::Platform::BridgeArgs;
using Engine::Platform::BridgeValue;

DesktopAudioBridge::Rumble DesktopAudioBridge::RumbleOf(int style)
{
    static constexpr Rumble rumbles[] = {{0.25f, 0.04f}, {0.55f, 0.08f}, {1.0f, 0.16f}};
    // Styles outside 0 to 2 take the nearest entry: -1 gives strength 0.25 for 0.04 s, and 7 gives
    // 1.0 for 0.16 s.
    return rumbles[std::clamp(style, 0, 2)];
}

void DesktopAudioBridge::Register(Engine::Platform::Bridge& bridge)
{
    if (!bridge.HasClass(Music::bridgeClassName))
        bridge.Register(Music::bridgeClassName, "isAvailable", [](BridgeArgs) -> BridgeValue { return true; });
    // One check covers both functions, because the class exists once vibrate is registered and a
    // second check would skip isAvailable.
    if (!bridge.HasClass(Vibration::bridgeClassName)) {
        bridge.Register(Vibration::bridgeClassName, "vibrate", [](BridgeArgs args) -> BridgeValue {
            const Rumble rumble = RumbleOf(Engine::Platform::BridgeArg<std::int32_t>(args, 0));
            Engine::Input::Rumble(rumble.strength, rumble.seconds);
            return {};
        });
        bridge.Register(Vibration::bridgeClassName, "isAvailable",
                        [](BridgeArgs) -> BridgeValue { return Engine::Input::HasController(); });
    }
}

} // namespace Vellox::Audio
