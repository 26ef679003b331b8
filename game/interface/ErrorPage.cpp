/*
 * Builds the failure page from its prefab, fills in its texts and turns a dismissal into a quit
 * request. Open records the new page in current_, and OnDestroyed clears that pointer again. Input
 * arrives by two paths, polled keys and controller buttons in Update and pointer clicks in
 * OnPointerClick, and both end in Close.
 */
#include "game/interface/ErrorPage.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace Vellox::Application::Interface {

void ErrorPage::Register(Engine::TypeRegistry& types)
{
    // A name already on record means the type was registered before, so repeated calls are
    // harmless.
    if (types.NameOf(std::type_index(typeid(ErrorPage))).empty())
        types.Register<ErrorPage>("Vellox.Application.Interface.ErrorPage");
}

ErrorPage& ErrorPage::Open(Engine::Runtime& runtime, const std::string& what, const std::string& fileName,
                           const std::string& logPath)
{
    if (current_) runtime.GetScene().Destroy(current_->Object());
    const auto& prefab = *Engine::Resources::Instance().Load<Engine::Prefab>(templatePath);
    Engine::SceneObject& root = Engine::Instantiate(prefab, runtime.GetScene());
    auto* page = root.GetComponent<ErrorPage>();
    if (!page) {
        // Without this the unusable object would stay in the scene after the throw.
        runtime.GetScene().Destroy(root);
        throw std::runtime_error(std::string(templatePath) + ".prefab has no ErrorPage component");
    }
    page->runtime_ = &runtime;
    // The messages carry names in bold mark-up; the page shows them as bold text.
    if (page->message) page->message->SetText(what);
    // An empty name blanks the line instead of leaving a bare label; "a.json" gives "File:
    // a.json".
    if (page->file) page->file->SetText(fileName.empty() ? "" : "File: " + fileName);
    if (page->log) page->log->SetText(logPath.empty() ? "" : "Log: " + logPath);
    current_ = page;
    Engine::Log::Info("Error page shown: {}", what);
    return *page;
}

void ErrorPage::Fields(Engine::FieldVisitor& v)
{
    v.Field("message", message);
    v.Field("file", file);
    v.Field("log", log);
    v.Field("closeButton", closeButton);
}

void ErrorPage::Update()
{
    using Engine::Input;
    if (Input::KeyPressedThisFrame(Engine::Key::Escape) || Input::KeyPressedThisFrame(Engine::Key::Enter) ||
        Input::ControllerButtonPressedThisFrame(Engine::ControllerButton::A) ||
        Input::ControllerButtonPressedThisFrame(Engine::ControllerButton::B))
        Close();
}

void ErrorPage::OnPointerClick(const Engine::PointerEvent& e)
{
    // The hit object may be a child of the button, such as its label, so the walk goes up through
    // the parents. An unset closeButton never matches, because o is not null inside the loop.
    for (const Engine::SceneObject* o = e.raycastObject; o; o = o->Parent())
        if (o == closeButton) {
            Close();
            return;
        }
}

void ErrorPage::OnDestroyed()
{
    // If an older page is torn down after Open has recorded its successor, the successor stays
    // current.
    if (current_ == this) current_ = nullptr;
}

void ErrorPage::Close()
{
    // runtime_ is set only by Open; a page created another way falls back to the current runtime.
    Engine::Runtime* runtime = runtime_ ? runtime_ : Engine::Runtime::Current();
    if (!runtime) return;
    Engine::Log::Info("Error page closed: quitting");
    runtime->RequestQuit(1);
}

} // namespace Vellox::Application::Interface
