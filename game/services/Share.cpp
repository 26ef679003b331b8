/*
 * Sends text, the store link or a picture to a platform hook and brings the outcome back to the
 * caller's callback. Each Share method validates its hook, lets Begin check the connection and
 * store the callback in pending, writes the picture if there is one, and calls the hook. The hook
 * returns no outcome: that arrives later as a share event, which OnResult passes to the callback.
 * Failures found on the way go through OnResult too, so the caller hears of them in the same
 * manner.
 */
#include "game/services/Share.h"

#include "engine/platform/Bridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/core/DependenciesManager.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/Exceptions.h"
#include "game/services/Converter.h"
#include "game/services/Internal.h"
#include "game/services/Internet.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <stdexcept>

namespace Vellox {

using Managers::DependenciesManager;
using Bridge = Engine::Platform::Bridge;

void Share::Native::Report(bool succeeded)
{
    // A binding can report only success or failure here; Cancelled has to come from the
    // ShareCancelled event.
    Engine::Platform::Bridge::Main().PostMessage(std::string(Events::instanceName), "OnShare",
                                                 succeeded ? "Succeed" : "Failed");
}

void Share::Initialize()
{
    if (initialized) return;
    initialized = true;
    Events::ShareSucceed += Event<>::Subscriber::Callable(&pending, [] { OnResult(Result::Succeed); });
    Events::ShareFailed += Event<>::Subscriber::Callable(&pending, [] { OnResult(Result::Failed); });
    Events::ShareCancelled += Event<>::Subscriber::Callable(&pending, [] { OnResult(Result::Cancelled); });
}

void Share::OnResult(Result result)
{
    // The callback is taken out before it is called, so it may start another share and the new
    // callback stays in pending. The explicit null is needed because a moved-from std::function
    // has an unspecified value. A repeated result finds pending empty and does nothing.
    Callback callback = std::move(pending);
    pending = nullptr;
    if (callback) callback(result);
}

bool Share::Begin(const Callback& callback)
{
    Initialize();
    // Without a connection the callback is told directly and pending is left alone, so a share
    // still waiting keeps its own callback.
    if (Internet::GetReachability() == 0) {
        if (callback) callback(Result::Failed);
        return false;
    }
    // From here on every way out has to reach OnResult, or the callback is never told.
    pending = callback;
    return true;
}

// An absent link becomes empty text, so ShareTextWithLink then sends "Hi" as "Hi" followed by a
// bare line break.
std::string Share::Link() { return Internal::GetStoreLink().value_or(""); }

std::string Share::PicturePath() { return (Engine::Platform::Preferences::Main().Folder() / pictureFileName).string(); }

bool Share::WritePicture(std::string_view texturePath)
{
    try {
        const std::vector<std::uint8_t> png = Converter::ConvertTexture2Bitmap(texturePath);
        std::ofstream out(PicturePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Pushes the buffered bytes out so that a write error shows in the check below; in the
        // destructor it would pass unnoticed. A file that failed to open is caught by the same
        // check.
        out.flush();
        if (!out) throw std::runtime_error(PicturePath() + ": " + std::strerror(errno));
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Warn("Share: the picture '{}' could not be written: {}", texturePath, e.what());
        // Begin has already stored the callback, so the failure is told here and callers just
        // return on false.
        OnResult(Result::Failed);
        return false;
    }
}

void Share::ShareLink(Callback callback)
{
    // Validated before Begin, so an exception from here leaves pending as it was. If an empty hook
    // gets past this, the else branch below still answers Failed. The other Share methods follow
    // the same order.
    DependenciesManager::ValidateDependency<Exceptions::NotSupportedNativeDependency>(shareText);
    if (!Begin(callback)) return;
    if (shareText)
        shareText(Link());
    else
        OnResult(Result::Failed);
}

void Share::ShareText(std::string_view text, Callback callback)
{
    DependenciesManager::ValidateDependency<Exceptions::NotSupportedNativeDependency>(shareText);
    if (!Begin(callback)) return;
    if (shareText)
        shareText(std::string(text));
    else
        OnResult(Result::Failed);
}

void Share::ShareTextWithLink(std::string_view text, Callback callback)
{
    DependenciesManager::ValidateDependency<Exceptions::NotSupportedNativeDependency>(shareText);
    if (!Begin(callback)) return;
    if (shareText)
        shareText(std::string(text) + "\n" + Link());
    else
        OnResult(Result::Failed);
}

void Share::ShareTexture(std::string_view texturePath, Callback callback)
{
    DependenciesManager::ValidateDependency<Exceptions::NotSupportedNativeDependency>(sharePicture);
    // The order of the two tests matters: the file is written only once Begin has accepted the
    // share, and a failed write then finds the callback in pending.
    if (!Begin(callback) || !WritePicture(texturePath)) return;
    // This hook gets the bare file name, whereas sharePictureWithText gets the full path, so the
    // two arguments are not interchangeable.
    if (sharePicture)
        sharePicture(std::string(pictureFileName));
    else
        OnResult(Result::Failed);
}

void Share::ShareTextureWithText(std::string_view text, std::string_view texturePath, Callback callback)
{
    DependenciesManager::ValidateDependency<Exceptions::NotSupportedNativeDependency>(sharePictureWithText);
    if (!Begin(callback) || !WritePicture(texturePath)) return;
    if (sharePictureWithText)
        sharePictureWithText(std::string(text), PicturePath());
    else
        OnResult(Result::Failed);
}

void Share::ShareTextureWithTextAndLink(std::string_view text, std::string_view texturePath, Callback callback)
{
    DependenciesManager::ValidateDependency<Exceptions::NotSupportedNativeDependency>(sharePictureWithText);
    if (!Begin(callback) || !WritePicture(texturePath)) return;
    if (sharePictureWithText)
        sharePictureWithText(std::string(text) + "\n" + Link(), PicturePath());
    else
        OnResult(Result::Failed);
}

void Share::ShareTextureWithLink(std::string_view texturePath, Callback callback)
{
    DependenciesManager::ValidateDependency<Exceptions::NotSupportedNativeDependency>(sharePictureWithText);
    if (!Begin(callback) || !WritePicture(texturePath)) return;
    if (sharePictureWithText)
        sharePictureWithText(Link(), PicturePath());
    else
        OnResult(Result::Failed);
}

void Share::Native::AddDependenciesMethods()
{
    // WebPlatform registers its share methods under the same className and method names, so a
    // change to either must be made on both sides.
    shareText = [](const std::string& text) { Bridge::Main().Call(className, "shareText", {text}); };
    sharePicture = [](const std::string& file) { Bridge::Main().Call(className, "sharePicture", {file}); };
    sharePictureWithText = [](const std::string& text, const std::string& path) {
        Bridge::Main().Call(className, "sharePictureWithText", {text, path});
    };
}

} // namespace Vellox
