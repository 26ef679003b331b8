/*
 * Runs one background thread that accepts connections one at a time, reads a whole request,
 * records it and sends back the configured answer. The constructor binds and listens before it
 * starts the thread, so a client may connect as soon as the object exists. The recorded lists are
 * shared with the test's thread under a mutex, the status is atomic, and the body never changes
 * after construction.
 */
#pragma once
// Test helper: a tiny HTTP server on 127.0.0.1 (a port of its own) that answers every request with a
// fixed status and body and records the request lines and bodies it received.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class LocalHttpServer {
public:
    explicit LocalHttpServer(int status = 200, std::string body = "ok") : status_(status), body_(std::move(body))
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so servers in parallel test runs do not
        // collide; getsockname then tells which one it was.
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // The flag is set first, then the listener is shut down to wake a thread blocked in accept.
    // The join must come last, while the members used by Serve still exist.
    ~LocalHttpServer()
    {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    void SetStatus(int status) { status_ = status; }
    std::vector<std::string> RequestLines() const
    {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    std::vector<std::string> Bodies() const
    {
        std::lock_guard lock(mutex_);
        return bodies_;
    }

private:
    void Serve()
    {
        while (!stopping_) {
            const int client = ::accept(listener_, nullptr, nullptr);
            // A failed accept ends the thread; this is how the destructor's shutdown gets through.
            if (client < 0) return;
            std::string request;
            char buffer[4096];
            std::size_t headerEnd = std::string::npos;
            std::size_t expected = 0;
            // TCP may deliver a request in pieces, so reading goes on until the headers and the
            // announced body are in.
            for (;;) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
                if (headerEnd == std::string::npos && (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
                    const auto at = request.find("Content-Length: ");
                    // Sixteen is the length of "Content-Length: ", and stoul stops at the line
                    // end. The match is case-sensitive; without the header the body counts as
                    // empty.
                    if (at != std::string::npos && at < headerEnd) expected = std::stoul(request.substr(at + 16));
                }
                // The 4 is the blank line: with headers ending at 100 and a body of 20 bytes, the
                // request is complete at 124.
                if (headerEnd != std::string::npos && request.size() >= headerEnd + 4 + expected) break;
            }
            {
                // Recorded before the answer goes out, so a client that has its response will find
                // its request in the lists.
                std::lock_guard lock(mutex_);
                lines_.push_back(request.substr(0, request.find("\r\n")));
                bodies_.push_back(headerEnd == std::string::npos ? "" : request.substr(headerEnd + 4));
            }
            const std::string response = "HTTP/1.1 " + std::to_string(status_.load()) +
                                         " X\r\nContent-Length: " + std::to_string(body_.size()) +
                                         "\r\nConnection: close\r\n\r\n" + body_;
            ::send(client, response.data(), response.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> status_;
    std::string body_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<std::string> bodies_;
    std::thread thread_;
};
