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
// complete and lose, new skin, rate), writing one numbered picture per step and an index page beside them.
class ScreenTour {
public:
    struct Step {
        std::string name;
        // What the picture shows, for the index page.
        std::string caption;
        // Runs once when the step begins.
        std::function<void()> begin;
        // The step waits until this holds (or its frame budget runs out), then the picture is taken.
        std::function<bool()> ready;
        int settleFrames = 30;
        int maxFrames = 600;
    };

    // Adds the tour's frame step to the runtime; it quits the run when the last picture is written.
    static void Install(Engine::Runtime& runtime, std::filesystem::path folder);
    struct Picture {
        std::string file;
        std::string caption;
    };
    // The pictures written so far, in order.
    static const std::vector<Picture>& Pictures() { return pictures; }

private:
    static std::vector<Step> Steps();
    static void Frame();
    static void WriteIndex();

    static inline Engine::Runtime* runtime = nullptr;
    static inline std::filesystem::path folder;
    static inline std::vector<Step> steps;
    static inline std::vector<Picture> pictures;
    static inline std::size_t current = 0;
    static inline int waited = 0;
    static inline int settled = -1;
    static inline bool begun = false;
    static inline bool pendingPicture = false;
    // The screen the tour's race finished on ("Complete" or "Lose").
    static inline std::string finishedOn;
};

} // namespace Vellox::Application::Interface
