#pragma once
#include "game/services/api/Parameters.h"
#include "game/services/api/Task.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine::Platform {
class HttpClient;
}

namespace Vellox::Api {

// The client of the remote API: HTTP GET requests to the configured base address, sent off the main
// thread and completed on it. The base address and the token are configuration outside the repository
// (ES_API_BASE_URL, ES_API_TOKEN); the token never reaches a log or an error message.
class Api {
public:
    struct Response {
        struct Error {
            int code = 0;
            std::string message;
        };
        Error error;
    };

    // A GET of "<base><method>/?<query>"; the task holds the response body or the error.
    static Task Get(std::string_view method, std::optional<Parameters> parameters = std::nullopt);
    // Sends a GET as well, like Get.
    static Task Create(std::string_view method, std::optional<Parameters> parameters = std::nullopt);
    // The collection (made when none is given) with "mode", "token", "platform" and "less" added.
    static Parameters SetParameters(std::optional<Parameters> parameters = std::nullopt);
    // "?" then key=value pairs joined by "&", every key and value percent-encoded.
    static std::string Query(const Parameters& parameters);

    // Configuration (tests and start-up); the environment is read at first use when these are not set.
    static void Configure(std::string baseAddress, std::string token);
    static const std::string& BaseAddress();

    // Completes finished requests (every frame, on the main thread).
    static void Poll();
    // Requests sent and not yet completed.
    static std::size_t Outstanding();
    // Stops the worker and fails nothing further (end of run, tests).
    static void Shutdown();

private:
    static Task Send(std::string_view method, std::optional<Parameters> parameters);
    static void EnsureStarted();
    // `text` with every occurrence of the token masked.
    static std::string Scrub(std::string text);
};

} // namespace Vellox::Api
