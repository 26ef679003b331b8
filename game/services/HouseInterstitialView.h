#pragma once
#include "game/presentation/Node.h"

#include <functional>
#include <string>

namespace Vellox::Entities {
class Button;
class Text;
} // namespace Vellox::Entities

namespace Vellox::Desktop {

// The house kit's interstitial: a full-screen page of the game's own (a skin picture and a line of
// text) whose close button appears after a short wait.
class HouseInterstitialView : public Entities::Node {
public:
    Entities::Node* picture = nullptr;
    Entities::Text* caption = nullptr;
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

private:
    std::function<void()> closed_;
    bool open_ = false;
    bool autoClose_ = false;
};

} // namespace Vellox::Desktop
