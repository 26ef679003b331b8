// Device services: review then store, page and link opening through the desktop's opener, sharing,
// the gyroscope switch, game services connection and leaderboards, reminders.
#include "engine/platform/Bridge.h"
#include "engine/resources/Resources.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/StorageManager.h"
#include "game/core/SettingsManager.h"
#include "game/services/DesktopNotifications.h"
#include "game/services/DesktopPlatform.h"
#include "game/services/Gyroscope.h"
#include "game/services/Internal.h"
#include "game/services/Internet.h"
#include "game/services/LocalGameServices.h"
#include "game/services/Media.h"
#include "game/services/Publisher.h"
#include "game/services/PublisherSettings.h"
#include "game/services/Services.h"
#include "game/services/Share.h"
#include "tests/game/core/TempStore.h"
#include "tests/game/presentation/Listen.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Vellox::Events;
using Vellox::Media;

// The addresses are templates: {store} stands for the store address, {0} for the id and {1} for
// the name. The twitter template uses only {1}, so the id 42 does not show up in the opened
// address.
Vellox::Settings::Publisher TestSettings()
{
    Vellox::Settings::Publisher s;
    s.application.packageName = "com.vellox.elasticsprint";
    s.application.storeAddress = "https://store.test";
    s.pages.twitterId = "42";
    s.pages.twitterName = "vellox";
    s.addresses.review = "{store}/review?id={0}";
    s.addresses.store = "{store}/details?id={0}";
    s.addresses.twitter = "https://social.test/{1}";
    return s;
}

// A resource store holding only the framework settings, beside the store's folder.
void OpenSettings(const std::filesystem::path& folder)
{
    const auto root = folder / "assets";
    std::filesystem::create_directories(root / "Settings");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the store is opened. The one board listed is the one that index 0 refers to in the
    // leaderboard tests.
    std::ofstream(root / "Settings" / "settings.yaml") << "data:\n  index: \"6001\"\n"
                                                          "services:\n  leaderboards: [leaderboard.best.score]\n";
    Engine::Resources::Open(root);
}

// The desktop's platform classes on the bridge, with the opener recorded instead of started.
class Desktop : public TempStore {
protected:
    void SetUp() override
    {
        TempStore::SetUp();
        OpenSettings(folder_);
        Vellox::Settings::Publisher::Set(TestSettings());
        // Returns true, so the caller sees a successful start although no program runs.
        Vellox::DesktopPlatform::launcher = [this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        };
        Vellox::DesktopPlatform::Register();
        Media::Native::AddDependenciesMethods();
        Vellox::Internal::Native::AddDependenciesMethods();
    }
    void TearDown() override
    {
        // The launcher captures this fixture and is shared state outside it; left in place, it
        // would point at a destroyed object.
        Vellox::DesktopPlatform::launcher = nullptr;
        Engine::Resources::Close();
        TempStore::TearDown();
    }
    // A call with the wrong number of arguments is recorded as a failure and skipped, so argv[1]
    // is not read from a list that is too short.
    std::vector<std::string> Opened() const
    {
        std::vector<std::string> addresses;
        for (const auto& argv : launched) {
            EXPECT_EQ(argv.size(), 2u) << "the address is the opener's one argument";
            if (argv.size() == 2) addresses.push_back(argv[1]);
        }
        return addresses;
    }
    // One entry for each time the opener was called, with the program first and its argument after
    // it.
    std::vector<std::vector<std::string>> launched;
};

// The first call opens the review address and the next two open the store page, but ReviewOpened
// is raised by all three.
TEST_F(Desktop, TheReviewOpensOnceThenTheStorePage)
{
    int reviews = 0;
    Listen<> opened{Events::ReviewOpened, [&] { ++reviews; }};
    Media::OpenReview();
    Media::OpenReview();
    Media::OpenReview();
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://store.test/review?id=com.vellox.elasticsprint",
                                                  "https://store.test/details?id=com.vellox.elasticsprint",
                                                  "https://store.test/details?id=com.vellox.elasticsprint"}));
    EXPECT_EQ(reviews, 3);
    Restart();
    // Read after Restart, so the 1 has to come from the store and not from a value left in memory.
    // The default of 0 would show that nothing was saved.
    EXPECT_EQ(Vellox::Managers::StorageManager::GetInt(Media::reviewKey, 0), 1);
}

TEST_F(Desktop, SocialPagesEncodeTheirIdsAndRaiseTheirEvents)
{
    int twitter = 0;
    Listen<> opened{Events::TwitterOpened, [&] { ++twitter; }};
    Media::OpenTwitter();
    // The arguments replace the configured id and name. The template takes the second one, whose
    // space, & and = become %20, %26 and %3D; the "1" is not used by this address.
    Media::OpenTwitter("1", "a b&c=d");
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://social.test/vellox", "https://social.test/a%20b%26c%3Dd"}));
    EXPECT_EQ(twitter, 2);
}

TEST_F(Desktop, ThePublisherPagesAreNotImplemented)
{
    Vellox::Publisher::Kit::AddDependenciesMethods(nullptr);
    // The exception has to come before anything is opened, which the next line checks through the
    // recorded launches.
    EXPECT_THROW(Media::OpenPublisherTwitter(), std::logic_error);
    EXPECT_TRUE(Opened().empty());
}

// One row of the link table: the address to try and whether it should reach the opener.
struct LinkCase {
    const char* name;
    const char* link;
    bool opened;
};
// Found by GoogleTest through the type's namespace. It prints the case name in place of the raw
// bytes of the struct, so it has to stay beside LinkCase.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

// Desktop already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class Links : public Desktop, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(Links, OnlyWebAddressesReachTheOpener)
{
    const LinkCase& c = GetParam();
    // An accepted link must arrive exactly as given, with no second encoding of its characters.
    Media::OpenLink(c.link);
    if (c.opened)
        EXPECT_EQ(Opened(), std::vector<std::string>{c.link});
    else
        EXPECT_TRUE(Opened().empty());
}

INSTANTIATE_TEST_SUITE_P(Media, Links,
                         ::testing::Values(LinkCase{"Https", "https://vellox.example/news?a=1&b=2", true},
                                           LinkCase{"HttpUpperCase", "HTTP://vellox.example/", true},
                                           LinkCase{"File", "file:///etc/passwd", false},
                                           LinkCase{"Javascript", "javascript:alert(1)", false},
                                           LinkCase{"BacktickCommand", "https://vellox.example/`reboot`", false},
                                           LinkCase{"PipeAndSpace", "https://vellox.example/ | rm -rf ~", false},
                                           LinkCase{"Semicolon", "https://vellox.example/\";xdg-open file:///", false},
                                           LinkCase{"NoHost", "https:///etc", false}, LinkCase{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Desktop, TheStoreLinkCarriesTheEncodedPackage)
{
    auto settings = TestSettings();
    settings.application.packageName = "com.vellox&x=1";
    // The fixture has already set the usual settings, so the changed copy must be set again to
    // take effect.
    Vellox::Settings::Publisher::Set(settings);
    // The path /store/apps/details follows the configured store address directly; the shorter
    // addresses.store template is not used here. A missing link turns into an empty string, which
    // fails the comparison.
    EXPECT_EQ(Vellox::Internal::GetStoreLink().value_or(""), "https://store.test/store/apps/details?id=com.vellox%26x%3D1");
}

TEST_F(Desktop, SharingOfflineFailsAtOnceAndWritesNoPicture)
{
    Vellox::Share::Native::AddDependenciesMethods();
    // Zero means no connection. The hook is global and this fixture's TearDown does not clear it,
    // so the test resets it itself at the end.
    Vellox::Internet::getReachability = [] { return 0; };
    std::vector<Vellox::Share::Result> results;
    Vellox::Share::ShareTexture("share", [&](Vellox::Share::Result r) { results.push_back(r); });
    Vellox::Share::ShareText("hello", [&](Vellox::Share::Result r) { results.push_back(r); });
    // Nothing is pumped between the calls and this check, so both callbacks must have run before
    // the share functions returned.
    EXPECT_EQ(results, (std::vector<Vellox::Share::Result>{Vellox::Share::Result::Failed, Vellox::Share::Result::Failed}));
    EXPECT_FALSE(std::filesystem::exists(Vellox::Share::PicturePath()));
    EXPECT_EQ(Engine::Platform::Bridge::Main().PendingMessages(), 0u);
    Vellox::Internet::getReachability = nullptr;
}

// A share stays open until an event answers it, and its callback is used up by the first answer.
// Cancelled comes first here, so the ShareSucceed that follows adds no second result.
TEST_F(Desktop, AShareAnswersThroughTheNativeMessage)
{
    Vellox::Share::Initialize();
    Vellox::Share::Native::AddDependenciesMethods();
    Vellox::Internet::getReachability = [] { return 2; };
    // The platform class answers later, as a phone's share sheet does.
    Engine::Platform::Bridge::Main().Register(Vellox::Share::className, "shareText",
                                              [](Engine::Platform::BridgeArgs) { return Engine::Platform::BridgeValue{}; });
    std::vector<Vellox::Share::Result> results;
    Vellox::Share::ShareText("hello", [&](Vellox::Share::Result r) { results.push_back(r); });
    // The registered method has already returned by now, which shows that its return alone does
    // not count as an answer.
    EXPECT_TRUE(results.empty());
    Events::ShareCancelled.Call();
    Events::ShareSucceed.Call();
    EXPECT_EQ(results, std::vector<Vellox::Share::Result>{Vellox::Share::Result::Cancelled});
    Vellox::Internet::getReachability = nullptr;
}

// Adds nothing to the base; it gives these tests a suite name of their own with a temporary store,
// since the switch saves its state.
class GyroscopeSwitch : public TempStore {};

TEST_F(GyroscopeSwitch, TheStateIsStoredAndDisabledReadsZero)
{
    Vellox::Gyroscope::getRotationRate = [] { return glm::vec3(1.0f, 2.0f, 3.0f); };
    Vellox::Gyroscope::Initialize();
    Events::ApplicationLoaded.Call();
    std::vector<std::string> raised;
    Listen<> enabled{Events::GyroscopeEnabled, [&] { raised.push_back("enabled"); }};
    Listen<> disabled{Events::GyroscopeDisabled, [&] { raised.push_back("disabled"); }};
    Listen<> changed{Events::GyroscopeStateChanged, [&] { raised.push_back("changed"); }};
    EXPECT_EQ(Vellox::Gyroscope::GetRotationRate(), glm::vec3(1.0f, 2.0f, 3.0f));
    // Asking for the state that is already set returns it and raises no event.
    EXPECT_EQ(Vellox::Gyroscope::ChangeState(Vellox::Gyroscope::State::Enabled), Vellox::Gyroscope::State::Enabled);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(Vellox::Gyroscope::ChangeState(Vellox::Gyroscope::State::Disabled), Vellox::Gyroscope::State::Disabled);
    // The reading is still (1, 2, 3) underneath; the switch replaces it with zero.
    EXPECT_EQ(Vellox::Gyroscope::GetRotationRate(), glm::vec3(0.0f));
    // Order matters: the event for the particular state comes before the general one.
    EXPECT_EQ(raised, (std::vector<std::string>{"disabled", "changed"}));
    Restart();
    // The stored number 1 means disabled. The default of -1 is neither outcome, so a missing key
    // cannot pass for a saved state.
    EXPECT_EQ(Vellox::Managers::StorageManager::GetInt(Vellox::Gyroscope::storageKey, -1), 1);
    // Raised again after the restart so that the stored state is loaded, as the check below
    // expects.
    Events::ApplicationLoaded.Call();
    EXPECT_EQ(Vellox::Gyroscope::GetState(), Vellox::Gyroscope::State::Disabled);
    EXPECT_EQ(Vellox::Gyroscope::ToggleState(), Vellox::Gyroscope::State::Enabled);
    Vellox::Gyroscope::getRotationRate = nullptr;
}

class GameServices : public TempStore {
protected:
    void SetUp() override
    {
        TempStore::SetUp();
        OpenSettings(folder_);
        // Both hooks read the fixture's members when they are called, so a test can change
        // reachability or acceptance halfway through. They capture this and are cleared in
        // TearDown for that reason.
        Vellox::Internet::getReachability = [this] { return reachability; };
        Vellox::Services::authenticate = [this](Vellox::Services::Answer answer) {
            ++attempts;
            // Answers before returning, so a test can check results right after Connect without
            // waiting.
            answer(accept);
        };
    }
    void TearDown() override
    {
        Vellox::Internet::getReachability = nullptr;
        Vellox::Services::authenticate = nullptr;
        Engine::Resources::Close();
        TempStore::TearDown();
    }
    // Any value other than zero used here stands for a working connection; 0 means offline.
    int reachability = 2;
    bool accept = false;
    // Counts the sign-ins really tried, which separates them from calls that were answered without
    // one.
    int attempts = 0;
};

// The first automatic call tries and fails. The next two are answered false without an attempt,
// even once sign-in would succeed. The manual call makes attempt two and connects, and the last
// automatic call is answered true from the existing connection. Five answers come from two
// attempts.
TEST_F(GameServices, AfterAFailedConnectOnlyManualConnectionsTryAgain)
{
    std::vector<bool> answers;
    int changes = 0;
    Listen<> changed{Events::ServicesConnectionStateChanged, [&] { ++changes; }};
    const auto record = [&](bool ok) { answers.push_back(ok); };
    Vellox::Services::Connect(false, record);
    Vellox::Services::Connect(false, record);
    EXPECT_EQ(attempts, 1);
    accept = true;
    Vellox::Services::Connect(false, record);
    EXPECT_EQ(attempts, 1);
    Vellox::Services::Connect(true, record);
    EXPECT_EQ(attempts, 2);
    EXPECT_TRUE(Vellox::Services::IsConnected());
    Vellox::Services::Connect(false, record);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true, true}));
    // As many changes as attempts: calls answered without an attempt do not raise the event.
    EXPECT_EQ(changes, 2);
}

TEST_F(GameServices, NoConnectionMeansNoAttempt)
{
    reachability = 0;
    accept = true;
    // Starts as true, so the false checked below proves that the callback ran. The call is a
    // manual one, and even that makes no attempt while offline.
    bool answer = true;
    Vellox::Services::Connect(true, [&](bool ok) { answer = ok; });
    EXPECT_EQ(attempts, 0);
    EXPECT_FALSE(answer);
}

// The first two values set up the fixture, the last two are what the test expects. A stored score
// of 0 stands for nothing reported.
struct LeaderboardCase {
    const char* name;
    bool accept;
    int reachability;
    Vellox::Services::Result result;
    std::int64_t stored;
};
void PrintTo(const LeaderboardCase& c, std::ostream* os) { *os << c.name; }

class Leaderboards : public GameServices, public ::testing::WithParamInterface<LeaderboardCase> {};

TEST_P(Leaderboards, TheBestScoreIsReportedOnlyWhenConnected)
{
    const LeaderboardCase& c = GetParam();
    accept = c.accept;
    reachability = c.reachability;
    Vellox::LocalGameServices::Install(folder_);
    // Set again after Install, so the sign-in steered by the case is the one in use whatever
    // Install put there.
    Vellox::Services::authenticate = [this](Vellox::Services::Answer answer) {
        ++attempts;
        answer(accept);
    };
    std::vector<Vellox::Services::Result> results;
    Vellox::Services::UpdateLeaderboard(0, 120, [&](Vellox::Services::Result r) { results.push_back(r); });
    // A lower score than before still gets the same result, but the stored best must stay at 120.
    Vellox::Services::UpdateLeaderboard(0, 80, [&](Vellox::Services::Result r) { results.push_back(r); });
    EXPECT_EQ(results, (std::vector<Vellox::Services::Result>{c.result, c.result}));
    // A new object reads the same folder, so the score must have been written to disk and not just
    // kept by the installed instance.
    EXPECT_EQ(Vellox::LocalGameServices(folder_).Score("leaderboard.best.score"), c.stored);
}

// SignInRefused has a connection but no acceptance, and Offline has acceptance but no connection.
// Either lack is enough for Failed and a stored score of 0.
INSTANTIATE_TEST_SUITE_P(Services, Leaderboards,
                         ::testing::Values(LeaderboardCase{"Connected", true, 2, Vellox::Services::Result::Succeed, 120},
                                           LeaderboardCase{"SignInRefused", false, 2, Vellox::Services::Result::Failed, 0},
                                           LeaderboardCase{"Offline", true, 0, Vellox::Services::Result::Failed, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// At 100 neither reminder is due. At 160 the one for 150 is delivered, and a second Tick at the
// same time does not repeat it. The one for 200 is cleared before the clock reaches 300, so it is
// not delivered at all.
TEST(DesktopReminders, DueRemindersAreDeliveredOnceAndClearedOnesNever)
{
    std::int64_t now = 100;
    std::vector<std::string> delivered;
    Vellox::DesktopNotifications reminders([&] { return now; },
                                           [&](const std::string&, const std::string& text) {
                                               delivered.push_back(text);
                                               return true;
                                           });
    // The later reminder is added first, so delivery must go by due time and not by the order of
    // scheduling.
    reminders.Schedule("later", 200);
    reminders.Schedule("soon", 150);
    EXPECT_EQ(reminders.Tick(), 0u);
    now = 160;
    EXPECT_EQ(reminders.Tick(), 1u);
    EXPECT_EQ(reminders.Tick(), 0u);
    reminders.Clear();
    now = 300;
    EXPECT_EQ(reminders.Tick(), 0u);
    EXPECT_EQ(delivered, std::vector<std::string>{"soon"});
}

// The event is raised by both calls, while the prompt runs only after a kit callback has been
// given: two events and one prompt.
TEST_F(Desktop, AggressivePromotionRaisesItsEventWithAndWithoutAKit)
{
    int raised = 0, prompts = 0;
    Listen<> promoted{Events::PublisherAggressivePromotionEnabled, [&] { ++raised; }};
    Vellox::Publisher::EnableAggressivePromotion();
    Vellox::Publisher::Kit::AddDependenciesMethods([&] { ++prompts; });
    Vellox::Publisher::EnableAggressivePromotion();
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(prompts, 1);
}

} // namespace

namespace {

TEST_F(Desktop, TheBuildNumberComesBackAsDecimalText)
{
    // The method answers with an integer, and GetBuild has to turn it into text.
    Engine::Platform::Bridge::Main().Register(
        Vellox::Internal::className, "getBuildNumber",
        [](Engine::Platform::BridgeArgs) { return Engine::Platform::BridgeValue{42}; });
    EXPECT_EQ(Vellox::Internal::GetBuild().value_or(""), "42");
    // With the hook cleared the result is an empty optional, not "0" or an empty string, so
    // callers can tell an unknown build from a real one.
    Vellox::Internal::getBuild = nullptr;
    EXPECT_FALSE(Vellox::Internal::GetBuild().has_value());
}

} // namespace
