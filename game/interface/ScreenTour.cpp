#include "game/interface/ScreenTour.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "game/core/Director.h"
#include "game/core/PoolEntity.h"
#include "game/core/ScenesManager.h"
#include "game/flow/StatesManager.h"
#include "game/interface/DressRoom.h"
#include "game/interface/Menu.h"
#include "game/interface/SettingsPopup.h"
#include "game/interface/ToggleButton.h"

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

} // namespace

std::vector<ScreenTour::Step> ScreenTour::Steps()
{
    std::vector<Step> list;
    list.push_back({"menu", {}, [] { return Directors::Director::IsApplicationStarted(); }, 60, 1200});
    list.push_back({"dress-room",
                    [] {
                        if (auto* menu = FindPresentation<Screens::Menu>()) menu->OnDressRoomButtonClicked();
                    },
                    Always, 30});
    list.push_back({"dress-room-next-skin",
                    [] {
                        if (auto* room = FindPresentation<Screens::DressRoom>()) room->OnRightButtonClicked();
                    },
                    Always, 30});
    list.push_back({"settings",
                    [] {
                        if (auto* room = FindPresentation<Screens::DressRoom>()) room->OnSelectButtonClicked();
                        if (auto* menu = FindPresentation<Screens::Menu>()) menu->OnSettingsButtonClicked();
                    },
                    Always, 30});
    list.push_back({"settings-sound-off",
                    [] {
                        auto* settings = FindPresentation<Popups::SettingsPopup>();
                        if (settings && settings->soundToggle) settings->soundToggle->OnPointerClick(Engine::PointerEvent{});
                    },
                    Always, 20});
    list.push_back({"countdown",
                    [] {
                        if (auto* settings = FindPresentation<Popups::SettingsPopup>()) settings->OnCloseButtonClicked();
                        GlobalMachine().ChangeState<Global::Countdown>();
                    },
                    Always, 64});
    list.push_back({"race", {}, [] { return GlobalMachine().IsState<Global::Game>(); }, 240, 600});
    list.push_back({"result", {}, [] { return GlobalMachine().IsState<Global::Finish>(); }, 90, 60 * 120});
    list.push_back({"new-skin", [] { UI().ChangeScreen("NewSkin"); }, Always, 200});
    list.push_back({"rate", [] { UI().ShowPopup("Rate"); }, Always, 80});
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
    // In the race the finger is held and lifted in a steady rhythm, so the player advances.
    if (GlobalMachine().IsState<Global::Game>()) {
        holdFrames = (holdFrames + 1) % 55;
        if (holdFrames == 1) Engine::Input::ScriptedPressAtCentre();
        if (holdFrames == 40) Engine::Input::ScriptedRelease();
    } else if (Engine::Input::ScriptedDown()) {
        Engine::Input::ScriptedRelease();
    }
    ++waited;
    if (settled < 0 && (step.ready() || waited >= step.maxFrames)) settled = 0;
    if (settled < 0 || settled++ < step.settleFrames) return;
    char name[64];
    std::snprintf(name, sizeof name, "%02zu-%s.png", current + 1, step.name.c_str());
    Engine::RenderSystem::Current()->RequestScreenshot(folder / name);
    pictures.emplace_back(name);
    pendingPicture = true;
}

void ScreenTour::WriteIndex()
{
    std::ofstream page(folder / "index.html", std::ios::trunc);
    page << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Elastic Sprint: screen tour</title>\n"
         << "<style>body{background:#1b2447;color:#fff;font-family:sans-serif;margin:24px}"
         << "div{display:flex;flex-wrap:wrap;gap:16px}figure{margin:0}img{width:270px;border-radius:12px}"
         << "figcaption{text-align:center;padding:6px}</style></head><body>\n<h1>Screen tour</h1>\n<div>\n";
    for (const std::string& picture : pictures)
        page << "<figure><img src=\"" << picture << "\" alt=\"" << picture << "\"><figcaption>" << picture
             << "</figcaption></figure>\n";
    page << "</div>\n</body></html>\n";
    if (!page.flush()) throw std::runtime_error("cannot write " + (folder / "index.html").string());
    Engine::Log::Info("Screen tour: {} pictures and index.html in {}", pictures.size(), folder.string());
}

} // namespace Vellox::Application::Interface
