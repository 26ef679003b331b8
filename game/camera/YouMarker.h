#pragma once
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <string_view>

namespace Engine {
class SpriteRenderer;
}

namespace Vellox::Application::Entities {

// The "YOU" badge that floats over the player's racer from the menu until the race is under way, so
// the player can tell their racer among bots dressed alike. It lives on the camera rig and follows the
// player's head in world space, bobbing gently.
class YouMarker : public Engine::Component {
public:
    static constexpr std::string_view menuScreenName = "Menu";
    // Once racing, the badge stays this long at most, and goes as soon as the player first moves.
    static constexpr float raceShowTime = 1.5f;
    static constexpr float bobHeight = 0.12f;
    static constexpr float bobPeriod = 0.9f;

    // Above the head, in world units.
    float height = 1.35f;
    // The badge's drawn size in world units.
    glm::vec2 size{1.1f, 0.96f};

    void Awake() override;
    void LateUpdate() override;
    void Fields(Engine::FieldVisitor& visitor) override;

    // Whether the badge shows now; `raceTime` is the time since the race began, `moved` whether the
    // player's racer has left its starting pose since then.
    static bool IsWanted(bool menuScreen, bool countdown, bool racing, float raceTime, bool moved);
    bool IsShown() const { return shown_; }

private:
    Engine::SpriteRenderer* sprite_ = nullptr;
    float raceTime_ = 0.0f;
    bool moved_ = false;
    bool shown_ = false;
};

} // namespace Vellox::Application::Entities
