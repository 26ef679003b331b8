/*
 * Shows or hides a panel according to pairs read from resource names. Awake fills
 * visibleStatePairs, Subscribe attaches the panel to the interface machine's stateChanging event,
 * and each transition then looks up the coming pair. The pairs must be loaded before the first
 * transition, since a panel with an empty list is hidden by every one.
 */
#include "game/presentation/ApplicationPanel.h"

#include "engine/resources/Resources.h"
#include "game/core/TypeNames.h"
#include "game/presentation/UIStateLink.h"

#include <stdexcept>

namespace Vellox::Application::Panels {

namespace {

bool IsTextResource(std::string_view extension)
{
    return extension == ".yaml" || extension == ".txt" || extension == ".json";
}

std::string_view LastPart(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Empty parts are kept, so "a--b" gives three and an empty text gives one. The parts are views
// into the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace

Panel::Panel() { disableOnStart = true; }

const std::string& Panel::GetPanelName()
{
    // The name is found on first use, not in the constructor, where typeid would still report this
    // base class. A name already set is kept.
    if (panelName.empty()) panelName = TypeNames::ShortName(typeid(*this));
    return panelName;
}

bool Panel::IsVisibleOn(std::string_view screen, std::string_view popup) const
{
    for (const auto& [s, p] : visibleStatePairs)
        if (s == screen && p == popup) return true;
    return false;
}

void Panel::LoadVisibleStatePairs()
{
    const std::string& name = GetPanelName();
    visibleStatePairs.clear();
    for (const Engine::ResourceEntry& entry : Engine::Resources::Instance().ListFiles(dataFolder)) {
        if (!IsTextResource(entry.extension)) continue;
        const std::string_view resource = LastPart(entry.path);
        if (!resource.starts_with(name)) continue;
        // Parts after the third are ignored: "CurrencyPanel-Menu-null-2" also gives (Menu, null),
        // which the check below drops if it is already listed.
        const std::vector<std::string_view> parts = Split(resource, '-');
        if (parts.size() < 3)
            throw std::invalid_argument("Panel visibility resource '" + entry.path + entry.extension +
                                        "' is not named <panel>-<screen>-<popup>");
        // The parts are copied into strings because they point into the entry's path.
        if (!IsVisibleOn(parts[1], parts[2])) visibleStatePairs.emplace_back(std::string(parts[1]), std::string(parts[2]));
    }
}

void Panel::Awake()
{
    Vellox::Panels::Panel::Awake();
    LoadVisibleStatePairs();
}

void Panel::Subscribe()
{
    Vellox::Panels::Panel::Subscribe();
    // The base runs on each call, but the transition handler is attached once until Unsubscribe
    // removes it.
    if (subscribed_) return;
    Presentations::UIStateLink::Machine(GetPanelName()).stateChanging().Add<&Panel::OnUITransitionStart>(this);
    subscribed_ = true;
}

void Panel::Unsubscribe()
{
    Vellox::Panels::Panel::Unsubscribe();
    if (!subscribed_) return;
    Presentations::UIStateLink::Machine(GetPanelName()).stateChanging().Remove<&Panel::OnUITransitionStart>(this);
    subscribed_ = false;
}

void Panel::OnUITransitionStart(std::string_view nextScreen, std::string_view nextPopup)
{
    if (IsVisibleOn(nextScreen, nextPopup))
        Show();
    else
        Hide();
}

} // namespace Vellox::Application::Panels
