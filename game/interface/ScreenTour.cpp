/*
 * Drives the running game through an ordered list of steps, photographs each and writes an HTML
 * page of the pictures. Install builds the list and hooks Frame to the end of every frame. Frame
 * takes a step through begin, act, ready and a settling wait, requests a screenshot and moves on
 * one frame later. Taps and keys are scripted through Engine::Input, with tapDown and tapped
 * carrying their state between frames. Hits and boosts, reported by game events, get pictures of
 * their own in between. After the last step the program is asked to quit.
 */
#include "game/interface/ScreenTour.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/Director.h"
#include "game/core/PoolEntity.h"
#include "game/core/ScenesManager.h"
#include "game/core/TypeNames.h"
#include "game/flow/StatesManager.h"
#include "game/interface/TourSchemeSheet.h"
#include "game/presentation/Button.h"
#include "game/presentation/Presentation.h"
#include "game/racers/CharactersManager.h"
#include "game/racers/InputManager.h"
#include "game/racers/RaceSession.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <typeindex>

namespace Vellox::Application::Interface {

namespace {

using Global = Controllers::GameStateMachine;

Global& GlobalMachine() { return Managers::StatesManager::globalStateMachine(); }
std::string TourScreen() { return std::string(Managers::StatesManager::uiStateMachine().CurrentScreenName()); }

// The shown presentation of that class name, or nullptr.
Presentations::Presentation* ShownPage(std::string_view name)
{
    // Compares the name of the object's dynamic class, so asking for a base class does not find a
    // page derived from it.
    for (Pools::PoolEntity* entity : Vellox::Managers::ScenesManager::GetPresentations())
        if (auto* page = dynamic_cast<Presentations::Presentation*>(entity);
            page && page->IsCreated() && TypeNames::ShortName(std::type_index(typeid(*page))) == name)
            return page;
    return nullptr;
}

// The button of that name on a shown page, when a finger could press it now.
Engine::SceneObject* Pressable(std::string_view page, std::string_view button)
{
    Presentations::Presentation* shown = ShownPage(page);
    // A page with locked content counts as having no pressable button, so callers simply try again
    // on a later frame.
    if (!shown || shown->IsContentLocked()) return nullptr;
    Engine::SceneObject* object = shown->Object().FindDescendant(button);
    auto* control = object ? object->GetComponent<Vellox::Entities::Button>() : nullptr;
    if (!control || !object->ActiveInHierarchy() || !control->IsInteractable()) return nullptr;
    return object;
}

// The kit's page (a root canvas of that name) and its button, when up.
Engine::SceneObject* KitButton(std::string_view page, std::string_view button)
{
    for (Engine::Canvas* canvas : Engine::Canvas::Roots()) {
        // Matching by prefix accepts a name with something added: "HouseInterstitial" also finds a
        // canvas called "HouseInterstitial 2".
        if (!canvas->IsActiveAndEnabled() || !canvas->Object().Name().starts_with(page)) continue;
        Engine::SceneObject* object = canvas->Object().FindDescendant(button);
        auto* control = object ? object->GetComponent<Vellox::Entities::Button>() : nullptr;
        // A canvas whose button cannot be pressed does not end the search; a later root with the
        // same prefix may still supply one.
        if (control && object->ActiveInHierarchy() && control->IsInteractable()) return object;
    }
    return nullptr;
}

// Asks for the page alone, so it is already true while the close button is still missing, which
// the interstitial step depends on.
bool KitPageUp(std::string_view page)
{
    for (Engine::Canvas* canvas : Engine::Canvas::Roots())
        if (canvas->IsActiveAndEnabled() && canvas->Object().Name().starts_with(page)) return true;
    return false;
}

// A tap on the middle of the object, lifted on the next frame (the tour's Frame does that).
bool tapDown = false;
void TapOn(const Engine::SceneObject& object)
{
    glm::vec2 corners[4];
    object.GetComponent<Engine::RectTransform>()->GetCanvasCorners(corners);
    // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 200) and (300,
    // 260) give (200, 230).
    Engine::Input::ScriptedPress((corners[0] + corners[2]) * 0.5f);
    tapDown = true;
}
// Taps the button once it can be pressed; true on the frame it was tapped.
bool TapWhenPressable(std::string_view page, std::string_view button)
{
    // There is one scripted finger, so no new tap begins while the last press is still down.
    if (tapDown) return false;
    Engine::SceneObject* object = Pressable(page, button);
    if (!object) return false;
    TapOn(*object);
    return true;
}

// A key tapped as the keyboard does it: down, then up (both applied in the next input phase).
void TourTapKey(Engine::Key key)
{
    Engine::Input::ScriptedKey(key, true);
    Engine::Input::ScriptedKey(key, false);
}

// Steps that wait for something done once: a tap, remembered until the step ends.
struct Once {
    // Set by a step's act and read by its ready, so that a page which appears for another reason
    // does not end the step before the tap was made.
    bool done = false;
    void Reset() { done = false; }
};
// Shared by the steps, so a step that uses it has to reset it in its begin; otherwise the tap of
// an earlier step would count as its own.
Once tapped;

// The player's tap on the menu, once it is ready for one.
void TapToStart()
{
    // The tap is marked done as soon as it is sent, so a menu that stays ready for some frames
    // more is not pressed again in the same step.
    if (tapped.done || tapDown || !Entities::RaceSession::MenuReady()) return;
    Engine::Input::ScriptedPressAtCentre();
    tapDown = true;
    tapped.done = true;
}

bool TourRacing() { return GlobalMachine().IsState<Global::Game>(); }
bool TourFinished() { return GlobalMachine().IsState<Global::Finish>(); }

} // namespace

// Each entry holds a name, a caption, begin, act, ready, the frames to settle and, where given,
// the longest wait in frames. Order matters, since a step starts from the state the one before it
// left: the sound step needs the settings popup open, and the countdown step closes it.
std::vector<ScreenTour::Step> ScreenTour::Steps()
{
    using Managers::InputManager;
    std::vector<Step> list;
    const auto reset = [] { tapped.Reset(); };
    // The wait is a single frame, so if the application has already started the step is
    // photographed anyway, with a warning.
    list.push_back({"loading",
                    "The preloader while the game starts",
                    {},
                    {},
                    [] { return !Directors::Director::IsApplicationStarted(); },
                    3,
                    1});
    list.push_back({"menu",
                    "The menu: tap (or Space, Enter, A) to start; the house banner along the bottom",
                    {},
                    {},
                    [] { return Directors::Director::IsApplicationStarted() && Entities::RaceSession::MenuReady(); },
                    60,
                    1200});
    {
        // The same menu with the window turned on its side; the steps after it go back to the run's shape.
        const int width = runtime->Options().height, height = runtime->Options().width;
        // Swaps the run's width and height: a run of 720x1280 gives a 1280x720 window and the name
        // "menu-landscape".
        Step turned{width > height ? "menu-landscape" : "menu-portrait",
                    fmt::format("The menu in a {}x{} window: the interface a portrait column in the middle, the race "
                                "behind it from edge to edge",
                                width, height),
                    {},
                    {},
                    [] { return true; },
                    30};
        turned.width = width;
        turned.height = height;
        list.push_back(std::move(turned));
    }
    // Tested while the list is built, so the callback has to be set before Install for this step
    // to exist.
    if (crossPromotion)
        list.push_back({"house-square",
                        "The ad kit's cross-promotion square, placed where a publisher would put it",
                        [] { crossPromotion(true); },
                        {},
                        [] { return true; },
                        16});
    list.push_back({"settings", "The settings popup, opened from the gear",
                    [] {
                        // Takes down the square the previous step put up, before the gear is
                        // tapped.
                        if (crossPromotion) crossPromotion(false);
                        tapped.Reset();
                    },
                    [] { tapped.done |= TapWhenPressable("Menu", "SettingsButton"); },
                    [] { return tapped.done && Pressable("SettingsPopup", "CloseButton"); }, 10});
    list.push_back({"settings-sound-off",
                    "Sound switched off from the keyboard: Enter on the focused switch",
                    [] { TourTapKey(Engine::Key::Enter); },
                    {},
                    [] { return true; },
                    20});
    list.push_back({"countdown", "The countdown: 3, 2, 1, GO", reset,
                    [] {
                        // The popup is still open from the steps before and has to go first; the
                        // menu is tapped once it is no longer shown.
                        if (ShownPage("SettingsPopup"))
                            TapWhenPressable("SettingsPopup", "CloseButton");
                        else
                            TapToStart();
                    },
                    [] { return GlobalMachine().IsState<Global::Countdown>(); }, 64});
    // Needs the GO event as well as the race state, since goAt is what the event handler fills in.
    list.push_back(
        {"go", "GO in the finish colour: the race is on", {}, {}, [] { return goAt >= 0.0 && TourRacing(); }, 15});
    // The hint blinks in 1.2 s after GO and stays for half a second; nobody holds the finger yet.
    list.push_back({"race-start", "The race's hint until the finger holds", {}, {}, [] { return TourRacing(); }, 50});
    // Ready at once, so the 240 settling frames are what let the race run on before the picture.
    list.push_back(
        {"race", "The race, the finger autoplayed", [] { InputManager::SetAutoplay(true); }, {}, [] { return true; }, 240});
    // The sheet's steps run at this place in the list, in mid-race with autoplay already on.
    TourSchemeSheet::AppendSteps(list, folder);
    // The limit of 60 * 240 = 14400 frames, or 240 s at 60 frames a second, leaves room for the
    // rest of the race.
    list.push_back({"complete",
                    "The race was won: NEXT",
                    {},
                    {},
                    [] { return TourFinished() && Pressable("Complete", "ActionButton"); },
                    40,
                    60 * 240});
    list.push_back({"interstitial", "The interstitial after NEXT, before its close button comes (2 s)",
                    [] {
                        // Autoplay has to be off before the next race, because the lose step
                        // relies on nobody holding the finger at its start.
                        InputManager::SetAutoplay(false);
                        tapped.Reset();
                    },
                    [] { tapped.done |= TapWhenPressable("Complete", "ActionButton"); },
                    [] { return tapped.done && KitPageUp("HouseInterstitial"); }, 60, 600});
    // A player who looks away at GO: the bots are far ahead when the finger starts.
    list.push_back({"lose", "The race was lost: RETRY",
                    [] {
                        tapped.Reset();
                        // Closes the interstitial left by the step before; the menu can be tapped
                        // after that.
                        if (Engine::SceneObject* close = KitButton("HouseInterstitial", "Close")) TapOn(*close);
                    },
                    [] {
                        TapToStart();
                        // For 12 s after GO the player is left without autoplay and falls behind;
                        // then autoplay takes over so that the race still reaches the Finish state
                        // this step waits for.
                        if (TourRacing() && goAt >= 0.0 && Engine::Time::UnscaledTime() - goAt > 12.0)
                            InputManager::SetAutoplay(true);
                    },
                    [] { return TourFinished() && Pressable("Lose", "ActionButton"); }, 40, 60 * 240});
    // Level 3 asks for a rating when won, and it fills the first skin's bar: both pages come, in turn.
    list.push_back({"rate", "The rating popup with its animated hint, after winning level 3",
                    [] { InputManager::SetAutoplay(false); },
                    [] {
                        // Plays as many races as the rating needs, with one action a frame chosen
                        // by what is on show: close an advertisement, leave a finish page, start
                        // from the menu or race. It does not use tapped, because the same taps
                        // have to repeat in each round.
                        if (KitButton("HouseInterstitial", "Close")) {
                            if (!tapDown) TapOn(*KitButton("HouseInterstitial", "Close"));
                        } else if (TourFinished() && !ShownPage("Rate") && !ShownPage("NewSkin")) {
                            // The race may have ended either way, so the second button is tried
                            // only when the first could not be tapped.
                            TapWhenPressable("Lose", "ActionButton") || TapWhenPressable("Complete", "ActionButton");
                        } else if (Entities::RaceSession::MenuReady()) {
                            if (!tapDown) {
                                // Pressed directly rather than through TapToStart, which allows
                                // one tap in a step.
                                Engine::Input::ScriptedPressAtCentre();
                                tapDown = true;
                            }
                        } else if (TourRacing()) {
                            InputManager::SetAutoplay(true);
                        }
                    },
                    [] { return ShownPage("Rate") != nullptr; }, 80, 60 * 400});
    list.push_back({"rate-four-stars", "Four stars chosen: RATE US shows", reset,
                    [] { tapped.done |= TapWhenPressable("Rate", "Star4"); },
                    [] { return tapped.done && Pressable("Rate", "RateButton"); }, 20});
    // Waits for the rating to be gone, so that the offer stands alone in the picture. The lock of
    // 2.5 s and the fade of 1 s add up to 3.5 s, or 210 frames at 60 a second, which 230 covers.
    list.push_back({"new-skin", "The new skin offer, after the rating: the refusal shows after 2.5 s", reset,
                    [] { tapped.done |= TapWhenPressable("Rate", "RateButton"); },
                    [] { return tapped.done && ShownPage("NewSkin") && !ShownPage("Rate"); }, 230, 600});
    list.push_back({"rewarded", "CLAIM plays the rewarded video: the skin is granted when it runs out", reset,
                    [] { tapped.done |= TapWhenPressable("NewSkin", "ClaimButton"); },
                    [] { return KitPageUp("HouseRewarded"); }, 90, 600});
    list.push_back({"dress-room", "The dress room, opened from SKINS, with the skin just won", reset,
                    [] {
                        // An interstitial can follow the claimed skin, so it is closed first; the
                        // dress room button is tried once the menu is ready.
                        if (KitButton("HouseInterstitial", "Close")) {
                            if (!tapDown) TapOn(*KitButton("HouseInterstitial", "Close"));
                        } else if (Entities::RaceSession::MenuReady()) {
                            tapped.done |= TapWhenPressable("Menu", "DressRoomButton");
                        }
                    },
                    [] { return tapped.done && Pressable("DressRoom", "RightButton"); }, 20, 60 * 30});
    list.push_back({"dress-room-next-skin", "The next unlocked skin, chosen with the right arrow", reset,
                    [] { tapped.done |= TapWhenPressable("DressRoom", "RightButton"); }, [] { return tapped.done; }, 40});
    return list;
}

void ScreenTour::Install(Engine::Runtime& run, std::filesystem::path dir)
{
    // The runtime and the folder are set before Steps is called, which reads the window size from
    // one and passes the other to the scheme sheet.
    runtime = &run;
    folder = std::move(dir);
    std::filesystem::create_directories(folder);
    steps = Steps();
    // Stored in unscaled time because the later comparisons read the same clock.
    Events::GameCountdownGo += Event<>::Subscriber::Callable(&goAt, [] { goAt = Engine::Time::UnscaledTime(); });
    Events::PlayerInteractedWithObstacle += Event<>::Subscriber::Free(&ScreenTour::OnHit);
    Events::PlayerBoostStarted += Event<>::Subscriber::Free(&ScreenTour::OnBoost);
    run.AddSystem(Engine::FramePhase::EndOfFrame, [] { Frame(); });
}

// The flash and the throw show a few frames after they begin.
void ScreenTour::OnHit()
{
    // A frames value of zero or more means a countdown is running, so further hits do not restart
    // it, and taken limits the tour to one such picture.
    if (!hit.taken && hit.frames < 0) hit.frames = 3;
}
void ScreenTour::OnBoost()
{
    if (!boost.taken && boost.frames < 0) boost.frames = 6;
}

void ScreenTour::TakePicture(const std::string& name, const std::string& caption)
{
    char file[64];
    // Steps and moments share one numbering, so the files sort in the order they were taken: with
    // two pictures already there, "rate" becomes "03-rate.png".
    std::snprintf(file, sizeof file, "%02zu-%s.png", pictures.size() + 1, name.c_str());
    Engine::RenderSystem::Current()->RequestScreenshot(folder / file);
    pictures.push_back({file, caption});
}

// Switches the world camera off during stretches of the race that are not photographed, and back
// on when a picture is near.
void ScreenTour::SpareTheWorld()
{
    // A moment counts from the start of its countdown, which gives the world a few frames to be
    // drawn again before its picture.
    const bool pictureSoon =
        hit.frames >= 0 || boost.frames >= 0 ||
        (current < steps.size() && (steps[current].name == "race" || steps[current].name == "race-schemes"));
    // At 5 s after GO and progress 0.85 the camera may be off; from 0.9 it is on again, ahead of
    // the finish.
    const bool spare = TourRacing() && goAt >= 0.0 && Engine::Time::UnscaledTime() - goAt > 2.0 && !pictureSoon &&
                       Managers::CharactersManager::GetPlayerProgress() < 0.9f;
    if (spare && !worldCamera) {
        // The pointer is non-null while the camera is off, so the same camera is switched back on
        // later and the scene is searched once per stretch.
        worldCamera = runtime->GetScene().FirstLiveOfKind(Engine::ComponentKind::Camera);
        if (worldCamera) worldCamera->SetEnabled(false);
    } else if (!spare && worldCamera) {
        worldCamera->SetEnabled(true);
        worldCamera = nullptr;
    }
}

void ScreenTour::Resize(const Step& step)
{
    // A step without a size of its own gets the run's size, which undoes a turned window left by
    // the step before.
    const int width = step.width > 0 ? step.width : runtime->Options().width;
    const int height = step.height > 0 ? step.height : runtime->Options().height;
    int now = 0, nowHeight = 0;
    runtime->DrawableSize(now, nowHeight);
    if (now == width && nowHeight == height) return;
    // The canvases, the camera and the picture follow the new size from the next frame on.
    if (!runtime->SetDrawableSize(width, height))
        runtime->ReportFailure(
            fmt::format("Screen tour: '{}' needs a {}x{} window, which this run cannot give", step.name, width, height));
}

void ScreenTour::Frame()
{
    // Released before any early return below, so a tap lasts one frame even when the step does not
    // advance.
    if (tapDown) {
        Engine::Input::ScriptedRelease();
        tapDown = false;
    }
    // Only the first step runs during start-up. The steps after it wait here, so the time spent
    // loading does not use up the menu step's frame limit.
    if (!Directors::Director::IsApplicationStarted() && current > 0) return;
    for (TourMoment* moment : {&hit, &boost}) {
        // While a step's picture is pending the countdown stands still, so two screenshots are not
        // requested in a row over the same frame.
        if (moment->frames < 0 || moment->taken || pendingPicture) continue;
        // Tested before it is lowered: starting from 3, three frames pass and the picture is taken
        // on the fourth, at 0.
        if (moment->frames-- > 0) continue;
        // Drawn with the world: it was switched back on when the moment began.
        TakePicture(moment->name, moment->caption);
        moment->taken = true;
        moment->frames = -1;
        // Leaves the current step untouched for this frame; its counters go on from the same
        // values in the next one.
        return;
    }
    if (Directors::Director::IsApplicationStarted()) SpareTheWorld();
    // The screenshot was requested in an earlier frame. Moving on only now keeps the next step's
    // begin from changing the scene before the picture is made.
    if (pendingPicture) {
        pendingPicture = false;
        ++current;
        begun = false;
        if (current == steps.size()) {
            WriteIndex();
            runtime->RequestQuit(0);
            return;
        }
    }
    // Covers frames that still run after the quit request, when there is no step left to index.
    if (current >= steps.size()) return;
    Step& step = steps[current];
    if (!begun) {
        begun = true;
        waited = 0;
        // A value of -1 means still waiting for ready; from 0 upwards it counts the settling
        // frames.
        settled = -1;
        Resize(step);
        if (step.begin) step.begin();
    }
    ++waited;
    // Repeated each frame until the step is ready or out of time, so an act has to bear being
    // called many times; it stops once settling begins.
    if (settled < 0 && step.act) step.act();
    // A step that runs out of time is photographed all the same, so the tour reaches its end and
    // the warning tells which picture to doubt.
    if (settled < 0 && (step.ready() || waited >= step.maxFrames)) {
        if (waited >= step.maxFrames && !step.ready())
            Engine::Log::Warn("Screen tour: '{}' did not come within {} frames (screen {})", step.name, step.maxFrames,
                              TourScreen());
        settled = 0;
    }
    // With settleFrames of 3, a step ready on frame n goes through 0, 1 and 2 and is photographed
    // on frame n + 3.
    if (settled < 0 || settled++ < step.settleFrames) return;
    TakePicture(step.name, step.caption);
    pendingPicture = true;
}

void ScreenTour::WriteIndex()
{
    std::ofstream page(folder / "index.html", std::ios::trunc);
    page << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Elastic Sprint: screen tour</title>\n"
         << "<style>body{background:#1b2447;color:#fff;font-family:sans-serif;margin:24px}"
         << "div{display:flex;flex-wrap:wrap;gap:20px}figure{margin:0;width:280px}"
         << "img{width:100%;border-radius:12px;box-shadow:0 4px 14px #0008}"
         << "figcaption{text-align:center;padding:8px 4px;font-size:14px}</style></head><body>\n"
         << "<h1>Screen tour</h1>\n<div>\n";
    // Pictures are linked by bare file name, so the folder can be moved as a whole.
    for (const Picture& picture : pictures)
        page << "<figure><img src=\"" << picture.file << "\" alt=\"" << picture.caption << "\"><figcaption>" << picture.file
             << "<br>" << picture.caption << "</figcaption></figure>\n";
    page << "</div>\n</body></html>\n";
    // The flush pushes out buffered text, so a file that could not be opened or written is noticed
    // here and raised as an error before success is logged.
    if (!page.flush()) throw std::runtime_error("cannot write " + (folder / "index.html").string());
    Engine::Log::Info("Screen tour: {} pictures and index.html in {}", pictures.size(), folder.string());
}

} // namespace Vellox::Application::Interface
