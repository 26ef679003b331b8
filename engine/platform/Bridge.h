#pragma once
#include "engine/platform/BridgeValue.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine::Platform {

/// A platform method: receives the call's arguments, returns a value or std::monostate for none.
using BridgeMethod = std::function<BridgeValue(BridgeArgs)>;

/// A message from platform code to the game: the name of the target object, the method to invoke on it
/// and a string payload.
struct NativeMessage {
    std::string target;
    std::string method;
    std::string payload;
};

/// The bridge to platform code. Platform classes ("com.vellox.share.Share") with named static methods
/// are registered by the platform bindings and called by class and method name with a list of
/// arguments; calling something not registered is an error, never a silent success.
/// Native messages go the other way: platform code posts them from any thread, and the runtime drains
/// them on the main thread once per frame and hands them to the game.
/// Registration and calls are for the main thread; PostMessage and PendingMessages for any thread.
class Bridge {
public:
    Bridge() = default;
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    /// The process-wide bridge that the platform bindings fill at start-up.
    static Bridge& Main();

    /// Binds `methodName` of `className` (adding the class when new). Returns true when this replaced
    /// an earlier binding of the same method.
    bool Register(std::string_view className, std::string_view methodName, BridgeMethod method);
    /// Removes a class with all its methods; returns whether it was registered.
    bool Unregister(std::string_view className);
    bool HasClass(std::string_view className) const;
    bool HasMethod(std::string_view className, std::string_view methodName) const;

    /// Calls a registered method and returns its result. Throws BridgeError naming the class and the
    /// method when either is unknown, or when the method rejects an argument (BridgeArg); any other
    /// exception of the method passes through unchanged.
    BridgeValue Call(std::string_view className, std::string_view methodName, BridgeArgs args = {});
    BridgeValue Call(std::string_view className, std::string_view methodName, std::initializer_list<BridgeValue> args);
    /// Like Call, but answers std::nullopt instead of throwing when the class or the method is unknown.
    /// Failures inside a found method still throw, as with Call.
    std::optional<BridgeValue> TryCall(std::string_view className, std::string_view methodName, BridgeArgs args = {});
    std::optional<BridgeValue> TryCall(std::string_view className, std::string_view methodName,
                                       std::initializer_list<BridgeValue> args);

    /// Queues a native message for the next drain; safe from any thread.
    void PostMessage(std::string target, std::string method, std::string payload);
    /// Hands every message queued before the call to `handler(const NativeMessage&)`, in the order they
    /// were posted, on the calling thread (the main thread). Messages posted while draining wait for the
    /// next drain. An exception thrown by the handler is logged with the message's target and method and
    /// the remaining messages are still delivered. A drain started from inside a handler does nothing.
    /// Returns the number of messages handed over. Allocates nothing once its buffers are warm.
    template <class Handler> std::size_t DrainMessages(Handler&& handler)
    {
        using Target = std::remove_reference_t<Handler>;
        return Drain([](void* target, const NativeMessage& message) { (*static_cast<Target*>(target))(message); },
                     const_cast<void*>(static_cast<const void*>(&handler)));
    }
    /// Messages waiting for the next drain.
    std::size_t PendingMessages() const;

private:
    using Methods = std::map<std::string, BridgeMethod, std::less<>>;

    const BridgeMethod* Find(std::string_view className, std::string_view methodName) const;
    static BridgeValue Invoke(const BridgeMethod& method, std::string_view className, std::string_view methodName,
                              BridgeArgs args);
    std::size_t Drain(void (*deliver)(void*, const NativeMessage&), void* handler);

    std::map<std::string, Methods, std::less<>> classes_;

    mutable std::mutex mutex_;
    std::vector<NativeMessage> pending_;
    std::vector<NativeMessage> batch_;
    bool draining_ = false;
};

} // namespace Engine::Platform
