#pragma once
#include "game/presentation/Node.h"

#include <functional>
#include <string>

namespace Vellox::Entities {
class Button;
class Text;
} // namespace Vellox::Entities

namespace Vellox::Desktop {

// The house kit's rewarded video: the game's poster, bobbing, with a visible countdown that grants the reward only when it
// runs out; closing it early reports failure.
class HouseRewardedView : public Entities::Node {
public:
    // A skin picture, when the template has one.
    Entities::Node* picture = nullptr;
    Entities::Node* poster = nullptr;
    Entities::Text* countdown = nullptr;
    Entities::Button* closeButton = nullptr;

    void Fields(Engine::FieldVisitor& visitor) override;
    void Awake() override;
    void Update() override;

    // `finished(true)` once the countdown ran out, `finished(false)` when closed first; exactly once.
    void Play(const std::string& texture, float seconds, std::function<void(bool)> finished);
    void Close();
    bool IsPlaying() const { return playing_; }
    float Remaining() const { return remaining_; }

private:
    void Finish(bool earned);
    void ShowCount();

    std::function<void(bool)> finished_;
    float remaining_ = 0.0f;
    float age_ = 0.0f;
    int shown_ = -1;
    bool playing_ = false;
};

} // namespace Vellox::Desktop
