#pragma once
#include "game/presentation/Node.h"

#include <functional>
#include <string>

namespace Vellox::Entities {
class Button;
class Text;
} // namespace Vellox::Entities

namespace Vellox::Desktop {

// The house kit's interstitial: a full-screen page about the game itself (its poster, bobbing, and a
// line of text) that counts down to its close button.
class HouseInterstitialView : public Entities::Node {
public:
    // A skin picture, when the template has one.
    Entities::Node* picture = nullptr;
    Entities::Node* poster = nullptr;
    Entities::Text* caption = nullptr;
    // The seconds left until the close button, shown in their place.
    Entities::Text* countdown = nullptr;
    Entities::Button* closeButton = nullptr;

    void Fields(Engine::FieldVisitor& visitor) override;
    void Awake() override;
    void Update() override;

    // Shows the page; `closed` runs once, when the player closes it (or at once in a run without a
    // player, when `autoClose` is set and the button has appeared).
    void Open(const std::string& texture, const std::string& line, float closeDelay, bool autoClose,
              std::function<void()> closed);
    void Close();
    bool IsOpen() const { return open_; }
    bool IsCloseShown() const;
    float CloseRemaining() const { return closeRemaining_; }

private:
    void ShowCount();

    float closeRemaining_ = 0.0f;
    float age_ = 0.0f;
    int shown_ = -1;
    std::function<void()> closed_;
    bool open_ = false;
    bool autoClose_ = false;
};

} // namespace Vellox::Desktop
