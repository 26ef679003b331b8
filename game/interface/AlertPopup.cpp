/*
 * Alerts wait in one queue shared by the whole program, and a single popup page shows them one at
 * a time. Post appends an alert and asks the interface for the popup. A showing takes the front
 * alert, and the end of its hiding asks again while others remain.
 */
#include "game/interface/AlertPopup.h"

#include "engine/platform/Log.h"
#include "engine/serialize/FieldVisitor.h"
#include "game/flow/StatesManager.h"
#include "game/presentation/IUIStateMachine.h"
#include "game/presentation/Text.h"

#include <deque>
#include <string>

namespace Vellox::Application::Popups {

namespace {

struct Posted {
    std::string title;
    std::string message;
};

std::deque<Posted>& Queue()
{
    static std::deque<Posted> queue;
    return queue;
}

void AskForTheScreen()
{
    // With no interface yet the alert just stays queued, and a later Post asks again.
    if (!Managers::StatesManager::HasUIStateMachine()) return;
    Managers::StatesManager::uiStateMachine().RequestPopup("AlertPopup");
}

} // namespace

bool AlertPopup::Post(std::string_view title, std::string_view message)
{
    if (Queue().size() >= waitingCapacity) {
        Engine::Log::Warn("Alert dropped, {} are waiting already: {}: {}", Queue().size(), title, message);
        return false;
    }
    Engine::Log::Info("Alert: {}: {}", title, message);
    Queue().push_back(Posted{std::string(title), std::string(message)});
    AskForTheScreen();
    return true;
}

std::size_t AlertPopup::Waiting() { return Queue().size(); }

void AlertPopup::Fields(Engine::FieldVisitor& visitor)
{
    Popup::Fields(visitor);
    visitor.Field("titleText", titleText);
    visitor.Field("messageText", messageText);
}

void AlertPopup::OnStartShowing()
{
    Popup::OnStartShowing();
    if (Queue().empty()) return;
    if (titleText) titleText->SetText(Queue().front().title);
    if (messageText) messageText->SetText(Queue().front().message);
    Queue().pop_front();
}

void AlertPopup::OnFinishHiding()
{
    Popup::OnFinishHiding();
    // The interface keeps one request per page, so three posts in a row open the popup once; the
    // other two alerts depend on this call.
    if (!Queue().empty()) AskForTheScreen();
}

void AlertPopup::OnOkButtonClicked() { Hide(); }

} // namespace Vellox::Application::Popups
