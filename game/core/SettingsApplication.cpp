/*
 * Keeps a settings object subscribed to remote parameters from loading until destruction, and
 * writes received values into its own fields.
 */
#include "game/core/SettingsApplication.h"

#include "game/core/Events.h"
#include "game/core/Json.h"

namespace Vellox::Settings::Application {

Application::~Application()
{
    // Removes the handler so that the event does not keep a pointer to a destroyed object.
    if (subscribed_) Events::RemoteParametersReceived.Remove<&Application::OnRemoteParametersReceived>(this);
}

void Application::OnLoaded()
{
    // A repeated load must not add a second handler.
    if (subscribed_) return;
    subscribed_ = true;
    Events::RemoteParametersReceived.Add<&Application::OnRemoteParametersReceived>(this);
}

void Application::OnRemoteParametersReceived(std::string_view parameters)
{
    // Fields is virtual, so a derived class's fields can be overwritten too.
    Utilities::Json::Overwrite(parameters, Engine::RecordAccess{this, [](void* self, Engine::FieldVisitor& v) {
                                                                    static_cast<Application*>(self)->Fields(v);
                                                                }});
}

} // namespace Vellox::Settings::Application
