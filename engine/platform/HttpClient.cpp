/*
 * Moves HTTP requests off the calling thread: Send puts a request in queue_, Work takes it on
 * worker_, Perform runs it through curl, and the result waits in finished_ for Drain. One mutex
 * guards both queues, the running count and the stop flag, and Work releases it while a request is
 * on the network. In the browser build the page's fetch takes the worker's place and fills
 * finished_ from a callback.
 */
#include "engine/platform/HttpClient.h"

#include "engine/platform/BrowserFetch.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include <mutex>

namespace Engine::Platform {

namespace {

#ifndef __EMSCRIPTEN__
void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t Append(char* data, std::size_t size, std::size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    // curl takes a return value other than the byte count it passed as a write error and aborts
    // the transfer.
    return size * count;
}
#endif

} // namespace

HttpClient::HttpClient()
{
#ifndef __EMSCRIPTEN__
    GlobalInit();
    worker_ = std::thread([this] { Work(); });
#endif
}

HttpClient::~HttpClient()
{
    // Fetch callbacks capture this client, so they are cancelled before its members go away.
    Browser::CancelFetches(this);
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the worker cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

HttpClient::Id HttpClient::Send(HttpRequest request)
{
    Id id = 0;
    {
        std::lock_guard lock(mutex_);
        id = nextId_++;
#ifdef __EMSCRIPTEN__
        // No worker thread in the browser: the page's fetch answers later, between frames.
        ++running_;
        // The callback locks mutex_, which is still held here, so it may run only after Fetch has
        // returned.
        const bool sent = Browser::Fetch(this, request, [this, id](HttpResponse response) {
            std::lock_guard answered(mutex_);
            --running_;
            finished_.push_back({id, std::move(response)});
        });
        if (!sent) {
            --running_;
            finished_.push_back({id, HttpResponse{0, {}, "the page could not start the request"}});
        }
#else
        queue_.push_back({id, std::move(request)});
#endif
    }
    wake_.notify_one();
    return id;
}

std::size_t HttpClient::Outstanding() const
{
    std::lock_guard lock(mutex_);
    return queue_.size() + running_ + finished_.size();
}

void HttpClient::Work()
{
    for (;;) {
        Queued next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Tested before the queue is touched, so a stop wins over requests still waiting.
            if (stopping_) return;
            next = std::move(queue_.front());
            queue_.pop_front();
            // Counted in the same locked step as the removal, so Outstanding does not see the
            // request vanish between states.
            ++running_;
        }
        HttpResponse response = Perform(next.request);
        std::lock_guard lock(mutex_);
        --running_;
        finished_.push_back({next.id, std::move(response)});
    }
}

HttpResponse HttpClient::Perform(const HttpRequest& request)
{
    HttpResponse response;
#ifdef __EMSCRIPTEN__
    (void)request;
    response.error = "a page cannot wait for an HTTP answer";
    return response;
#else
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "the HTTP library could not start a request";
        return response;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    for (const std::string& h : request.headers) headers = curl_slist_append(headers, h.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for timeouts; signals are process-wide and do not suit a
    // worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMilliseconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.timeoutMilliseconds);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // curl keeps this pointer without copying the body, which works because request outlives
        // the transfer.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    } else if (request.method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    const CURLcode code = curl_easy_perform(curl);
    // A 404 or an unfollowed 302 is still CURLE_OK: error stays empty and status tells the
    // outcome.
    if (code != CURLE_OK) {
        // The library's message names host and port, never the path or query.
        response.error = errorText[0] ? errorText : curl_easy_strerror(code);
        response.body.clear();
    } else {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
#endif
}

} // namespace Engine::Platform
