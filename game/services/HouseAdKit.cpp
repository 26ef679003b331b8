/*
 * Supplies the game's ad delegates with house pages built from prefabs. AddDependenciesMethods
 * fills the delegates, and a request then checks availability and, for interstitials and rewarded
 * videos, the network, before Make creates the page or returns the one already made. The pages,
 * the availability flag and the rotation counters share one Kit object. Pages belong to the
 * runtime's scene, so Reset drops the pointers when the application finishes and the next request
 * builds new ones.
 */
#include "game/services/HouseAdKit.h"

#include "engine/platform/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "game/core/FrameworkEvents.h"
#include "game/presentation/CanvasManager.h"
#include "game/presentation/Canvas.h"
#include "game/services/Banner.h"
#include "game/services/HouseBannerView.h"
#include "game/services/HouseInterstitialView.h"
#include "game/services/HouseRewardedView.h"
#include "game/services/HouseSquareView.h"
#include "game/services/Incentivized.h"
#include "game/services/Internet.h"
#include "game/services/Interstitial.h"
#include "game/services/PublisherSettings.h"
#include "game/services/Square.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace Vellox::Desktop {

namespace {

// The view pointers do not own their pages; the scene does. Null means not created yet.
struct Kit {
    // Empty until the first IsAvailable or SetAvailable call, then fixed until it is set again.
    std::optional<bool> available;
    HouseInterstitialView* interstitial = nullptr;
    HouseRewardedView* rewarded = nullptr;
    HouseBannerView* banner = nullptr;
    HouseSquareView* square = nullptr;
    // Both counters only grow, and the modulo is taken on reading. Reset leaves them alone, so the
    // rotation continues with the next scene.
    std::size_t picture = 0;
    std::size_t line = 0;
};

Kit& State()
{
    static Kit kit;
    return kit;
}

const Settings::Publisher::HouseKit& Options() { return Settings::Publisher::Get().houseKit; }

bool Headless()
{
    const Engine::Runtime* runtime = Engine::Runtime::Current();
    return !runtime || runtime->IsHeadless();
}

// Returns the page in the slot or instantiates it from the prefab. A failure leaves the slot null,
// so the next call tries again and callers have to handle null.
template <class View> View* Make(View*& slot, const char* path)
{
    if (slot) return slot;
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (!runtime || !Engine::Resources::IsOpen()) return nullptr;
    const Engine::Prefab* prefab = Engine::Resources::Instance().TryLoad<Engine::Prefab>(path);
    if (!prefab) {
        Engine::Log::Warn("House advertising: no template {}", path);
        return nullptr;
    }
    Engine::SceneObject& object = Engine::Instantiate(*prefab, runtime->GetScene());
    slot = object.GetComponent<View>();
    if (!slot) {
        Engine::Log::Warn("House advertising: template {} has no page component", path);
        // Without the component the new object is of no use, and leaving it would add another copy
        // to the scene on each retry.
        runtime->GetScene().Destroy(object);
        return nullptr;
    }
    // A new page stays hidden until its own show method activates it.
    object.SetActive(false);
    return slot;
}

// A kit loads its adverts over the network: without one it has none ready.
bool Online() { return Vellox::Internet::GetReachability() != 0; }

} // namespace

bool HouseAdKit::IsAvailable()
{
    Kit& kit = State();
    // The setting and the environment are combined once: with the setting on, ES_ADS_UNAVAILABLE=1
    // gives false, while "0" or no variable gives true.
    if (!kit.available) {
        const char* flag = std::getenv("ES_ADS_UNAVAILABLE");
        kit.available = Options().available && !(flag && std::strcmp(flag, "1") == 0);
    }
    return *kit.available;
}

// Called before the first IsAvailable, this also keeps the environment variable from being read.
void HouseAdKit::SetAvailable(bool available) { State().available = available; }

HouseInterstitialView* HouseAdKit::Interstitial() { return Make(State().interstitial, interstitialTemplate); }
HouseRewardedView* HouseAdKit::Rewarded() { return Make(State().rewarded, rewardedTemplate); }
HouseBannerView* HouseAdKit::Banner() { return Make(State().banner, bannerTemplate); }

HouseSquareView* HouseAdKit::Square()
{
    Kit& kit = State();
    // Has to be read before Make fills the slot, since it is what limits Place to the first
    // creation.
    const bool made = kit.square != nullptr;
    HouseSquareView* view = Make(kit.square, squareTemplate);
    if (view && !made) view->Place(Managers::CanvasManager::canvas());
    return view;
}

void HouseAdKit::Reset()
{
    Kit& kit = State();
    kit.interstitial = nullptr;
    kit.rewarded = nullptr;
    kit.banner = nullptr;
    kit.square = nullptr;
}

std::string HouseAdKit::NextPicture()
{
    const auto& pictures = Options().pictures;
    if (pictures.empty()) return {};
    // With three pictures the calls give entries 0, 1, 2 and then 0 again.
    return pictures[State().picture++ % pictures.size()];
}

std::string HouseAdKit::NextLine()
{
    const auto& lines = Options().lines;
    if (lines.empty()) return {};
    return lines[State().line++ % lines.size()];
}

// False means that no page was opened, no event was raised and the continuation will not run.
// After true, the continuation runs when the page closes.
bool HouseAdKit::ShowInterstitial(const std::string& tag, std::function<void()> continuation)
{
    const auto& options = Options();
    if (!IsAvailable() || !Online() || !options.interstitials) return false;
    const bool headless = Headless();
    if (headless && !options.headlessInterstitials) return false;
    HouseInterstitialView* view = Interstitial();
    // A page that is already open is left alone; opening it again would replace its pending
    // callback.
    if (!view || view->IsOpen()) return false;
    Engine::Log::Debug("House interstitial '{}'", tag);
    // Passing headless as the auto-close flag lets a run without a player get past the page.
    view->Open(NextPicture(), NextLine(), options.closeDelay, headless, [continuation = std::move(continuation)] {
        Events::InterstitialHidden.Call();
        if (continuation) continuation();
    });
    Events::InterstitialShowed.Call();
    return true;
}

// Every path that ends without a reward raises IncentivizedFailed and passes false to the result,
// including a request that could not start.
void HouseAdKit::ShowRewarded(const std::string& tag, std::function<void(bool)> result)
{
    HouseRewardedView* view = IsAvailable() && Online() ? Rewarded() : nullptr;
    if (!view || view->IsPlaying()) {
        Events::IncentivizedFailed.Call();
        if (result) result(false);
        return;
    }
    Engine::Log::Debug("House rewarded video '{}'", tag);
    // The order at the end is fixed: the hidden event, then success or failure, then the caller's
    // result, so the caller runs after the event handlers.
    view->Play(NextPicture(), Options().rewardedSeconds, [result = std::move(result)](bool earned) {
        Events::IncentivizedHidden.Call();
        if (earned)
            Events::IncentivizedSucceed.Call();
        else
            Events::IncentivizedFailed.Call();
        if (result) result(earned);
    });
    Events::IncentivizedShowed.Call();
}

void HouseAdKit::AddDependenciesMethods()
{
    Vellox::Banner::show = [] {
        if (!IsAvailable()) return;
        if (HouseBannerView* view = Banner()) {
            view->Show(Options().bannerLine);
            Events::BannerShowed.Call();
        }
    };
    Vellox::Banner::hide = [] {
        // Reads the slot directly, because Banner() would create a page just to hide it.
        // BannerHidden is raised only if the strip was showing.
        if (State().banner && State().banner->IsShown()) {
            State().banner->Hide();
            Events::BannerHidden.Call();
        }
    };
    Vellox::Interstitial::show = &HouseAdKit::ShowInterstitial;
    Vellox::Incentivized::show = &HouseAdKit::ShowRewarded;
    Vellox::Incentivized::isAvailable = [](std::string_view) {
        if (!IsAvailable() || !Online()) return false;
        // A video that is playing makes the kit unavailable until it ends. The slot is read
        // directly so that a query does not create the page.
        return !(State().rewarded && State().rewarded->IsPlaying());
    };
    Vellox::Square::show = [](float x, float y) {
        if (HouseSquareView* view = Square()) view->Show(x, y);
    };
    Vellox::Square::hide = [] {
        if (State().square) State().square->Hide();
    };

    // The delegates above may be assigned again without harm, but a second subscription would run
    // the start and finish handlers twice.
    static bool subscribed = false;
    if (subscribed) return;
    subscribed = true;
    static const char key = 0;
    Events::ApplicationStarted += Event<>::Subscriber::Callable(&key, [] {
        // The cross-promotion view goes under the interface canvas as soon as there is one.
        Square();
        // Goes through the public Banner class rather than the delegate, so whatever Banner::Show
        // checks applies here too.
        if (Options().bannerOnStart && !Headless()) Vellox::Banner::Show();
    });
    Events::ApplicationFinished += Event<>::Subscriber::Callable(&key, [] { Reset(); });
}

} // namespace Vellox::Desktop
