#pragma once
#include <functional>

namespace Vellox {

// The banner, through the kit's delegates; hidden and shown with the ad switch.
class Banner {
public:
    static inline std::function<void()> show;
    static inline std::function<void()> hide;

    static void Initialize();
    static void Show();
    static void Hide();

private:
    static inline bool initialized = false;
};

} // namespace Vellox
