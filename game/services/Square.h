#pragma once
#include <functional>

namespace Vellox {

// The kit's square cross-promotion view, placed on the interface canvas; nothing while ads are off.
class Square {
public:
    static inline std::function<void(float x, float y)> show;
    static inline std::function<void()> hide;
    static inline std::function<void()> fetch;
    static inline std::function<bool()> isAvailable;

    static void Show(float x, float y);
    static void Hide();
    static void Fetch();
    static bool IsAvailable();
};

} // namespace Vellox
