#pragma once
#include <functional>

namespace Vellox {

// The kit's cross-promotion view; nothing while ads are switched off (hiding still works).
class Promotion {
public:
    static inline std::function<void()> fetch;
    static inline std::function<void()> show;
    static inline std::function<void()> hide;

    static void Fetch();
    static void Show();
    static void Hide();
};

} // namespace Vellox
