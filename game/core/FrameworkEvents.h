/*
 * Declares the framework's events as static members of one component class, together with a
 * read-only registry that finds them, and the game's events, by name. Code that knows an event at
 * compile time uses the static member, while code that has only its name goes through
 * Events::events(). An instance of Events is needed only to receive native messages, which it
 * turns into calls on the static members. A new event must be declared here and also entered in
 * the list in FrameworkEvents.cpp, or lookup by name will not find it.
 */
#pragma once
#include "engine/scene/Component.h"
#include "game/core/Event.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine::Platform {
// A forward declaration is enough, since the header only takes the message by reference.
struct NativeMessage;
}

namespace Vellox {

// This type and the two below appear only as pointers in event arguments, so their headers are
// needed only where a listener or caller uses the object itself.
class AnalyticsEvent;
namespace Popups {
class Popup;
}
namespace Screens {
class Screen;
}

// The registry of every bus event by name, in its fixed order (game events, then framework events).
class EventRegistry {
public:
    // The event of that name; KeyNotFoundError when no event bears it.
    IEvent& operator[](std::string_view name) const;
    // The non-throwing lookup: null when no event has the name. operator[] and Contains are both
    // built on it.
    IEvent* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    std::size_t Count() const { return ordered_.size(); }
    // Holds the same events as the name lookup, in the order they were added, which is the order
    // of the list and not that of the names.
    const std::vector<IEvent*>& Ordered() const { return ordered_; }

private:
    // Lets Events::events() reach the constructor and Add; other code gets the registry only as a
    // const reference and so cannot add to it.
    friend class Events;
    explicit EventRegistry(std::size_t capacity);
    // Throws DuplicateKeyError when the name is taken, whichever group of events the first holder
    // belongs to. Stores the address, so the event must outlive the registry.
    void Add(IEvent& event);

    // Does not own the events; they are static objects. Add keeps this vector and byName_ in step.
    std::vector<IEvent*> ordered_;
    // The keys are views of the events' names rather than copies.
    std::unordered_map<std::string_view, IEvent*> byName_;
};

// The framework's bus events, and the component of the hidden "events" object that receives the
// device's native messages.
class Events : public Engine::Component {
public:
    // Serves both as the name of the scene object that Launcher creates and as the target a native
    // message must carry to be delivered.
    static constexpr std::string_view instanceName = "events";
    // Room reserved in advance, above the 134 events now listed; going past it costs a regrowth,
    // not an error.
    static constexpr std::size_t registryCapacity = 200;

    // Every event by name; built on first use.
    static const EventRegistry& events();
    // Raises PreReset, Reset and PostReset, in this order.
    static void RequestReset();

    // Native messages, as the platform sends them to the object "events".
    void OnNotifications(std::string_view parameters);
    // Expects "Accepted" or "Rejected" as the first '|' part; other words raise nothing.
    void OnPrivacy(std::string_view parameters);
    // Expects "Showed|<boolean>", "Hidden" or "Failed"; "Showed" throws when the boolean is
    // missing or malformed.
    void OnPromotion(std::string_view parameters);
    // Expects exactly "Succeed", "Failed" or "Cancelled", with no further parts.
    void OnShare(std::string_view parameter);
    // Routes a message by its method name; false when the method is not one of the four.
    bool ReceiveMessage(const Engine::Platform::NativeMessage& message);

    void Awake() override;

    // Being inline, each event below is one object shared by the whole program, so a listener and
    // a caller in different source files meet at the same one. Each string repeats its member's
    // name and is the registry key, so a renamed member needs its string changed too.
    static inline Event<> AdEnabled{"AdEnabled"};
    static inline Event<> AdDisabled{"AdDisabled"};
    static inline Event<AnalyticsEvent*> AnalyticsRequest{"AnalyticsRequest"};
    // The text is passed as a view: a listener that keeps it beyond the call must make its own
    // copy. The same holds for the other events with std::string_view.
    static inline Event<std::string_view> AnalyticsScreenChangedRequest{"AnalyticsScreenChangedRequest"};
    static inline Event<> ApplicationLoaded{"ApplicationLoaded"};
    static inline Event<> ApplicationStarted{"ApplicationStarted"};
    static inline Event<> ApplicationFinished{"ApplicationFinished"};
    static inline Event<> ApplicationResumed{"ApplicationResumed"};
    // Carries a bool, while ApplicationResumed carries nothing, so listeners for the two need
    // different signatures.
    static inline Event<bool> ApplicationPaused{"ApplicationPaused"};
    static inline Event<> BannerShowed{"BannerShowed"};
    static inline Event<> BannerHidden{"BannerHidden"};
    static inline Event<> ButtonDown{"ButtonDown"};
    static inline Event<> ButtonUp{"ButtonUp"};
    static inline Event<> ButtonClicked{"ButtonClicked"};
    static inline Event<> DirectorStarted{"DirectorStarted"};
    static inline Event<> GyroscopeEnabled{"GyroscopeEnabled"};
    static inline Event<> GyroscopeDisabled{"GyroscopeDisabled"};
    static inline Event<> GyroscopeStateChanged{"GyroscopeStateChanged"};
    static inline Event<> IncentivizedShowed{"IncentivizedShowed"};
    static inline Event<> IncentivizedHidden{"IncentivizedHidden"};
    static inline Event<> IncentivizedSucceed{"IncentivizedSucceed"};
    static inline Event<> IncentivizedFailed{"IncentivizedFailed"};
    static inline Event<> InternetEnabled{"InternetEnabled"};
    static inline Event<> InternetDisabled{"InternetDisabled"};
    static inline Event<> EditorInternetSettingsChanged{"EditorInternetSettingsChanged"};
    static inline Event<> InterstitialShowed{"InterstitialShowed"};
    static inline Event<> InterstitialHidden{"InterstitialHidden"};
    static inline Event<int> LevelStarted{"LevelStarted"};
    static inline Event<int> LevelFinished{"LevelFinished"};
    // LevelFailed and LevelSucceed pass two numbers, whereas LevelStarted and LevelFinished pass
    // one.
    static inline Event<int, int> LevelFailed{"LevelFailed"};
    static inline Event<int, int> LevelSucceed{"LevelSucceed"};
    static inline Event<> TwitterOpened{"TwitterOpened"};
    static inline Event<> InstagramOpened{"InstagramOpened"};
    static inline Event<> FacebookOpened{"FacebookOpened"};
    static inline Event<> YoutubeOpened{"YoutubeOpened"};
    static inline Event<> ReviewOpened{"ReviewOpened"};
    static inline Event<> MusicEnabled{"MusicEnabled"};
    static inline Event<> MusicDisabled{"MusicDisabled"};
    static inline Event<> MusicPaused{"MusicPaused"};
    static inline Event<> MusicResumed{"MusicResumed"};
    static inline Event<> MusicStopped{"MusicStopped"};
    static inline Event<> EditorMusicSettingsChanged{"EditorMusicSettingsChanged"};
    static inline Event<> NotificationsPermissionsAccepted{"NotificationsPermissionsAccepted"};
    static inline Event<> NotificationsPermissionsRejected{"NotificationsPermissionsRejected"};
    static inline Event<> EditorNotificationsSettingsChanged{"EditorNotificationsSettingsChanged"};
    static inline Event<int> PipelineChanged{"PipelineChanged"};
    static inline Event<std::string_view> PopupShowed{"PopupShowed"};
    static inline Event<std::string_view> PopupHidden{"PopupHidden"};
    // The start and finish events hand over the popup itself, whereas PopupShowed and PopupHidden
    // pass only text. The screen events are split in the same way.
    static inline Event<Popups::Popup*> PopupStartShowing{"PopupStartShowing"};
    static inline Event<Popups::Popup*> PopupFinishShowing{"PopupFinishShowing"};
    static inline Event<Popups::Popup*> PopupStartHidding{"PopupStartHidding"};
    static inline Event<Popups::Popup*> PopupFinishHidding{"PopupFinishHidding"};
    static inline Event<> PresentBecameAvailable{"PresentBecameAvailable"};
    static inline Event<> PresentReceived{"PresentReceived"};
    static inline Event<> PrivacyAccepted{"PrivacyAccepted"};
    static inline Event<> PrivacyRejected{"PrivacyRejected"};
    // The bool is the second part of the native "Showed" message, parsed in OnPromotion.
    static inline Event<bool> PromotionShowed{"PromotionShowed"};
    static inline Event<> PromotionHidden{"PromotionHidden"};
    static inline Event<> PromotionFailed{"PromotionFailed"};
    static inline Event<> PublisherAggressivePromotionEnabled{"PublisherAggressivePromotionEnabled"};
    static inline Event<std::string_view> RemoteParametersReceived{"RemoteParametersReceived"};
    // The declaration order of the three reset events says nothing about when they fire;
    // RequestReset raises PreReset first and this one last.
    static inline Event<> PostReset{"PostReset"};
    static inline Event<> PreReset{"PreReset"};
    static inline Event<> Reset{"Reset"};
    static inline Event<> RewardStateWaiting{"RewardStateWaiting"};
    static inline Event<> RewardStateAvailable{"RewardStateAvailable"};
    static inline Event<> RewardStateChanged{"RewardStateChanged"};
    static inline Event<std::string_view> ScreenShowed{"ScreenShowed"};
    static inline Event<std::string_view> ScreenHidden{"ScreenHidden"};
    static inline Event<Screens::Screen*> ScreenStartShowing{"ScreenStartShowing"};
    static inline Event<Screens::Screen*> ScreenFinishShowing{"ScreenFinishShowing"};
    static inline Event<Screens::Screen*> ScreenStartHidding{"ScreenStartHidding"};
    static inline Event<Screens::Screen*> ScreenFinishHidding{"ScreenFinishHidding"};
    static inline Event<> ServicesConnected{"ServicesConnected"};
    static inline Event<> ServicesDisconnected{"ServicesDisconnected"};
    static inline Event<> ServicesConnectionStateChanged{"ServicesConnectionStateChanged"};
    static inline Event<> EditorServicesSettingsChanged{"EditorServicesSettingsChanged"};
    // Raised by OnShare, as are the two events below.
    static inline Event<> ShareSucceed{"ShareSucceed"};
    static inline Event<> ShareFailed{"ShareFailed"};
    static inline Event<> ShareCancelled{"ShareCancelled"};
    static inline Event<> SoundEnabled{"SoundEnabled"};
    static inline Event<> SoundDisabled{"SoundDisabled"};
    static inline Event<std::string_view> SkeletonEvent{"SkeletonEvent"};
    static inline Event<int, int> StageStarted{"StageStarted"};
    static inline Event<int, int> StageFailed{"StageFailed"};
    static inline Event<int, int> StageSucceed{"StageSucceed"};
    static inline Event<int, int> StageFinished{"StageFinished"};
    static inline Event<> Update{"Update"};
    static inline Event<> LateUpdate{"LateUpdate"};
    static inline Event<> VibrationEnabled{"VibrationEnabled"};
    static inline Event<> VibrationDisabled{"VibrationDisabled"};
    static inline Event<> VibrationStateChanged{"VibrationStateChanged"};
    static inline Event<> EditorVibrationSettingsChanged{"EditorVibrationSettingsChanged"};
};

} // namespace Vellox
