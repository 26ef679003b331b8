/*
 * Answers the pages shown between races with scripted taps, one at a time. Each Act call either
 * lifts the finger left down by the last tap, or rebuilds the list of reachable buttons and lets
 * Choose pick from it. A new pick only starts a delay; the tap comes on a later call, when the
 * same pick still stands and pressAt_ has passed. Tap records what was pressed, and Choose reads
 * that back through claimedAt_ and starChosen_. The Candidate pointers passed between these
 * methods point into reachable_, so they hold only until the next CollectReachable.
 */
#include "game/racers/InterfacePolicy.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/core/PoolEntity.h"
#include "game/core/ScenesManager.h"
#include "game/core/TypeNames.h"
#include "game/presentation/Button.h"
#include "game/presentation/Presentation.h"

#include <algorithm>
#include <typeindex>

namespace Vellox::Application::Entities {

namespace {

// Waits are measured in unscaled time, so a changed time scale does not stretch or freeze them.
double PolicyClock() { return Engine::Time::UnscaledTime(); }

std::string_view WithoutCloneSuffix(std::string_view name)
{
    // Cuts one suffix at most: "Rate(Clone)" becomes "Rate". The result is a view into the
    // caller's string and must not outlive it.
    constexpr std::string_view suffix = "(Clone)";
    if (name.ends_with(suffix)) name.remove_suffix(suffix.size());
    return name;
}

// The page a button belongs to: the nearest presentation above it (by class), else its root canvas's name.
std::string PageOf(const Engine::SceneObject& object)
{
    const Engine::SceneObject* root = &object;
    for (const Engine::SceneObject* at = &object; at; at = at->Parent()) {
        if (auto* page = at->GetComponent<Presentations::Presentation>())
            return TypeNames::ShortName(std::type_index(typeid(*page)));
        // Keeps the last object visited, so when no presentation is found root is the topmost
        // ancestor, or the object itself if it has no parent.
        root = at;
    }
    return std::string(WithoutCloneSuffix(root->Name()));
}

bool PageShown(std::string_view page)
{
    // Goes by created presentations, not by reachable buttons: a page whose buttons are covered
    // still counts as shown, and Choose then waits on it instead of moving on to the pages below.
    for (Pools::PoolEntity* entity : Vellox::Managers::ScenesManager::GetPresentations())
        if (auto* p = dynamic_cast<Presentations::Presentation*>(entity);
            p && p->IsCreated() && TypeNames::ShortName(std::type_index(typeid(*p))) == page)
            return true;
    return false;
}

// A root canvas of that name (the advertising kit's pages) is up.
bool KitCanvasUp(std::string_view name)
{
    for (Engine::Canvas* canvas : Engine::Canvas::Roots())
        if (canvas->IsActiveAndEnabled() && WithoutCloneSuffix(canvas->Object().Name()) == name) return true;
    return false;
}

bool PolicyWindowed()
{
    // Having no current runtime counts as not windowed.
    const Engine::Runtime* runtime = Engine::Runtime::Current();
    return runtime && !runtime->IsHeadless();
}

bool ClosesItsPage(std::string_view name)
{
    // The first three are case-sensitive searches anywhere in the name, so "CloseButton" matches
    // "Close"; "SelectButton" has to match whole.
    return name.find("Close") != std::string_view::npos || name.find("Ok") != std::string_view::npos ||
           name.find("OK") != std::string_view::npos || name == "SelectButton";
}

// Pages the policy answers by name; any other page with a button is closed.
bool KnownPage(std::string_view page)
{
    for (std::string_view known :
         {"Menu", "Countdown", "Game", "Complete", "Lose", "NewSkin", "Rate", "HouseRewarded", "HouseInterstitial"})
        if (page == known) return true;
    return false;
}

} // namespace

InterfacePolicy::InterfacePolicy()
{
    buttons_.reserve(64);
    reachable_.reserve(16);
}

void InterfacePolicy::CollectReachable()
{
    // Emptying the list ends the life of every Candidate pointer handed out on an earlier call.
    reachable_.clear();
    const Engine::EventSystem* events = Engine::UiEventSystem();
    if (!events) return;
    for (Engine::Canvas* canvas : Engine::Canvas::Roots()) {
        if (!canvas->IsActiveAndEnabled()) continue;
        // buttons_ is scratch space for one canvas, while reachable_ gathers over all of them.
        buttons_.clear();
        canvas->Object().GetComponentsInChildren(buttons_, false);
        for (Vellox::Entities::Button* button : buttons_) {
            if (!button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
            const auto* rect = button->Object().GetComponent<Engine::RectTransform>();
            if (!rect) continue;
            // Corners 0 and 2 are used as opposite ones, so half their sum is the middle: (100,
            // 40) and (300, 100) give (200, 70).
            glm::vec2 corners[4];
            rect->GetCanvasCorners(corners);
            // Only what lies on top at the button's middle can be pressed there.
            if (Engine::EventSystem::HandlerFor(events->Raycast((corners[0] + corners[2]) * 0.5f)) != &button->Object())
                continue;
            reachable_.push_back({button, PageOf(button->Object())});
        }
    }
}

const InterfacePolicy::Candidate* InterfacePolicy::Find(const std::string& page, const std::string& name) const
{
    // Both names must match exactly, and the first match wins. A button that is covered or
    // disabled was not collected, so it gives nullptr here.
    for (const Candidate& c : reachable_)
        if (c.page == page && c.button->Object().Name() == name) return &c;
    return nullptr;
}

const InterfacePolicy::Candidate* InterfacePolicy::Choose(bool& look)
{
    // The order of the checks below is the priority of the pages: a page that is up returns before
    // any later one is looked at.
    look = false;
    // The advertising kit's pages lie over everything: close the interstitial, watch the video to the end.
    if (KitCanvasUp("HouseInterstitial")) return Find("HouseInterstitial", "Close");
    if (KitCanvasUp("HouseRewarded")) return nullptr;

    if (PageShown("Rate")) {
        if (!rateSeen_) {
            rateSeen_ = true;
            starChosen_ = false;
            // A first draw of 0.4 is below rateChance, so a star number is drawn; 0.7 is not, and
            // 0 stands for closing the page. The cap for a window leaves that 0 as it is.
            stars_ = Engine::Random::Range(0.0f, 1.0f) < rateChance ? Engine::Random::Range(1, 6) : 0;
            // A demo in a window never sends anyone to the store page.
            if (PolicyWindowed()) stars_ = std::min(stars_, 3);
        }
        if (stars_ == 0) return Find("Rate", "CloseButton");
        // Rating takes two taps: the star first, then RateButton on a later choice, once Tap has
        // set starChosen_.
        if (!starChosen_) return Find("Rate", "Star" + std::to_string(stars_));
        return Find("Rate", "RateButton");
    }
    // Reached only with no kit page up, so an advert over the rating page does not make it draw
    // again when the advert goes.
    rateSeen_ = false;

    if (PageShown("NewSkin")) {
        if (!offerSeen_) {
            offerSeen_ = true;
            claim_ = Engine::Random::Range(0.0f, 1.0f) < claimChance;
            // A negative time means that claim has not been pressed for this offer.
            claimedAt_ = -1.0;
        }
        if (claim_ && claimedAt_ < 0.0) return Find("NewSkin", "ClaimButton");
        // Claimed, and no video came to grant it (offline, or none ready): refuse like a player would.
        if (claim_ && PolicyClock() - claimedAt_ < claimGiveUp) return nullptr;
        // Reached when the draw was to refuse, or when the claim has gone unanswered: pressed at
        // 20.0, it waits until 29.0 and then refuses.
        return Find("NewSkin", "LoseItButton");
    }
    offerSeen_ = false;

    // Any other page on top (settings, the dress room, an alert): its close button, or its only button.
    for (const Candidate& c : reachable_) {
        if (KnownPage(c.page)) continue;
        if (ClosesItsPage(c.button->Object().Name())) return &c;
        // Counts the reachable buttons of this page. With two or more and no closing name among
        // them the page is left alone, since nothing tells which one to press.
        const auto onPage =
            std::count_if(reachable_.begin(), reachable_.end(), [&](const Candidate& o) { return o.page == c.page; });
        if (onPage == 1) return &c;
    }

    look = true;
    for (const char* result : {"Complete", "Lose"})
        if (const Candidate* next = Find(result, "ActionButton")) return next;
    return nullptr;
}

void InterfacePolicy::Act()
{
    // The release gets a call of its own, so the press lasts from one Act to the next and no new
    // choice is made under a held finger.
    if (tapping_) {
        Engine::Input::ScriptedRelease();
        tapping_ = false;
        return;
    }
    CollectReachable();
    bool look = false;
    const Candidate* choice = Choose(look);
    if (!choice) {
        // Forgetting the target makes a button that disappears and comes back wait its full delay
        // again.
        target_.clear();
        return;
    }
    // The key is made of names, not of the pointer, so the wait carries on although the candidates
    // are rebuilt on each call.
    const std::string key = choice->page + "/" + choice->button->Object().Name();
    if (key != target_) {
        // A new thing to press: the player takes a moment first.
        target_ = key;
        pressAt_ =
            PolicyClock() + (look ? Engine::Random::Range(lookMin, lookMax) : Engine::Random::Range(reactMin, reactMax));
        return;
    }
    if (PolicyClock() < pressAt_) return;
    Tap(*choice);
}

void InterfacePolicy::Tap(const Candidate& candidate)
{
    // The tests run from special to general: once the star and RateButton cases are past, any
    // other button on "Rate" counts as closing it.
    const std::string& name = candidate.button->Object().Name();
    if (candidate.page == "NewSkin" && name == "ClaimButton") {
        claimedAt_ = PolicyClock();
        ++tally_.claimTaps;
    } else if (candidate.page == "NewSkin" && name == "LoseItButton") {
        ++tally_.refuseTaps;
    } else if (candidate.page == "Rate" && name.starts_with("Star")) {
        starChosen_ = true;
    } else if (candidate.page == "Rate" && name == "RateButton") {
        ++tally_.rated;
    } else if (candidate.page == "Rate") {
        ++tally_.rateClosed;
    } else if (candidate.page == "HouseInterstitial") {
        ++tally_.advertsClosed;
    } else if (name == "ActionButton") {
        ++tally_.results;
    } else {
        ++tally_.pagesClosed;
    }
    // target_ still holds the key of this candidate here, so it has to be stored and logged before
    // it is cleared. Clearing it gives the next press a fresh delay, even on the same button.
    taps_.push_back(target_);
    Engine::Log::Debug("Autoplay taps {}", target_);
    target_.clear();
    glm::vec2 corners[4];
    candidate.button->Object().GetComponent<Engine::RectTransform>()->GetCanvasCorners(corners);
    Engine::Input::ScriptedPress((corners[0] + corners[2]) * 0.5f);
    tapping_ = true;
}

} // namespace Vellox::Application::Entities
