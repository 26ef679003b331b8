/*
 * Checks how text messages turn into framework events. The fixture subscribes to the events and
 * appends what it hears to one string, so a test can compare that string with the expected event,
 * or with nothing. The table of cases goes through ReceiveMessage, which picks the handler by
 * method name, while the failure test calls the promotion handler directly to see its exceptions.
 */
#include "engine/platform/Bridge.h"
#include "game/core/FrameworkEvents.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace {

using Vellox::Events;

struct MessageCase {
    const char* name;
    const char* method;
    const char* payload;
    std::string raised; // "Event" or "Event=true"; empty when nothing is raised
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

// Records every event the four native messages can raise.
class NativeMessages : public ::testing::TestWithParam<MessageCase> {
protected:
    void SetUp() override
    {
        // Names are appended rather than assigned, so a message that raised two events would leave
        // a joined string and fail the comparison.
        for (const char* name :
             {"NotificationsPermissionsAccepted", "NotificationsPermissionsRejected", "PrivacyAccepted", "PrivacyRejected",
              "PromotionHidden", "PromotionFailed", "ShareSucceed", "ShareFailed", "ShareCancelled"})
            Events::events()[name].SubscribeVoid([this, name] { raised += name; });
        const int key = 0;
        Events::PromotionShowed += Vellox::Event<bool>::Subscriber::Callable(
            &key, [this](bool shown) { raised += std::string("PromotionShowed=") + (shown ? "true" : "false"); });
    }

    std::string raised;
    Events receiver;
};

TEST_P(NativeMessages, RaiseTheirEvent)
{
    const MessageCase& c = GetParam();
    // The message counts as handled even when its payload raises nothing: "accepted" in lower case
    // still returns true and leaves raised empty.
    EXPECT_TRUE(receiver.ReceiveMessage({"events", c.method, c.payload}));
    EXPECT_EQ(raised, c.raised);
}

// Notification and privacy payloads are judged by the part before the first bar, so "Rejected|x|y"
// counts as "Rejected". A share payload has to match whole: "Succeed|more" raises nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, NativeMessages,
    ::testing::Values(
        MessageCase{"NotificationsAccepted", "OnNotifications", "Accepted", "NotificationsPermissionsAccepted"},
        MessageCase{"NotificationsRejectedWithMore", "OnNotifications", "Rejected|x|y", "NotificationsPermissionsRejected"},
        MessageCase{"NotificationsOther", "OnNotifications", "accepted", ""},
        MessageCase{"PrivacyAcceptedWithMore", "OnPrivacy", "Accepted|later", "PrivacyAccepted"},
        MessageCase{"PrivacyRejected", "OnPrivacy", "Rejected", "PrivacyRejected"},
        MessageCase{"PrivacyEmpty", "OnPrivacy", "", ""},
        MessageCase{"PromotionShowedTrueAnyCase", "OnPromotion", "Showed|tRuE", "PromotionShowed=true"},
        MessageCase{"PromotionShowedFalse", "OnPromotion", "Showed|False|extra", "PromotionShowed=false"},
        MessageCase{"PromotionHidden", "OnPromotion", "Hidden", "PromotionHidden"},
        MessageCase{"PromotionFailed", "OnPromotion", "Failed|reason", "PromotionFailed"},
        MessageCase{"ShareSucceed", "OnShare", "Succeed", "ShareSucceed"},
        MessageCase{"ShareSucceedWithMoreIsNothing", "OnShare", "Succeed|more", ""},
        MessageCase{"ShareFailed", "OnShare", "Failed", "ShareFailed"},
        MessageCase{"ShareCancelled", "OnShare", "Cancelled", "ShareCancelled"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NativeMessages, ShowedWithoutOrWithABadFlagFailsAndRaisesNothing)
{
    // A bare "Showed" has no second part to read, and "yes" is neither true nor false, so the two
    // fail with different exceptions before the event goes out.
    EXPECT_THROW(receiver.OnPromotion("Showed"), std::out_of_range);
    EXPECT_THROW(receiver.OnPromotion("Showed|yes"), std::invalid_argument);
    EXPECT_EQ(raised, "");
}

TEST_F(NativeMessages, UnknownMethodIsNotHandled)
{
    EXPECT_FALSE(receiver.ReceiveMessage({"events", "OnSomethingElse", "Accepted"}));
    EXPECT_EQ(raised, "");
}

} // namespace
