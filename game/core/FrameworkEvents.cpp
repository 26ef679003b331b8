/*
 * Gathers the game's and the framework's events into one registry looked up by name, and turns
 * text messages from the device into calls on those events. The registry is built once, on the
 * first call of Events::events(), from a fixed list of pointers, and is only read after that.
 * Messages take another path: ReceiveMessage picks a handler by method name, and the handler
 * compares the payload, or its first part before a '|', with known words and raises the matching
 * static event directly, without a registry lookup. The events are static, so it makes no
 * difference which Events component received the message.
 */
#include "game/core/FrameworkEvents.h"

#include "engine/platform/Log.h"

#include "engine/platform/Bridge.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/Errors.h"

#include <array>
#include <cctype>
#include <stdexcept>

namespace Vellox {

namespace {

// Game events first, then framework events, each in declaration order.
const std::array<IEvent*, 134>& EventList()
{
    // The size must match the list: 41 game events and 93 framework events make 134. An entry too
    // many does not compile, but one too few leaves a null pointer at the end, which events()
    // would dereference while it builds the registry. Change the size here and in the return type
    // together with the list.
    static const std::array<IEvent*, 134> list = {
        &Vellox::Application::Events::BotCoinCollected,
        &Vellox::Application::Events::BotBoostStarted,
        &Vellox::Application::Events::CharacterCreated,
        &Vellox::Application::Events::CharacterDestroyed,
        &Vellox::Application::Events::CharacterInteractedWithObstacle,
        &Vellox::Application::Events::PointerDown,
        &Vellox::Application::Events::PointerUp,
        &Vellox::Application::Events::PointerMove,
        &Vellox::Application::Events::ScoreChanged,
        &Vellox::Application::Events::CurrencyChanged,
        &Vellox::Application::Events::GameShowed,
        &Vellox::Application::Events::GameHidden,
        &Vellox::Application::Events::GameCountdown3,
        &Vellox::Application::Events::GameCountdown2,
        &Vellox::Application::Events::GameCountdown1,
        &Vellox::Application::Events::GameCountdownGo,
        &Vellox::Application::Events::BlockGenerated,
        &Vellox::Application::Events::BlackFadeResetRequest,
        &Vellox::Application::Events::PlayerCreated,
        &Vellox::Application::Events::PlayerCoinCollected,
        &Vellox::Application::Events::PlayerStretchingStarted,
        &Vellox::Application::Events::PlayerStretchingStep,
        &Vellox::Application::Events::PlayerStretchingFinished,
        &Vellox::Application::Events::PlayerRetractionStarted,
        &Vellox::Application::Events::PlayerRetractionFinished,
        &Vellox::Application::Events::PlayerMakeSound,
        &Vellox::Application::Events::PlayerBoostStarted,
        &Vellox::Application::Events::PlayerPushedAwayFromObstacle,
        &Vellox::Application::Events::PlayerInteractedWithObstacle,
        &Vellox::Application::Events::SkinSelected,
        &Vellox::Application::Events::SkinAccepted,
        &Vellox::Application::Events::SkinRejected,
        &Vellox::Application::Events::SkinProgressChanged,
        &Vellox::Application::Events::OpenSettingsButtonClicked,
        &Vellox::Application::Events::CloseSettingsButtonClicked,
        &Vellox::Application::Events::ToggleOnClicked,
        &Vellox::Application::Events::ToggleOffClicked,
        &Vellox::Application::Events::NextButtonClicked,
        &Vellox::Application::Events::RestartButtonClicked,
        &Vellox::Application::Events::RateButtonClicked,
        &Vellox::Application::Events::ButtonShaked,
        &Vellox::Events::AdEnabled,
        &Vellox::Events::AdDisabled,
        &Vellox::Events::AnalyticsRequest,
        &Vellox::Events::AnalyticsScreenChangedRequest,
        &Vellox::Events::ApplicationLoaded,
        &Vellox::Events::ApplicationStarted,
        &Vellox::Events::ApplicationFinished,
        &Vellox::Events::ApplicationResumed,
        &Vellox::Events::ApplicationPaused,
        &Vellox::Events::BannerShowed,
        &Vellox::Events::BannerHidden,
        &Vellox::Events::ButtonDown,
        &Vellox::Events::ButtonUp,
        &Vellox::Events::ButtonClicked,
        &Vellox::Events::DirectorStarted,
        &Vellox::Events::GyroscopeEnabled,
        &Vellox::Events::GyroscopeDisabled,
        &Vellox::Events::GyroscopeStateChanged,
        &Vellox::Events::IncentivizedShowed,
        &Vellox::Events::IncentivizedHidden,
        &Vellox::Events::IncentivizedSucceed,
        &Vellox::Events::IncentivizedFailed,
        &Vellox::Events::InternetEnabled,
        &Vellox::Events::InternetDisabled,
        &Vellox::Events::EditorInternetSettingsChanged,
        &Vellox::Events::InterstitialShowed,
        &Vellox::Events::InterstitialHidden,
        &Vellox::Events::LevelStarted,
        &Vellox::Events::LevelFinished,
        &Vellox::Events::LevelFailed,
        &Vellox::Events::LevelSucceed,
        &Vellox::Events::TwitterOpened,
        &Vellox::Events::InstagramOpened,
        &Vellox::Events::FacebookOpened,
        &Vellox::Events::YoutubeOpened,
        &Vellox::Events::ReviewOpened,
        &Vellox::Events::MusicEnabled,
        &Vellox::Events::MusicDisabled,
        &Vellox::Events::MusicPaused,
        &Vellox::Events::MusicResumed,
        &Vellox::Events::MusicStopped,
        &Vellox::Events::EditorMusicSettingsChanged,
        &Vellox::Events::NotificationsPermissionsAccepted,
        &Vellox::Events::NotificationsPermissionsRejected,
        &Vellox::Events::EditorNotificationsSettingsChanged,
        &Vellox::Events::PipelineChanged,
        &Vellox::Events::PopupShowed,
        &Vellox::Events::PopupHidden,
        &Vellox::Events::PopupStartShowing,
        &Vellox::Events::PopupFinishShowing,
        &Vellox::Events::PopupStartHidding,
        &Vellox::Events::PopupFinishHidding,
        &Vellox::Events::PresentBecameAvailable,
        &Vellox::Events::PresentReceived,
        &Vellox::Events::PrivacyAccepted,
        &Vellox::Events::PrivacyRejected,
        &Vellox::Events::PromotionShowed,
        &Vellox::Events::PromotionHidden,
        &Vellox::Events::PromotionFailed,
        &Vellox::Events::PublisherAggressivePromotionEnabled,
        &Vellox::Events::RemoteParametersReceived,
        &Vellox::Events::PostReset,
        &Vellox::Events::PreReset,
        &Vellox::Events::Reset,
        &Vellox::Events::RewardStateWaiting,
        &Vellox::Events::RewardStateAvailable,
        &Vellox::Events::RewardStateChanged,
        &Vellox::Events::ScreenShowed,
        &Vellox::Events::ScreenHidden,
        &Vellox::Events::ScreenStartShowing,
        &Vellox::Events::ScreenFinishShowing,
        &Vellox::Events::ScreenStartHidding,
        &Vellox::Events::ScreenFinishHidding,
        &Vellox::Events::ServicesConnected,
        &Vellox::Events::ServicesDisconnected,
        &Vellox::Events::ServicesConnectionStateChanged,
        &Vellox::Events::EditorServicesSettingsChanged,
        &Vellox::Events::ShareSucceed,
        &Vellox::Events::ShareFailed,
        &Vellox::Events::ShareCancelled,
        &Vellox::Events::SoundEnabled,
        &Vellox::Events::SoundDisabled,
        &Vellox::Events::SkeletonEvent,
        &Vellox::Events::StageStarted,
        &Vellox::Events::StageFailed,
        &Vellox::Events::StageSucceed,
        &Vellox::Events::StageFinished,
        &Vellox::Events::Update,
        &Vellox::Events::LateUpdate,
        &Vellox::Events::VibrationEnabled,
        &Vellox::Events::VibrationDisabled,
        &Vellox::Events::VibrationStateChanged,
        &Vellox::Events::EditorVibrationSettingsChanged,
    };
    return list;
}

// The piece at `index` of `text` split at '|'; std::out_of_range when there are fewer pieces.
std::string_view Piece(std::string_view text, std::size_t index)
{
    // For "Showed|True" and index 1, the loop finds the bar at 6 and moves start to 7; no bar
    // follows, so the piece is "True". Index 0 skips the loop and so cannot throw, even for empty
    // text. A trailing bar gives an empty last piece: in "Showed|" start becomes 7, the size of
    // the text, which substr still accepts. The result is a view into `text` and is valid only as
    // long as those characters are.
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        const std::size_t bar = text.find('|', start);
        if (bar == std::string_view::npos) throw std::out_of_range("The message has no part " + std::to_string(index));
        start = bar + 1;
    }
    const std::size_t end = text.find('|', start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // Besides being the quick way out, equal sizes keep b[i] in range in the loop.
    if (a.size() != b.size()) return false;
    // The casts matter because std::tolower is undefined for negative values other than EOF, and a
    // plain char above 127 may be negative.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Accepts "True", "true" and "TRUE" alike but trims nothing: " true" or an empty piece throws
// instead of counting as false.
bool ParseBoolean(std::string_view text)
{
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    throw std::invalid_argument("'" + std::string(text) + "' is not a boolean (True or False)");
}

} // namespace

// The capacity only reserves room and is no upper limit. With the 200 that events() passes, adding
// the 134 events needs no regrowth and no rehash.
EventRegistry::EventRegistry(std::size_t capacity)
{
    ordered_.reserve(capacity);
    byName_.reserve(capacity);
}

void EventRegistry::Add(IEvent& event)
{
    // The map goes first because it detects duplicates: a name already present throws before
    // ordered_ is touched, so both containers keep holding the same events. The key is a view, so
    // the characters of the name must outlive the registry.
    if (!byName_.emplace(event.Name(), &event).second) throw DuplicateKeyError(DuplicateKeyMessage(event.Name()));
    ordered_.push_back(&event);
}

IEvent* EventRegistry::Find(std::string_view name) const
{
    // The map is keyed by views, so the lookup builds no std::string.
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

// Returns a mutable event although the registry is const: the set of events is fixed, but an event
// found by name can still be raised.
IEvent& EventRegistry::operator[](std::string_view name) const
{
    if (IEvent* event = Find(name)) return *event;
    throw KeyNotFoundError(MissingKeyMessage(std::string(name)));
}

const EventRegistry& Events::events()
{
    // The lambda fills a local registry through the private constructor and Add, and the result is
    // then bound as const. Initialization of a local static is thread-safe and runs once; if a
    // duplicate name makes Add throw, the static stays unbuilt, the error reaches the caller, and
    // the next call tries again.
    static const EventRegistry registry = [] {
        EventRegistry built(registryCapacity);
        for (IEvent* event : EventList()) built.Add(*event);
        return built;
    }();
    return registry;
}

void Events::RequestReset()
{
    Engine::Log::Info("Reset cycle: PreReset, Reset, PostReset");
    // The three calls stand in sequence, so an exception that leaves one of them also skips the
    // phases after it.
    PreReset.Call();
    Reset.Call();
    PostReset.Call();
}

void Events::Awake() { Object().SetHiddenInHierarchy(true); }

// Only the first part counts, so "Accepted|x" is treated like "Accepted". The comparison is
// case-sensitive, and any other word raises nothing.
void Events::OnNotifications(std::string_view parameters)
{
    const std::string_view first = Piece(parameters, 0);
    if (first == "Accepted")
        NotificationsPermissionsAccepted.Call();
    else if (first == "Rejected")
        NotificationsPermissionsRejected.Call();
}

// Follows the same rules as OnNotifications: first part only, exact case, other words ignored.
void Events::OnPrivacy(std::string_view parameters)
{
    const std::string_view first = Piece(parameters, 0);
    if (first == "Accepted")
        PrivacyAccepted.Call();
    else if (first == "Rejected")
        PrivacyRejected.Call();
}

// Only "Showed" needs a second part, the boolean passed on to the listeners: "Showed|True" calls
// PromotionShowed with true. The argument is parsed before the call, so a missing part
// (std::out_of_range) or a word that is no boolean (std::invalid_argument) leaves the event
// unraised.
void Events::OnPromotion(std::string_view parameters)
{
    const std::string_view first = Piece(parameters, 0);
    if (first == "Showed")
        PromotionShowed.Call(ParseBoolean(Piece(parameters, 1)));
    else if (first == "Hidden")
        PromotionHidden.Call();
    else if (first == "Failed")
        PromotionFailed.Call();
}

// Compares the whole parameter, unlike the other handlers: "Failed|x" matches none of the words
// and raises nothing.
void Events::OnShare(std::string_view parameter)
{
    if (parameter == "Succeed")
        ShareSucceed.Call();
    else if (parameter == "Failed")
        ShareFailed.Call();
    else if (parameter == "Cancelled")
        ShareCancelled.Call();
}

// The result tells only whether the method name was known. A known method with an unrecognized
// payload still returns true, so Launcher::DeliverNativeMessages logs no warning for it.
bool Events::ReceiveMessage(const Engine::Platform::NativeMessage& message)
{
    if (message.method == "OnNotifications")
        OnNotifications(message.payload);
    else if (message.method == "OnPrivacy")
        OnPrivacy(message.payload);
    else if (message.method == "OnPromotion")
        OnPromotion(message.payload);
    else if (message.method == "OnShare")
        OnShare(message.payload);
    else
        return false;
    return true;
}

} // namespace Vellox
