// A new player's first session, drawn: the autoplayed player (its finger in the races, its hands on
// the pages between them) wins the first twelve levels in an offscreen window, and a table of checks
// watches every frame: nothing blocks the frame loop, no page is replaced before it was answered,
// one page is drawn at a time outside the black fade, every menu says what to do, every countdown
// ends in GO, and nothing is logged as an error.
#include "engine/time/Time.h"
#include "game/core/ApplicationEvents.h"
#include "game/core/Director.h"
#include "game/core/PoolEntity.h"
#include "game/core/ScenesManager.h"
#include "game/core/TypeNames.h"
#include "game/flow/CounterManager.h"
#include "game/flow/LevelsManager.h"
#include "game/flow/StatesManager.h"
#include "game/interface/BlackFadePanel.h"
#include "game/interface/CountdownPanel.h"
#include "game/interface/TutorialPanel.h"
#include "game/presentation/ApplicationPopup.h"
#include "game/presentation/ApplicationScreen.h"
#include "game/presentation/Text.h"
#include "game/racers/CharactersManager.h"
#include "game/racers/RaceSession.h"
#include "game/services/PerformanceManager.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/Playthrough.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

namespace {

using TestSupport::Playthrough;
using Vellox::Application::Entities::RaceSession;
namespace Panels = Vellox::Application::Panels;
namespace AppEvents = Vellox::Application;

constexpr int kLevels = 12;
constexpr double kFrameLimitMs = 1000.0;
// A frame still running after this long is a hang: the watchdog ends the test process, naming the page.
constexpr double kHangSeconds = 20.0;

// What one frame showed, gathered once for every check.
struct Frame {
    long number = 0;
    double time = 0.0; // unscaled game seconds
    double wallMs = 0.0;
    std::string screen, popup;
    std::vector<std::string> screensUp, popupsUp;
    float fade = 0.0f; // the black fade's cover, 0 to 1
    bool menuReady = false;
    bool hintShown = false;
    std::string hintText;
    float hintAlpha = 0.0f;
    bool goShown = false;          // the countdown panel is up with GO visible
    int goEvents = 0;              // GameCountdownGo raised so far
    std::vector<std::string> taps; // every tap of the player's hands so far
};

class Check {
public:
    virtual ~Check() = default;
    virtual const char* Name() const = 0;
    virtual void See(const Frame& frame) = 0;
    virtual void End(const Frame&) {}
    // What the check saw over the journey, for the report.
    virtual std::string Saw() const = 0;
    std::vector<std::string> faults;

protected:
    void Fault(const Frame& f, const std::string& what)
    {
        if (faults.size() < 8)
            faults.push_back("frame " + std::to_string(f.number) + " (" + f.screen + "/" +
                             (f.popup.empty() ? "none" : f.popup) + "): " + what);
    }
};

std::string Format(const char* format, double a, double b = 0.0, double c = 0.0)
{
    char text[200];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

class FrameTime : public Check {
public:
    const char* Name() const override { return "no frame takes over 1 s"; }
    void See(const Frame& f) override
    {
        ++frames_;
        if (f.wallMs > longest_) {
            longest_ = f.wallMs;
            where_ = f.screen;
        }
        if (f.wallMs > kFrameLimitMs) Fault(f, Format("the frame took %.0f ms", f.wallMs));
    }
    std::string Saw() const override
    {
        return Format("%.0f frames, the longest %.1f ms", frames_, longest_) + " (on " + where_ + ")";
    }

private:
    double frames_ = 0, longest_ = 0;
    std::string where_;
};

// A page the state machine opened stays until the player answered it, and its locked button is
// not pressable before its time.
class PageLocks : public Check {
public:
    struct Page {
        const char* name;
        const char* lockedButton;
        double lock;
        bool popup;
    };
    const char* Name() const override { return "no page is replaced before it was answered or unlocked"; }
    void See(const Frame& f) override
    {
        for (Tracked& t : tracked_) {
            const bool up = t.page.popup ? f.popup == t.page.name : f.screen == t.page.name;
            if (up && t.since < 0.0) {
                t.since = f.time;
                t.tapsAtOpen = f.taps.size();
                ++t.shown;
            }
            if (up) {
                // A tap on the locked button before its time means the lock did not hold.
                for (std::size_t i = t.tapsAtOpen; i < f.taps.size(); ++i)
                    if (f.taps[i] == std::string(t.page.name) + "/" + t.page.lockedButton &&
                        f.time - t.since < t.page.lock) {
                        Fault(f, std::string(t.page.lockedButton) + " was pressed " + Format("%.2f s", f.time - t.since) +
                                     " after " + t.page.name + " opened");
                        t.tapsAtOpen = f.taps.size();
                    }
                continue;
            }
            if (t.since < 0.0) continue;
            const double stayed = f.time - t.since;
            bool answered = false;
            for (std::size_t i = t.tapsAtOpen; i < f.taps.size(); ++i)
                answered |= f.taps[i].rfind(std::string(t.page.name) + "/", 0) == 0;
            if (answered)
                ++t.answered;
            else
                Fault(f, std::string(t.page.name) + Format(" went unanswered after %.2f s", stayed));
            t.shortest = std::min(t.shortest, stayed);
            t.since = -1.0;
        }
    }
    std::string Saw() const override
    {
        std::string saw;
        for (const Tracked& t : tracked_)
            saw += std::string(saw.empty() ? "" : "; ") + t.page.name +
                   Format(" shown %.0f times, %.0f answered", t.shown, t.answered) +
                   (t.shown > 0 && t.shortest < 1e9 ? Format(", shortest stay %.2f s", t.shortest) : "");
        return saw;
    }

private:
    struct Tracked {
        Page page;
        double since = -1.0;
        std::size_t tapsAtOpen = 0;
        double shown = 0, answered = 0, shortest = 1e18;
    };
    std::vector<Tracked> tracked_{{{"Rate", "CloseButton", 4.0, true}},
                                  {{"NewSkin", "LoseItButton", 2.5, false}},
                                  {{"AlertPopup", "OkButton", 0.0, true}}};
};

// Two screens (or two popups) up at once are drawn over each other unless the black fade covers them.
class OnePageAtATime : public Check {
public:
    const char* Name() const override { return "one page is drawn at a time outside the black fade"; }
    void See(const Frame& f) override
    {
        const bool covered = f.fade >= 0.99f;
        const bool two = f.screensUp.size() > 1 || f.popupsUp.size() > 1;
        if (two && covered) ++coveredFrames_;
        if (!two || covered) return;
        ++overlapFrames_;
        std::string pages;
        for (const auto& s : f.screensUp) pages += (pages.empty() ? "" : " + ") + s;
        for (const auto& p : f.popupsUp) pages += " + " + p;
        Fault(f, pages + Format(" drawn together under a fade of %.2f", f.fade));
    }
    std::string Saw() const override
    {
        return Format("%.0f frames with two pages up behind a full fade, %.0f frames with two pages drawn together",
                      coveredFrames_, overlapFrames_);
    }

private:
    double coveredFrames_ = 0, overlapFrames_ = 0;
};

// A menu ready for the tap shows "TAP TO START" fully.
class MenuCallToAction : public Check {
public:
    const char* Name() const override { return "every menu shows its call to action"; }
    void See(const Frame& f) override
    {
        if (!f.menuReady) {
            checked_ = false;
            return;
        }
        if (checked_) return;
        checked_ = true;
        ++menus_;
        if (!f.hintShown || f.hintText != Panels::TutorialPanel::menuDescriptionText || f.hintAlpha < 0.99f)
            Fault(f, "the menu's hint reads '" + f.hintText + "'" + Format(" at alpha %.2f", f.hintAlpha) +
                         (f.hintShown ? "" : ", its panel hidden"));
        else
            ++withHint_;
    }
    std::string Saw() const override { return Format("%.0f menus, %.0f with TAP TO START fully shown", menus_, withHint_); }

private:
    double menus_ = 0, withHint_ = 0;
    bool checked_ = false;
};

// Each countdown ends in GO, and GO is seen on screen after the race has started.
class CountdownGo : public Check {
public:
    const char* Name() const override { return "every countdown shows GO"; }
    void See(const Frame& f) override
    {
        if (f.screen == "Countdown" && last_ != "Countdown") {
            if (waiting_) Fault(f, "the countdown before this one never showed GO");
            ++countdowns_;
            waiting_ = true;
            goAt_ = -1.0;
        }
        last_ = f.screen;
        if (!waiting_) return;
        if (f.goEvents > goEvents_) {
            goEvents_ = f.goEvents;
            goAt_ = f.time;
        }
        if (goAt_ < 0.0) return;
        if (f.goShown) {
            ++goSeen_;
            waiting_ = false;
        } else if (f.time - goAt_ > 0.4) {
            Fault(f, "GO was raised but not shown within 0.4 s");
            waiting_ = false;
        }
    }
    void End(const Frame& f) override
    {
        if (waiting_ && f.screen == "Countdown") return; // the journey ended in a countdown
        if (waiting_) Fault(f, "the last countdown never showed GO");
    }
    std::string Saw() const override { return Format("%.0f countdowns, GO seen in %.0f", countdowns_, goSeen_); }

private:
    std::string last_;
    bool waiting_ = false;
    double goAt_ = -1.0, countdowns_ = 0, goSeen_ = 0;
    int goEvents_ = 0;
};

class LogErrors : public Check {
public:
    explicit LogErrors(const TestSupport::LogRecorder& log) : log_(log) {}
    const char* Name() const override { return "nothing is logged as an error"; }
    void See(const Frame&) override {}
    void End(const Frame& f) override
    {
        for (const std::string& line : log_.Errors()) Fault(f, line);
        warnings_ = log_.Warnings().size() - log_.Errors().size();
    }
    std::string Saw() const override
    {
        return Format("%.0f errors, %.0f warnings", static_cast<double>(faults.size()), static_cast<double>(warnings_));
    }

private:
    const TestSupport::LogRecorder& log_;
    std::size_t warnings_ = 0;
};

template <class T> T& FindPage() { return Playthrough::Find<T>(); }

// Ends the process when a frame never returns: a blocked frame loop would otherwise hang the test.
class Watchdog {
public:
    Watchdog()
        : thread_([this] {
              while (!stop_) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
                  const long long started = frameStart_.load();
                  if (started == 0) continue;
                  const double seconds = (Now() - started) * 1e-9;
                  if (seconds > kHangSeconds) {
                      std::fprintf(stderr, "journey: frame %ld has run %.0f s on screen %s: the frame loop is blocked\n",
                                   frame_.load(), seconds, screen_);
                      std::fflush(stderr);
                      std::_Exit(3);
                  }
              }
          })
    {
    }
    ~Watchdog()
    {
        stop_ = true;
        thread_.join();
    }
    void Begin(long frame, const std::string& screen)
    {
        std::snprintf(screen_, sizeof screen_, "%s", screen.c_str());
        frame_ = frame;
        frameStart_ = Now();
    }
    void End() { frameStart_ = 0; }
    static long long Now()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<long long> frameStart_{0};
    std::atomic<long> frame_{0};
    char screen_[64] = {};
    std::thread thread_;
};

TEST(Journey, ANewPlayerWinsTheFirstTwelveLevelsAndEveryPageHoldsItsRules)
{
    TestSupport::LogRecorder log;
    TestSupport::GameHarnessOptions options;
    options.seed = 7;
    options.graphics = true;
    options.width = 144;
    options.height = 256;
    options.installGame = false;
    TestSupport::GameHarness game(options);
    // The cheapest quality draws every page all the same, and keeps the test fast on two cores.
    Engine::Platform::Preferences::Main().SetInt(std::string(Vellox::Managers::PerformanceManager::storageKey), 3);
    game.InstallGame();
    ASSERT_TRUE(game.runtime().HasGraphics()) << "no offscreen GL surface";

    int goEvents = 0;
    AppEvents::Events::GameCountdownGo += Vellox::Event<>::Subscriber::Callable(&goEvents, [&goEvents] { ++goEvents; });
    std::vector<std::string> lines;
    bool sessionDone = false;
    auto session = std::make_unique<RaceSession>(
        INT_MAX, [&lines](const std::string& line) { lines.push_back(line); }, [&sessionDone](bool) { sessionDone = true; });

    std::vector<std::unique_ptr<Check>> checks;
    checks.push_back(std::make_unique<FrameTime>());
    checks.push_back(std::make_unique<PageLocks>());
    checks.push_back(std::make_unique<OnePageAtATime>());
    checks.push_back(std::make_unique<MenuCallToAction>());
    checks.push_back(std::make_unique<CountdownGo>());
    checks.push_back(std::make_unique<LogErrors>(log));

    Watchdog watchdog;
    Frame f;
    const long frameCap = 60L * 60L * 14L;
    bool wonAll = false;
    double lastGo = 0.0;
    Engine::Component* worldOff = nullptr;
    for (long frame = 0; frame < frameCap && !sessionDone; ++frame) {
        watchdog.Begin(frame, f.screen);
        const auto start = std::chrono::steady_clock::now();
        // The middle of a race holds no page to check, and its road is what costs on a software renderer:
        // there the interface is drawn without the world behind it.
        const bool midRace = f.screen == "Game" && f.goEvents > 0 && f.time - lastGo > 1.0 &&
                             Vellox::Application::Managers::CharactersManager::GetPlayerProgress() < 0.97f;
        if (midRace && !worldOff) {
            worldOff = game.runtime().GetScene().FirstLiveOfKind(Engine::ComponentKind::Camera);
            if (worldOff) worldOff->SetEnabled(false);
        } else if (!midRace && worldOff) {
            worldOff->SetEnabled(true);
            worldOff = nullptr;
        }
        game.Frames(1);
        f.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        watchdog.End();
        if (!Vellox::Directors::Director::IsApplicationStarted()) {
            // The start-up's frames count too; the pages are looked at once the menu is up.
            f.number = frame;
            f.screen = "start-up";
            checks.front()->See(f);
            continue;
        }
        f.number = frame;
        f.time = Engine::Time::UnscaledTime();
        f.screen = Playthrough::Screen();
        f.popup = Playthrough::ShownPopup();
        f.screensUp.clear();
        f.popupsUp.clear();
        for (Vellox::Pools::PoolEntity* entity : Vellox::Managers::ScenesManager::GetPresentations()) {
            auto* page = dynamic_cast<Vellox::Presentations::Presentation*>(entity);
            if (!page || !page->IsCreated()) continue;
            const std::string name = Vellox::TypeNames::ShortName(std::type_index(typeid(*page)));
            if (dynamic_cast<Vellox::Application::Screens::Screen*>(page))
                f.screensUp.push_back(name);
            else if (dynamic_cast<Vellox::Application::Popups::Popup*>(page))
                f.popupsUp.push_back(name);
        }
        auto& fade = FindPage<Panels::BlackFadePanel>();
        f.fade = fade.IsCreated() && fade.foreground ? fade.foreground->GetFade() : 0.0f;
        f.menuReady = RaceSession::MenuReady();
        auto& hint = FindPage<Panels::TutorialPanel>();
        f.hintShown = hint.IsCreated();
        f.hintText = hint.desctiptionText ? hint.desctiptionText->GetValue() : "";
        f.hintAlpha = hint.group ? hint.group->Alpha() : 0.0f;
        auto& countdown = FindPage<Panels::CountdownPanel>();
        f.goShown = countdown.IsCreated() && countdown.countdownText && countdown.countdownText->GetValue() == "GO" &&
                    countdown.countdownText->Object().ActiveInHierarchy() && countdown.countdownText->GetFade() > 0.5f;
        if (goEvents > f.goEvents) lastGo = f.time;
        f.goEvents = goEvents;
        f.taps = session->Policy().Taps();
        for (auto& check : checks) check->See(f);
        // Done once level 12 is won and the menu of level 13 is up.
        if (Vellox::Application::Managers::CounterManager::values.level > kLevels && f.menuReady) {
            wonAll = true;
            break;
        }
    }
    for (auto& check : checks) check->End(f);
    AppEvents::Events::GameCountdownGo -= Vellox::Event<>::Subscriber::Key(&goEvents);

    std::string report = "journey: " + std::to_string(lines.size()) + " races, level counter " +
                         std::to_string(Vellox::Application::Managers::CounterManager::values.level) + "\n";
    for (const auto& check : checks) report += "  " + std::string(check->Name()) + ": " + check->Saw() + "\n";
    std::printf("%s", report.c_str());
    EXPECT_TRUE(wonAll) << "the player did not get past level " << kLevels << " in time; screen " << f.screen << "\n"
                        << report;
    for (const std::string& line : lines) EXPECT_NE(line.find("\"finished\":true"), std::string::npos) << line;
    for (const auto& check : checks) {
        std::string faults;
        for (const std::string& fault : check->faults) faults += "\n    " + fault;
        EXPECT_TRUE(check->faults.empty()) << check->Name() << " (saw " << check->Saw() << "):" << faults;
    }
    session.reset();
}

} // namespace
