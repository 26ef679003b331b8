#include "game/interface/ScreenTour.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "game/core/Director.h"
#include "game/core/PoolEntity.h"
#include "game/core/ScenesManager.h"
#include "game/flow/StatesManager.h"
#include "game/interface/Complete.h"
#include "game/interface/DressRoom.h"
#include "game/interface/Lose.h"
#include "game/interface/Menu.h"
#include "game/interface/Rate.h"
#include "game/interface/SettingsPopup.h"
#include "game/interface/ToggleButton.h"
#include "game/interface/TourSchemeSheet.h"
#include "game/progression/CharacterSkinsGroup.h"
#include "game/progression/ItemsManager.h"
#include "game/racers/InputManager.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace Vellox::Application::Interface {

namespace {

using Global = Controllers::GameStateMachine;

template <class T> T* FindPresentation()
{
    for (Pools::PoolEntity* entity : Vellox::Managers::ScenesManager::GetPresentations())
        if (auto* found = dynamic_cast<T*>(entity)) return found;
    return nullptr;
}

Presentations::IUIStateMachine& UI() { return Managers::StatesManager::uiStateMachine(); }
Global& GlobalMachine() { return Managers::StatesManager::globalStateMachine(); }
bool Always() { return true; }

// A second skin to cycle to in the dress room (the tour plays on a save of its own).
void UnlockASecondSkin()
{
    auto& skins = Managers::ItemsManager::GetGroup<Items::CharacterSkinsGroup>();
    if (skins.unlockedItems.size() > 1) return;
    for (auto& item : skins.items)
        if (!item.IsUnlocked()) {
            skins.UnlockItem(item.index);
            return;
        }
}

// A key tapped as the keyboard does it: down, then up (both applied in the next input phase).
void TapKey(Engine::Key key)
{
    Engine::Input::ScriptedKey(key, true);
    Engine::Input::ScriptedKey(key, false);
}

} // namespace

std::vector<ScreenTour::Step> ScreenTour::Steps()
{
    std::vector<Step> list;
    list.push_back({"loading", "The preloader while the game starts", {},
                    [] { return !Directors::Director::IsApplicationStarted(); }, 3, 1});
    list.push_back({"menu", "The menu: tap (or Space, Enter, A) to start", {},
                    [] { return Directors::Director::IsApplicationStarted(); }, 60, 1200});
    list.push_back({"dress-room", "The dress room, opened from SKINS",
                    [] {
                        UnlockASecondSkin();
                        if (auto* menu = FindPresentation<Screens::Menu>()) menu->OnDressRoomButtonClicked();
                    },
                    Always, 40});
    list.push_back({"dress-room-next-skin", "The next unlocked skin, chosen with the right arrow",
                    [] {
                        if (auto* room = FindPresentation<Screens::DressRoom>()) room->OnRightButtonClicked();
                    },
                    Always, 40});
    list.push_back({"settings", "The settings popup, opened from the gear",
                    [] {
                        if (auto* room = FindPresentation<Screens::DressRoom>()) room->OnSelectButtonClicked();
                        if (auto* menu = FindPresentation<Screens::Menu>()) menu->OnSettingsButtonClicked();
                    },
                    Always, 30});
    list.push_back({"settings-sound-off", "Sound switched off from the keyboard: Enter on the focused switch",
                    [] { TapKey(Engine::Key::Enter); }, Always, 20});
    list.push_back({"countdown", "The countdown: 3, 2, 1, GO",
                    [] {
                        if (auto* settings = FindPresentation<Popups::SettingsPopup>()) settings->OnCloseButtonClicked();
                        GlobalMachine().ChangeState<Global::Countdown>();
                    },
                    Always, 64});
    // The hint blinks in 1.2 s after GO and stays for half a second; nobody holds the finger yet.
    list.push_back({"race-start", "GO: the hint until the finger holds", {},
                    [] { return GlobalMachine().IsState<Global::Game>(); }, 80, 600});
    list.push_back({"race", "The race, the finger autoplayed", [] { Managers::InputManager::SetAutoplay(true); }, Always,
                    240});
    TourSchemeSheet::AppendSteps(list, folder);
    list.push_back({"result", "The result of the race", {},
                    [] {
                        if (!GlobalMachine().IsState<Global::Finish>()) return false;
                        Managers::InputManager::SetAutoplay(false);
                        // Named after the screen the race led to; the next step shows the other one.
                        finishedOn = std::string(UI().CurrentScreenName());
                        steps[current].name = finishedOn == "Lose" ? "lose" : "complete";
                        steps[current].caption = finishedOn == "Lose" ? "The race was lost: RETRY" : "The race was won: NEXT";
                        return true;
                    },
                    90, 60 * 120});
    list.push_back({"other-result", "The other result screen",
                    [] {
                        const bool lost = finishedOn == "Lose";
                        steps[current].name = lost ? "complete" : "lose";
                        steps[current].caption = lost ? "The complete screen, shown for the tour" : "The lose screen, shown for the tour";
                        UI().ChangeScreen(lost ? "Complete" : "Lose");
                    },
                    [] {
                        // The race's own place would contradict the page: a win shown as lost reads "1st".
                        const bool lost = finishedOn == "Lose";
                        Screens::FinishScreen* page = lost ? static_cast<Screens::FinishScreen*>(FindPresentation<Screens::Complete>())
                                                           : FindPresentation<Screens::Lose>();
                        if (page) page->ShowPosition(lost ? 1 : 2);
                        return true;
                    },
                    40});
    list.push_back({"new-skin", "The new skin offer: the refusal shows after 2.5 s", [] { UI().ChangeScreen("NewSkin"); },
                    Always, 240});
    list.push_back({"rate", "The rating popup with its animated hint", [] { UI().ShowPopup("Rate"); }, Always, 80});
    list.push_back({"rate-four-stars", "Four stars chosen: RATE US shows",
                    [] {
                        if (auto* rate = FindPresentation<Popups::Rate>()) rate->OnStarsButtonClicked(4);
                    },
                    Always, 30});
    return list;
}

void ScreenTour::Install(Engine::Runtime& run, std::filesystem::path dir)
{
    runtime = &run;
    folder = std::move(dir);
    std::filesystem::create_directories(folder);
    steps = Steps();
    run.AddSystem(Engine::FramePhase::EndOfFrame, [] { Frame(); });
}

void ScreenTour::Frame()
{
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
    if (current >= steps.size()) return;
    Step& step = steps[current];
    if (!begun) {
        begun = true;
        waited = 0;
        settled = -1;
        if (step.begin) step.begin();
    }
    ++waited;
    if (settled < 0 && (step.ready() || waited >= step.maxFrames)) settled = 0;
    if (settled < 0 || settled++ < step.settleFrames) return;
    char name[64];
    std::snprintf(name, sizeof name, "%02zu-%s.png", current + 1, step.name.c_str());
    Engine::RenderSystem::Current()->RequestScreenshot(folder / name);
    pictures.push_back({name, step.caption});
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
    for (const Picture& picture : pictures)
        page << "<figure><img src=\"" << picture.file << "\" alt=\"" << picture.caption << "\"><figcaption>"
             << picture.file << "<br>" << picture.caption << "</figcaption></figure>\n";
    page << "</div>\n</body></html>\n";
    if (!page.flush()) throw std::runtime_error("cannot write " + (folder / "index.html").string());
    Engine::Log::Info("Screen tour: {} pictures and index.html in {}", pictures.size(), folder.string());
}

} // namespace Vellox::Application::Interface
