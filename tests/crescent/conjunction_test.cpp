// The conjunction preview: known new moons, the search's start from a date,
// the Hijri month input, summer time and the local dates of the day options.
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "crescentfixture.h"
#include "engine/computableyears.h"
#include "engine/moddeltat.h"
#include "engine/modjuc.h"
#include "engine/modjul.h"
#include "lunar/conjunction.h"
#include "lunar/crescentparameters.h"

namespace {

using namespace crescenttest;
using lunar::PreviewInput;
using lunar::runPreview;

constexpr double kMinute = 1.0 / 1440;

struct KnownNewMoon {
    const char* what;
    int y, m, d, h, min; // the published instant, UT
};

// New moons as the published lunar phase tables give them (to the minute).
const KnownNewMoon kNewMoons[] = {
    {"2000 January", 2000, 1, 6, 18, 14},
    {"the eclipse of 2017 August", 2017, 8, 21, 18, 30},
    {"the end of Ramadan 1441", 2020, 5, 22, 17, 39},
    {"the eclipse of 2023 April", 2023, 4, 20, 4, 12},
    {"the eclipse of 2024 April", 2024, 4, 8, 18, 21},
};

class ConjunctionTest : public CrescentTest {};

TEST_F(ConjunctionTest, GeocentricConjunctionsMatchPublishedInstants)
{
    for (const KnownNewMoon& n : kNewMoons) {
        PreviewInput in;
        // A few days after the new moon: the search goes back to it.
        in.dayText = std::to_string(n.d + 3 > 28 ? 28 : n.d + 3);
        in.monthText = std::to_string(n.m);
        in.yearText = std::to_string(n.y);
        const auto r = runPreview(in);
        ASSERT_TRUE(r) << n.what;
        EXPECT_NEAR(r->conjut, utJd(n.y, n.m, n.d, n.h, n.min), 2 * kMinute) << n.what;
        EXPECT_NEAR(r->conjjde, r->conjunction, 2.9e-6) << n.what;
        EXPECT_EQ(conjjde, r->conjjde) << n.what;
        EXPECT_EQ(tdtmode, 0) << n.what;
    }
}

TEST_F(ConjunctionTest, MeanPhaseEstimateIsMeeusExample)
{
    // Meeus' worked example: the New Moon of 1977 February, k = -283,
    // JDE 2443192.65118 (1977 February 18, 3h37m TD).
    EXPECT_NEAR(lunar::trueNewMoon(-283), 2443192.65118, 0.0003);
}

TEST_F(ConjunctionTest, DateNearerTheNextNewMoonFindsThatOne)
{
    PreviewInput in;
    in.dayText = "12"; // 2020 May 22 + 20 days, nearer the new moon of 21 June
    in.monthText = "6";
    in.yearText = "2020";
    const auto r = runPreview(in);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->conjut, utJd(2020, 6, 21, 6, 41), 2 * kMinute);
}

TEST_F(ConjunctionTest, TopocentricConjunctionDiffersFromGeocentric)
{
    PreviewInput in;
    in.dayText = "23";
    in.monthText = "5";
    in.yearText = "2020";
    const auto geo = runPreview(in);
    in.geocentric = false;
    const auto topo = runPreview(in);
    ASSERT_TRUE(geo && topo);
    // The parallax moves the Moon by up to a degree: up to about two hours.
    const double hours = std::fabs(topo->conjut - geo->conjut) * 24;
    EXPECT_GT(hours, 0.05);
    EXPECT_LT(hours, 2.5);
}

TEST_F(ConjunctionTest, HijriMonthFindsItsFirstAndLastConjunction)
{
    PreviewInput in;
    in.gregorian = false;
    in.hijriMonth = 8;           // Ramadan
    in.hijriYearText = " 14 41"; // blanks inside are skipped
    const auto first = runPreview(in);
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->conjut, utJd(2020, 4, 23, 2, 26), 2 * kMinute);
    in.newCrescent = false; // the end of the month
    const auto last = runPreview(in);
    ASSERT_TRUE(last);
    EXPECT_NEAR(last->conjut, utJd(2020, 5, 22, 17, 39), 2 * kMinute);
}

// A Hijri month picks its own lunation in every era: the report's title,
// from the tabular date a week after (new) or before (old) the conjunction's
// day, names the month asked for. The decimal year a date is searched from drifts from the
// lunations and picked the month after in some months from 2158 AH on.
TEST_F(ConjunctionTest, HijriMonthPicksItsOwnLunationInEveryEra)
{
    for (int year : {-1300, 1, 1441, 2158, 2277, 2368, 2438, 2452})
        for (int month = 0; month < 12; ++month)
            for (bool newCrescent : {true, false}) {
                SCOPED_TRACE(std::to_string(month) + "/" + std::to_string(year) +
                             (newCrescent ? " new" : " old"));
                PreviewInput in;
                in.gregorian = false;
                in.hijriYearText = std::to_string(year);
                in.hijriMonth = month;
                in.newCrescent = newCrescent;
                const auto r = runPreview(in);
                if (!r) { // the end of the span
                    EXPECT_EQ(year, 2452);
                    continue;
                }
                // The day of the conjunction, as the calculation takes it.
                double y = 0, m = 0, d = 0, day = 0;
                juc(r->conjlocal + 0.5, y, m, d);
                jul(y, m, std::floor(d), 0, day);
                std::string title;
                lunar::HijriMonthTitle(day, newCrescent, title);
                EXPECT_EQ(title, std::string(lunar::hijriMonthListName(month, true)) + " " +
                                     std::to_string(year) + " AH");
            }
}

TEST_F(ConjunctionTest, TabularMonthStart)
{
    // 1 Muharram 1 is day 1948440; 1 Ramadan 1441 (tabular) is 2020 April 24.
    EXPECT_EQ(lunar::hijriMonthStart(1, 0), 1948440);
    EXPECT_EQ(lunar::hijriMonthStart(1441, 8), 2458964);
}

TEST_F(ConjunctionTest, SummerTimeAddsAnHourOnlyWhenSwitchedOn)
{
    PreviewInput in;
    in.dayText = "23";
    in.monthText = "5";
    in.yearText = "2020";
    put("pref.zvd", prefLine("1", "1"));
    const auto on = runPreview(in);
    ASSERT_TRUE(on);
    EXPECT_EQ(on->summerflag, 1);
    EXPECT_EQ(summerflag, 1);
    EXPECT_EQ(on->summertext, "On");
    EXPECT_NEAR(on->conjlocal, on->conjut + (1 + 3) / 24.0, 1e-9);

    put("pref.zvd", prefLine("1", "0"));
    const auto off = runPreview(in);
    ASSERT_TRUE(off);
    EXPECT_EQ(off->summerflag, 0);
    EXPECT_EQ(summerflag, 0);
    EXPECT_EQ(off->summertext, "Off");
    EXPECT_NEAR(off->conjlocal, off->conjut + 3 / 24.0, 1e-9);
}

TEST_F(ConjunctionTest, DayCaptionsFollowTheLocalDateAndTheCrescent)
{
    // 2020 May 22 17:39 UT is 20:39 in Mecca; at zone +8 it is already 23 May
    // locally, while its UT date (22 May) decides the summer time.
    PreviewInput in;
    in.dayText = "23";
    in.monthText = "5";
    in.yearText = "2020";
    auto r = runPreview(in);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->captions[0], "22/05/2020  CE");
    EXPECT_EQ(r->captions[1], "23/05/2020  CE");
    EXPECT_EQ(r->captions[2], "24/05/2020  CE");

    put("loc.zvd", "\"East\",116,0,0,21,25,21,0,8,#TRUE#,#TRUE#,#FALSE#,#FALSE#,0,1010,10,0,"
                   "\"0.0065\"\r\n");
    put("pref.zvd", prefLine("1", "1", true, 5, 22, 5, 22)); // summer on 22 May only
    in.newCrescent = false;
    r = runPreview(in);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->summerflag, 1);
    EXPECT_EQ(r->captions[0], "23/05/2020  CE");
    EXPECT_EQ(r->captions[1], "22/05/2020  CE");
    EXPECT_EQ(r->captions[2], "21/05/2020  CE");
}

TEST_F(ConjunctionTest, RefusesInputNothingCanRunOn)
{
    struct Case {
        const char* what;
        const char *day, *month, *year;
        lunar::PreviewRefusal why;
    } cases[] = {
        {"no day", "", "5", "2020", lunar::PreviewRefusal::NoDay},
        {"no month", "23", "", "2020", lunar::PreviewRefusal::NoMonth},
        {"year not a number", "23", "5", "twenty", lunar::PreviewRefusal::NoYear},
        {"year beyond the lunation range", "23", "5", "9000",
         lunar::PreviewRefusal::YearOutOfRange},
        {"year before the lunation range", "23", "5", "-660",
         lunar::PreviewRefusal::YearOutOfRange},
        // The lunation number still fits: the conjunction is found, and
        // judged.
        {"a crescent of the year before the first", "1", "6", "-641",
         lunar::PreviewRefusal::CrescentOutOfSpan},
        {"a crescent of the year after the last", "1", "6", "3001",
         lunar::PreviewRefusal::CrescentOutOfSpan},
        {"a year beyond every double", "23", "5", "1e309", lunar::PreviewRefusal::YearOverflows},
    };
    for (const Case& c : cases) {
        conjjde = 0;
        PreviewInput in;
        in.dayText = c.day;
        in.monthText = c.month;
        in.yearText = c.year;
        lunar::PreviewRefusal why{};
        EXPECT_FALSE(runPreview(in, &why)) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
        EXPECT_EQ(conjjde, 0) << c.what;
        EXPECT_EQ(tdtmode, 0) << c.what;
    }
}

TEST_F(ConjunctionTest, TheCrescentIsSoughtWithinMinus640To3000)
{
    // Four days either side of the conjunction must lie from 1 January -640,
    // 0 h UT, to 1 January 3001, 0 h UT.
    const struct {
        double conjut;
        bool within;
    } cases[] = {
        {utJd(-640, 1, 5, 0, 0), true},    {utJd(-640, 1, 4, 23, 59), false},
        {utJd(3000, 12, 28, 0, 0), true},  {utJd(3000, 12, 28, 0, 1), false},
        {utJd(2020, 5, 22, 17, 39), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lunar::crescentWithinSpan(c.conjut), c.within) << c.conjut;
    EXPECT_EQ(lunar::kFirstPreviewYear, -640);
    EXPECT_EQ(lunar::kLastPreviewYear, kLastComputableYear);
}

// Either calendar's input is accepted exactly when the crescent it picks is
// sought within the span: the year typed is not judged, its crescent is.
// Both ends, both calendars, both crescents.
TEST_F(ConjunctionTest, EitherCalendarIsJudgedByTheCrescentItPicks)
{
    int accepted = 0, refused = 0;
    const auto judge = [&](const PreviewInput& in) {
        lunar::PreviewRefusal why{};
        double refusedConjunction = 0;
        conjjde = 0;
        const auto r = runPreview(in, &why, &refusedConjunction);
        const double conjut = r ? r->conjut : refusedConjunction;
        EXPECT_EQ(r.has_value(), lunar::crescentWithinSpan(conjut));
        EXPECT_EQ(why, r ? lunar::PreviewRefusal::None : lunar::PreviewRefusal::CrescentOutOfSpan);
        EXPECT_EQ(conjjde != 0, r.has_value()); // a refusal leaves the map's crescent alone
        ++(r ? accepted : refused);
    };
    for (bool newCrescent : {true, false}) {
        for (int year : {-641, -640, 3000, 3001})
            for (int month : {1, 2, 11, 12})
                for (int day : {1, 10, 20, 28}) {
                    SCOPED_TRACE(std::to_string(day) + "/" + std::to_string(month) + "/" +
                                 std::to_string(year) + (newCrescent ? " new" : " old"));
                    PreviewInput in;
                    in.dayText = std::to_string(day);
                    in.monthText = std::to_string(month);
                    in.yearText = std::to_string(year);
                    in.newCrescent = newCrescent;
                    judge(in);
                }
        for (int year : {-1302, -1301, -1300, 2451, 2452, 2453})
            for (int month = 0; month < 12; ++month) {
                SCOPED_TRACE(std::to_string(month) + "/" + std::to_string(year) + " AH" +
                             (newCrescent ? " new" : " old"));
                PreviewInput in;
                in.gregorian = false;
                in.hijriYearText = std::to_string(year);
                in.hijriMonth = month;
                in.newCrescent = newCrescent;
                judge(in);
            }
    }
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 100);
}

// The crescents at the ends: 1/1/-640 picks the conjunction of 22/12/-641,
// as Ramadan -1301 does; 17/12/3000 picks that of 17/12/3000, as Jumada II
// 2452 does, whose end is sought in 3001.
TEST_F(ConjunctionTest, TheCrescentsAtTheEnds)
{
    struct Case {
        bool gregorian;
        const char* year;
        const char *day, *month;
        int hijriMonth;
        bool newCrescent;
        int y, m, d; // the UT date of the conjunction picked
        lunar::PreviewRefusal why;
    } cases[] = {
        {true, "-640", "1", "1", 0, true, -641, 12, 22, lunar::PreviewRefusal::CrescentOutOfSpan},
        {true, "3000", "17", "12", 0, true, 3000, 12, 17, lunar::PreviewRefusal::None},
        {false, "-1301", "", "", 8, true, -641, 12, 22, lunar::PreviewRefusal::CrescentOutOfSpan},
        {false, "-1301", "", "", 9, true, -640, 1, 20, lunar::PreviewRefusal::None},
        {false, "2452", "", "", 0, true, 3000, 7, 23, lunar::PreviewRefusal::None},
        {false, "2452", "", "", 5, true, 3000, 12, 17, lunar::PreviewRefusal::None},
        {false, "2452", "", "", 5, false, 3001, 1, 16, lunar::PreviewRefusal::CrescentOutOfSpan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        PreviewInput in;
        in.gregorian = c.gregorian;
        in.dayText = c.day;
        in.monthText = c.month;
        in.yearText = c.year;
        in.hijriYearText = c.year;
        in.hijriMonth = c.hijriMonth;
        in.newCrescent = c.newCrescent;
        lunar::PreviewRefusal why{};
        double refusedConjunction = 0;
        const auto r = runPreview(in, &why, &refusedConjunction);
        EXPECT_EQ(why, c.why);
        const double conjut = r ? r->conjut : refusedConjunction;
        EXPECT_GE(conjut, utJd(c.y, c.m, c.d, 0, 0));
        EXPECT_LT(conjut, utJd(c.y, c.m, c.d, 24, 0));
    }
}

TEST_F(ConjunctionTest, RefusalsSayWhatIsJudgedInBothLanguages)
{
    struct Case {
        bool gregorian;
        const char* year;
        int hijriMonth;
        bool newCrescent;
        const char* english;
        const char* arabic;
    } cases[] = {
        {true, "-640", 0, true,
         "The crescent of the date 01/01/-640 is sought up to four days either side of its "
         "conjunction of 22/12/-641 10:23 in universal time, and so reaches before the years the "
         "crescent can be sought for, -640 to 3000 in universal time: choose another date.",
         "يمتد البحث عن هلال التاريخ \u206601/01/-640\u2069، إلى أربعة أيام قبل اقترانه في "
         "\u206622/12/-641 10:23\u2069 بالتوقيت العالمي وبعده، إلى ما قبل السنوات التي يصح لها "
         "البحث عن الهلال، من \u2066-640\u2069 إلى \u20663000\u2069 بالتوقيت العالمي: يرجى "
         "اختيار تاريخ آخر"},
        {false, "2452", 6, true,
         "The crescent of Rajab 2452 AH is sought up to four days either side of its "
         "conjunction of 16/01/3001 ",
         "يمتد البحث عن هلال شهر رجب \u20662452\u2069 هـ، إلى أربعة أيام قبل اقترانه في "
         "\u206616/01/3001 "},
        {false, "-1301", 7, false,
         "The crescent of the end of Sha'ban -1301 AH is sought up to four days either side of "
         "its conjunction of 22/12/-641 10:23 in universal time, and so reaches before the years "
         "the crescent can be sought for, -640 to 3000 in universal time: choose another month or "
         "year.",
         "يمتد البحث عن هلال آخر شهر شعبان \u2066-1301\u2069 هـ، إلى أربعة أيام قبل اقترانه في "
         "\u206622/12/-641 10:23\u2069 بالتوقيت العالمي وبعده، إلى ما قبل السنوات التي يصح لها "
         "البحث عن الهلال، من \u2066-640\u2069 إلى \u20663000\u2069 بالتوقيت العالمي: يرجى "
         "اختيار شهر أو سنة أخرى"},
        {true, "9000", 0, true,
         "The crescents of the year 9000 in the Year box lie beyond the years the crescent can be "
         "sought for, -640 to 3000 in universal time: choose another year.",
         "أهلة السنة \u20669000\u2069 في خانة السنة خارج السنوات التي يصح لها البحث عن الهلال، "
         "من \u2066-640\u2069 إلى \u20663000\u2069 بالتوقيت العالمي: يرجى اختيار سنة أخرى"},
        {false, "-1320", 0, true,
         "The crescents of the Hejric year -1320 in the Year box lie beyond the years the crescent "
         "can be sought for, -640 to 3000 in universal time: choose another year.",
         "أهلة السنة الهجرية \u2066-1320\u2069 في خانة السنة خارج السنوات التي يصح لها البحث عن "
         "الهلال، من \u2066-640\u2069 إلى \u20663000\u2069 بالتوقيت العالمي: يرجى اختيار سنة "
         "أخرى"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        PreviewInput in;
        in.gregorian = c.gregorian;
        in.dayText = "1";
        in.monthText = "1";
        in.yearText = c.year;
        in.hijriYearText = c.year;
        in.hijriMonth = c.hijriMonth;
        in.newCrescent = c.newCrescent;
        lunar::PreviewRefusal why{};
        double conjut = 0;
        ASSERT_FALSE(runPreview(in, &why, &conjut));
        const std::string english = lunar::previewRefusalMessage(in, why, conjut, true);
        const std::string arabic = lunar::previewRefusalMessage(in, why, conjut, false);
        EXPECT_EQ(english.substr(0, std::strlen(c.english)), c.english);
        EXPECT_EQ(arabic.substr(0, std::strlen(c.arabic)), c.arabic);
    }
}

TEST_F(ConjunctionTest, MissingLocationStopsWithTheFileNamed)
{
    std::filesystem::remove(file("loc.zvd"));
    PreviewInput in;
    in.dayText = "23";
    in.monthText = "5";
    in.yearText = "2020";
    EXPECT_THROW(runPreview(in), platform::FileFault);
}

} // namespace
