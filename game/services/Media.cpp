/*
 * Opens store, review and social pages by handing text to delegates that Native binds to the
 * platform bridge. Overloads without arguments fetch the game's own identifiers and call the ones
 * that take them, which run the delegate and, for reviews and social pages, raise an event
 * afterwards. A delegate that throws therefore leaves its event unraised.
 */
#include "game/services/Media.h"

#include "engine/platform/Bridge.h"
#include "game/core/DependenciesManager.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/Exceptions.h"
#include "game/core/StorageManager.h"
#include "game/services/Internal.h"
#include "game/services/NotImplementedError.h"
#include "game/services/Publisher.h"

namespace Vellox {

using Managers::DependenciesManager;
using Bridge = Engine::Platform::Bridge;

namespace {

// Checks the dependency first, then skips an empty delegate if the check returned. Each argument
// becomes a std::string because a string_view does not convert to one implicitly; the temporaries
// last until the delegate returns.
template <class Delegate, class... Args> void Run(const Delegate& delegate, const Args&... args)
{
    DependenciesManager::ValidateDependency<Exceptions::NotSupportedNativeDependency>(delegate);
    if (delegate) delegate(std::string(args)...);
}

} // namespace

void Media::OpenReview()
{
    if (Managers::StorageManager::GetInt(reviewKey, 0) == 1) {
        OpenStore();
    } else {
        // The flag is stored before the review is requested, so a request that fails still uses up
        // the single review and the next call goes to the store.
        Managers::StorageManager::SetInt(reviewKey, 1);
        Managers::StorageManager::Save();
        Run(openReview, Internal::GetPackageName());
    }
    // Reached from both branches, so falling back to the store page counts as a review opened too.
    Events::ReviewOpened.Call();
}

void Media::OpenStore() { OpenStore(Internal::GetApplicationID(), Internal::GetPackageName()); }

// The first argument is ignored; only the bundle reaches the delegate.
void Media::OpenStore(std::string_view, std::string_view bundle) { Run(openStore, bundle); }

void Media::OpenApplication(std::string_view, std::string_view bundle) { Run(openApplication, bundle); }

void Media::OpenTwitter(std::string_view id, std::string_view name)
{
    Run(openTwitter, id, name);
    Events::TwitterOpened.Call();
}

void Media::OpenFacebook(std::string_view id)
{
    Run(openFacebook, id);
    Events::FacebookOpened.Call();
}

void Media::OpenInstagram(std::string_view id)
{
    Run(openInstagram, id);
    Events::InstagramOpened.Call();
}

void Media::OpenYoutube(std::string_view id)
{
    Run(openYoutube, id);
    Events::YoutubeOpened.Call();
}

void Media::OpenTwitter() { OpenTwitter(Publisher::GetTwitterId(), Publisher::GetTwitterName()); }
void Media::OpenFacebook() { OpenFacebook(Publisher::GetFacebookId()); }
void Media::OpenInstagram() { OpenInstagram(Publisher::GetInstagramId()); }
void Media::OpenYoutube() { OpenYoutube(Publisher::GetYoutubeId()); }

void Media::OpenPublisherTwitter()
{
    // A missing value becomes an empty string, and the page request is still made with it.
    OpenTwitter(Publisher::GetPublisherTwitterId().value_or(""), Publisher::GetPublisherTwitterName().value_or(""));
}
void Media::OpenPublisherFacebook() { OpenFacebook(Publisher::GetPublisherFacebookId().value_or("")); }
void Media::OpenPublisherInstagram() { OpenInstagram(Publisher::GetPublisherInstagramId().value_or("")); }
void Media::OpenPublisherYoutube() { OpenYoutube(Publisher::GetPublisherYoutubeId().value_or("")); }

void Media::OpenLink(std::string_view link) { Run(openLink, link); }

void Media::ChangeIcon(std::string_view) { throw NotImplementedError(); }

void Media::OpenMail() { throw NotImplementedError(); }

void Media::Native::AddDependenciesMethods()
{
    // Builds a one-argument delegate for a bridge method. Only the pointer to the name is
    // captured, which stays valid because the callers pass string literals; a temporary string's
    // buffer would dangle.
    const auto forward = [](const char* method) {
        return [method](const std::string& value) { Bridge::Main().Call(className, method, {value}); };
    };
    openReview = forward("openReview");
    openStore = forward("openStore");
    openApplication = forward("openApplication");
    // Takes two arguments, so the one-argument helper does not fit.
    openTwitter = [](const std::string& id, const std::string& name) {
        Bridge::Main().Call(className, "openTwitter", {id, name});
    };
    openFacebook = forward("openFacebook");
    openInstagram = forward("openInstagram");
    openYoutube = forward("openYoutube");
    openLink = forward("openLink");
}

} // namespace Vellox
