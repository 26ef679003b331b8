/*
 * Sends GET requests to the remote API and turns each answer into a completed or failed Task.
 * Sending files the task under the id the HTTP client returns; the frame update then runs Poll,
 * which drains finished responses, finds their tasks by id and settles them. Settings, client and
 * waiting tasks sit in one shared state without a lock, so calls belong on the main thread.
 * Settings come from Configure or, failing that, from the environment at first use.
 */
#include "game/services/api/Api.h"

#include "engine/platform/Desktop.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"
#include "game/core/FrameworkEvents.h"
#include "game/services/UrlEncoding.h"

#include <cstdlib>
#include <map>
#include <memory>

namespace Vellox::Api {

namespace {

struct Client {
    bool configured = false;
    bool subscribed = false;
    std::string baseAddress;
    std::string token;
    std::unique_ptr<Engine::Platform::HttpClient> http;
    std::map<Engine::Platform::HttpClient::Id, std::pair<Task, std::string>> waiting;
};

// Built on the first call, so it is ready whatever the order of static initialization elsewhere.
Client& State()
{
    static Client client;
    return client;
}

// Runs once: the flag is also set by Configure, so explicit settings are not overwritten by the
// environment. An unset variable leaves its string empty.
void ReadEnvironment()
{
    Client& c = State();
    if (c.configured) return;
    c.configured = true;
    if (const char* base = std::getenv("ES_API_BASE_URL")) c.baseAddress = base;
    if (const char* token = std::getenv("ES_API_TOKEN")) c.token = token;
}

} // namespace

void Api::Configure(std::string baseAddress, std::string token)
{
    Client& c = State();
    c.configured = true;
    c.baseAddress = std::move(baseAddress);
    c.token = std::move(token);
}

const std::string& Api::BaseAddress()
{
    ReadEnvironment();
    return State().baseAddress;
}

Parameters Api::SetParameters(std::optional<Parameters> parameters)
{
    ReadEnvironment();
    Parameters p = parameters ? std::move(*parameters) : Parameters{};
    // Add appends to an existing key, so a caller who already passed "mode" sends both values,
    // their own first.
    p.Add("mode", "production");
    p.Add("token", State().token);
    p.Add("platform", "android");
    p.Add("less", "true");
    return p;
}

// Repeats a key for each of its values: a with 1 and 2, then b with 3, gives "?a=1&a=2&b=3". No
// entries gives "?".
std::string Api::Query(const Parameters& parameters)
{
    std::string query = "?";
    bool first = true;
    for (const auto& [key, values] : parameters.Entries())
        for (const std::string& value : values) {
            if (!first) query += '&';
            first = false;
            query += Utilities::PercentEncode(key);
            query += '=';
            query += Utilities::PercentEncode(value);
        }
    return query;
}

std::string Api::Scrub(std::string text)
{
    const std::string& token = State().token;
    // An empty token would match at every position and the loop below would not end.
    if (token.empty()) return text;
    // The token is percent-encoded inside a URL, so an error quoting the URL holds that form and
    // not the raw one.
    for (const std::string& form : {token, Utilities::PercentEncode(token)}) {
        std::size_t at = 0;
        while ((at = text.find(form, at)) != std::string::npos) {
            text.replace(at, form.size(), "***");
            // Steps past the three asterisks, so the mask itself is not searched again.
            at += 3;
        }
    }
    return text;
}

void Api::EnsureStarted()
{
    Client& c = State();
    if (!c.http) c.http = std::make_unique<Engine::Platform::HttpClient>();
    // Stays set after Shutdown: a later request makes a new client but does not subscribe Poll a
    // second time.
    if (!c.subscribed) {
        c.subscribed = true;
        static const char key = 0;
        Events::Update += Event<>::Subscriber::Callable(&key, [] { Api::Poll(); });
    }
}

Task Api::Send(std::string_view method, std::optional<Parameters> parameters)
{
    ReadEnvironment();
    Task task;
    Client& c = State();
    const std::string name(method);
    // Fails the task before any client is started; the caller gets a completed task and its
    // continuation runs at once.
    if (!Engine::Platform::IsWebAddress(c.baseAddress)) {
        task.Fail("The remote API has no usable base address (set ES_API_BASE_URL to an http or https address)");
        return task;
    }
    const std::string query = parameters ? Query(*parameters) : std::string("?");
    Engine::Platform::HttpRequest request;
    // The base is joined without a separator, so it has to bring its own trailing slash.
    request.url = c.baseAddress + Utilities::PercentEncode(name) + "/" + query;
    EnsureStarted();
    Engine::Log::Debug("API request '{}'", name);
    c.waiting.emplace(c.http->Send(std::move(request)), std::make_pair(task, name));
    return task;
}

Task Api::Get(std::string_view method, std::optional<Parameters> parameters) { return Send(method, std::move(parameters)); }

Task Api::Create(std::string_view method, std::optional<Parameters> parameters)
{
    return Send(method, std::move(parameters));
}

void Api::Poll()
{
    Client& c = State();
    if (!c.http) return;
    c.http->Drain([&c](Engine::Platform::HttpClient::Id id, Engine::Platform::HttpResponse& response) {
        const auto found = c.waiting.find(id);
        if (found == c.waiting.end()) return;
        // Copied out before the erase, which invalidates the iterator. The entry goes first
        // because settling the task runs continuations, and these may send again and change the
        // map.
        const Task task = found->second.first;
        const std::string method = found->second.second;
        c.waiting.erase(found);
        if (!response.error.empty()) {
            const std::string error = Scrub("Request '" + method + "' failed: " + response.error);
            Engine::Log::Warn("API: {}", error);
            task.Fail(error);
        } else if (response.status < 200 || response.status >= 300) {
            const std::string error = "Request '" + method + "' answered with status " + std::to_string(response.status);
            Engine::Log::Warn("API: {}", error);
            task.Fail(error);
        } else {
            task.Complete(std::move(response.body));
        }
    });
}

std::size_t Api::Outstanding() { return State().waiting.size(); }

void Api::Shutdown()
{
    Client& c = State();
    // Tasks still waiting are dropped, not failed: their continuations do not run and copies held
    // by callers stay uncompleted.
    c.http.reset();
    c.waiting.clear();
}

} // namespace Vellox::Api
