// A restart of the game in a process of its own: boots over a save folder, waits for the menu and
// prints what a player finds there, one "key=value" line each. With --race it then plays one
// autoplayed race and prints its level, its result and the page that follows it. Exit 0 when the menu came and nothing logged an error.
//   es_game_probe SAVES [--race]
#include "engine/platform/Preferences.h"
#include "game/audio/MusicSwitch.h"
#include "game/audio/SoundSwitch.h"
#include "game/audio/Vibration.h"
#include "game/flow/CounterManager.h"
#include "game/interface/CurrencyPanel.h"
#include "game/interface/Menu.h"
#include "game/interface/SettingsPopup.h"
#include "game/interface/ToggleButton.h"
#include "game/presentation/Text.h"
#include "game/progression/CharacterSkinsGroup.h"
#include "game/progression/ItemsManager.h"
#include "game/progression/SkinUnlockManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/Playthrough.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace {

const char* SourceName(Engine::Platform::Preferences::Source source)
{
    using S = Engine::Platform::Preferences::Source;
    switch (source) {
    case S::Defaults: return "defaults";
    case S::MainFile: return "main";
    case S::Backup: return "backup";
    }
    return "?";
}

void Print(const std::string& key, const std::string& value) { std::printf("%s=%s\n", key.c_str(), value.c_str()); }
void Print(const std::string& key, long value) { Print(key, std::to_string(value)); }

int Probe(const char* saves, bool race)
{
    using namespace Vellox::Application;
    TestSupport::LogRecorder log;
    TestSupport::GameHarnessOptions options;
    options.saves = saves;
    TestSupport::GameHarness game(options);
    TestSupport::Playthrough play(game);
    const auto& load = Engine::Platform::Preferences::Main().LastLoad();
    Print("prefs.source", SourceName(load.source));
    Print("prefs.setAside", static_cast<long>(load.setAside.size()));
    if (!play.Start()) {
        Print("screen", "none");
        return 1;
    }
    Print("screen", TestSupport::Playthrough::Screen());
    Print("level", Managers::CounterManager::values.level);
    Print("levelLabel", TestSupport::Playthrough::LevelLabel());
    Print("currency", Managers::CounterManager::values.currency);
    Print("currencyLabel", play.Find<Panels::CurrencyPanel>().currencyText->GetValue());
    auto& skins = Managers::ItemsManager::GetGroup<Items::CharacterSkinsGroup>();
    Print("skin.selected", skins.currentItem ? skins.currentItem->skinName : std::string());
    Print("skin.worn", TestSupport::Playthrough::WornSkin());
    Print("skin.wornMesh", TestSupport::Playthrough::WornMesh());
    std::string unlocked;
    for (const auto* item : skins.unlockedItems) unlocked += (unlocked.empty() ? "" : ",") + item->skinName;
    Print("skins.unlocked", unlocked);
    Print("unlock.index", Managers::SkinUnlockManager::GetCurrentUnlockingSkinIndex());
    Print("unlock.progress", Managers::SkinUnlockManager::GetCurrentUnlockProgress());
    Print("sound", static_cast<long>(Vellox::Sound::state));
    Print("music", static_cast<long>(Vellox::Music::state));
    Print("vibration", static_cast<long>(Vellox::Vibration::state));

    // The switches as the settings popup shows them (a toggle is on when its feature is off).
    auto& menu = play.Find<Screens::Menu>();
    if (!play.Press(menu, "SettingsButton")) return 1;
    auto& settings = play.Find<Popups::SettingsPopup>();
    play.WaitFor([&] { return settings.IsCreated() && !settings.IsContentLocked(); }, 2.0f);
    Print("popup", TestSupport::Playthrough::ShownPopup());
    Print("toggle.sound", settings.soundToggle->IsOn() ? "on" : "off");
    Print("toggle.music", settings.musicToggle->IsOn() ? "on" : "off");
    Print("toggle.vibration", settings.hapticToggle->IsOn() ? "on" : "off");
    if (!play.Press(settings, "CloseButton")) return 1;
    play.WaitFor([] { return TestSupport::Playthrough::ShownPopup().empty(); }, 2.0f);

    if (race) {
        const auto result = play.PlayRace();
        Print("race.level", result.level);
        Print("race.levelLabel", result.levelLabel);
        Print("race.finished", result.finished ? "true" : "false");
        Print("race.screen", result.finishScreen);
        Print("race.skin", TestSupport::Playthrough::WornSkin());
        // What the result page gives way to (the new skin offer comes 1 s after the finish).
        play.Seconds(1.5f);
        Print("race.after", TestSupport::Playthrough::Screen());
        Print("race.unlock.progress", Managers::SkinUnlockManager::GetCurrentUnlockProgress());
    }
    const auto errors = log.Errors();
    Print("errors", static_cast<long>(errors.size()));
    for (const std::string& line : errors) Print("error", line);
    std::fflush(stdout);
    return errors.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: es_game_probe SAVES [--race]\n");
        return 2;
    }
    const bool race = argc > 2 && std::strcmp(argv[2], "--race") == 0;
    try {
        return Probe(argv[1], race);
    } catch (const std::exception& e) {
        std::printf("exception=%s\n", e.what());
        return 1;
    }
}
