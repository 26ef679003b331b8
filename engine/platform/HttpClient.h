#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace Engine::Platform {

/// One HTTP request: http and https only, no redirects followed.
struct HttpRequest {
    std::string url;
    std::string method = "GET";
    std::string body;
    std::vector<std::string> headers;
    long timeoutMilliseconds = 10000;
};

/// The answer: `error` is empty when a response arrived (whatever its status).
struct HttpResponse {
    long status = 0;
    std::string body;
    std::string error;
    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

/// HTTP with libcurl on a worker thread of its own. Requests are queued from the main thread; finished ones
/// wait until the main thread drains them, so every answer is handled on the thread that asked.
/// Destroying the client finishes the request under way (bounded by its timeout) and drops the rest.
class HttpClient {
public:
    using Id = std::uint64_t;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Queues a request; the id comes back with its answer.
    Id Send(HttpRequest request);
    /// Hands every finished request to `handler(Id, HttpResponse&)` on the calling thread, in the order
    /// they finished. Returns how many were handed over.
    template <class Handler> std::size_t Drain(Handler&& handler)
    {
        std::deque<Finished> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(finished_);
        }
        for (Finished& f : batch) handler(f.id, f.response);
        return batch.size();
    }
    /// Requests queued or under way, not yet drained.
    std::size_t Outstanding() const;

    /// Performs one request on the calling thread (the worker's own step).
    static HttpResponse Perform(const HttpRequest& request);

private:
    struct Queued {
        Id id;
        HttpRequest request;
    };
    struct Finished {
        Id id;
        HttpResponse response;
    };
    void Work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Queued> queue_;
    std::deque<Finished> finished_;
    std::size_t running_ = 0;
    Id nextId_ = 1;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace Engine::Platform
