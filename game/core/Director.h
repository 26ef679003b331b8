#pragma once
#include "engine/scene/Component.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vellox::Directors {

// The bootstrap: the component of the hidden "director" object. It turns the engine's life-cycle
// hooks into bus events and, when asked, runs every manager's one-time initialiser, one class per
// frame, then announces the start of the application.
class Director : public Engine::Component {
public:
    static constexpr std::string_view instanceName = "director";

    enum class InitializationLog { WithoutLog = 0, WithLog = 1 };

    // One class of the initialisation registry; `initialize` is null for a class without an
    // initialiser (its step still takes a frame).
    struct InitializationType {
        std::string_view name;
        InitializationLog log;
        void (*initialize)();
    };

    using Progress = std::function<void(float)>;

    // Why start-up stopped: the message and the file it is about ("" when none is known).
    struct Failure {
        std::string message;
        std::string file;
    };
    // Shows a failure to the player (the app's error page in a window). Without one, or when it
    // throws, the run ends at once with exit code 1.
    using FailureHandler = std::function<void(const Failure&)>;
    static inline FailureHandler onFailure;

    static inline Director* instance = nullptr;
    static inline bool isApplicationLoaded = false;
    static inline bool isApplicationStarted = false;
    static inline bool isApplicationReset = false;

    static constexpr std::string_view emptyRegistryMessage =
        "Unfortunately, it was not possible to determine a sufficient number of classes for initialization.";

    Director();
    ~Director() override;

    // Starts the initialisation routine on `instance`; the first class runs now, each next one in a
    // later frame. Called once, by the preloader.
    static void Initialize(Progress progress);
    static bool IsApplicationLoaded() { return isApplicationLoaded && isApplicationReset; }
    static bool IsApplicationStarted() { return isApplicationStarted && isApplicationReset; }

    // The registry the routine walks (the launcher sets the game's explicit list).
    static void SetInitializationTypes(std::vector<InitializationType> types);

    // Why the routine stopped, or empty.
    const std::string& GetInitializationFailure() const { return failure_; }
    // The file the failure is about, or empty.
    const std::string& GetInitializationFailureFile() const { return failureFile_; }
    bool IsInitializing() const { return running_; }

    virtual void Subscribe();
    virtual void OnApplicationLoaded();
    virtual void OnApplicationStarted();
    virtual void OnApplicationFinished();
    virtual void OnPostReset();
    virtual std::vector<InitializationType> GetInitializationTypes();
    virtual void InitializeEnumerator(Progress progress);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // One step of the routine; a failure stops it and is reported, never passed on.
    void Resume();
    void Step();
    void Fail(const std::string& message, const std::string& file = {});
    void Fail(const std::exception& error);

    static inline std::vector<InitializationType> types_;

    std::vector<InitializationType> registry_;
    Progress progress_;
    std::size_t next_ = 0;
    float counter_ = 0.0f;
    std::uint64_t lastStepFrame_ = 0;
    bool running_ = false;
    std::string failure_;
    std::string failureFile_;
};

} // namespace Vellox::Directors
