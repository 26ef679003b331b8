/*
 * Sends HTTP requests through the page's fetch and hands each answer to the callback of its
 * request. Fetch files the callback under a new id and starts the script, which keeps an abort
 * controller under the same id. When an answer or failure arrives, the script first reserves room
 * for the bytes, copies them in and then reports done. An id missing from either table marks a
 * request that is finished or cancelled, and what still arrives for it is dropped.
 */
#include "engine/platform/BrowserFetch.h"

#include <map>
#include <string>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(void, es_browser_fetch, (int id, const char* url, const char* method, const char* headers,
                               const char* body, int bodyLength, int timeoutMs), {
    var fetches = Module['esFetches'] = Module['esFetches'] || {};
    var controller = new AbortController();
    var timedOut = false;
    var timer = setTimeout(function () { timedOut = true; controller.abort(); }, timeoutMs);
    fetches[id] = controller;
    var init = { method: UTF8ToString(method), headers: {}, redirect: 'manual', credentials: 'omit',
                 cache: 'no-store', signal: controller.signal };
    UTF8ToString(headers).split('\n').forEach(function (line) {
        // Splits at the first colon only, so "A: b:c" gives the value "b:c". The empty piece after
        // the last newline has no colon and is skipped.
        var colon = line.indexOf(':');
        if (colon > 0) init.headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
    });
    if (bodyLength > 0) init.body = HEAPU8.slice(body, body + bodyLength);
    // The bytes go into a buffer the game reserves; the memory may grow in between, so HEAPU8 is read after.
    var deliver = function (status, bytes, failed) {
        clearTimeout(timer);
        // Stops answers to aborted requests, and a second delivery when the catch below runs after
        // this one threw.
        if (!fetches[id]) return;
        delete fetches[id];
        var at = Module['_es_browser_fetch_reserve'](id, bytes.length);
        if (at) HEAPU8.set(bytes, at);
        Module['_es_browser_fetch_done'](id, status, failed ? 1 : 0);
    };
    var text = function (message) { return new TextEncoder().encode(message); };
    fetch(UTF8ToString(url), init).then(function (response) {
        // With manual redirects the browser hides the real status behind this response type, so
        // there is nothing to pass on but a failure.
        if (response.type === 'opaqueredirect')
            return deliver(0, text('the server answered with a redirect, which is not followed'), true);
        // Returning the inner promise sends an error while reading the body to the catch below.
        // The timer still runs then, so the limit covers the body too.
        return response.arrayBuffer().then(function (buffer) { deliver(response.status, new Uint8Array(buffer), false); });
    }).catch(function (error) {
        // The browser's message names no address, so the query (and its token) stays out of it.
        deliver(0, text(timedOut ? 'no answer within ' + timeoutMs + ' ms'
                                 : 'the browser could not reach the server (' + (error && error.message) + ')'), true);
    });
});
// The entry goes before the abort, because aborting rejects the fetch and ends in deliver, which
// must find nothing to report.
EM_JS(void, es_browser_fetch_abort, (int id), {
    var fetches = Module['esFetches'] || {};
    var controller = fetches[id];
    delete fetches[id];
    if (controller) controller.abort();
});
// clang-format on
#endif

namespace Engine::Platform::Browser {

#ifdef __EMSCRIPTEN__
namespace {

struct FetchUnderWay {
    // Only compared, never dereferenced.
    const void* owner = nullptr;
    std::function<void(HttpResponse)> done;
    std::string bytes;
};

// Map entries stay where they are while others come and go, so an address from
// es_browser_fetch_reserve remains valid until its own entry changes.
std::map<int, FetchUnderWay>& FetchTable()
{
    static std::map<int, FetchUnderWay> table;
    return table;
}

} // namespace

bool Fetch(const void* owner, const HttpRequest& request, std::function<void(HttpResponse)> done)
{
    // Ids count up from 1, so a late answer to a cancelled request does not match a newer one.
    static int nextId = 0;
    const int id = ++nextId;
    FetchTable()[id] = FetchUnderWay{owner, std::move(done), {}};
    std::string headers;
    for (const std::string& h : request.headers) headers += h + '\n';
    // The script copies the texts and the body before it returns, so these pointers need to live
    // only for this call. The body has a length because it may contain zero bytes.
    es_browser_fetch(id, request.url.c_str(), request.method.c_str(), headers.c_str(), request.body.data(),
                     static_cast<int>(request.body.size()), static_cast<int>(request.timeoutMilliseconds));
    return true;
}

void CancelFetches(const void* owner)
{
    auto& table = FetchTable();
    for (auto i = table.begin(); i != table.end();) {
        if (i->second.owner != owner) {
            ++i;
            continue;
        }
        es_browser_fetch_abort(i->first);
        // The entry is needed for its id until the page has been told; erase then returns the next
        // one to look at.
        i = table.erase(i);
    }
}
#else
bool Fetch(const void*, const HttpRequest&, std::function<void(HttpResponse)>) { return false; }
void CancelFetches(const void*) {}
#endif

} // namespace Engine::Platform::Browser

#ifdef __EMSCRIPTEN__
// The page asks for room for an answer's bytes (none when the request was cancelled meanwhile).
extern "C" EMSCRIPTEN_KEEPALIVE char* es_browser_fetch_reserve(int id, int size)
{
    auto& table = Engine::Platform::Browser::FetchTable();
    const auto found = table.find(id);
    if (found == table.end()) return nullptr;
    found->second.bytes.resize(static_cast<std::size_t>(size));
    return found->second.bytes.data();
}

// The page's answer: a status with its body, or a failure whose text is in the bytes.
extern "C" EMSCRIPTEN_KEEPALIVE void es_browser_fetch_done(int id, int status, int failed)
{
    auto& table = Engine::Platform::Browser::FetchTable();
    const auto found = table.find(id);
    if (found == table.end()) return;
    // Moved out and erased before the callback runs, so `done` may start or cancel requests, which
    // change the table.
    Engine::Platform::Browser::FetchUnderWay entry = std::move(found->second);
    table.erase(found);
    Engine::Platform::HttpResponse response;
    // On failure the body stays untouched and the bytes become the error text.
    if (failed) {
        response.error = std::move(entry.bytes);
    } else {
        response.status = status;
        response.body = std::move(entry.bytes);
    }
    if (entry.done) entry.done(std::move(response));
}
#endif
