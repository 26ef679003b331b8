#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Component;
class Runtime;
} // namespace Engine

namespace Vellox::Application::Interface {

// Plays the game through every page a new player meets, pressing its buttons with the scripted
// pointer and racing with the autoplayed finger: the menu with the banner (also in the window turned
// on its side), settings, the countdown and GO, the race with a hit and a boost, a win and a loss, the
// interstitial, the rating popup, the new skin offer and its rewarded video, and the dress room with
// the skin won. It writes one
// numbered picture per page and an index page beside them. Nothing is shown that play did not open,
// but for the ad kit's cross-promotion square, which the game itself never opens (see crossPromotion).
// A picture taken beside the tour's steps when something first happens in a race, a few frames later.
struct TourMoment {
    std::string name, caption;
    int frames = -1;
    bool taken = false;
};

class ScreenTour {
public:
    struct Step {
        std::string name;
        // What the picture shows, for the index page.
        std::string caption;
        // Runs once when the step begins.
        std::function<void()> begin;
        // Runs every frame until the step is ready (taps, the finger).
        std::function<void()> act;
        // The step waits until this holds (or its frame budget runs out), then the picture is taken.
        std::function<bool()> ready;
        int settleFrames = 30;
        int maxFrames = 600;
        // The drawable size while the step runs (0: the run's own).
        int width = 0, height = 0;
    };

    // Adds the tour's frame step to the runtime; it quits the run when the last picture is written.
    static void Install(Engine::Runtime& runtime, std::filesystem::path folder);
    // Shows (true) or hides the ad kit's cross-promotion square. The game never opens it itself, so the
    // tour pictures it over the menu where a publisher would place it; the app binds it (the kit sits
    // above the interface). Unbound, the tour leaves the square out.
    static inline std::function<void(bool)> crossPromotion;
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
    static void TakePicture(const std::string& name, const std::string& caption);
    // Keeps the 3D world undrawn in the middle of a race that no picture needs (a software
    // renderer spends most of a frame on the road).
    static void SpareTheWorld();
    // Gives the run the step's shape when it differs from the one it has.
    static void Resize(const Step& step);
    static void OnHit();
    static void OnBoost();

    static inline Engine::Runtime* runtime = nullptr;
    static inline std::filesystem::path folder;
    static inline std::vector<Step> steps;
    static inline std::vector<Picture> pictures;
    static inline std::size_t current = 0;
    static inline int waited = 0;
    static inline int settled = -1;
    static inline bool begun = false;
    static inline bool pendingPicture = false;
    static inline TourMoment hit{"hit", "A barrier hit: the obstacle flashes and the head is sent back"};
    static inline TourMoment boost{"boost", "A boost pad throws the racer forward"};
    static inline bool releasePending = false;
    static inline double goAt = -1.0;
    static inline Engine::Component* worldCamera = nullptr;
};

} // namespace Vellox::Application::Interface
