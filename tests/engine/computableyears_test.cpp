// The one bound of the computable years, on an instant, and why the
// machine's own date never needs it. How a clock's stretch is judged against
// it: tests/span.
#include <chrono>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/computableyears.h"
#include "engine/modjuc.h"
#include "engine/modjul.h"
#include "platform/eventloop.h"

namespace {

double jd(double year, double month, double day, double hours = 0)
{
    double v;
    jul(year, month, day, hours, v);
    return v;
}

TEST(ComputableYears, TheBoundHoldsFromTheFirstYearsStartToTheLastYearsEnd)
{
    const struct {
        const char* what;
        double JD;
        bool computable;
    } cases[] = {
        {"the present", jd(2026, 12, 11), true},
        {"1 January -1999, 0 h", jd(-1999, 1, 1), true},
        {"a minute before it", jd(-1999, 1, 1) - 1.0 / 1440, false},
        {"1 January 3001, 0 h, the close of 3000", jd(3001, 1, 1), true},
        {"a minute after it", jd(3001, 1, 1) + 1.0 / 1440, false},
        // TT runs 4443 s ahead here: it is universal time that is judged.
        {"31 December 3000, 23:50 UT", jd(3000, 12, 31, 23 + 50 / 60.0), true},
        {"the year 100000", jd(100000, 1, 1), false},
        {"not a number", NAN, false},
        {"beyond every number", INFINITY, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(instantComputable(c.JD), c.computable) << c.what;
}

// The machine's clock is read in microseconds: a clock set beyond 2262, where
// nanoseconds in 64 bits run out, keeps its date (1 June 2300 once wrapped
// round to 11 November 1715), and its far ends lie beyond the computable
// years on both sides, so the today panel and the alert program refuse a
// date outside them themselves.
TEST(ComputableYears, TheMachinesClockHoldsDatesBeyond2262AndBeyondTheYears)
{
    using namespace std::chrono;
    constexpr double kUnixEpoch = 2440587.5; // 1970-01-01 0 h UT
    const auto julianDay = [](platform::Clock::time_point t) {
        return kUnixEpoch + duration_cast<duration<double>>(t.time_since_epoch()).count() / 86400;
    };
    constexpr std::time_t k2300 = 10426838400; // 2300-06-01 0 h UT
    const platform::Clock::time_point june2300 = platform::Clock::from_time_t(k2300);
    EXPECT_EQ(platform::Clock::to_time_t(june2300), k2300);
    EXPECT_EQ(platform::Clock::to_time_t(june2300 - microseconds(1)), k2300 - 1);
    double year, month, day;
    juc(julianDay(june2300) + 0.5, year, month, day); // juc takes JD + 0.5, as the reports call it
    EXPECT_EQ(year, 2300);
    EXPECT_EQ(month, 6);
    EXPECT_EQ(day, 1);
    EXPECT_TRUE(instantComputable(julianDay(june2300)));
    EXPECT_FALSE(instantComputable(julianDay(platform::Clock::time_point::min())));
    EXPECT_FALSE(instantComputable(julianDay(platform::Clock::time_point::max())));
}

} // namespace
