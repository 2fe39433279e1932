// The crescent calculation and its report visib.out: a golden report for one
// day and place with the main window's real one-day engines, and the working
// values and notes on days whose events are put in by hand.
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "crescentfixture.h"
#include "lunar/conjunction.h"
#include "lunar/crescentcalc.h"

namespace {

using namespace crescenttest;
using lunar::CalculationInput;
using lunar::CalculationTime;
using lunar::runCalculation;

// Compares the report with the named stored report in the "crescent" set of golden files.
void expectGolden(const std::string& report, const std::string& name)
{
    testsupport::compareWithGolden(report, "crescent", name);
}

// previewed takes the conjunction from a real preview run. fixedEvents swaps the one-day engines
// for fakes that record the mode and day they were called with and return fixed event hours.
class ReportTest : public CrescentTest {
protected:
    // The Preview of 2020 May 23 (the conjunction of 22 May, 20:39 LT in Mecca).
    CalculationInput previewed(bool newCrescent, bool geocentric = true)
    {
        lunar::PreviewInput p;
        p.dayText = "23";
        p.monthText = "5";
        p.yearText = "2020";
        p.newCrescent = newCrescent;
        p.geocentric = geocentric;
        const auto r = lunar::runPreview(p);
        // EXPECT is used here because ASSERT macros need a void function, and this one returns a
        // value.
        EXPECT_TRUE(r);
        CalculationInput in;
        in.newCrescent = newCrescent;
        in.geocentric = geocentric;
        // Only the conjunction's local instant, the summer-time text and pi carry over from the
        // preview; the caller sets the day offset and time option.
        in.conjlocal = r->conjlocal;
        in.summertext = r->summertext;
        in.pi = r->pi;
        return in;
    }

    // Engines that leave the given local hours (a negative value: no event).
    lunar::OneDayEngines fixedEvents(double sunrise, double sunset, double moonrise, double moonset)
    {
        // A negative hour becomes the NoEvent marker, and any other hour becomes an event at that
        // local hour.
        auto event = [](double h) {
            return h < 0 ? EventTime::marked(TimeMarker::NoEvent) : EventTime::at(h);
        };
        lunar::OneDayEngines e;
        // Each call first records onedaymode and onedayjd as they stand at that moment, then
        // writes the globals the calculation reads back.
        e.prayerTimes = [=, this] {
            modesSeen.push_back(onedaymode);
            jdsSeen.push_back(onedayjd);
            daysunrise = event(sunrise);
            daysunset = event(sunset);
        };
        e.moonTimes = [=, this] {
            modesSeen.push_back(onedaymode);
            daymoonrise = event(moonrise);
            daymoonset = event(moonset);
        };
        return e;
    }

    // Both vectors grow across calls; a test clears them before each case so only one calculation
    // is seen.
    std::vector<double> modesSeen, jdsSeen;
};

TEST_F(ReportTest, GoldenReportForMeccaTheDayAfterTheConjunction)
{
    // The day offset of 1 on a new crescent puts the calculation on 23 May, the day after the
    // conjunction of 22 May.
    CalculationInput in = previewed(true);
    in.dayOffset = 1;
    in.time = CalculationTime::Best;
    const auto r = runCalculation(in, realEngines());
    ASSERT_FALSE(r.noEvent);
    expectGolden(r.report, "visib-mecca-2020-05-23.out");
    // The calculation must leave onedaymode at 0 once it returns.
    EXPECT_EQ(onedaymode, 0);
}

TEST_F(ReportTest, TopocentricOldCrescentInSeconds)
{
    // The pref.zvd line from prefLine("0") is written before the preview, so both the preview and
    // the calculation read it.
    put("pref.zvd", prefLine("0"));
    CalculationInput in = previewed(false, false);
    in.dayOffset = 1;
    in.time = CalculationTime::Sun;
    const auto r = runCalculation(in, realEngines());
    ASSERT_FALSE(r.noEvent);
    expectGolden(r.report, "visib-mecca-2020-05-21-old.out");
}

// The new crescent counts forward from the conjunction's local date of 22 May, and the old one
// counts back. For example, new with offset 2 gives 22 + 2 = 24, and old with offset 2 gives 22 −
// 2 = 20.
TEST_F(ReportTest, CalculationDayFollowsTheCrescentAndTheDayOption)
{
    struct Case {
        bool isNew;
        int offset;
        int day; // of May 2020
    } cases[] = {{true, 0, 22}, {true, 1, 23}, {true, 2, 24}, {false, 1, 21}, {false, 2, 20}};
    for (const Case& c : cases) {
        jdsSeen.clear();
        modesSeen.clear();
        CalculationInput in = previewed(c.isNew);
        in.dayOffset = c.offset;
        const auto r = runCalculation(in, fixedEvents(5.7, 19.1, 6.5, 20.2));
        // Exactly one entry: the prayer engine runs once per calculation, for 0 h UT of the chosen
        // day.
        EXPECT_EQ(jdsSeen, std::vector<double>{utJd(2020, 5, c.day, 0, 0)}) << c.day;
        EXPECT_EQ(r.values.onedayjd, utJd(2020, 5, c.day, 0, 0)) << c.day;
        // onedaymode is 1 during both runs and only then.
        EXPECT_EQ(modesSeen, (std::vector<double>{1, 1})) << c.day;
        EXPECT_EQ(onedaymode, 0);
    }
}

// The conjunction's year keeps its four digits; a year before 1, which has
// no such form, is written as the day of the calculation writes it, so that
// one date is not given two ways.
TEST_F(ReportTest, TheConjunctionAndTheDayWriteAYearBefore1Alike)
{
    struct Case {
        const char* year;
        const char* conjunction; // the year as the conjunction's line writes it
        const char* day;         // and as the line of the day of calculation does
    } cases[] = {{"2020", "2020", "2020"},
                 {"500", "0500", "500"},
                 {"0", "0", "0"},
                 {"-600", "-600", "-600"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        lunar::PreviewInput p;
        p.dayText = "15";
        p.monthText = "5";
        p.yearText = c.year;
        const auto preview = lunar::runPreview(p);
        ASSERT_TRUE(preview);
        CalculationInput in;
        in.conjlocal = preview->conjlocal;
        in.summertext = preview->summertext;
        in.pi = preview->pi;
        in.dayOffset = 1;
        // The conjunction's line is told apart by the ", " after "CE", and the day's line by the
        // line break after it.
        const std::string report = runCalculation(in, fixedEvents(5.7, 19.1, 6.5, 20.2)).report;
        EXPECT_NE(report.find("/" + std::string(c.conjunction) + " CE, "), std::string::npos)
            << report;
        EXPECT_NE(report.find("/" + std::string(c.day) + " CE\r\n"), std::string::npos) << report;
    }
}

TEST_F(ReportTest, TimeOfCalculationAndBestTime)
{
    // T and B are read as hours after 0 h UT on 23 May. The old crescent's day is 21 May, so its
    // j0 is J0 − 2.
    const double J0 = utJd(2020, 5, 23, 0, 0);
    struct Case {
        const char* what;
        bool isNew;
        CalculationTime time;
        double sunrise, sunset, moonrise, moonset;
        double T, B; // hours after J0
        // An empty note means the report must contain no "- Note:" line at all.
        const char* note;
    } cases[] = {
        {"new, best time", true, CalculationTime::Best, 5.7, 19.0, 6.0, 20.8, 19.8, 19.8, ""},
        {"new, sunset, criterion still at the best time", true, CalculationTime::Sun, 5.7, 19.0,
         6.0, 20.8, 19.0, 19.8, ""},
        {"new, moon sets first, best time is the sunset", true, CalculationTime::Best, 5.7, 19.0,
         6.0, 18.1, 19.0, 19.0, "Because The Moon Sets \r\n"},
        {"new, moon sets first, sunset: criterion before sunset", true, CalculationTime::Sun, 5.7,
         19.0, 6.0, 18.1, 19.0, 18.6, "Because The Moon Sets \r\n"},
        {"new, lag exactly 0: no note on the lag", true, CalculationTime::Best, 5.7, 19.0, 6.0,
         19.0, 19.0, 19.0, ""},
        {"old, best time", false, CalculationTime::Best, 5.7, 19.0, 3.0, 20.8, 4.5, 4.5, ""},
        {"old, moon rises after the sun: the moonrise", false, CalculationTime::Best, 5.7, 19.0,
         6.6, 20.8, 6.6, 6.6, "Because The Moon Rises \r\n"},
        {"specific time", true, CalculationTime::Specific, 5.7, 19.0, 6.0, 20.8, 21.5, 19.8, ""},
    };
    for (const Case& c : cases) {
        CalculationInput in = previewed(c.isNew);
        // 23 May for the new crescent, 21 May for the old.
        in.dayOffset = 1;
        in.time = c.time;
        // The typed 21:30 counts only for the Specific case, where T is 21.5 while B stays 19.8.
        in.hourText = "21";
        in.minuteText = "30";
        const auto r = runCalculation(in, fixedEvents(c.sunrise, c.sunset, c.moonrise, c.moonset));
        ASSERT_FALSE(r.noEvent) << c.what;
        const double j0 = r.values.onedayjd;
        EXPECT_EQ(j0, c.isNew ? J0 : J0 - 2) << c.what;
        EXPECT_NEAR((r.values.T - j0) * 24, c.T, 1e-6) << c.what;
        EXPECT_NEAR((r.values.B - j0) * 24, c.B, 1e-6) << c.what;
        if (*c.note)
            EXPECT_NE(r.report.find(c.note), std::string::npos) << c.what;
        else
            EXPECT_EQ(r.report.find("- Note:"), std::string::npos) << c.what;
    }
}

TEST_F(ReportTest, ConjunctionAfterTheTimeOfCalculationIsNoted)
{
    // The conjunction day of the new crescent: the conjunction (20:39 LT)
    // falls after a 19:00 sunset; with the moon setting first too, the
    // combined note.
    struct Case {
        const char* what;
        double moonset;
        const char* note;
    } cases[] = {
        {"moon sets after the sun", 20.0,
         "Because The Conjunction\r\n        Occurs After Sunset.\r\n"},
        {"moon sets first", 18.5,
         "Because The Moon Sets\r\n        Before The Sun, and The Conjunction Occurs After "
         "Sunset.\r\n"},
    };
    for (const Case& c : cases) {
        // previewed(true) with offset 0 is 22 May, the conjunction's own day, so the conjunction
        // at 20:39 local time falls after the 19:00 sunset.
        CalculationInput in = previewed(true);
        in.dayOffset = 0;
        in.time = CalculationTime::Sun;
        const auto r = runCalculation(in, fixedEvents(5.7, 19.0, 6.0, c.moonset));
        // The test expects A below zero on this day in both cases.
        EXPECT_LT(r.values.A, 0) << c.what;
        EXPECT_NE(r.report.find(c.note), std::string::npos) << c.what;
    }
}

TEST_F(ReportTest, MissingEventGivesTheShortNote)
{
    // Each case removes an event the crescent relies on: sunset or moonset for the new crescent,
    // moonrise for the old one.
    struct Case {
        const char* what;
        bool isNew;
        double sunrise, sunset, moonrise, moonset;
    } cases[] = {
        {"no moonset", true, 5.7, 19.0, 6.0, -1},
        {"no sunset", true, 5.7, -1, 6.0, 20.0},
        {"no moonrise", false, 5.7, 19.0, -1, 20.0},
    };
    for (const Case& c : cases) {
        CalculationInput in = previewed(c.isNew);
        const auto r = runCalculation(in, fixedEvents(c.sunrise, c.sunset, c.moonrise, c.moonset));
        EXPECT_TRUE(r.noEvent) << c.what;
        EXPECT_EQ(r.report, lunar::noEventReport()) << c.what;
    }
    // Pins the short report word for word, including its centring spaces and CRLF line ends.
    EXPECT_EQ(lunar::noEventReport(),
              std::string(25, ' ') + "By the Name of Allah\r\n" + std::string(20, ' ') +
                  "Falakorum\r\n" + std::string(19, ' ') +
                  "Miqatix 5.5\r\n\r\n"
                  "Crescent Visibility calculations on this day from this location need careful "
                  "\r\ntechnique, because there is no Sunset/Sunrise and/or Moonset/Moonrise "
                  "event(s).\r\n");
}

TEST_F(ReportTest, WestAndSouthLocationsPrintWithAMinus)
{
    // The longitude of 0° 30′ and the latitude of 12° are written as positive numbers. The
    // expected minus signs must therefore come from the #FALSE#/#TRUE# fields of the line.
    put("loc.zvd", "\"Somewhere\",0,30,0,12,0,0,10,0,#FALSE#,#FALSE#,#TRUE#,#TRUE#,0,1010,10,0,"
                   "\"0.0065\"\r\n");
    CalculationInput in = previewed(true);
    const auto r = runCalculation(in, fixedEvents(6.0, 18.0, 6.5, 19.0));
    EXPECT_NE(r.report.find("- Somewhere, Long: -00:30:00.0, Lat: -12:00:00.0, Ele:10.0, "
                            "Zone:0.00\r\n"),
              std::string::npos);
}

} // namespace
