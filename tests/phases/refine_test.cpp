// The refinement on the true longitudes, the time reference, the summer hour
// and the instant's text; whole years against PyEphem.
#include <cmath>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/modgeneral.h"
#include "lunar/moonphase.h"
#include "lunar/phaseinstant.h"
#include "phasefixture.h"

using phasetest::jd;

namespace {

const double kRad = 3.14159265358979 / 180;

TEST(PhaseLongitudeDifference, BringsTheDifferenceNearTheTarget)
{
    const struct {
        const char* what;
        const char* code;
        double moon, sun, D;
    } cases[] = {
        {"new moon across 0 degrees", "nm", 0.1, 359.9, 0.2},
        {"new moon just before", "nm", 359.9, 0.1, -0.2},
        {"first quarter, Moon past 0", "fq", 10, 300, -20},
        {"full moon, Moon past 0", "fm", 100, 280, 0},
        {"last quarter", "lq", 200, 290, 0},
        {"Moon a few seconds below 0", "nm", -0.001, 359.999, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(phaseLongitudeDifference(c.code, c.moon, c.sun), c.D, 1e-9) << c.what;
}

class RefineTest : public phasetest::PhaseTest {
protected:
    // The state of a run at Mecca's shipped settings, TDT, zone 0.
    PhaseRunState tdtState()
    {
        PhaseRunState s;
        s.geocentric = true;
        s.ut1 = false;
        s.summ = std::string("0");
        s.zone = 0;
        s.min = std::string("0");
        s.yearText = std::string("2019");
        return s;
    }
    // The New Moon of 6 January 2019, refined on `s`.
    double newMoon2019(PhaseRunState& s)
    {
        double estimate = phaseEstimate(234 + 1, MoonPhase::New, kRad);
        double local = 0;
        RefinePhaseInstant(s, estimate, local, "nm");
        return local;
    }
};

TEST_F(RefineTest, LeavesTdtmodeAtZeroAndKeepsTheLastStoredIterate)
{
    PhaseRunState s = tdtState();
    const double first = phaseEstimate(235, MoonPhase::New, kRad);
    double estimate = first, local = 0;
    RefinePhaseInstant(s, estimate, local, "nm");
    EXPECT_EQ(tdtmode, 0);
    // The estimate was overwritten by an iterate within a second of the result.
    EXPECT_NE(estimate, first);
    EXPECT_NEAR(estimate, local, 1.0 / 86400);
}

TEST_F(RefineTest, TdtIgnoresDeltaTAndUt1FollowsIt)
{
    PhaseRunState a = tdtState(), b = tdtState();
    a.deltaTSeconds = 10;
    b.deltaTSeconds = 500;
    EXPECT_DOUBLE_EQ(newMoon2019(a), newMoon2019(b));

    PhaseRunState u = tdtState();
    u.ut1 = true;
    u.deltaTSeconds = 69;
    const double at69 = newMoon2019(u);
    u.deltaTSeconds = 129;
    EXPECT_NEAR(at69 - newMoon2019(u), 60.0 / 86400, 1e-9);
}

TEST_F(RefineTest, ZoneIsAddedAfterTheTimeReference)
{
    PhaseRunState s = tdtState();
    const double tt = newMoon2019(s);
    s.zone = 3.33;
    EXPECT_NEAR(newMoon2019(s) - tt, 3.33 / 24, 1e-9);
}

// The summer hour goes by the date on which the instant falls before the
// zone is added: with Delta T chosen so that the New Moon of 6 January 2019
// (01:29:20 TT) falls at 00:30 UT on the 6th, or at 23:30 UT on the 5th.
TEST_F(RefineTest, SummerHourGoesByTheDateOfTheInstant)
{
    pref.summ = "1";
    pref.smf = 1, pref.sdf = 6, pref.smt = 3, pref.sdt = 1;
    save();
    PhaseRunState s = tdtState();
    s.summ = std::string("1");
    const double tt = newMoon2019(s); // TT, summer hour included
    ASSERT_EQ(s.summerMark, 1);
    const double ttBare = tt - 1.0 / 24;
    s.ut1 = true;

    const struct {
        const char* what;
        double ut;
        int mark;
    } cases[] = {
        {"00:30 UT on the first day", jd(2019, 1, 6, 0.5), 1},
        {"23:30 UT on the day before", jd(2019, 1, 5, 23.5), 0},
    };
    for (const auto& c : cases) {
        s.deltaTSeconds = (ttBare - c.ut) * 86400;
        const double local = newMoon2019(s);
        EXPECT_EQ(s.summerMark, c.mark) << c.what;
        EXPECT_NEAR(local, c.ut + c.mark / 24.0, 1e-6) << c.what;
    }

    // Summer time considered off: no mark whatever the window says.
    s.summ = std::string("0");
    EXPECT_NEAR(newMoon2019(s), ttBare - s.deltaTSeconds / 86400, 1e-9);
    EXPECT_EQ(s.summerMark, 0);
}

TEST(FormatPhaseInstant, WritesDateAndClockOfTheChosenYear)
{
    PhaseRunState s;
    s.yearText = std::string("2019");
    const struct {
        const char* what;
        double local;
        const char* min;
        const char* text;
    } cases[] = {
        {"seconds", jd(2019, 1, 6, 1 + 28 / 60.0 + 15 / 3600.0), "0", "06/01/2019  01:28:15"},
        {"minutes", jd(2019, 1, 6, 1 + 28 / 60.0 + 15 / 3600.0), "1", "06/01/2019  01:28"},
        {"rounds to 24 h on its day", jd(2019, 3, 31, 23 + 59 / 60.0 + 59.6 / 3600), "0",
         "31/03/2019  24:00:00"},
        {"next year", jd(2020, 1, 1, 2 + 10 / 60.0), "0", "----"},
        {"previous year", jd(2018, 12, 31, 23.9), "0", "----"},
    };
    for (const auto& c : cases) {
        s.min = std::string(c.min);
        std::string text;
        FormatPhaseInstant(s, c.local, text);
        EXPECT_EQ(text, c.text) << c.what;
    }
}

// One reference instant of PyEphem.
struct ReferencePhase {
    int year;
    std::string code;
    double ut, tt;
};

std::vector<ReferencePhase> referencePhases()
{
    std::ifstream in = testsupport::openCheckoutFile(testsupport::dataDir().parent_path() /
                                                     "tests" / "reference" / "phase_reference.csv");
    std::vector<ReferencePhase> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream s(line);
        ReferencePhase r;
        std::string field;
        std::getline(s, field, ',');
        r.year = std::stoi(field);
        std::getline(s, r.code, ',');
        std::getline(s, field, ',');
        r.ut = std::stod(field);
        std::getline(s, field, ',');
        r.tt = std::stod(field);
        rows.push_back(r);
    }
    return rows;
}

// The whole year's phases of a TDT run at zone 0 against PyEphem's Terrestrial
// Time instants. The report prints seconds; the truncated ELP series is good
// to a few arcseconds of the Moon's longitude, a few seconds of time.
TEST_F(RefineTest, WholeYearsAgreeWithPyEphem)
{
    const auto reference = referencePhases();
    ASSERT_EQ(reference.size(), 98u);
    loc.zon = 0;
    save();
    const char* codes[4] = {"nm", "fq", "fm", "lq"};
    double worst = 0;
    for (int year : {2019, 2027}) {
        phasetest::RecordingHost host;
        host.now.geocentric = true;
        host.now.ut1 = false;
        const lunar::MoonPhasesResult run = lunar::runMoonPhases(std::to_string(year), host);
        int matched = 0;
        for (const ReferencePhase& r : reference) {
            if (r.year != year)
                continue;
            double nearest = 1e9;
            for (int i = 0; i < lunar::kPhaseLunations; ++i)
                for (int p = 0; p < 4; ++p)
                    if (r.code == codes[p] &&
                        std::fabs(run.localJD[i][p] - r.tt) < std::fabs(nearest))
                        nearest = run.localJD[i][p] - r.tt;
            const double seconds = nearest * 86400;
            EXPECT_LT(std::fabs(seconds), 5) << year << " " << r.code << " " << r.tt;
            worst = std::max(worst, std::fabs(seconds));
            ++matched;
        }
        EXPECT_EQ(matched, 49);
    }
    RecordProperty("worst_seconds", std::to_string(worst));
    std::printf("worst difference from PyEphem: %.2f s\n", worst);
}

} // namespace
