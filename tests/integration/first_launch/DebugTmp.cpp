/*
 * Plays two scripted sessions and prints the game's state to standard output, with assertions only
 * on the steps needed to get there. The first goes through the dress room and back, then reports
 * what a touch at the centre of the canvas would hit. The second plays seven races from a fixed
 * seed, answering skin offers on the way, and then traces one more race second by second. Both
 * drive the game through the harness and Playthrough, which must be started first.
 */
#include "game/interface/Menu.h"
#include "game/interface/DressRoom.h"
#include "game/interface/NewSkin.h"
#include "tests/support/Playthrough.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Canvas.h"
#include "game/racers/PlayerManager.h"
#include "game/racers/Player.h"
#include "game/racers/InputManager.h"
#include "game/racers/CharactersManager.h"
#include "game/flow/LevelsManager.h"
#include <gtest/gtest.h>
#include <cstdio>
using TestSupport::Playthrough;
TEST(Dbg, Dress) {
  TestSupport::GameHarness game; Playthrough play{game};
  ASSERT_TRUE(play.Start());
  auto& menu = play.Find<Vellox::Application::Screens::Menu>();
  ASSERT_TRUE(play.Press(menu, "DressRoomButton"));
  play.Seconds(1);
  auto& room = play.Find<Vellox::Application::Screens::DressRoom>();
  std::printf("screen %s\n", play.Screen().c_str());
  ASSERT_TRUE(play.Press(room, "SelectButton"));
  play.Seconds(1);
  std::printf("screen %s global %s ready %d\n", play.Screen().c_str(), play.GlobalState().c_str(), play.MenuReady());
  auto* main = Engine::Canvas::Main();
  auto hit = Engine::UiEventSystem()->Raycast(main->Size()*0.5f); auto* h = Engine::EventSystem::HandlerFor(hit);
  // Walks from the hit object up through its parents, putting each name in front, so the path
  // reads from the root down; with no hit it stays empty.
  std::string path; for (const Engine::SceneObject* o = hit.graphic ? &hit.graphic->Object() : nullptr; o; o = o->Parent()) path = o->Name() + "/" + path;
  std::printf("hit %s handler %s interactable %d\n", path.c_str(), h ? h->Name().c_str() : "-", hit.interactable);
}
TEST(Dbg, Stuck) {
  TestSupport::GameHarness game{[] { TestSupport::GameHarnessOptions o; o.seed = 20; return o; }()}; Playthrough play{game};
  ASSERT_TRUE(play.Start());
  int offers = 0;
  for (int i = 0; i < 7; ++i) { auto r = play.PlayRace(); ASSERT_TRUE(r.finished); play.Seconds(1.2f);
    std::printf("race %d level %d place %d\n", i+1, r.level, r.place);
    // Offers are claimed and refused in turn, beginning with a claim, which gets six seconds to
    // play out before the menu is awaited.
    if (play.Screen()=="NewSkin") { auto& offer = play.Find<Vellox::Application::Screens::NewSkin>(); bool claim = offers++ % 2 == 0;
      ASSERT_TRUE(play.Press(offer, claim ? "ClaimButton" : "LoseItButton", 4.0f)); play.Seconds(claim ? 6.0f : 0.1f); ASSERT_TRUE(play.WaitFor(play.MenuReady, 6)); }
    else ASSERT_TRUE(play.Continue()); }
  using namespace Vellox::Application;
  Managers::InputManager::SetAutoplay(true); play.TapScreen();
  // Up to 120 simulated seconds, one line each, ending early at the finish; a race that never gets
  // there just runs out of lines.
  for (int s = 0; s < 120; ++s) {
    play.Seconds(1);
    auto* p = Managers::PlayerManager::GetPlayer();
    std::printf("t %d state %s z %.2f tail %.2f progress %.3f pressed %d global %s level %d len %.0f\n", s, std::string(p->stateMachine->CurrentStateName()).c_str(), p->head->GetTransform().Position().z, p->GetTransform().Position().z,
      Managers::CharactersManager::GetPlayerProgress(), Managers::InputManager::IsPressed(), play.GlobalState().c_str(), Managers::LevelsManager::GetCurrentLevel(), Managers::LevelsManager::GetLevelLength());
    if (play.GlobalState()=="Finish") break;
  }
}
