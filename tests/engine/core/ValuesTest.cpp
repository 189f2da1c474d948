/*
 * Checks the value types and helpers the game counts, rolls and tells time with. VXInteger is
 * compared with GMP over pairs of numbers around the 64-bit limits, both with and without a
 * display text. Random tests keep a second engine and draw from it in step, so an extra or lacking
 * draw shows up as a difference in state. Clock tests set a manual clock and switch the network
 * off to see which time is followed. Where texts contain words, TestWords shows their numbers, so
 * results do not depend on a language.
 */
#include "engine/core/AppText.h"
#include "engine/core/Stat.h"
#include "engine/core/VXCryptoInteger.h"
#include "engine/core/VXMath.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/core/VXUtil.h"
#include "engine/core/WordSource.h"
#include "tests/support/TestRuntime.h"

#include <fmt/format.h>
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <map>

using namespace std::chrono_literals;

namespace {

// Shows a word as its number in brackets, and knows units up to 1000^4.
class TestWords final : public WordSource {
public:
    // The object installs itself as the word source, so a test keeps one alive as a local for as
    // long as it asks for texts.
    TestWords() { install(this); }
    std::string word(Word word) const override { return fmt::format("[{}]", static_cast<int>(word)); }
    std::optional<std::string> unitWord(int group) const override {
        // The index is the power of 1000: 1 gives K and 4 gives T, while group 0 is a blank. The
        // group must not be negative.
        return group <= 4 ? std::optional(std::string(1, " KMBT"[group])) : std::nullopt;
    }
};

// Pairs of what a call gave and what it should give.
void expectTexts(std::initializer_list<std::pair<std::string, std::string_view>> cases) {
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

// Taking an mpz_class turns GMP's unevaluated expressions, such as x * y, into a number before it
// is printed.
std::string decimal(const mpz_class& number) {
    return number.get_str();
}

// For VXInteger ^ is a power, so this is 10^30, far beyond 64 bits.
const VXInteger huge = VXInteger(10) ^ 30;

// ==, !=, >, >=, < and <=, in this order.
template <typename Number>
std::array<bool, 6> comparisons(const Number& a, const Number& b) {
    return {a == b, a != b, a > b, a >= b, a < b, a <= b};
}

// A value read from the decimal text, and shown when asked: a shown value keeps a text beside its number.
VXInteger numberFrom(const mpz_class& number, bool shown) {
    VXInteger value(decimal(number));
    if (shown)
        value.showAs("shown");
    return value;
}

// Every pair also as shown values, which keep a display text beside their number and must give the same results.
TEST(VXInteger, AgreesWithGmpOnBothSidesOfTheInlineLimit) {
    std::vector<mpz_class> numbers;
    // Products of 2^62 and of 3037000499 or 3037000500 land either side of the inline limit.
    for (const char* text : {"0", "1", "2", "7", "4294967296", "3037000499", "3037000500", "4611686018427387904",
                             "9007199254740995", "9223372036854775806", "9223372036854775807", "9223372036854775808",
                             "9223372036854775809", "340282366920938463463374607431768211457"}) {
        numbers.emplace_back(text);
        numbers.emplace_back(-mpz_class(text));
    }
    using Limits = std::numeric_limits<std::int64_t>;
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "plain");
        for (const mpz_class& x : numbers) {
            const VXInteger a = numberFrom(x, shown);
            // getInt64 stops at the nearest limit for numbers that do not fit, whereas get keeps
            // the low bits: 4294967296 gives 0.
            const mpz_class clamped = std::clamp(x, mpz_class(Limits::min()), mpz_class(Limits::max()));
            EXPECT_EQ(a.getInt64(), clamped.get_si());
            EXPECT_EQ(a.get(), static_cast<int>(x.get_si()));
            // GMP cuts toward zero, and getDouble must do the same: 9007199254740995 gives ...994,
            // where an ordinary conversion would round to ...996.
            EXPECT_EQ(a.getDouble(), x.get_d());
            VXInteger squared = a;
            // Here the operand is the object being changed, so its old value must be used for both
            // factors.
            squared *= squared;
            EXPECT_EQ(squared.str(), decimal(x * x));
            for (const mpz_class& y : numbers) {
                SCOPED_TRACE(decimal(x) + " and " + decimal(y));
                const VXInteger b = numberFrom(y, shown);
                EXPECT_EQ((a + b).str(), decimal(x + y));
                EXPECT_EQ((a - b).str(), decimal(x - y));
                EXPECT_EQ((a * b).str(), decimal(x * y));
                // The sum may leave the 64-bit range and the subtraction brings it back, which
                // must give the same number as if it had never left.
                EXPECT_EQ((a + b - b).getInt64(), a.getInt64());
                // GMP's cmp promises just a sign, so comparing it with 0 turns it into an
                // ordering.
                EXPECT_EQ(a <=> b, cmp(x, y) <=> 0);
                EXPECT_EQ(comparisons(a, b), comparisons(x, y));
                VXInteger inPlace = numberFrom(x, shown);
                EXPECT_EQ((inPlace += b).str(), decimal(x + y));
                EXPECT_EQ((inPlace -= b).str(), decimal(x));
                EXPECT_EQ((inPlace *= b).str(), decimal(x * y));
                // Arithmetic in place changes the number but leaves the text as it was set at the
                // start.
                EXPECT_EQ(inPlace.displayText(), a.displayText());
                mpz_class quotient;
                mpz_class remainder;
                // GMP cannot divide by zero, so both results stay at their initial 0, which is
                // what VXInteger must give too. Otherwise the quotient is rounded down and the
                // remainder takes the sign of the divisor.
                if (y != 0)
                    mpz_fdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
                EXPECT_EQ((a / b).str(), decimal(quotient));
                EXPECT_EQ((a % b).str(), decimal(remainder));
            }
        }
    }
}

TEST(VXInteger, MachineNumbersConvertExactly) {
    EXPECT_EQ(VXInteger(std::numeric_limits<std::uint64_t>::max()).str(), "18446744073709551615");
    // Cut to 32 bits, the right side would be 1 and the two would wrongly be equal.
    EXPECT_NE(VXInteger(1), (std::int64_t{1} << 32) + 1);
    // 16777217 is 2^24 + 1, which a float cannot hold, so a whole factor must not go through the
    // float product.
    EXPECT_EQ(VXInteger(3) * 16'777'217, 50'331'651);
    // Conversion from a double cuts toward zero, unlike division: -7 is -2 * 5 + 3, hence the
    // remainder 3 below.
    EXPECT_EQ(VXInteger(-2.9), -2);
    EXPECT_EQ(VXInteger(0x1p63).str(), "9223372036854775808");
    EXPECT_EQ(VXInteger(std::nan("")), 0);
    EXPECT_EQ(VXInteger(-7) % 5, 3);
    EXPECT_EQ(huge % 0, 0);
    EXPECT_EQ(VXInteger(10) ^ 3, 1000);
    EXPECT_EQ(VXInteger(10) ^ -1, 0);
    EXPECT_EQ("x" + (VXInteger(-5) + std::string("y")) + VXInteger(6), "x-5y6");
}

TEST(VXInteger, AFloatFactorCountsToTwoDecimals) {
    // The factor times 100 is rounded to a float, then cut to a whole number; the value is
    // multiplied by it and divided by 100, rounding down. So -3 * 150 / 100 gives -5. 1.13f
    // reaches exactly 113, but 1.05f comes to just under 105 and counts as 104. A factor that is
    // infinite or not a number gives 0.
    const std::tuple<VXInteger, float, VXInteger> cases[] = {
        {3, 1.5f, 4},
        {-3, 1.5f, -5},
        {7, 0.29f, 2},
        {1000, 1.234f, 1230},
        {100, 0.57f, 57},
        {100, 1.13f, 113},
        {100, 1.05f, 104},
        {100, 2.1f, 209},
        {10, 0.005f, 0},
        {huge, 0.5f, huge / 2},
        {3, 0x1p31f, 6'442'450'944},
        {3, 0x1p100f, (VXInteger(2) ^ 100) * 3},
        {huge, std::numeric_limits<float>::infinity(), 0},
        {5, std::nanf(""), 0},
    };
    for (const auto& [value, factor, product] : cases)
        EXPECT_EQ(value * factor, product) << value << " * " << factor;
}

TEST(VXInteger, ReadsTextInBaseZeroAndIgnoresWhatIsNoNumber) {
    // Prefixes choose the base as in C++, so a leading 0 means octal, and blanks are skipped even
    // between digits. The value starts at 42 to show that unusable text leaves it alone.
    const std::pair<const char*, int> plain[] = {{"0x1F", 31}, {"010", 8},  {"0b11", 3}, {" 12 34 ", 1234},
                                                 {"-5", -5},   {"12a", 42}, {"", 42}};
    for (const auto& [text, expected] : plain) {
        VXInteger value = 42;
        value = text;
        EXPECT_EQ(value, expected) << text;
    }
    // The n-th letter stands for 1000^n: b is 10^6, and j, the tenth letter, is 10^30.
    const std::pair<const char*, VXInteger> lettered[] = {
        {"5a", 5000}, {"12b", 12'000'000}, {"1j", huge}, {"7", 7}, {"", 42}};
    for (const auto& [text, expected] : lettered) {
        VXInteger value = 42;
        value.setNumberWithStrData(text);
        EXPECT_EQ(value, expected) << text;
    }
}

TEST(VXInteger, ShowsGroupedDigitsAndThenCutDecimalsWithAUnit) {
    const TestWords words;
    // The first text keeps full digits below ten million, the second uses a unit from 1000 on.
    // Decimals are cut, so 123,456 shows .45 and not .46, and zeros at the end are dropped:
    // 10,005,000 is 10M. Beyond the known units the power of ten is written out.
    const std::tuple<VXInteger, const char*, const char*> cases[] = {
        {0, "0", "0"},
        {-123, "-123", "-123"},
        {1000, "1,000", "1K"},
        {123'456, "123,456", "123.45K"},
        {-9'999'999, "-9,999,999", "-9.99M"},
        {10'005'000, "10M", "10M"},
        {10'050'000, "10.05M", "10.05M"},
        {10'500'000, "10.5M", "10.5M"},
        {1'234'567'890, "1.23B", "1.23B"},
        {10'000'000'000'000, "10T", "10T"},
        {huge * 12, "12e30", "12e30"},
    };
    // Copied, not referenced, because setting the text changes the value object.
    for (auto [value, full, compact] : cases) {
        value.setString();
        EXPECT_EQ(value.displayText(), full);
        value.setString2();
        EXPECT_EQ(value.displayText(), compact);
    }
}

// A value that fits 64 bits is its number and one empty word: no digits or text of its own until it needs them.
static_assert(sizeof(VXInteger) <= 2 * sizeof(void*));

TEST(VXInteger, TheDisplayTextStaysWithItsObject) {
    VXInteger value = 1000;
    value.setString();
    // A copy takes the number without the text.
    EXPECT_EQ(VXInteger(value).displayText(), "");
    // Assignment replaces the number and keeps the old text, so 1001 still shows "1,000" until
    // setString is called again.
    value = value + 1;
    EXPECT_EQ(value.displayText(), "1,000");
}

TEST(VXInteger, LargeValuesMoveBetweenShownValuesAndLeaveEachItsText) {
    VXInteger shown = 7;
    shown.setString();
    VXInteger large = huge + 1;
    large.setString2();
    // Kept as a separate string, to be compared after the swap.
    const std::string largeText = large.displayText();
    ASSERT_FALSE(largeText.empty());

    // The numbers change places, but each text stays with its object: shown now holds 10^30 + 1
    // and still displays "7".
    std::swap(shown, large);
    EXPECT_EQ(shown, huge + 1);
    EXPECT_EQ(large, 7);
    EXPECT_EQ(shown.displayText(), "7");
    EXPECT_EQ(large.displayText(), largeText);

    // The number shrinks back to one that fits 64 bits, and the text must survive that change as
    // well.
    shown -= huge;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(shown.getInt64(), 1);
    EXPECT_EQ(shown.displayText(), "7");

    // The assignment yields large itself, so this moves out of a value that has a text. The new
    // object gets the number alone.
    VXInteger moved(std::move(large = huge * 3));
    EXPECT_EQ(moved, huge * 3);
    EXPECT_EQ(moved.displayText(), "");
}

TEST(VXCryptoInteger, KeepsTheTrueBalanceAndDrawsOnceForEachChange) {
    // A copy of the shared engine, advanced by hand below to the state that the wallet should have
    // left behind.
    auto expectedEngine = VXRandomUtility::m_randomEngine;
    VXCryptoInteger wallet;
    EXPECT_EQ(wallet.str(), "0");
    wallet.set(1500);
    wallet.add("-500");
    // Empty text leaves the balance at 1500 - 500 = 1000.
    wallet.set("");
    EXPECT_EQ(wallet.get(), 1000);
    EXPECT_EQ(wallet.str(), "1,000");
    wallet.add(-1001);
    EXPECT_EQ(wallet.get(), -1);

    // Four draws for the four set and add calls; reading with get or str must not draw.
    for (int change = 0; change < 4; ++change)
        VXRandomUtility::getRandomIntValue(0, 999, expectedEngine);
    EXPECT_TRUE(expectedEngine == VXRandomUtility::m_randomEngine);
}

TEST(Stat, CopiesAreDeepAndResetKeepsTheText) {
    enum class Slot { Level, Gold, Count };
    // The end marker of the enumeration gives the number of slots, here 2.
    Stat record(Slot::Count);
    record.set(Slot::Level, "123");
    // Text that is no number is ignored, so the slot holds 123 and then 123 - 3 = 120.
    record.set(Slot::Level, "x");
    record.add(Slot::Level, -3);
    record.get(Slot::Gold) += huge;
    record.m_words[1] = 7;
    record.m_text = "name";

    const Stat copy = record;
    // Reset after copying, so values shared between the two would show up as zeros in the copy.
    record.reset();
    EXPECT_EQ(copy.getInt(Slot::Level), 120);
    EXPECT_EQ(copy.get(Slot::Gold), huge);
    EXPECT_EQ(record.get(Slot::Gold), 0);
    EXPECT_EQ(record.m_words, std::vector({0, 0}));
    EXPECT_EQ(record.m_text, "name");
}

TEST(Random, EmptyRangesDrawNothingAndAFloatTakesOneOutput) {
    test::TestRuntime runtime;
    VXMath* math = VXMath::Instance();
    // Seeded with the start time of the test clock, as VXMath does when first made.
    VXRandomUtility::Engine expected(rt::ManualClock::defaultStart.count());
    EXPECT_EQ(math->rnd(0), 0);
    EXPECT_EQ(math->rnd(-huge), 0);
    // If the upper bound does not lie above the lower one, the lower one is returned and the
    // engine is left alone.
    EXPECT_EQ(VXRandomUtility::getRandomIntValue(9, 3), 9);
    EXPECT_EQ(VXRandomUtility::getSyncRandomIntValue("", 0, 5, 5), 5);
    // A second call to Instance must not seed again; with the clock an hour on, that would give
    // another engine state.
    runtime.clock.advance(1h);
    VXMath::Instance();
    // One 32-bit output divided by 2^32 lies between 0 and 1, and is stretched over the 4 units
    // from 2 to 6.
    EXPECT_EQ(VXRandomUtility::getRandomFloatValue(2, 6), 2 + 4 * (static_cast<float>(expected()) / 0x1p32f));
    EXPECT_TRUE(expected == VXRandomUtility::m_randomEngine);
}

// VXMath reseeds from the clock when it is first made, which must not undo a seed given before any roll.
TEST(Random, ASeedHoldsWhateverDrawsFirst) {
    test::TestRuntime runtime;
    seedRandomEngine(7);
    // Moved on so that a seed taken from the clock could not match by chance.
    runtime.clock.advance(1h);
    const VXInteger first = VXMath::Instance()->rnd(VXInteger(1'000'000'000));
    seedRandomEngine(7);
    EXPECT_EQ(VXMath::Instance()->rnd(VXInteger(1'000'000'000)), first);
    seedRandomEngine(7);
    EXPECT_TRUE(VXRandomUtility::m_randomEngine == VXRandomUtility::Engine(7));
}

TEST(Random, RollsOfAnySizeSpreadEvenly) {
    test::TestRuntime runtime;
    constexpr int rolls = 3000;
    // The ranges are three times these: 3, one beyond a signed 32-bit number, one beyond 64 bits
    // and one far larger. Taking a 32-bit output modulo 3 * 2^30 would favour the first third, as
    // 2^30 outputs are left over, and it would get about 1500 hits instead of 1000.
    for (const VXInteger& third : {VXInteger(1), VXInteger(1 << 30), VXInteger(2) ^ 62, huge}) {
        std::map<int, int> hits;
        for (int roll = 0; roll < rolls; ++roll)
            ++hits[(VXMath::Instance()->rnd(third * 3) / third).get()];
        // The margin of 150 is nearly six standard deviations of about 26, so chance alone hardly
        // ever fails this.
        for (const int part : {0, 1, 2})
            EXPECT_NEAR(hits[part], rolls / 3, rolls / 20) << third;
        // A fourth part would mean a roll that reached the upper bound or fell below zero.
        EXPECT_EQ(hits.size(), 3u) << third;
    }
}

class GameClock : public testing::Test {
protected:
    // Each test starts at midnight UTC on 1 January 2020, which the game shows as 09:00 until it
    // has synced.
    GameClock() { m_runtime.clock.set(newYear2020); }
    static std::string now() { return app::FTDateTimeToStr(app::FTGetNow(), true); }

    static constexpr auto newYear2020 = 1'577'836'800s;
    test::TestRuntime m_runtime;
};

TEST_F(GameClock, ReadsNineHoursAheadUntilASyncAndAgainAfterAFailedOne) {
    m_runtime.clock.setUtcOffset(-210min);
    EXPECT_EQ(now(), "01/01/2020 09:00:00");
    VXUtil::ntpdate();
    m_runtime.clock.advance(1900ms);
    // After the sync the device's offset counts, with -3.5 hours cut to -3: 00:00:01.9 becomes
    // 21:00:01 the day before, and the fraction is dropped.
    EXPECT_EQ(now(), "31/12/2019 21:00:01");

    m_runtime.device.setFailing(rt::DesktopDevice::Service::Network);
    VXUtil::ntpdate();
    // The failed sync gives up the offset learned before and returns to nine hours ahead.
    EXPECT_EQ(now(), "01/01/2020 09:00:01");
}

TEST_F(GameClock, EachSyncIsLoggedAsOneLineThatSaysWhatTheClockFollows) {
    m_runtime.clock.setUtcOffset(-210min);
    const auto logOfSync = [] {
        // Capturing must be ended by the matching get call before the next one starts, so both
        // stay within this helper.
        testing::internal::CaptureStderr();
        VXUtil::ntpdate();
        return testing::internal::GetCapturedStderr();
    };
    const std::string synced = logOfSync();
    EXPECT_EQ(std::ranges::count(synced, '\n'), 1) << synced;
    EXPECT_THAT(synced, testing::HasSubstr("follows the network time: 31/12/2019 21:00:00 at UTC-3, where the device "
                                           "said 01/01/2020 09:00:00"));
    m_runtime.device.setFailing(rt::DesktopDevice::Service::Network);
    const std::string unsynced = logOfSync();
    EXPECT_EQ(std::ranges::count(unsynced, '\n'), 1) << unsynced;
    EXPECT_THAT(unsynced, testing::HasSubstr("follows the device's"));
}

TEST_F(GameClock, AddsAndSplitsSpansIn64Bits) {
    const _FILETIME start = app::FTGetNow();
    // 30000 days are 2,592,000,000 seconds, more than a signed 32-bit number holds. The minute
    // count of 4 less one second comes back as 3 minutes 59 seconds.
    const _FILETIME later = app::FTAdd(start, 30'000, 2, 4, -1);
    std::array<int, 4> span{};
    app::FTSubtract(later, start, span[0], span[1], span[2], span[3], true);
    EXPECT_EQ(span, (std::array{30'000, 2, 3, 59}));
    // With true as the last argument, a negative span is told as zero in each field.
    app::FTSubtract(start, later, span[0], span[1], span[2], span[3], true);
    EXPECT_EQ(span, (std::array{0, 0, 0, 0}));
    // File times count 100 ns steps, so one second is 10,000,000, and the negative difference
    // wraps around in the unsigned result.
    EXPECT_EQ(app::FileTimeSubtract2ULL(start, app::FTAddSec(start, 1)), std::uint64_t(-10'000'000));
    EXPECT_EQ(app::CompareFileTime(&start, &later), -1);
}

TEST_F(GameClock, TheCalendarIgnoresTheDevicesZone) {
    m_runtime.clock.setUtcOffset(-10h);
    // 1 January 09:00 plus 4 days and 14:59:59 is the last second of 5 January, a Sunday, which is
    // day 0. The device's offset of -10 hours must not show in any of the texts.
    const _FILETIME lastSecond = app::FTAdd(app::FTGetNow(), 4, 14, 59, 59);
    EXPECT_EQ(app::wallTime(lastSecond).dayOfWeek, 0);
    expectTexts({{app::FTDateTimeToStr(lastSecond, false), "05/01 23:59:59"},
                 {app::FTDateTimeToStr2(app::FTDefaultDayTime(lastSecond)), "05/01 00:00"},
                 {app::FTDateTimeToStr3(lastSecond), "23:59"},
                 {app::FTDateTimeToStr({}, true), "01/01/1601 00:00:00"}});
}

TEST_F(GameClock, LocalFieldsConvertBackToTheSameMoment) {
    m_runtime.clock.setUtcOffset(-10h);
    m_runtime.clock.advance(250ms);
    const _SYSTEMTIME local = app::STGetNow();
    // Midnight UTC less 10 hours is 14:00 on the last day of 2019, with the 250 ms kept.
    EXPECT_EQ(std::tuple(local.year, local.day, local.hour, local.milliseconds), std::tuple(2019, 31, 14, 250));
    _FILETIME back;
    // The return value is in whole Unix seconds, while the file time written through the pointer
    // also keeps the milliseconds.
    EXPECT_EQ(app::SystemTimeToFileTime(&local, &back), newYear2020.count());
    EXPECT_EQ(back, app::FTGetNow());

    // Sets the clock by the difference of its two arguments, here -2 hours, so 14:00 becomes
    // 12:00.
    app::SetRelTime(app::FTAddHour(back, -2), back);
    EXPECT_EQ(app::STGetNow().hour, 12);
}

TEST_F(GameClock, AStampInTheFutureHasNoAge) {
    const TestWords words;
    const auto ago = [](int hours) { return VXUtil::getTimeAgo(app::FTAddHour(app::FTGetNow(), -hours)); };
    // Below a day the age is in hours, then in whole days: 49 / 24 gives 2. A stamp one hour ahead
    // counts as 0 hours, not as a negative age.
    expectTexts({{ago(23), "23 [44]"}, {ago(49), "2 [43]"}, {ago(-1), "0 [44]"}});
}

TEST(VXUtil, TellsNumbersInTheLanguagesWords) {
    const TestWords words;
    const auto told = [](std::uint64_t value) { return VXUtil::addComma(value, true, 0); };
    expectTexts({{VXUtil::addComma(1'234'567, false, 0), "1,234,567"},
                 {VXUtil::addComma(5000, true, 5000), "5,000"},
                 {VXUtil::addComma("abcdef"), "abc,def"},
                 {told(999), "0[870]"},
                 {told(10'999), "1[871]"},
                 {told(102'000), "10[871]2[870]"},
                 {told(19'999'999), "1999[871]9[870]"},
                 {told(109'999'999), "1[872]"},
                 {told(123'456'789), "1[872]2[870][871]"}});
}

TEST(VXUtil, TimeTextsWrapAndKeepTheirBlanks) {
    const TestWords words;
    expectTexts({{VXUtil::TimeToString(3725, true, false, false), "01[381] 02[32] "},
                 {VXUtil::TimeToString(5, true, false, true), "05[31]"},
                 {VXUtil::TimeToString(90'000, false, true, false), "01[381] 00[32]"},
                 {VXUtil::getRemainTime(90'061), "01[72] "},
                 {VXUtil::getRemainTime(7200), "02[73]"},
                 {VXUtil::getRemainTime(61), "01[74]"},
                 {VXUtil::getRemainTime(59), ""},
                 {VXUtil::TimeToString2(90'061), "01:01:01"},
                 {VXUtil::TimeToString3(3725), "02:05m"},
                 {VXUtil::TimeToString4(3725), "01:02h"},
                 {VXUtil::SecToString(75.25f, true), "15:25"},
                 {VXUtil::SecToString(75.25f, false), "01:15"},
                 {VXUtil::MinToString(75.25f, true), "01:15:25"}});
}

TEST(VXUtil, ReadsListPiecesAndWrapsPastTheEnd) {
    const std::tuple<const char*, int, int> cases[] = {
        {"10|20|30", 1, 20}, {"10|20|30", 3, 10}, {"10|20|30", -1, 10}, {"7", 2, 7},  {"", 1, 0},
        {"1|2|", 2, 0},      {" +8x|-9", 0, 8},   {" +8x|-9", 1, -9},   {"x1", 0, 0}, {"99999999999", 0, 2'147'483'647},
    };
    for (const auto& [list, index, expected] : cases)
        EXPECT_EQ(VXUtil::getDataInString(list, index), expected) << list << " at " << index;
    // A separator at the end opens one more, empty piece, while an empty list has none.
    EXPECT_EQ(VXUtil::getDataCountInString("10|20|"), 3);
    EXPECT_EQ(VXUtil::getDataCountInString(""), 0);
    EXPECT_EQ(VXUtil::convertStringToHex("fF>"), 255u);
}

TEST(VXUtil, DecodesUtf8AndRejectsMalformedText) {
    EXPECT_EQ(VXUtil::utf8_to_utf16("a\xC3\xA9\xEA\xB0\x80\xF0\x9F\x98\x80\xC1\x81"),
              (std::wstring{0x61, 0xE9, 0xAC00, 0xD83D, 0xDE00, 0x41}));
    for (const char* text :
         {"\xC3\x28", "\x80", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF8\x80\x80\x80\x80"})
        EXPECT_THROW(VXUtil::strLength(text), std::logic_error);
}

TEST(Text, IsReplacedTrimmedFormattedAndCompared) {
    const std::string longText(5000, 'x');
    const auto replacedInPlace = [](std::string text, std::string_view from, std::string_view to) {
        VXUtil::replaceInPlace(text, from, to);
        return text;
    };
    expectTexts({{VXUtil::replaceString("aXbX", "X", "XX"), "aXXbXX"},
                 {VXUtil::replaceString("ab", "", "X"), "ab"},
                 {replacedInPlace("aXbX", "X", "XX"), "aXXbXX"},
                 {replacedInPlace("[n] of [n]s", "[n]", "a [n]"), "a [n] of a [n]s"},
                 {replacedInPlace("ab", "", "X"), "ab"},
                 {app::TrimStr("  ab \r\n"), "ab"},
                 {app::TrimStr(" \a"), ""},
                 {app::TrimLeftStr("   "), "   "},
                 {app::TrimRightStr(" a\r \t"), " a\r"},
                 {app::Format("%s%d", longText.c_str(), 7), longText + "7"}});
    // Length decides before letters: "b" is shorter than "AA" and so comes first. Letters count
    // between texts of equal length.
    EXPECT_EQ(app::CompareNoCase("b", "AA"), -1);
    EXPECT_EQ(app::CompareNoCase("ABD", "abc"), 1);
    EXPECT_EQ(app::CompareNoCase("AbC", "aBc"), 0);
}

} // namespace
