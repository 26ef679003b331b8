/*
 * Answers the bridge's vibration, sharing and API calls with the browser's own abilities. Register
 * does nothing outside a browser; inside one it adds handlers that read their arguments by
 * position and pass them on. A share's outcome goes back through Share::Native::Report, while an
 * API answer is only logged.
 */
#include "game/services/WebPlatform.h"

#include "engine/platform/Bridge.h"
#include "engine/platform/BrowserDevice.h"
#include "engine/platform/Log.h"
#include "game/audio/Vibration.h"
#include "game/services/Share.h"
#include "game/services/api/Api.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Vellox {

namespace {

using Engine::Platform::BridgeArg;
using Engine::Platform::BridgeArgs;
using Engine::Platform::BridgeValue;

void ShareText(const std::string& text)
{
    // Browser::Share is given Report to tell the outcome. When it returns false, the failure is
    // reported here so that the waiting share still gets a result.
    if (!Engine::Platform::Browser::Share(text, Share::Native::Report)) {
        Engine::Log::Warn("Share: the browser has neither a share sheet nor a clipboard");
        Share::Native::Report(false);
    }
}

// "method\nkey=value\n..." as the API's method and its parameters.
void AskApi(const std::string& request)
{
    // For example "list\npage=2\nname=a=b" asks for "list" with page "2" and name "a=b", because a
    // line is split at its first equals sign. Lines without one are skipped, and a request without
    // a line break is all method.
    std::size_t end = request.find('\n');
    const std::string method = request.substr(0, end);
    Api::Parameters parameters;
    while (end != std::string::npos) {
        const std::size_t start = end + 1;
        end = request.find('\n', start);
        // The last line has no break after it; npos as the length then takes the rest of the text.
        const std::string line = request.substr(start, end == std::string::npos ? end : end - start);
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) parameters.Add(line.substr(0, equals), line.substr(equals + 1));
    }
    Api::Api::Get(method, Api::Api::SetParameters(std::move(parameters))).Then([method](const Api::Task& task) {
        if (!task.IsFaulted()) Engine::Log::Info("API '{}' answered {} bytes", method, task.Result().size());
    });
}

} // namespace

std::span<const int> WebPlatform::PatternOf(int style)
{
    // A tap, a knock, and a double thump for the heavy events.
    static const std::vector<int> patterns[] = {{20}, {45}, {70, 40, 90}};
    // Styles out of range take the nearest pattern, so 7 gives {70, 40, 90}. The patterns are
    // static because the returned span only points at them.
    return patterns[std::clamp(style, 0, 2)];
}

void WebPlatform::Register()
{
    if (!Engine::Platform::Browser::Present()) return;
    auto& bridge = Engine::Platform::Bridge::Main();
    const std::string vibration(Vibration::bridgeClassName);
    bridge.Register(vibration, "vibrate", [](BridgeArgs args) -> BridgeValue {
        Engine::Platform::Browser::Vibrate(PatternOf(BridgeArg<std::int32_t>(args, 0)));
        return {};
    });
    bridge.Register(vibration, "isAvailable",
                    [](BridgeArgs) -> BridgeValue { return Engine::Platform::Browser::CanVibrate(); });
    bridge.Register(Share::className, "shareText", [](BridgeArgs args) -> BridgeValue {
        ShareText(BridgeArg<std::string>(args, 0));
        return {};
    });
    bridge.Register(Share::className, "sharePictureWithText", [](BridgeArgs args) -> BridgeValue {
        // A page cannot hand a file from its own storage to the share sheet: the text and link go.
        ShareText(BridgeArg<std::string>(args, 0));
        return {};
    });
    bridge.Register(pageClassName, "apiGet", [](BridgeArgs args) -> BridgeValue {
        AskApi(BridgeArg<std::string>(args, 0));
        return {};
    });
}

} // namespace Vellox
