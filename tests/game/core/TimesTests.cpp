/*
 * Checks the time helpers in three ways: arithmetic on given numbers, comparisons with the running
 * clock, and moments kept as 32-bit integers in the save store. Tests on the running clock leave
 * room for time passing between two reads, while ClockAt puts a chosen moment in its place so that
 * dates past 2038 can be checked exactly. Stored moments are written through StorageManager, so
 * their fixtures build on TempStore.
 */
#include "game/core/StorageManager.h"
#include "game/core/Times.h"
#include "TempStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

using Vellox::Utilities::Times;

struct DecorateCase {
    int value;
    const char* text;
};
// GoogleTest finds PrintTo by argument-dependent lookup and uses it to show the parameter; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const DecorateCase& c, std::ostream* os) { *os << c.value; }

class Decorate : public ::testing::TestWithParam<DecorateCase> {};
TEST_P(Decorate, GivesTwoDigitText) { EXPECT_EQ(Times::Decorate(GetParam().value), GetParam().text); }
// The zero is put before anything below 10, negative values included, which is how -3 becomes
// "0-3".
INSTANTIATE_TEST_SUITE_P(Values, Decorate,
                         ::testing::Values(DecorateCase{7, "07"}, DecorateCase{10, "10"}, DecorateCase{0, "00"},
                                           DecorateCase{9, "09"}, DecorateCase{59, "59"}, DecorateCase{-3, "0-3"}));

struct SplitCase {
    const char* name;
    int remaining;
    int hours;
    int minutes;
    int seconds;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class RemainingTime : public ::testing::TestWithParam<SplitCase> {};
TEST_P(RemainingTime, SplitsIntoHoursMinutesSecondsCutTowardZero)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(Times::HoursOf(c.remaining), c.hours);
    EXPECT_EQ(Times::MinutesOf(c.remaining), c.minutes);
    EXPECT_EQ(Times::SecondsOf(c.remaining), c.seconds);
}
// 3725 is 1 * 3600 + 2 * 60 + 5. For a past moment each nonzero part carries the sign: -7322 gives
// -2, -2 and -2, and -90 gives 0 hours, -1 minute and -30 seconds, not a rounded-down -1 hour.
INSTANTIATE_TEST_SUITE_P(Splits, RemainingTime,
                         ::testing::Values(SplitCase{"HourMinutesSeconds", 3725, 1, 2, 5},
                                           SplitCase{"PastMoment", -90, 0, -1, -30}, SplitCase{"Zero", 0, 0, 0, 0},
                                           SplitCase{"JustUnderAnHour", 3599, 0, 59, 59},
                                           SplitCase{"OneDay", 86400, 24, 0, 0}, SplitCase{"LongPast", -7322, -2, -2, -2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Times, UnitConversions)
{
    EXPECT_EQ(Times::Minutes(3), 180);
    EXPECT_EQ(Times::Hours(2), 7200);
    EXPECT_EQ(Times::Days(1), 86400);
    EXPECT_EQ(Times::Milliseconds(5), 5);
}

TEST(Times, NowUnitsAgreeWithEachOther)
{
    const auto seconds = Times::NowSeconds();
    const auto days = Times::NowDays();
    EXPECT_GT(seconds, 1600000000); // after 2020
    // NowDays is a whole number, so it may trail the exact quotient by almost one day.
    EXPECT_NEAR(static_cast<double>(days), seconds / 86400.0, 1.0);
    // The two clocks are read at different instants and the division drops the fraction, hence the
    // two seconds of slack.
    EXPECT_NEAR(static_cast<double>(Times::NowMilliseconds() / 1000), static_cast<double>(seconds), 2.0);
}

TEST(Times, ElapsedTestsCompareWithNow)
{
    const auto now = Times::NowSeconds();
    EXPECT_TRUE(Times::IsSecondsElapsedSince(now, 0));
    // A span of exactly 100 seconds already counts as elapsed. If the clock ticks before the call,
    // the span only grows and the result holds.
    EXPECT_TRUE(Times::IsSecondsElapsedSince(now - 100, 100));
    // A moment still ahead has not elapsed, even with a required span of zero.
    EXPECT_FALSE(Times::IsSecondsElapsedSince(now + 3600, 0));
    EXPECT_TRUE(Times::IsMinutesElapsedSince(now - 120, 2));
    EXPECT_FALSE(Times::IsMinutesElapsedSince(now, 2));
    EXPECT_FALSE(Times::IsDaysElapsedSince(now - 3600, 1));
    EXPECT_TRUE(Times::IsDaysElapsedSince(now - 86400, 1));
    EXPECT_TRUE(Times::IsMillisecondsElapsedSince(Times::NowMilliseconds() - 50, 50));
}

TEST(Times, RemainingPartsOfAFarMomentFollowTheSplit)
{
    // Within a day of a whole-hour boundary the hours part does not depend on the second it is read.
    const auto target = Times::NowSeconds() + 5 * 3600 + 1800;
    EXPECT_EQ(Times::HoursLeft(target), 5);
    EXPECT_LT(Times::HoursLeft(Times::NowSeconds() - 7200), 0);
}

class StoredMoments : public TempStore {};

TEST_F(StoredMoments, AnAbsentKeyCountsAsAMomentIn1970)
{
    // The absent key reads as 0, so the time since it equals the whole current second count, which
    // is just enough.
    EXPECT_TRUE(Times::IsSecondsElapsedSince("present.time", Times::NowSeconds()));
    EXPECT_TRUE(Times::IsHoursElapsedSince("rewards.time", 24));
    EXPECT_TRUE(Times::IsDaysElapsedSince("rewards.time", 365));
}

TEST_F(StoredMoments, AStoredMomentIsReadByKey)
{
    Vellox::Managers::StorageManager::SetInt("present.time", static_cast<std::int32_t>(Times::NowSeconds()));
    EXPECT_FALSE(Times::IsMinutesElapsedSince("present.time", 10));
    EXPECT_FALSE(Times::IsHoursElapsedSince("present.time", 1));
    EXPECT_TRUE(Times::IsSecondsElapsedSince("present.time", 0));
}

// A clock put in the device's place: local milliseconds of the moment in `nowSeconds`.
class ClockAt : public TempStore {
protected:
    // Static so that the static Read can reach it. The value stays from one test to the next, so
    // each test sets it before asking for the time.
    static inline std::int64_t nowSeconds = 0;
    static std::int64_t Read() { return nowSeconds * 1000; }
    void SetUp() override
    {
        TempStore::SetUp();
        Times::SetSource(&Read);
    }
    void TearDown() override
    {
        // The source is kept outside the fixture, so it is taken back here; otherwise later tests
        // would go on reading the chosen moment.
        Times::SetSource(nullptr);
        TempStore::TearDown();
    }
};

constexpr std::int64_t jan2027 = 1798761600; // 2027-01-01 00:00
constexpr std::int64_t jan2040 = 2208988800; // 2040-01-01 00:00, past the signed 32-bit limit

TEST_F(ClockAt, ASaveFrom2027IsReadIn2040)
{
    Vellox::Managers::StorageManager::SetInt("rewards.time", static_cast<std::int32_t>(jan2027));
    nowSeconds = jan2040;
    EXPECT_EQ(Times::NowSeconds(), jan2040);
    EXPECT_GT(Times::NowDays(), 0);
    // The two dates are 4748 days apart, which lies between 365 * 12 = 4380 and 365 * 14 = 5110.
    EXPECT_TRUE(Times::IsDaysElapsedSince("rewards.time", 365 * 12));
    EXPECT_FALSE(Times::IsDaysElapsedSince("rewards.time", 365 * 14));
    EXPECT_TRUE(Times::IsHoursElapsedSince("rewards.time", 24));
    EXPECT_EQ(Times::HoursLeft(jan2040 + 3 * 3600 + 59), 3);
    // After the three whole hours 125 seconds remain, which are 2 full minutes; the hours are not
    // counted again in the minutes part.
    EXPECT_EQ(Times::MinutesLeft(jan2040 + 3 * 3600 + 125), 2);
}

TEST_F(ClockAt, AMomentStoredAfter2038IsReadBackIn2027AsTheFuture)
{
    // What a device in 2040 stored (the int's bits), read after its clock went back to 2027.
    const auto bits = static_cast<std::uint32_t>(jan2040 - 60);
    // The moment 2208988740 does not fit a signed 32-bit integer and is stored as -2085978556.
    // Reading must take the same bits as unsigned; with the sign kept, the moment would lie before
    // 1970 and count as long past in 2027.
    Vellox::Managers::StorageManager::SetInt("present.time", static_cast<std::int32_t>(bits));
    nowSeconds = jan2027;
    EXPECT_FALSE(Times::IsSecondsElapsedSince("present.time", 0));
    nowSeconds = jan2040;
    // Exactly 60 seconds lie between the stored moment and the clock, so 60 has elapsed and 61 has
    // not.
    EXPECT_TRUE(Times::IsSecondsElapsedSince("present.time", 60));
    EXPECT_FALSE(Times::IsSecondsElapsedSince("present.time", 61));
}

} // namespace
