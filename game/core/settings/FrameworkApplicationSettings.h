#pragma once
#include "engine/serialize/DataAsset.h"

#include <string_view>

namespace Vellox::Settings::Application {

// The framework's application settings object: remote parameters overwrite its fields.
class Application : public Engine::DataAsset {
public:
    Application() = default;
    ~Application() override;

    // Subscribes to remote parameters once the store has read the object.
    void OnLoaded() override;
    // Sets the fields the JSON text names; the others keep their values. Parameters that are not valid
    // JSON, or that set a value CheckRemoteValues refuses, change nothing (the error is logged).
    virtual void OnRemoteParametersReceived(std::string_view parameters);
    // Throws when a value is out of what the game can use; nothing to check by default.
    virtual void CheckRemoteValues() const {}

private:
    bool subscribed_ = false;
};

} // namespace Vellox::Settings::Application
