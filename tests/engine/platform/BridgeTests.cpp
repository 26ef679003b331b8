/*
 * Exercises the bridge through which engine code calls platform methods by class and method name,
 * and through which platform code posts messages back. Calls run the registered function directly
 * with typed values and report misuse as a BridgeError, whereas messages wait in a queue until
 * DrainMessages hands them to a handler on the calling thread. The fixture gives each test its own
 * Bridge with two methods and counters that show what really ran. The last test alone uses the
 * process-wide instance.
 */
#include "engine/platform/Bridge.h"

#include "tests/engine/platform/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Engine::Platform::Bridge;
using Engine::Platform::BridgeArg;
using Engine::Platform::BridgeArgs;
using Engine::Platform::BridgeError;
using Engine::Platform::BridgeTypeName;
using Engine::Platform::BridgeValue;
using Engine::Platform::NativeMessage;

namespace {

constexpr const char* shareClass = "com.vellox.share.Share";

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // share(text, times, scale, loud) -> the text repeated, with the scaled length.
        bridge.Register(shareClass, "share", [this](BridgeArgs args) -> BridgeValue {
            // Counted before the arguments are read, so a call refused for a bad argument still
            // shows that the method was entered.
            ++calls;
            const auto& text = BridgeArg<std::string>(args, 0);
            const auto times = BridgeArg<std::int32_t>(args, 1);
            const auto scale = BridgeArg<float>(args, 2);
            const bool loud = BridgeArg<bool>(args, 3);
            std::string result;
            for (int i = 0; i < times; ++i) result += text;
            // The length is taken before the colon and number are appended: "ababab" has 6
            // characters, and 6 * 0.5 gives "ababab:3".
            result += ":" + std::to_string(static_cast<int>(static_cast<float>(result.size()) * scale));
            return loud ? result + "!" : result;
        });
        bridge.Register(shareClass, "reset", [this](BridgeArgs args) -> BridgeValue {
            ++calls;
            lastArgCount = args.size();
            return std::monostate{};
        });
    }

    // Turns a failing call into its message and keeps its kind in lastKind. A call that succeeds,
    // or fails with another exception type, leaves lastKind as it was.
    std::string Error(std::string_view className, std::string_view method, std::vector<BridgeValue> args = {})
    {
        try {
            bridge.Call(className, method, args);
        } catch (const BridgeError& error) {
            lastKind = error.GetKind();
            return error.what();
        }
        return "(no error)";
    }

    Bridge bridge;
    int calls = 0;
    // Starts at a value no test passes, so a later 0 proves that reset ran and saw no arguments.
    std::size_t lastArgCount = 99;
    BridgeError::Kind lastKind = BridgeError::Kind::BadArgument;
};

TEST_F(BridgeTest, CallsARegisteredMethodWithItsArguments)
{
    const BridgeValue result = bridge.Call(shareClass, "share", {"ab", 3, 0.5f, true});
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << BridgeTypeName(result);
    EXPECT_EQ(std::get<std::string>(result), "ababab:3!");
    EXPECT_EQ(std::get<std::string>(bridge.Call(shareClass, "share", {"x", 2, 2.0f, false})), "xx:4");

    const BridgeValue none = bridge.Call(shareClass, "reset");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(none));
    EXPECT_EQ(lastArgCount, 0u);

    const auto found = bridge.TryCall(shareClass, "share", {"q", 1, 1.0f, false});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(std::get<std::string>(*found), "q:1");
    // Three calls of share and one of reset; TryCall runs the method once, not a second time to
    // look it up.
    EXPECT_EQ(calls, 4);
}

TEST_F(BridgeTest, ValuesKeepTheirTypes)
{
    const struct {
        const char* name;
        BridgeValue value;
        std::string_view type;
    } rows[] = {
        {"string literal", "text", "string"}, {"int", 7, "int"}, {"float", 7.0f, "float"}, {"bool", false, "bool"},
        {"none", std::monostate{}, "none"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BridgeTypeName(row.value), row.type);
    }
}

TEST_F(BridgeTest, UnknownClassOrMethodIsAnErrorNamingBoth)
{
    const std::string unknownClass = Error("com.vellox.nothing.Nothing", "share");
    EXPECT_EQ(lastKind, BridgeError::Kind::UnknownClass);
    EXPECT_NE(unknownClass.find("com.vellox.nothing.Nothing"), std::string::npos) << unknownClass;
    // The message puts the method name in quotes, which tells it apart from the same word inside a
    // class name.
    EXPECT_NE(unknownClass.find("\"share\""), std::string::npos) << unknownClass;

    const std::string unknownMethod = Error(shareClass, "shareImage", {"a.png"});
    EXPECT_EQ(lastKind, BridgeError::Kind::UnknownMethod);
    EXPECT_NE(unknownMethod.find(shareClass), std::string::npos) << unknownMethod;
    EXPECT_NE(unknownMethod.find("shareImage"), std::string::npos) << unknownMethod;

    // Names are exact: no case folding, no prefix match.
    EXPECT_EQ(Error("com.vellox.share.share", "share").find("Unknown platform class"), 0u);
    EXPECT_NE(Error(shareClass, "Share").find("has no method"), std::string::npos);
    EXPECT_EQ(lastKind, BridgeError::Kind::UnknownMethod);

    // For TryCall an unknown class or method is an ordinary outcome and gives an empty optional,
    // where Call throws.
    EXPECT_FALSE(bridge.TryCall("com.vellox.nothing.Nothing", "share").has_value());
    EXPECT_FALSE(bridge.TryCall(shareClass, "shareImage", {"a.png"}).has_value());
    EXPECT_EQ(calls, 0) << "nothing ran in place of the missing method";
}

TEST_F(BridgeTest, BadArgumentsNameTheMethodAndTheArgument)
{
    const struct {
        const char* name;
        std::vector<BridgeValue> args;
        const char* detail;
    } rows[] = {
        {"wrong type", {"ab", 3.0f, 0.5f, true}, "argument 1 is float, expected int"},
        {"int for float", {"ab", 3, 1, true}, "argument 2 is int, expected float"},
        {"missing", {"ab", 3}, "argument 2 (float) is missing, only 2 given"},
        {"none for string", {std::monostate{}, 3, 0.5f, true}, "argument 0 is none, expected string"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string message = Error(shareClass, "share", row.args);
        EXPECT_EQ(lastKind, BridgeError::Kind::BadArgument);
        EXPECT_NE(message.find(shareClass), std::string::npos) << message;
        EXPECT_NE(message.find("\"share\""), std::string::npos) << message;
        EXPECT_NE(message.find(row.detail), std::string::npos) << message;
        // TryCall found the method, so its failure still surfaces.
        EXPECT_THROW(bridge.TryCall(shareClass, "share", row.args), BridgeError);
    }
}

TEST_F(BridgeTest, OtherFailuresOfAMethodPassThrough)
{
    bridge.Register("com.vellox.alert.Alert", "show",
                    [](BridgeArgs) -> BridgeValue { throw std::runtime_error("no display"); });
    // An exception from the method's own code keeps its type, and TryCall must not turn it into an
    // empty result, which would read as a missing method.
    EXPECT_THROW(bridge.Call("com.vellox.alert.Alert", "show"), std::runtime_error);
    EXPECT_THROW(bridge.TryCall("com.vellox.alert.Alert", "show"), std::runtime_error);
}

TEST_F(BridgeTest, RegisteringAgainReplacesAndUnregisterRemoves)
{
    EXPECT_TRUE(bridge.HasMethod(shareClass, "share"));
    // Register returns whether it replaced an earlier method, so the first call gives false and
    // the second true.
    EXPECT_FALSE(bridge.Register(shareClass, "count", [](BridgeArgs) -> BridgeValue { return 1; }));
    EXPECT_TRUE(bridge.Register(shareClass, "count", [](BridgeArgs) -> BridgeValue { return 2; }));
    EXPECT_EQ(std::get<std::int32_t>(bridge.Call(shareClass, "count")), 2);

    // Removes the class with all its methods, including those set up by the fixture; a second
    // removal finds nothing and returns false.
    EXPECT_TRUE(bridge.Unregister(shareClass));
    EXPECT_FALSE(bridge.Unregister(shareClass));
    EXPECT_FALSE(bridge.HasClass(shareClass));
    EXPECT_FALSE(bridge.TryCall(shareClass, "count").has_value());
    // Called for its effect on lastKind: with its last registration gone the class itself is
    // unknown, not just the method.
    Error(shareClass, "count");
    EXPECT_EQ(lastKind, BridgeError::Kind::UnknownClass);
}

TEST_F(BridgeTest, AMethodMayReplaceItselfWhileRunning)
{
    bridge.Register("com.vellox.media.Media", "once", [this](BridgeArgs) -> BridgeValue {
        // This overwrites the entry whose function is still running. The running function must
        // stay alive until it has returned its 1, and just the next call may reach the
        // replacement.
        bridge.Register("com.vellox.media.Media", "once", [](BridgeArgs) -> BridgeValue { return 2; });
        return 1;
    });
    EXPECT_EQ(std::get<std::int32_t>(bridge.Call("com.vellox.media.Media", "once")), 1);
    EXPECT_EQ(std::get<std::int32_t>(bridge.Call("com.vellox.media.Media", "once")), 2);
}

TEST_F(BridgeTest, MessagesArriveInTheOrderPosted)
{
    bridge.PostMessage("events", "OnShare", "first");
    bridge.PostMessage("events", "OnPrivacy", "{\"granted\":true}");
    // An empty payload is still a message and must be delivered. All targets share one queue, so
    // the order holds across them.
    bridge.PostMessage("other", "OnNotifications", "");
    EXPECT_EQ(bridge.PendingMessages(), 3u);

    std::vector<std::string> seen;
    const auto count = bridge.DrainMessages([&](const NativeMessage& message) {
        seen.push_back(message.target + "." + message.method + "(" + message.payload + ")");
    });
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(seen, (std::vector<std::string>{"events.OnShare(first)", "events.OnPrivacy({\"granted\":true})",
                                              "other.OnNotifications()"}));
    EXPECT_EQ(bridge.PendingMessages(), 0u);
    // The queue was emptied by the first drain, so this handler must not run at all.
    EXPECT_EQ(bridge.DrainMessages([&](const NativeMessage&) { ADD_FAILURE() << "delivered twice"; }), 0u);
}

TEST_F(BridgeTest, MessagesPostedFromOtherThreadsAreDrainedOnTheCallersThread)
{
    constexpr int producers = 4;
    constexpr int perProducer = 500;
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    // The loop variable is captured by value because it changes while the threads run; finished is
    // captured by reference and outlives them because they are joined below.
    for (int p = 0; p < producers; ++p)
        threads.emplace_back([this, p, &finished] {
            for (int i = 0; i < perProducer; ++i)
                bridge.PostMessage("producer" + std::to_string(p), "OnShare", std::to_string(i));
            // Raised after the thread's last post, so a full count means that everything has been
            // queued, though perhaps not yet drained.
            ++finished;
        });

    // Drain while they post, as the frame loop would.
    const auto self = std::this_thread::get_id();
    std::vector<int> next(producers, 0);
    int received = 0;
    bool wrongThread = false;
    bool outOfOrder = false;
    // Collects results in flags and counters and leaves the expectations for after the run, so a
    // fault gives one failure instead of up to 2000.
    const auto handle = [&](const NativeMessage& message) {
        wrongThread = wrongThread || std::this_thread::get_id() != self;
        // "producer" has 8 characters, so the rest of the target is the thread's number.
        const int p = std::stoi(message.target.substr(8));
        // Order is promised per thread only. Messages of different threads may interleave, so each
        // producer has its own next expected number.
        outOfOrder = outOfOrder || std::stoi(message.payload) != next[p];
        ++next[p];
        ++received;
    };
    while (finished.load() < producers) {
        bridge.DrainMessages(handle);
        std::this_thread::yield();
    }
    for (auto& thread : threads) thread.join();
    // Picks up what was posted between the last drain in the loop and the end of the threads.
    bridge.DrainMessages(handle);

    EXPECT_FALSE(wrongThread);
    EXPECT_FALSE(outOfOrder) << "each thread's messages keep their order";
    EXPECT_EQ(received, producers * perProducer);
    // The total alone could hide one lost message and one doubled; this checks that each
    // producer's 500 arrived.
    EXPECT_EQ(next, std::vector<int>(producers, perProducer));
}

TEST_F(BridgeTest, MessagesPostedWhileDrainingWaitForTheNextDrain)
{
    bridge.PostMessage("events", "OnShare", "1");
    int delivered = 0;
    std::size_t nested = 99;
    const auto count = bridge.DrainMessages([&](const NativeMessage&) {
        ++delivered;
        // Posting from a handler must neither deadlock nor extend the current drain, or a handler
        // that answers each message with another would never finish.
        bridge.PostMessage("events", "OnShare", "2");
        // A drain started inside a handler delivers nothing and returns 0, although a message is
        // waiting.
        nested = bridge.DrainMessages([&](const NativeMessage&) { ADD_FAILURE() << "nested delivery"; });
    });
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(nested, 0u);
    // The message posted by the handler is still queued for a later drain.
    EXPECT_EQ(bridge.PendingMessages(), 1u);
}

TEST_F(BridgeTest, AFailingHandlerIsLoggedAndTheRestStillArrive)
{
    LogCapture log;
    bridge.PostMessage("events", "OnShare", "a");
    bridge.PostMessage("events", "OnPromotion", "bad");
    bridge.PostMessage("events", "OnShare", "c");
    std::string payloads;
    const auto count = bridge.DrainMessages([&](const NativeMessage& message) {
        if (message.payload == "bad") throw std::runtime_error("payload is not JSON");
        payloads += message.payload;
    });
    // The failed message counts as delivered: it is not retried, and it does not hold up the one
    // behind it.
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(payloads, "ac");
    // The log line has to give the target and method along with the reason, since the exception
    // does not reach the caller of the drain.
    EXPECT_TRUE(log.HasLineWith({"[error]", "events.OnPromotion", "payload is not JSON"})) << log.All();
}

TEST(BridgeMainTest, OneBridgeForTheProcess)
{
    // This instance outlives the test and keeps its registrations, so the test uses a class name
    // that no other test here relies on.
    Bridge::Main().Register("com.vellox.music.Music", "isMusicActive", [](BridgeArgs) -> BridgeValue { return true; });
    // Both calls must return the same object, or a method registered in one place could not be
    // called from another.
    EXPECT_EQ(&Bridge::Main(), &Bridge::Main());
    EXPECT_TRUE(std::get<bool>(Bridge::Main().Call("com.vellox.music.Music", "isMusicActive")));
}

} // namespace
