#include "game/core/settings/FrameworkApplicationSettings.h"

#include "game/core/FrameworkEvents.h"
#include "game/core/Json.h"

#include "engine/platform/Log.h"

#include <exception>
#include <string>

namespace Vellox::Settings::Application {

Application::~Application()
{
    if (subscribed_) Events::RemoteParametersReceived.Remove<&Application::OnRemoteParametersReceived>(this);
}

void Application::OnLoaded()
{
    if (subscribed_) return;
    subscribed_ = true;
    Events::RemoteParametersReceived.Add<&Application::OnRemoteParametersReceived>(this);
}

void Application::OnRemoteParametersReceived(std::string_view parameters)
{
    const Engine::RecordAccess record{
        this, [](void* self, Engine::FieldVisitor& v) { static_cast<Application*>(self)->Fields(v); }};
    // The server's word is not trusted more than a file's: the values are checked, and on any fault the
    // settings go back to what they were, so a half-applied or out-of-range set never reaches a race.
    const std::string before = Utilities::Json::Write(record);
    try {
        Utilities::Json::Overwrite(parameters, record);
        CheckRemoteValues();
    } catch (const std::exception& e) {
        Utilities::Json::Overwrite(before, record);
        Engine::Log::Error("Remote parameters refused, the settings keep their values: {}", e.what());
    }
}

} // namespace Vellox::Settings::Application
