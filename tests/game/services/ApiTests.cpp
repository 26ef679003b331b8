// The remote API client: the query string, the token kept out of logs and errors, real requests.
#include "engine/platform/Desktop.h"
#include "game/services/UrlEncoding.h"
#include "game/services/api/Api.h"
#include "LocalHttpServer.h"
#include "tests/engine/platform/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Vellox::Api::Api;
using Vellox::Api::Parameters;
using Vellox::Api::Task;

// Letters and digits only, so percent-encoding leaves it unchanged and a plain text search finds
// it wherever it turns up.
constexpr const char* token = "Tk7Q2mZx9Lp4Vb8Nc1Rw5";

// Requests are driven by Poll, so sleeping alone would not do. The limit is 1000 rounds of 5 ms,
// about five seconds, and the result tells whether the task finished in time.
bool Wait(const Task& task)
{
    for (int i = 0; i < 1000 && !task.IsCompleted(); ++i) {
        Api::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return task.IsCompleted();
}

class RemoteApi : public ::testing::Test {
protected:
    // Runs after a failed ASSERT as well, so one test's address and token do not stay configured
    // for the next.
    void TearDown() override { Api::Shutdown(); }
};

TEST_F(RemoteApi, ReservedCharactersCannotInjectParameters)
{
    Api::Configure("http://127.0.0.1:1/", token);
    Parameters p;
    // Put in raw, this value would add a second parameter called admin; encoded, its & and =
    // become %26 and %3D.
    p.Add("name", "a&admin=1");
    p.Add("name", "b=c d");
    // The accented letter is two bytes in UTF-8, and each is encoded separately: %C3%A9.
    p.Add("odd key", "é/?#");
    EXPECT_EQ(Api::Query(p), "?name=a%26admin%3D1&name=b%3Dc%20d&odd%20key=%C3%A9%2F%3F%23");
    const Parameters all = Api::SetParameters(p);
    const auto& entries = all.Entries();
    // Three Add calls give two entries, since both values of "name" share one. The four common
    // parameters follow them: mode, token, platform and less, at indices 2 to 5.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[2].first, "mode");
    EXPECT_EQ(entries[3], (std::pair<std::string, std::vector<std::string>>{"token", {token}}));
    EXPECT_EQ(entries[4].second, std::vector<std::string>{"android"});
    EXPECT_EQ(entries[5].second, std::vector<std::string>{"true"});
}

TEST_F(RemoteApi, GetAndCreateBothSendAGetAndHandTheBodyBack)
{
    LocalHttpServer server(200, R"({"error":{"code":0}})");
    Api::Configure(server.Address(), token);
    Parameters p;
    p.Add("level", "7");
    const Task got = Api::Get("levels.get", Api::SetParameters(p));
    ASSERT_TRUE(Wait(got));
    EXPECT_FALSE(got.IsFaulted()) << got.Error();
    // An error object inside a 200 answer is not a fault: the body is handed back as it came.
    EXPECT_EQ(got.Result(), R"({"error":{"code":0}})");
    // Sent without SetParameters, so the query is a bare "?" and carries no token.
    const Task created = Api::Create("scores.create");
    ASSERT_TRUE(Wait(created));
    const auto lines = server.RequestLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string("GET /levels.get/?level=7&mode=production&token=") + token +
                            "&platform=android&less=true HTTP/1.1");
    EXPECT_EQ(lines[1], "GET /scores.create/? HTTP/1.1");
    // Finished requests are no longer counted, even while the test still holds their tasks.
    EXPECT_EQ(Api::Outstanding(), 0u);
}

TEST_F(RemoteApi, FailuresNameTheMethodButNeverTheToken)
{
    // Starts before the first request, so the log text searched below covers both failures.
    LogCapture log;
    // Nothing listens on port 1 of the loopback address.
    Api::Configure("http://127.0.0.1:1/", token);
    const Task unreachable = Api::Get("levels.get", Api::SetParameters());
    ASSERT_TRUE(Wait(unreachable));
    EXPECT_TRUE(unreachable.IsFaulted());
    EXPECT_NE(unreachable.Error().find("levels.get"), std::string::npos);

    // The server repeats the token in its body, so an error or log line that quoted the answer
    // would give it away.
    LocalHttpServer server(503, std::string("down ") + token);
    Api::Configure(server.Address(), token);
    const Task refused = Api::Get("levels.get", Api::SetParameters());
    ASSERT_TRUE(Wait(refused));
    EXPECT_TRUE(refused.IsFaulted());
    EXPECT_NE(refused.Error().find("503"), std::string::npos);

    for (const std::string& text : {unreachable.Error(), refused.Error(), log.All()})
        EXPECT_EQ(text.find(token), std::string::npos) << text;
    EXPECT_TRUE(log.HasLineWith({"levels.get", "503"}));
}

TEST_F(RemoteApi, WithoutABaseAddressTheTaskFailsAtOnce)
{
    Api::Configure("", token);
    const Task task = Api::Get("levels.get");
    // There is no Wait: the task must already be faulted when Get returns.
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(task.Error().find(token), std::string::npos);
}

TEST(WebAddress, OnlyHttpAndHttpsWithAHostAndUrlCharacters)
{
    EXPECT_TRUE(Engine::Platform::IsWebAddress("https://a.example/x?y=1&z=%20"));
    EXPECT_TRUE(Engine::Platform::IsWebAddress("http://127.0.0.1:8080/"));
    // Each entry breaks a rule: a scheme other than http or https, no host, a control byte, a
    // space, angle brackets, a backslash, or a space in front of the scheme.
    for (const char* bad : {"ftp://a.example/", "https://", "https://a.example/\x01", "https://a.example/x y",
                            "https://a.example/<script>", "https://a.example/\\", "mailto:a@b.c", " https://a.example/"})
        EXPECT_FALSE(Engine::Platform::IsWebAddress(bad)) << bad;
}

TEST(WebAddress, TheOpenerGetsTheAddressAsItsOnlyArgument)
{
    std::vector<std::string> argv;
    const bool opened = Engine::Platform::OpenWebAddress("https://a.example/?q=1;2", [&](const std::vector<std::string>& a) {
        argv = a;
        return true;
    });
    EXPECT_TRUE(opened);
    // The first element is the program and the second the whole address, its semicolon untouched.
    ASSERT_EQ(argv.size(), 2u);
    EXPECT_EQ(argv[1], "https://a.example/?q=1;2");
    // This launcher reports success, so the false can only come from the address check.
    EXPECT_FALSE(Engine::Platform::OpenWebAddress("javascript:alert(1)", [](const auto&) { return true; }));
}

TEST(UrlEncoding, AddressTemplatesEncodeTheirValues)
{
    // {0} appears twice and is filled in both places. Its slash becomes %2F, so a value cannot add
    // a path segment.
    EXPECT_EQ(Vellox::Utilities::FillAddress("https://x/{0}/{1}?q={0}", {"a/b", "c&d"}), "https://x/a%2Fb/c%26d?q=a%2Fb");
    // These are the unreserved characters of a URL, which must pass through unchanged.
    EXPECT_EQ(Vellox::Utilities::PercentEncode("AZaz09-._~"), "AZaz09-._~");
}

} // namespace
