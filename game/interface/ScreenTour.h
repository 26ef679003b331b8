#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Vellox::Application::Interface {

// Walks the game through every screen and popup (menu, dress room, settings, countdown, race,
// result, new skin, rate), writing one numbered picture per step and an index page beside them.
class ScreenTour {
public:
    struct Step {
        std::string name;
        // Runs once when the step begins.
        std::function<void()> begin;
        // The step waits until this holds (or its frame budget runs out), then the picture is taken.
        std::function<bool()> ready;
        int settleFrames = 30;
        int maxFrames = 600;
    };

    // Adds the tour's frame step to the runtime; it quits the run when the last picture is written.
    static void Install(Engine::Runtime& runtime, std::filesystem::path folder);
    // The names of the pictures written so far, in order.
    static const std::vector<std::string>& Pictures() { return pictures; }

private:
    static std::vector<Step> Steps();
    static void Frame();
    static void WriteIndex();

    static inline Engine::Runtime* runtime = nullptr;
    static inline std::filesystem::path folder;
    static inline std::vector<Step> steps;
    static inline std::vector<std::string> pictures;
    static inline std::size_t current = 0;
    static inline int waited = 0;
    static inline int settled = -1;
    static inline bool begun = false;
    static inline bool pendingPicture = false;
    static inline int holdFrames = 0;
};

} // namespace Vellox::Application::Interface
