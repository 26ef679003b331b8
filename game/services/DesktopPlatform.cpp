/*
 * Answers the game's platform calls on a desktop by registering handlers on the main bridge. A
 * page call goes through OpenPage, which has PageAddress fill a template from the publisher
 * settings and passes the result to Open, where the launcher and the presence of a window decide
 * what happens. Sharing goes through the clipboard or the log and reports back through
 * Share::Native, while reminders live in one shared DesktopNotifications object that the frame
 * update ticks. Register can run again after a bridge reset, because the update subscription is
 * made only once per process.
 */
#include "game/services/DesktopPlatform.h"

#include "engine/platform/Bridge.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/core/FrameworkEvents.h"
#include "game/interface/AlertPopup.h"
#include "game/services/Alert.h"
#include "game/services/Build.h"
#include "game/services/DesktopNotifications.h"
#include "game/services/Internal.h"
#include "game/services/Media.h"
#include "game/services/Notifications.h"
#include "game/services/PublisherSettings.h"
#include "game/services/Share.h"
#include "game/services/UrlEncoding.h"

#include <charconv>

namespace Vellox {

namespace {

using Engine::Platform::BridgeArg;
using Engine::Platform::BridgeArgs;
using Engine::Platform::BridgeValue;

// Maps a bridge method name to its address template in the settings. The pointer refers into the
// publisher settings, and null means the name is not a page method, which PageAddress treats the
// same as an empty template.
const std::string* Template(std::string_view method)
{
    const auto& a = Settings::Publisher::Get().addresses;
    if (method == "openReview") return &a.review;
    if (method == "openStore") return &a.store;
    if (method == "openApplication") return &a.application;
    if (method == "openTwitter") return &a.twitter;
    if (method == "openFacebook") return &a.facebook;
    if (method == "openInstagram") return &a.instagram;
    if (method == "openYoutube") return &a.youtube;
    return nullptr;
}

BridgeValue OpenPage(const char* method, BridgeArgs args)
{
    const std::string& first = BridgeArg<std::string>(args, 0);
    // The second argument is optional: a call with one argument fills the template with an empty
    // second value.
    const std::string second = args.size() > 1 ? BridgeArg<std::string>(args, 1) : std::string();
    const std::string address = DesktopPlatform::PageAddress(method, first, second);
    // A missing template answers false to the caller instead of raising a bridge error, so an
    // unconfigured page costs only a warning.
    if (address.empty()) {
        Engine::Log::Warn("No address configured for {}", method);
        return false;
    }
    return DesktopPlatform::Open(address);
}

} // namespace

DesktopNotifications& DesktopPlatform::Reminders()
{
    // Created on first use and kept until the process ends, so scheduled reminders survive a
    // second Register.
    static DesktopNotifications reminders;
    return reminders;
}

std::string DesktopPlatform::PageAddress(std::string_view method, std::string_view first, std::string_view second)
{
    const std::string* pattern = Template(method);
    if (!pattern || pattern->empty()) return {};
    // "{store}" stands for the store's own address, which is not encoded.
    std::string withStore = *pattern;
    // This is filled in before the numbered placeholders, so the store address goes in as it
    // stands and does not pass through FillAddress as an argument.
    const std::string store = Settings::Publisher::Get().application.storeAddress;
    for (std::size_t at = withStore.find("{store}"); at != std::string::npos; at = withStore.find("{store}", at)) {
        // 7 is the length of "{store}". The search resumes behind the inserted text, so a store
        // address that itself contained "{store}" could not make the loop endless.
        withStore.replace(at, 7, store);
        at += store.size();
    }
    // A YouTube path ("channel/<id>") keeps its slash.
    if (method == "openYoutube") {
        // Encoding goes byte by byte so that the slash can be let through: "channel/a b" becomes
        // "channel/a%20b". Encoding the whole string at once would turn the slash into %2F.
        std::string encoded;
        for (const char c : first)
            encoded += (c == '/') ? std::string("/") : Utilities::PercentEncode(std::string_view(&c, 1));
        // Putting the encoded path in here removes the "{0}" before FillAddress runs, so that call
        // does not insert the raw path in its place.
        const auto at = withStore.find("{0}");
        if (at != std::string::npos) withStore.replace(at, 3, encoded);
    }
    return Utilities::FillAddress(withStore, {first, second});
}

// The result tells whether the page was opened. The order of the checks matters: a replaced
// launcher wins even in a run without a window, which lets a headless test observe the addresses.
bool DesktopPlatform::Open(std::string_view address)
{
    if (launcher) return Engine::Platform::OpenWebAddress(address, launcher);
    // A run without a window has no one to show a page to.
    if (!Interactive()) {
        if (Engine::Platform::IsWebAddress(address)) {
            Engine::Log::Info("No window: '{}' is not opened", address);
            return false;
        }
        // Only addresses that are not web addresses get here. They still go through
        // OpenWebAddress, so they are handled as in a run with a window, and the launcher passed
        // in starts nothing.
        return Engine::Platform::OpenWebAddress(address, [](const auto&) { return false; });
    }
    return Engine::Platform::OpenWebAddress(address);
}

// False also when no runtime exists yet, so code that runs before the engine is up counts as
// having no window.
bool DesktopPlatform::Interactive()
{
    const Engine::Runtime* runtime = Engine::Runtime::Current();
    return runtime && !runtime->IsHeadless();
}

void DesktopPlatform::Register()
{
    auto& bridge = Engine::Platform::Bridge::Main();

    // The text goes to the clipboard, and the outcome of that copy is what the game hears as the
    // result of the share.
    bridge.Register(Share::className, "shareText", [](BridgeArgs args) -> BridgeValue {
        const bool copied = Engine::Platform::SetClipboardText(BridgeArg<std::string>(args, 0));
        if (!copied) Engine::Log::Warn("Share: the clipboard is not available");
        Share::Native::Report(copied);
        return {};
    });
    // Nothing is copied here: the picture is already on disk, so the share is reported as
    // successful at once.
    bridge.Register(Share::className, "sharePicture", [](BridgeArgs args) -> BridgeValue {
        Engine::Log::Info("Share: picture {} is ready in the save folder", BridgeArg<std::string>(args, 0));
        Share::Native::Report(true);
        return {};
    });
    // Argument 0 is the text and argument 1 the picture's path. Only the clipboard copy decides
    // the reported result.
    bridge.Register(Share::className, "sharePictureWithText", [](BridgeArgs args) -> BridgeValue {
        const bool copied = Engine::Platform::SetClipboardText(BridgeArg<std::string>(args, 0));
        Engine::Log::Info("Share: picture written to {}", BridgeArg<std::string>(args, 1));
        if (!copied) Engine::Log::Warn("Share: the clipboard is not available");
        Share::Native::Report(copied);
        return {};
    });

    // The lambda keeps the bare pointer, which is sound because string literals live as long as
    // the program. The names have to match those tested in Template, or the page would have no
    // address.
    for (const char* method :
         {"openReview", "openStore", "openApplication", "openTwitter", "openFacebook", "openInstagram", "openYoutube"})
        bridge.Register(Media::className, method, [method](BridgeArgs args) { return OpenPage(method, args); });
    bridge.Register(Media::className, "openLink",
                    [](BridgeArgs args) -> BridgeValue { return Open(BridgeArg<std::string>(args, 0)); });

    bridge.Register(Notifications::className, "requestPermissions", [](BridgeArgs) -> BridgeValue {
        // The desktop needs no permission for reminders.
        Engine::Platform::Bridge::Main().PostMessage(std::string(Events::instanceName), "OnNotifications", "Accepted");
        return {};
    });
    // Argument 0 is passed on to the scheduler as it is, and argument 1 is the time written as a
    // decimal string.
    bridge.Register(Notifications::className, "createNotification", [](BridgeArgs args) -> BridgeValue {
        const std::string& when = BridgeArg<std::string>(args, 1);
        std::int64_t time = 0;
        const auto [end, error] = std::from_chars(when.data(), when.data() + when.size(), time);
        // Both checks are needed: from_chars reports an empty, non-numeric or overflowing text as
        // an error, but accepts "12a" as 12 and merely stops at the "a". Comparing the end pointer
        // rejects such leftovers.
        if (error != std::errc() || end != when.data() + when.size())
            throw Engine::Platform::BridgeError(Engine::Platform::BridgeError::Kind::BadArgument, Notifications::className,
                                                "createNotification", "the time is not a whole number: '" + when + "'");
        Reminders().Schedule(BridgeArg<std::string>(args, 0), time);
        return {};
    });
    bridge.Register(Notifications::className, "clearNotifications", [](BridgeArgs) -> BridgeValue {
        Reminders().Clear();
        return {};
    });
    bridge.Register(Notifications::className, "isPermissionsGranted", [](BridgeArgs) -> BridgeValue { return true; });

    bridge.Register(Alert::className, "Show", [](BridgeArgs args) -> BridgeValue {
        // A message box would stop the frame loop until clicked: the alert is one of the game's popups.
        return Application::Popups::AlertPopup::Post(BridgeArg<std::string>(args, 0), BridgeArg<std::string>(args, 1));
    });

    // Internal::Native reads this value back as a 32-bit integer and throws on another type, so
    // the two sides have to agree.
    bridge.Register(Internal::className, "getBuildNumber",
                    [](BridgeArgs) -> BridgeValue { return Build::GetInfo().number; });

    // Registering on the bridge again is expected, but a second subscription to Update would tick
    // the reminders twice per frame.
    static bool ticking = false;
    if (!ticking) {
        ticking = true;
        // Static, so that the address given to the subscription stays valid after Register
        // returns.
        static const char key = 0;
        Events::Update += Event<>::Subscriber::Callable(&key, [] { Reminders().Tick(); });
    }
}

} // namespace Vellox
