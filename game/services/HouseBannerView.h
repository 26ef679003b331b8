#pragma once
#include "game/presentation/Node.h"

namespace Vellox::Entities {
class Text;
}

namespace Vellox::Desktop {

// The house kit's banner: a strip along the bottom of the canvas.
class HouseBannerView : public Entities::Node {
public:
    Entities::Text* caption = nullptr;

    void Fields(Engine::FieldVisitor& visitor) override;
    void Show(const std::string& line);
    void Hide();
    bool IsShown() const;
};

} // namespace Vellox::Desktop
