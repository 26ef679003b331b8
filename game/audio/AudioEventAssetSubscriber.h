#pragma once

namespace Vellox::Managers {

// Binds every sound event asset of the resources to its bus events, once, before the first scene.
class AudioEventAssetSubscriber {
public:
    static void Init();

private:
    static inline bool initialized = false;
};

} // namespace Vellox::Managers
