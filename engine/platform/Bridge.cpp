/*
 * Lets callers invoke registered functions by class and method name, and queues text messages for
 * later delivery. Call and TryCall both look a method up with Find and run it through Invoke,
 * differing only in how they treat a missing one. Messages take a separate path: PostMessage
 * appends under the mutex, and Drain hands over whatever had gathered. The method table is used
 * without that lock, so registering and calling need the same thread or outside synchronization.
 */
#include "engine/platform/Bridge.h"

#include "engine/platform/Log.h"

namespace Engine::Platform {

Bridge& Bridge::Main()
{
    static Bridge bridge;
    return bridge;
}

// Returns true when an existing method was replaced and false when the name is new. The class
// entry is created on its first method.
bool Bridge::Register(std::string_view className, std::string_view methodName, BridgeMethod method)
{
    auto found = classes_.find(className);
    if (found == classes_.end()) found = classes_.emplace(std::string(className), Methods{}).first;
    auto& methods = found->second;
    const auto existing = methods.find(methodName);
    if (existing != methods.end()) {
        existing->second = std::move(method);
        return true;
    }
    methods.emplace(std::string(methodName), std::move(method));
    return false;
}

bool Bridge::Unregister(std::string_view className)
{
    const auto found = classes_.find(className);
    if (found == classes_.end()) return false;
    classes_.erase(found);
    return true;
}

bool Bridge::HasClass(std::string_view className) const { return classes_.find(className) != classes_.end(); }

bool Bridge::HasMethod(std::string_view className, std::string_view methodName) const
{
    return Find(className, methodName) != nullptr;
}

// The pointer refers into the method table, so it is good only until that entry is removed;
// replacing the method changes what it points to.
const BridgeMethod* Bridge::Find(std::string_view className, std::string_view methodName) const
{
    const auto found = classes_.find(className);
    if (found == classes_.end()) return nullptr;
    const auto method = found->second.find(methodName);
    return method == found->second.end() ? nullptr : &method->second;
}

BridgeValue Bridge::Invoke(const BridgeMethod& method, std::string_view className, std::string_view methodName,
                           BridgeArgs args)
{
    // A copy, so a method that re-registers its own class does not pull the function from under itself.
    const BridgeMethod call = method;
    try {
        return call(args);
    } catch (const BridgeError& error) {
        // A method can report a bad argument without knowing its registered name, so the names are
        // filled in here. Errors that already carry a class name, such as those from a nested
        // call, pass through unchanged.
        if (error.GetKind() != BridgeError::Kind::BadArgument || !error.ClassName().empty()) throw;
        throw BridgeError(BridgeError::Kind::BadArgument, std::string(className), std::string(methodName), error.Detail());
    }
}

BridgeValue Bridge::Call(std::string_view className, std::string_view methodName, BridgeArgs args)
{
    if (const auto* method = Find(className, methodName)) return Invoke(*method, className, methodName, args);
    // Reached only after the lookup failed, so a known class means that the method is what's
    // missing.
    const auto kind = HasClass(className) ? BridgeError::Kind::UnknownMethod : BridgeError::Kind::UnknownClass;
    throw BridgeError(kind, std::string(className), std::string(methodName));
}

BridgeValue Bridge::Call(std::string_view className, std::string_view methodName, std::initializer_list<BridgeValue> args)
{
    return Call(className, methodName, BridgeArgs(args.begin(), args.size()));
}

std::optional<BridgeValue> Bridge::TryCall(std::string_view className, std::string_view methodName, BridgeArgs args)
{
    const auto* method = Find(className, methodName);
    // Only a missing class or method gives nullopt; exceptions from the method itself still reach
    // the caller.
    if (!method) return std::nullopt;
    return Invoke(*method, className, methodName, args);
}

std::optional<BridgeValue> Bridge::TryCall(std::string_view className, std::string_view methodName,
                                           std::initializer_list<BridgeValue> args)
{
    return TryCall(className, methodName, BridgeArgs(args.begin(), args.size()));
}

void Bridge::PostMessage(std::string target, std::string method, std::string payload)
{
    const std::lock_guard lock(mutex_);
    pending_.push_back({std::move(target), std::move(method), std::move(payload)});
}

std::size_t Bridge::PendingMessages() const
{
    const std::lock_guard lock(mutex_);
    // Messages that Drain has already taken for delivery are no longer counted.
    return pending_.size();
}

std::size_t Bridge::Drain(void (*deliver)(void*, const NativeMessage&), void* handler)
{
    // A handler that calls Drain again gets 0, since a nested run would disturb the batch being
    // looped over. The flag and batch_ are used outside the lock, so Drain belongs on one thread.
    if (draining_) return 0;
    {
        const std::lock_guard lock(mutex_);
        if (pending_.empty()) return 0;
        // batch_ is empty here and keeps its capacity, so the swap allocates nothing.
        pending_.swap(batch_);
    }
    draining_ = true;
    // Runs without the lock, so handlers may post. Such messages land in pending_ and wait for the
    // next Drain, which keeps a handler that always posts from looping forever.
    for (const auto& message : batch_) {
        // Caught per message, so one failure neither stops the rest nor leaves draining_ set.
        try {
            deliver(handler, message);
        } catch (const std::exception& error) {
            Log::Error("Native message {}.{} failed: {}", message.target, message.method, error.what());
        } catch (...) {
            Log::Error("Native message {}.{} failed with an unknown exception", message.target, message.method);
        }
    }
    // Counts failed deliveries as well, as they are not retried.
    const std::size_t count = batch_.size();
    batch_.clear();
    draining_ = false;
    return count;
}

} // namespace Engine::Platform
