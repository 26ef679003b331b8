#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Vellox::Application::Managers {

// Authoring aid without effect at run time: the interface's screen and popup names.
class DisplayMatrix {
public:
    static constexpr std::string_view _resourcesMatrixNodeDirectory = "Prefabs/UI/Panels/data";

    static inline std::vector<std::string> screenList;
    static inline std::vector<std::string> popupList;

    static void Initialize();

private:
    static inline bool initialized = false;
};

} // namespace Vellox::Application::Managers
