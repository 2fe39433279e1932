// The machine's clock as the program reads it: a reading of CLOCK_REALTIME
// (seconds since 1970 and the nanoseconds past them) becomes a time point,
// whose time_t gives the date. Nanoseconds since 1970 in 64 bits run out on
// 11 April 2262 and before 21 September 1677, where system_clock's time
// points wrap round without a word (1 June 2300 read as 11 November 1715):
// the readings beyond those days are the cases that matter. The windows'
// tests set a clock of their own and never reach this way.
#include <chrono>
#include <ctime>
#include <ostream>

#include <gtest/gtest.h>

#include "platform/eventloop.h"

namespace {

struct DateTime {
    long long year;
    int month, day, hour, minute, second;
    bool operator==(const DateTime&) const = default;
};

void PrintTo(const DateTime& d, std::ostream* out)
{
    *out << d.year << "-" << d.month << "-" << d.day << " " << d.hour << ":" << d.minute << ":"
         << d.second;
}

timespec readingOf(const DateTime& d, long nanoseconds)
{
    using namespace std::chrono;
    const sys_seconds t = sys_days{year{static_cast<int>(d.year)} / d.month / d.day} +
                          hours{d.hour} + minutes{d.minute} + seconds{d.second};
    timespec reading{};
    reading.tv_sec = static_cast<std::time_t>(t.time_since_epoch().count());
    reading.tv_nsec = nanoseconds;
    return reading;
}

// The date in universal time, as the C library gives it for the time point's
// time_t: the way the reports' system date takes (in local time).
DateTime dateOf(platform::Clock::time_point t)
{
    const std::time_t seconds = platform::Clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return {tm.tm_year + 1900LL, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// The part of the time point below its second.
std::chrono::microseconds belowTheSecond(platform::Clock::time_point t)
{
    return t - std::chrono::floor<std::chrono::seconds>(t);
}

struct ReadingGuard {
    ~ReadingGuard() { platform::setClockReading({}); }
};

} // namespace

TEST(MachineClock, AReadingKeepsItsDateBeyondTheYearsOfNanoseconds)
{
    const struct {
        const char* what;
        DateTime date;
        long nanoseconds;
    } cases[] = {
        {"the clock's first second", {1970, 1, 1, 0, 0, 0}, 0},
        {"a day of our time", {2026, 12, 12, 15, 58, 11}, 999'999'999},
        {"the day after the nanoseconds run out", {2262, 4, 12, 0, 0, 0}, 1'000},
        {"a day beyond them", {2300, 6, 1, 12, 30, 45}, 500'000'000},
        {"the last second of the computable years", {3000, 12, 31, 23, 59, 59}, 999'999'999},
        {"the first day beyond them", {3001, 1, 1, 0, 0, 0}, 0},
        {"a day before the nanoseconds begin", {1600, 3, 1, 6, 0, 0}, 250'000'000},
        {"the first day of the computable years", {-1999, 1, 1, 0, 0, 0}, 0},
    };
    ReadingGuard guard;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const timespec reading = readingOf(c.date, c.nanoseconds);
        const std::chrono::microseconds below(c.nanoseconds / 1000);

        const platform::Clock::time_point converted = platform::Clock::fromReading(reading);
        EXPECT_EQ(dateOf(converted), c.date);
        EXPECT_EQ(belowTheSecond(converted), below);

        // The whole way the program takes: its clock, read from the machine.
        platform::setClockReading([reading] { return reading; });
        const platform::Clock::time_point read = platform::now();
        EXPECT_EQ(read, converted);
        EXPECT_EQ(dateOf(read), c.date);
    }
}

// With no reading put in, the clock is the machine's own.
TEST(MachineClock, WithoutAReadingPutInItIsTheMachinesClock)
{
    const std::time_t before = std::time(nullptr);
    const std::time_t read = platform::Clock::to_time_t(platform::now());
    const std::time_t after = std::time(nullptr);
    EXPECT_LE(before, read);
    EXPECT_LE(read, after);
}
