#include "game/services/HouseInterstitialView.h"

#include "engine/serialize/FieldVisitor.h"
#include "game/presentation/Button.h"
#include "game/presentation/Text.h"

namespace Vellox::Desktop {

void HouseInterstitialView::Fields(Engine::FieldVisitor& visitor)
{
    Node::Fields(visitor);
    visitor.Field("picture", picture);
    visitor.Field("caption", caption);
    visitor.Field("closeButton", closeButton);
}

void HouseInterstitialView::Awake()
{
    Node::Awake();
    if (closeButton) closeButton->pointerClick.AddListener([this] { Close(); });
}

bool HouseInterstitialView::IsCloseShown() const { return closeButton && closeButton->Object().ActiveSelf(); }

void HouseInterstitialView::Open(const std::string& texture, const std::string& line, float closeDelay, bool autoClose,
                                 std::function<void()> closed)
{
    closed_ = std::move(closed);
    autoClose_ = autoClose;
    open_ = true;
    Object().SetActive(true);
    if (picture && !texture.empty()) picture->SetTexture(texture);
    if (caption) caption->SetText(line);
    if (closeButton) {
        closeButton->Object().SetActive(false);
        StopTweens();
        Delay(closeDelay, [this] { closeButton->Object().SetActive(true); });
        Sequence();
    }
}

void HouseInterstitialView::Update()
{
    Node::Update();
    if (open_ && autoClose_ && IsCloseShown()) Close();
}

void HouseInterstitialView::Close()
{
    if (!open_) return;
    open_ = false;
    StopTweens();
    Object().SetActive(false);
    auto closed = std::move(closed_);
    closed_ = nullptr;
    if (closed) closed();
}

} // namespace Vellox::Desktop
