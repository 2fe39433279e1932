// The one judgment of the span: what is judged, on which clock, what carries
// an end out, and the words of the refusal in both languages.
#include <string>

#include <gtest/gtest.h>

#include "engine/modjul.h"
#include "span/yearspan.h"

namespace {

using yearspan::Cause;
using yearspan::Clock;

const std::string lri = "\u2066", pdi = "\u2069";

double jd(double year, double month, double day, double hours = 0)
{
    double v;
    jul(year, month, day, hours, v);
    return v;
}

// A summer window from month/day to month/day; {0} leaves the switch off.
yearspan::SummerHour window(int fromMonth, int fromDay, int toMonth, int toDay)
{
    yearspan::SummerHour s;
    s.on = fromMonth != 0;
    settings::Preferences p;
    p.smf = fromMonth, p.sdf = fromDay, p.smt = toMonth, p.sdt = toDay;
    s.window = p;
    return s;
}

Clock clockAt(double zone, yearspan::SummerHour summer = {},
              yearspan::TimeScale scale = yearspan::TimeScale::Universal)
{
    Clock c;
    c.zone.hours = zone;
    c.summer = summer;
    c.scale = scale;
    return c;
}

yearspan::ReportDays days(double y1, double m1, double d1, double y2, double m2, double d2)
{
    yearspan::ReportDays r;
    r.firstDay = jd(y1, m1, d1);
    r.lastDay = jd(y2, m2, d2);
    r.date.year1 = y1, r.date.month1 = m1, r.date.day1 = d1;
    r.date.year2 = y2, r.date.month2 = m2, r.date.day2 = d2;
    return r;
}

// Local days at both ends of the span, judged on their universal time with
// the zone (as printed) and the summer hour only where it is in force, and
// what carries a refused end out: the date itself, else the zone, else the
// summer hour.
TEST(YearSpan, LocalDaysAreJudgedAfterTheZoneAndTheSummerHourInForce)
{
    const struct {
        const char* what;
        double first[3], last[3]; // year, month, day
        double zone;
        int summer[4]; // the window: from month, day, to month, day; {0} off
        Cause cause;
        bool lastEnd;
        double ut[4]; // the universal time of the refused end: year, month, day, hours
    } cases[] = {
        {"1-7 January -1999, zone 0, no summer hour in January",
         {-1999, 1, 1},
         {-1999, 1, 7},
         0,
         {3, 29, 10, 25},
         Cause::None,
         false,
         {}},
        {"the same with a summer hour on 1 January, none on the 7th",
         {-1999, 1, 1},
         {-1999, 1, 7},
         0,
         {12, 1, 1, 2},
         Cause::SummerHour,
         false,
         {-2000, 12, 31, 23}},
        {"1-7 January -1999 at +3: local midnight is 21 h UT of -2000",
         {-1999, 1, 1},
         {-1999, 1, 7},
         3,
         {0},
         Cause::Zone,
         false,
         {-2000, 12, 31, 21}},
        {"1-7 January -1999 at -12",
         {-1999, 1, 1},
         {-1999, 1, 7},
         -12,
         {0},
         Cause::None,
         false,
         {}},
        {"25-31 December 3000 at 0: TT passes into 3001, UT does not",
         {3000, 12, 25},
         {3000, 12, 31},
         0,
         {0},
         Cause::None,
         false,
         {}},
        {"25-31 December 3000 at +14",
         {3000, 12, 25},
         {3000, 12, 31},
         14,
         {0},
         Cause::None,
         false,
         {}},
        {"25-31 December 3000 at -12: the last day ends at 12 h of 3001",
         {3000, 12, 25},
         {3000, 12, 31},
         -12,
         {0},
         Cause::Zone,
         true,
         {3001, 1, 1, 12}},
        {"a summer hour on 31 December 3000 at -1 brings its end back",
         {3000, 12, 31},
         {3000, 12, 31},
         -1,
         {12, 1, 1, 2},
         Cause::None,
         false,
         {}},
        {"at -2 it does not",
         {3000, 12, 31},
         {3000, 12, 31},
         -2,
         {12, 1, 1, 2},
         Cause::Zone,
         true,
         {3001, 1, 1, 1}},
        // The zone of loc.zvd is judged as the reports print and use it:
        // -0.004 is 0, and 0.004 hours (14 s) west would end in 3001.
        {"25-31 December 3000 at -0.004, which is 0",
         {3000, 12, 25},
         {3000, 12, 31},
         -0.004,
         {0},
         Cause::None,
         false,
         {}},
        {"the same at -0.005, which is -0.01",
         {3000, 12, 25},
         {3000, 12, 31},
         -0.005,
         {0},
         Cause::Zone,
         true,
         {3001, 1, 1, 0.01}},
        {"31 December -2000",
         {-2000, 12, 31},
         {-2000, 12, 31},
         -12,
         {0},
         Cause::Year,
         false,
         {-2000, 12, 31, 12}},
        {"1 January 3001 to it",
         {3001, 1, 1},
         {3001, 1, 1},
         14,
         {0},
         Cause::Year,
         true,
         {3001, 1, 1, 10}},
        {"2999 to 3001, the last end",
         {2999, 3, 1},
         {3001, 3, 3},
         3,
         {0},
         Cause::Year,
         true,
         {3001, 3, 3, 21}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const yearspan::Verdict v = yearspan::judge(
            days(c.first[0], c.first[1], c.first[2], c.last[0], c.last[1], c.last[2]),
            clockAt(c.zone, window(c.summer[0], c.summer[1], c.summer[2], c.summer[3])));
        EXPECT_EQ(v.cause, c.cause);
        EXPECT_EQ(v.computable(), c.cause == Cause::None);
        if (v.computable())
            continue;
        EXPECT_EQ(v.lastEnd, c.lastEnd);
        EXPECT_NEAR(v.ut, jd(c.ut[0], c.ut[1], c.ut[2], c.ut[3]), 1e-6);
    }
}

yearspan::TypedInstants typed(double year, double month, double day, double hours)
{
    const yearspan::TypedInstant at{
        jd(year, month, day, hours), year, {"It lies", "هو"}, {"The year %1 lies", "السنة %1"}};
    return {at, at, {{"that time", "ذلك الوقت"}, false}, {"for", "له"}, {"dates", "تواريخ"}};
}

// A clock that keeps TT is judged by its universal time: 1 January -1999
// of a year of phases in TT is still 31 December -2000 in universal time,
// carried out by Delta T. A time typed on a date outside the span whose
// earlier (later) hours compute at that clock is carried out by the
// offsets, not by its date: 1:00 TT of 1 January 3001 computes, so 2:00 TT
// is refused for Delta T; a year of phases has no such hours, and its end
// outside is its date.
TEST(YearSpan, ATerrestrialClockIsJudgedByItsUniversalTime)
{
    const auto TT = yearspan::TimeScale::Terrestrial, UT = yearspan::TimeScale::Universal;
    const struct {
        const char* what;
        yearspan::Judged judged;
        double zone;
        yearspan::TimeScale scale;
        Cause cause;
    } cases[] = {
        {"the phases of 3000 in TT at 0", yearspan::PhaseYear{3000, "3000", false}, 0, TT,
         Cause::None},
        {"the phases of 3000 in TT at -1", yearspan::PhaseYear{3000, "3000", false}, -1, TT,
         Cause::None},
        {"the phases of -1999 in TT at 0", yearspan::PhaseYear{-1999, "-1999", false}, 0, TT,
         Cause::DeltaT},
        {"the phases of -1999 in TT at +3", yearspan::PhaseYear{-1999, "-1999", false}, 3, TT,
         Cause::Zone},
        {"the phases of 3001 in TT at +3", yearspan::PhaseYear{3001, "3001", false}, 3, TT,
         Cause::Year},
        {"a year too large to read", yearspan::PhaseYear{0, "1e309", true}, 0, UT, Cause::Year},
        {"1/1/3001 1:00 TT typed, still 3000 in universal time", typed(3001, 1, 1, 1), 0, TT,
         Cause::None},
        {"1/1/3001 2:00 TT typed", typed(3001, 1, 1, 2), 0, TT, Cause::DeltaT},
        {"2/1/3001 0:30 TT typed: no hour of the date computes", typed(3001, 1, 2, 0.5), 0, TT,
         Cause::Year},
        {"1/1/3001 4:00 at +3 typed: its first three hours compute", typed(3001, 1, 1, 4), 3, UT,
         Cause::Zone},
        {"1/1/3001 0:30 at 0 typed: only its first instant computes", typed(3001, 1, 1, 0.5), 0, UT,
         Cause::Year},
        {"31/12/-2000 20:00 at -2 typed: its last two hours compute", typed(-2000, 12, 31, 20), -2,
         UT, Cause::Zone},
        {"31/12/-2000 23:00 at -2 typed", typed(-2000, 12, 31, 23), -2, UT, Cause::None},
        {"31/12/-2000 20:00 at 0 typed", typed(-2000, 12, 31, 20), 0, UT, Cause::Year},
    };
    for (const auto& c : cases)
        EXPECT_EQ(yearspan::judge(c.judged, clockAt(c.zone, {}, c.scale)).cause, c.cause) << c.what;
}

// A time named as beyond the span lies beyond it: to the minute, and where
// the nearest minute would be the span's own bound (the seconds of Delta T
// or of a zone of two decimals), the minute away from it. Every other time
// keeps its nearest minute.
TEST(YearSpan, ATimeNamedBeyondTheSpanLiesBeyondIt)
{
    const double end = jd(3001, 1, 1), start = jd(-1999, 1, 1), s = 1.0 / 86400;
    const struct {
        const char* what;
        double ut;
        const char* text;
    } cases[] = {
        {"the span's end itself", end, "01/01/3001 00:00"},
        {"21 s after it", end + 20.71 * s, "01/01/3001 00:01"},
        {"40 s after it: the nearest minute", end + 40 * s, "01/01/3001 00:01"},
        {"five hours after it", end + 5 * 3600 * s, "01/01/3001 05:00"},
        {"1 min 29 s after it", end + 89 * s, "01/01/3001 00:01"},
        {"15 s before the span's start", start - 15 * s, "31/12/-2000 23:59"},
        {"31 s before it", start - 31 * s, "31/12/-2000 23:59"},
        {"an hour before it", start - 3600 * s, "31/12/-2000 23:00"},
        {"within: the nearest minute", jd(2026, 3, 1, 10) + 20 * s, "01/03/2026 10:00"},
        {"within, 10 s before the end", end - 10 * s, "01/01/3001 00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(yearspan::universalTimeText(c.ut), c.text) << c.what;
}

// The words of each kind of refusal, in both languages: what leaves, why,
// and what to do. Days and times carried out by an offset name it with
// where it comes from (a file's field, or a window's box); a date outside
// the years is told as before, with no universal time. The Arabic verb
// agrees with what it tells of: the year (feminine) or the day.
TEST(YearSpan, EachKindIsWordedInBothLanguages)
{
    // The today panel of the main window, and the alerts.
    const yearspan::Words panel{"Today's prayer times are not shown.", "لا تظهر مواقيت صلاة اليوم"};
    yearspan::ReportDays machineReport = days(3001, 1, 1, 3001, 1, 1);
    machineReport.date.sysdate = true;
    yearspan::ReportDays machineDay3000 = days(3000, 12, 31, 3000, 12, 31);
    machineDay3000.date.sysdate = true;
    // A table's start, typed to the second; the summer hour of a window's
    // own box.
    const auto table = [](double hours) {
        yearspan::TypedInstants t = typed(hours < 0 ? -2000 : -1999, hours < 0 ? 12 : 1,
                                          hours < 0 ? 31 : 1, hours < 0 ? 24 + hours : hours);
        t.first.whole = t.last.whole = {"The Start LOCAL Time lies", "الوقت المحلي لبداية الفترة"};
        t.purpose = {"the table can be computed for", "حساب الجدول"};
        return t;
    };
    yearspan::Clock box = clockAt(0);
    box.summer.on = true;
    box.summer.from = {"coor.zvd", 18, {"Enable Summer Time", "تفعيل التوقيت الصيفي"}};
    const struct {
        const char* what;
        yearspan::Judged judged;
        Clock clock;
        std::string english, arabic; // "" computes
    } cases[] = {
        {"the machine's day, its date beyond", yearspan::MachineDay{1, 1, 3001, panel}, clockAt(0),
         "The machine's date, 01/01/3001, lies outside the years the prayer times can be "
         "computed for, -1999 to 3000. Today's prayer times are not shown.",
         "تاريخ الجهاز " + lri + "01/01/3001" + pdi +
             " يقع خارج السنوات التي يمكن حساب مواقيت الصلاة لها، من " + lri + "-1999" + pdi +
             " إلى " + lri + "3000" + pdi + "، لذا لا تظهر مواقيت صلاة اليوم"},
        {"the machine's day, carried out by the zone", yearspan::MachineDay{31, 12, 3000, panel},
         clockAt(-5),
         "The day of the machine's date, 31/12/3000, ends outside the years the prayer times can "
         "be computed for, -1999 to 3000 in universal time: at the zone -5 of loc.zvd (field 9), "
         "the day ends at 01/01/3001 05:00 in universal time. Today's prayer times are not shown.",
         "يوم تاريخ الجهاز " + lri + "31/12/3000" + pdi +
             " ينتهي خارج السنوات التي يمكن حساب مواقيت الصلاة لها، من " + lri + "-1999" + pdi +
             " إلى " + lri + "3000" + pdi + " بالتوقيت العالمي: فعند المنطقة الزمنية " + lri +
             "-5" + pdi + " في الملف " + lri + "loc.zvd" + pdi + " (الحقل 9) ينتهي اليوم في " +
             lri + "01/01/3001 05:00" + pdi + " بالتوقيت العالمي، لذا لا تظهر مواقيت صلاة اليوم"},
        {"the machine's day, its summer hour in force bringing it back",
         yearspan::MachineDay{31, 12, 3000, panel}, clockAt(-1, window(12, 1, 1, 2)), "", ""},
        {"a report of the machine's date beyond", machineReport, clockAt(0),
         "The machine's date, 01/01/3001, lies outside the years the calculation can be made "
         "for, -1999 to 3000 in universal time. Please set the machine's clock or choose dates "
         "in the Date window.",
         "تاريخ الجهاز " + lri + "01/01/3001" + pdi + " خارج السنوات التي يصح لها الحساب، من " +
             lri + "-1999" + pdi + " إلى " + lri + "3000" + pdi +
             " بالتوقيت العالمي، يرجى ضبط ساعة الجهاز أو اختيار تواريخ من نافذة التاريخ"},
        {"a report of the machine's date carried out by the zone", machineDay3000, clockAt(-5),
         "The day of the machine's date, 31/12/3000, ends outside the years the calculation can "
         "be made for, -1999 to 3000 in universal time: at the zone -5 of loc.zvd (field 9), the "
         "day ends at 01/01/3001 05:00 in universal time. Please set the machine's clock or "
         "choose dates in the Date window.",
         "يوم تاريخ الجهاز " + lri + "31/12/3000" + pdi +
             " ينتهي خارج السنوات التي يصح لها الحساب، من " + lri + "-1999" + pdi + " إلى " + lri +
             "3000" + pdi + " بالتوقيت العالمي: فعند المنطقة الزمنية " + lri + "-5" + pdi +
             " في الملف " + lri + "loc.zvd" + pdi + " (الحقل 9) ينتهي اليوم في " + lri +
             "01/01/3001 05:00" + pdi +
             " بالتوقيت العالمي، يرجى ضبط ساعة الجهاز أو اختيار تواريخ من نافذة التاريخ"},
        {"the phases of 3000 in TT at -1.24: the last 21 s leave",
         yearspan::PhaseYear{3000, "3000", false},
         clockAt(-1.24, {}, yearspan::TimeScale::Terrestrial),
         "The end of the year 3000 in the Year box lies beyond the years the phases can be "
         "computed for: at the zone -1.24 of loc.zvd (field 9) with Delta T of 4443 s taken off "
         "TT, the year ends at 01/01/3001 00:01 in universal time. Please enter a year from -1999 "
         "to 3000 in universal time.",
         "نهاية السنة " + lri + "3000" + pdi +
             " في خانة السنة خارج السنوات التي يصح لها حساب الأطوار: فعند المنطقة الزمنية " + lri +
             "-1.24" + pdi + " في الملف " + lri + "loc.zvd" + pdi +
             " (الحقل 9) و بعد طرح Delta T البالغة " + lri + "4443" + pdi +
             " ثانية من توقيت TT تنتهي السنة في " + lri + "01/01/3001 00:01" + pdi +
             " بالتوقيت العالمي، يرجى إدخال سنة من " + lri + "-1999" + pdi + " إلى " + lri +
             "3000" + pdi + " بالتوقيت العالمي"},
        {"the phases of -1999 at +3: the first three hours leave",
         yearspan::PhaseYear{-1999, "-1999", false}, clockAt(3),
         "The start of the year -1999 in the Year box lies beyond the years the phases can be "
         "computed for: at the zone +3 of loc.zvd (field 9), the year begins at 31/12/-2000 21:00 "
         "in universal time. Please enter a year from -1999 to 3000 in universal time.",
         "بداية السنة " + lri + "-1999" + pdi +
             " في خانة السنة خارج السنوات التي يصح لها حساب الأطوار: فعند المنطقة الزمنية " + lri +
             "+3" + pdi + " في الملف " + lri + "loc.zvd" + pdi + " (الحقل 9) تبدأ السنة في " + lri +
             "31/12/-2000 21:00" + pdi + " بالتوقيت العالمي، يرجى إدخال سنة من " + lri + "-1999" +
             pdi + " إلى " + lri + "3000" + pdi + " بالتوقيت العالمي"},
        {"the phases of a year too large to read, named as typed",
         yearspan::PhaseYear{0, " 1e309 ", true}, clockAt(0),
         "The year 1e309 in the Year box lies beyond the years the phases can be computed for. "
         "Please enter a year from -1999 to 3000 in universal time.",
         "السنة " + lri + "1e309" + pdi +
             " في خانة السنة خارج السنوات التي يصح لها حساب الأطوار، يرجى إدخال سنة من " + lri +
             "-1999" + pdi + " إلى " + lri + "3000" + pdi + " بالتوقيت العالمي"},
        {"a time typed 15 s before the span: the minute before it", table(-(1 + 15 / 3600.0)),
         clockAt(-1),
         "The Start LOCAL Time lies beyond the years the table can be computed for: at the zone "
         "-1 of loc.zvd (field 9), that time is 31/12/-2000 23:59 in universal time. Please "
         "enter dates from the year -1999 to the year 3000 in universal time.",
         "الوقت المحلي لبداية الفترة خارج السنوات التي يصح لها حساب الجدول: فعند المنطقة الزمنية " +
             lri + "-1" + pdi + " في الملف " + lri + "loc.zvd" + pdi +
             " (الحقل 9) يوافق ذلك الوقت " + lri + "31/12/-2000 23:59" + pdi +
             " بالتوقيت العالمي، يرجى إدخال تواريخ من سنة " + lri + "-1999" + pdi + " إلى سنة " +
             lri + "3000" + pdi + " بالتوقيت العالمي"},
        {"a time carried out by the summer hour of a window's box", table(0.5), box,
         "The Start LOCAL Time lies beyond the years the table can be computed for: at the zone "
         "0 of loc.zvd (field 9) with the summer hour of the Enable Summer Time box (coor.zvd, "
         "field 18), that time is 31/12/-2000 23:30 in universal time. Please enter dates from "
         "the year -1999 to the year 3000 in universal time.",
         "الوقت المحلي لبداية الفترة خارج السنوات التي يصح لها حساب الجدول: فعند المنطقة الزمنية " +
             lri + "0" + pdi + " في الملف " + lri + "loc.zvd" + pdi +
             " (الحقل 9) مع الساعة الصيفية في خانة تفعيل التوقيت الصيفي (الملف " + lri +
             "coor.zvd" + pdi + "، الحقل 18) يوافق ذلك الوقت " + lri + "31/12/-2000 23:30" + pdi +
             " بالتوقيت العالمي، يرجى إدخال تواريخ من سنة " + lri + "-1999" + pdi + " إلى سنة " +
             lri + "3000" + pdi + " بالتوقيت العالمي"},
        {"a crescent whose search days reach beyond",
         yearspan::CrescentSearch{jd(3000, 12, 29, 6),
                                  {"the date 29/12/3000", "التاريخ " + lri + "29/12/3000" + pdi},
                                  {"date.", "تاريخ آخر"}},
         Clock{},
         "The crescent of the date 29/12/3000 is sought up to four days either side of its "
         "conjunction of 29/12/3000 06:00 in universal time, and so reaches beyond the years the "
         "crescent can be sought for, -640 to 3000 in universal time: choose another date.",
         "يمتد البحث عن هلال التاريخ " + lri + "29/12/3000" + pdi +
             "، إلى أربعة أيام قبل اقترانه في " + lri + "29/12/3000 06:00" + pdi +
             " بالتوقيت العالمي وبعده، إلى ما بعد السنوات التي يصح لها البحث عن الهلال، من " + lri +
             "-640" + pdi + " إلى " + lri + "3000" + pdi +
             " بالتوقيت العالمي: يرجى اختيار تاريخ آخر"},
        {"a crescent four days from the span's end",
         yearspan::CrescentSearch{jd(3000, 12, 28), {}, {}}, Clock{}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(yearspan::judge(c.judged, c.clock).computable(), c.english.empty());
        EXPECT_EQ(yearspan::refuse(c.judged, c.clock, true).text, c.english);
        EXPECT_EQ(yearspan::refuse(c.judged, c.clock, false).text, c.arabic);
    }
}

} // namespace
