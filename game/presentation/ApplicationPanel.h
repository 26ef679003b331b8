#pragma once
#include "game/presentation/Panel.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vellox::Application::Panels {

// The game's panel base: it starts hidden and shows itself on the (screen, popup) pairs listed by
// the names of the text resources in "Prefabs/UI/Panels/data": "<panel>-<screen>-<popup>", the
// popup being "null" when none is open ("CurrencyPanel-Menu-null").
class Panel : public Vellox::Panels::Panel {
public:
    static constexpr std::string_view dataFolder = "Prefabs/UI/Panels/data";

    // The pairs in which the panel is visible, without repeats.
    std::vector<std::pair<std::string, std::string>> visibleStatePairs;
    // The concrete class's short name ("CurrencyPanel").
    std::string panelName;

    Panel();

    const std::string& GetPanelName();
    bool IsVisibleOn(std::string_view screen, std::string_view popup) const;
    // Reads the pairs of every resource whose name begins with the panel's name. A name of fewer
    // than three parts is an error naming the resource.
    void LoadVisibleStatePairs();

    void Awake() override;
    void Subscribe() override;
    void Unsubscribe() override;
    // Shows the panel when the pair is listed, else hides it.
    virtual void OnUITransitionStart(std::string_view nextScreen, std::string_view nextPopup);

private:
    bool subscribed_ = false;
};

} // namespace Vellox::Application::Panels
