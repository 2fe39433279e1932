#include "yearspan.h"

#include <cmath>
#include <cstdio>

#include "engine/computableyears.h"
#include "engine/meridian.h"
#include "engine/moddeltat.h"
#include "engine/modjuc.h"
#include "engine/modjul.h"
#include "engine/modsummer.h"
#include "engine/numberpattern.h"
#include "platform/systemreason.h"

namespace yearspan {

namespace {

double julianDay(double year, double month, double day)
{
    double JD = 0;
    jul(year, month, day, 0, JD);
    return JD;
}

double firstInstant()
{
    return julianDay(kFirstComputableYear, 1, 1);
}

double afterLast()
{
    return julianDay(kLastComputableYear + 1, 1, 1);
}

// One end of a stretch as the clock reads it, and the day whose summer hour
// is in force at it (the last day's for the 24 h that ends it).
struct End {
    double clock = 0;
    double summerDay = 0; // Julian Day at 0 h
};

double summerHours(const SummerHour& s, double year, double month, double day)
{
    if (!s.on)
        return 0;
    if (!s.window)
        return 1;
    return inSummerWindow(*s.window, SummerYearRule::TestedYear, year, month, day) ? 1 : 0;
}

double summerHoursOn(const SummerHour& s, double dayJD)
{
    if (!s.on || !s.window)
        return summerHours(s, 0, 0, 0);
    // Only a day within reach of the span can be carried out by its summer
    // hour; the calendar of one far beyond need not be worked out.
    if (!(dayJD > firstInstant() - 2 && dayJD < afterLast() + 2))
        return 0;
    double year, month, day;
    juc(dayJD + 0.5, year, month, day);
    return summerHours(s, year, month, std::floor(day));
}

// What the ends of a stretch are: the bounds of whole days, or times typed
// within their days, which other hours of the same date may leave computable.
enum class Ends { OfDays, Typed };

// Judges the stretch from `first` to `last`.
Verdict judgeEnds(End first, End last, const Clock& clock, Ends kind)
{
    const double zone = zoneAsPrinted(clock.zone.hours);
    const bool terrestrial = clock.scale == TimeScale::Terrestrial;
    struct Chain {
        double standard, civil, ut, dT;
    };
    const auto chain = [&](double reading, double summer) {
        Chain c{reading - zone / 24, 0, 0, 0};
        c.civil = c.standard - summer / 24;
        if (terrestrial)
            deltat(c.civil, c.dT);
        c.ut = c.civil - c.dT;
        return c;
    };
    const End ends[2] = {first, last};
    for (int i = 0; i < 2; ++i) {
        const End& end = ends[i];
        const double summer = summerHoursOn(clock.summer, end.summerDay);
        const Chain c = chain(end.clock, summer);
        if (instantComputable(c.ut))
            continue;
        Verdict v;
        v.lastEnd = i == 1;
        v.ut = c.ut;
        v.summer = summer;
        v.deltaT = c.dT;
        if (!instantComputable(end.clock)) {
            // A time typed within a day whose other hours compute at this
            // clock is carried out by the offsets, not by its date; the
            // stretches of whole days and years have no other hours.
            const double dayStart = std::floor(end.clock - 0.5) + 0.5;
            const bool after = end.clock > afterLast();
            const double nearest = after ? dayStart : dayStart + 1;
            const double nearestUt = chain(nearest, summer).ut;
            const bool dayReaches = kind == Ends::Typed && std::isfinite(nearestUt) &&
                                    (after ? nearestUt < afterLast() : nearestUt > firstInstant());
            if (!dayReaches)
                v.cause = Cause::Year;
            else if (terrestrial)
                v.cause = Cause::DeltaT;
            else if (summer != 0)
                v.cause = Cause::SummerHour;
            else
                v.cause = Cause::Zone;
        } else if (!instantComputable(c.standard))
            v.cause = Cause::Zone;
        else if (!instantComputable(c.civil))
            v.cause = Cause::SummerHour;
        else
            v.cause = Cause::DeltaT;
        return v;
    }
    return {};
}

Verdict judgeDays(double firstDay, double lastDay, const Clock& clock)
{
    return judgeEnds({firstDay, firstDay}, {lastDay + 1, lastDay}, clock, Ends::OfDays);
}

Verdict judgeCrescent(const CrescentSearch& c)
{
    const double first = julianDay(kFirstCrescentYear, 1, 1);
    const double after = julianDay(kLastCrescentYear + 1, 1, 1);
    Verdict v;
    v.ut = c.conjunction;
    if (!(c.conjunction - kCrescentSearchDays >= first)) {
        v.cause = Cause::Year;
    } else if (!(c.conjunction + kCrescentSearchDays <= after)) {
        v.cause = Cause::Year;
        v.lastEnd = true;
    }
    return v;
}

std::string ltr(const std::string& text, bool english)
{
    return platform::leftToRightInMessage(text, english);
}

// "loc.zvd (field 9)", "the Enable Summer Time box (coor.zvd, field 18)",
// or in Arabic with the preposition the sentence needs.
std::string originText(const Origin& o, bool english)
{
    const std::string field = std::to_string(o.field);
    if (english)
        return o.box.english.empty()
                   ? o.file + " (field " + field + ")"
                   : "the " + o.box.english + " box (" + o.file + ", field " + field + ")";
    return o.box.arabic.empty() ? "في الملف " + ltr(o.file, false) + " (الحقل " + field + ")"
                                : "في خانة " + o.box.arabic + " (الملف " + ltr(o.file, false) +
                                      "، الحقل " + field + ")";
}

// The clause of a refusal that tells what carries `what` out of the years
// when it is not its date as read: every offset taken on the way to
// universal time, and the universal time at which it begins or ends (or, an
// `instant`, which it is). Signed numbers stay one left-to-right run in
// Arabic.
std::string causeClause(const Verdict& v, const Clock& clock, bool english, const Noun& what,
                        bool instant)
{
    // Every offset taken on the way to the universal time given is named,
    // so that the reader can follow the clock to it; the zone is named too
    // where it or the summer hour carries the end out, even at 0.
    const double zone = zoneAsPrinted(clock.zone.hours);
    const bool zoneNamed = zone != 0 || v.cause == Cause::Zone || v.cause == Cause::SummerHour;
    const bool summerNamed = v.summer != 0 || v.cause == Cause::SummerHour;
    const bool terrestrial = clock.scale == TimeScale::Terrestrial;
    const std::string zoneShown = ltr(settings::signedHours(zone), english);
    const std::string ut = ltr(universalTimeText(v.ut), english);
    const std::string dT = ltr(plainNumber(std::nearbyint(v.deltaT * 86400)), english);
    const std::string& name = what.words.in(english);
    if (english) {
        std::string where;
        if (zoneNamed)
            where += " at the zone " + zoneShown + " of " + originText(clock.zone.from, true);
        if (summerNamed)
            where += " with the summer hour of " + originText(clock.summer.from, true);
        if (terrestrial)
            where += std::string(summerNamed ? " and" : " with") + " Delta T of " + dT +
                     " s taken off TT";
        const char* verb = instant ? " is " : v.lastEnd ? " ends at " : " begins at ";
        return where + ", " + name + verb + ut + " in universal time";
    }
    std::string where;
    if (zoneNamed)
        where += " عند المنطقة الزمنية " + zoneShown + " " + originText(clock.zone.from, false);
    if (summerNamed)
        where += " مع الساعة الصيفية " + originText(clock.summer.from, false);
    if (terrestrial)
        where += std::string(zoneNamed || summerNamed ? " و " : " ") + "بعد طرح Delta T البالغة " +
                 dT + " ثانية من توقيت TT";
    if (!where.empty())
        where = "ف" + where.substr(1);
    const bool f = what.feminine;
    if (instant)
        return where + (f ? " توافق " : " يوافق ") + name + " " + ut + " بالتوقيت العالمي";
    const char* verb = v.lastEnd ? (f ? " تنتهي " : " ينتهي ") : (f ? " تبدأ " : " يبدأ ");
    return where + verb + name + " في " + ut + " بالتوقيت العالمي";
}

std::string dateText(double day, double month, double year)
{
    return patternNumber(day, 2, 0) + "/" + patternNumber(month, 2, 0) + "/" +
           patternNumber(year, 1, 0);
}

std::string replaced(std::string text, const std::string& by)
{
    const size_t at = text.find("%1");
    return at == std::string::npos ? text : text.replace(at, 2, by);
}

class Wording {
public:
    Wording(const Clock& on, const Verdict& verdict, bool inEnglish)
        : clock(on), why(verdict), english(inEnglish),
          first(yearInMessage(kFirstComputableYear, inEnglish)),
          last(yearInMessage(kLastComputableYear, inEnglish))
    {
    }

    Refusal operator()(const ReportDays& r) const
    {
        Refusal out;
        out.title = english ? "Date Error" : "خطأ";
        const settings::DateSelection& d = r.date;
        if (d.sysdate) {
            // The machine's date stands in for date.zvd's: it is the clock
            // to mend, or dates to choose.
            const std::string date = ltr(dateText(d.day1, d.month1, d.year1), english);
            const Noun day{{"the day", "اليوم"}, false};
            if (english)
                out.text = (byYear() ? "The machine's date, " + date + ", lies outside"
                                     : "The day of the machine's date, " + date +
                                           (why.lastEnd ? ", ends outside" : ", begins outside")) +
                           " the years the calculation can be made for, " + first + " to " + last +
                           " in universal time" +
                           (byYear() ? "" : ":" + causeClause(why, clock, true, day, false)) +
                           ". Please set the machine's clock or choose dates in the Date window.";
            else
                out.text = (byYear() ? "تاريخ الجهاز " + date + " خارج"
                                     : "يوم تاريخ الجهاز " + date +
                                           (why.lastEnd ? " ينتهي خارج" : " يبدأ خارج")) +
                           " السنوات التي يصح لها الحساب، من " + first + " إلى " + last +
                           " بالتوقيت العالمي" +
                           (byYear() ? "" : ": " + causeClause(why, clock, false, day, false)) +
                           "، يرجى ضبط ساعة الجهاز أو اختيار تواريخ من نافذة التاريخ";
            return out;
        }
        // The end that leaves; a range whose two ends hold one year names
        // the first field.
        const bool firstEnd = !why.lastEnd || d.year2 == d.year1;
        const std::string y = yearInMessage(firstEnd ? d.year1 : d.year2, english);
        const std::string field = firstEnd ? "2" : "5";
        const Noun day{{why.lastEnd ? "its last day" : "its first day",
                        why.lastEnd ? "اليوم الأخير" : "اليوم الأول"},
                       false};
        if (english) {
            out.text = "The year " + y + " in date.zvd (field " + field +
                       ") takes the calculation beyond the years it can be made for, " + first +
                       " to " + last + " in universal time";
            if (!byYear())
                out.text += ":" + causeClause(why, clock, true, day, false);
            out.text += ". Please choose other dates from the Date window.";
        } else {
            out.text = "السنة " + y + " في الملف " + ltr("date.zvd", false) + " (الحقل " + field +
                       ") تخرج بالحساب عن السنوات التي يصح لها، من " + first + " إلى " + last +
                       " بالتوقيت العالمي";
            if (!byYear())
                out.text += ": " + causeClause(why, clock, false, day, false);
            out.text += "، يرجى اختيار تواريخ أخرى من نافذة التاريخ";
        }
        return out;
    }

    Refusal operator()(const MachineDay& m) const
    {
        Refusal out;
        out.title = english ? "Date Error" : "خطأ";
        const std::string date = ltr(dateText(m.day, m.month, m.year), english);
        const std::string& outcome = m.outcome.in(english);
        // A date outside the years is told as before, without the universal
        // time: the offsets play no part in it.
        const std::string& firstYear = first;
        const std::string& lastYear = last;
        const Noun day{{"the day", "اليوم"}, false};
        if (english) {
            if (byYear())
                out.text = "The machine's date, " + date +
                           ", lies outside the years the prayer times can be computed for, " +
                           firstYear + " to " + lastYear + ". " + outcome;
            else
                out.text = "The day of the machine's date, " + date +
                           (why.lastEnd ? ", ends" : ", begins") +
                           " outside the years the prayer times can be computed for, " + firstYear +
                           " to " + lastYear +
                           " in universal time:" + causeClause(why, clock, true, day, false) +
                           ". " + outcome;
            return out;
        }
        if (byYear())
            out.text = "تاريخ الجهاز " + date +
                       " يقع خارج السنوات التي يمكن حساب مواقيت الصلاة لها، من " + firstYear +
                       " إلى " + lastYear + "، لذا " + outcome;
        else
            out.text = "يوم تاريخ الجهاز " + date + (why.lastEnd ? " ينتهي" : " يبدأ") +
                       " خارج السنوات التي يمكن حساب مواقيت الصلاة لها، من " + firstYear + " إلى " +
                       lastYear +
                       " بالتوقيت العالمي: " + causeClause(why, clock, false, day, false) +
                       "، لذا " + outcome;
        return out;
    }

    Refusal operator()(const TypedInstants& t) const
    {
        const TypedInstant& end = why.lastEnd ? t.last : t.first;
        // The year is named only when the date is what lies beyond, and not
        // for a year within the span carried out by a day or an hour of many
        // digits: the date as a whole is what to mend.
        const bool yearNamed = byYear() && !yearComputable(end.year);
        const std::string subject =
            yearNamed ? replaced(end.byYear.in(english), yearInMessage(end.year, english))
                      : end.whole.in(english);
        Refusal out;
        if (english)
            out.text = subject + " beyond the years " + t.purpose.english +
                       (byYear() ? "" : ":" + causeClause(why, clock, true, t.it, true)) +
                       ". Please enter " + t.asked.english + " from the year " + first +
                       " to the year " + last + " in universal time.";
        else
            out.text = subject + " خارج السنوات التي يصح لها " + t.purpose.arabic +
                       (byYear() ? "" : ": " + causeClause(why, clock, false, t.it, true)) +
                       "، يرجى إدخال " + t.asked.arabic + " من سنة " + first + " إلى سنة " + last +
                       " بالتوقيت العالمي";
        return out;
    }

    Refusal operator()(const PhaseYear& p) const
    {
        // A number too large to be read is named as it was typed.
        std::string typed = p.typed;
        typed.erase(0, typed.find_first_not_of(' '));
        typed.erase(typed.find_last_not_of(' ') + 1);
        const std::string y = ltr(p.overflows ? typed : yearText(p.year), english);
        Refusal out;
        // Where an offset carries the year out, only its first or last
        // hours leave: the phases within them compute.
        const Noun year{{"the year", "السنة"}, true};
        if (english)
            out.text =
                (byYear()
                     ? "The year " + y +
                           " in the Year box lies beyond the years the phases can be "
                           "computed for"
                     : std::string(why.lastEnd ? "The end" : "The start") + " of the year " + y +
                           " in the Year box lies beyond the years the phases can be "
                           "computed for:" +
                           causeClause(why, clock, true, year, false)) +
                ". Please enter a year from " + first + " to " + last + " in universal time.";
        else
            out.text =
                (byYear() ? "السنة " + y + " في خانة السنة خارج السنوات التي يصح لها حساب الأطوار"
                          : std::string(why.lastEnd ? "نهاية" : "بداية") + " السنة " + y +
                                " في خانة السنة خارج السنوات التي يصح لها حساب الأطوار: " +
                                causeClause(why, clock, false, year, false)) +
                "، يرجى إدخال سنة من " + first + " إلى " + last + " بالتوقيت العالمي";
        return out;
    }

    Refusal operator()(const CrescentSearch& c) const
    {
        const std::string firstYear = yearInMessage(kFirstCrescentYear, english);
        const std::string lastYear = yearInMessage(kLastCrescentYear, english);
        const std::string conjunction = ltr(universalTimeText(c.conjunction), english);
        const bool before = !why.lastEnd;
        Refusal out;
        if (english)
            out.text = "The crescent of " + c.crescent.english +
                       " is sought up to four days either side of its conjunction of " +
                       conjunction + " in universal time, and so reaches " +
                       (before ? "before" : "beyond") +
                       " the years the crescent can be sought for, " + firstYear + " to " +
                       lastYear + " in universal time: choose another " + c.another.english;
        else
            out.text = "يمتد البحث عن هلال " + c.crescent.arabic +
                       "، إلى أربعة أيام قبل اقترانه في " + conjunction +
                       " بالتوقيت العالمي وبعده، إلى ما " + (before ? "قبل" : "بعد") +
                       " السنوات التي يصح لها البحث عن الهلال، من " + firstYear + " إلى " +
                       lastYear + " بالتوقيت العالمي: يرجى اختيار " + c.another.arabic;
        return out;
    }

private:
    bool byYear() const { return why.cause == Cause::Year; }

    const Clock& clock;
    const Verdict& why;
    bool english;
    std::string first, last;
};

static_assert(kCrescentSearchDays == 4, "the refusal says four days");
static_assert(kFirstCrescentYear >= kFirstComputableYear &&
                  kLastCrescentYear <= kLastComputableYear,
              "the crescent is sought within the computable years");

} // namespace

Clock placeClock(const settings::CurrentLocation& loc, const settings::Preferences& pref,
                 bool summerOn)
{
    Clock c;
    c.zone.hours = loc.zon;
    c.summer.on = summerOn;
    c.summer.window = pref;
    return c;
}

Verdict judge(const Judged& what, const Clock& clock)
{
    struct Judge {
        const Clock& clock;
        Verdict operator()(const ReportDays& r) const
        {
            return judgeDays(r.firstDay, r.lastDay, clock);
        }
        Verdict operator()(const MachineDay& m) const
        {
            const double day = julianDay(m.year, m.month, m.day);
            return judgeDays(day, day, clock);
        }
        Verdict operator()(const TypedInstants& t) const
        {
            const auto end = [](const TypedInstant& i) {
                return End{i.clock, std::floor(i.clock - 0.5) + 0.5};
            };
            return judgeEnds(end(t.first), end(t.last), clock, Ends::Typed);
        }
        Verdict operator()(const PhaseYear& p) const
        {
            if (p.overflows) {
                Verdict v;
                v.cause = Cause::Year;
                return v;
            }
            const double first = julianDay(p.year, 1, 1);
            const double lastDay = julianDay(p.year, 12, 31);
            return judgeDays(first, lastDay, clock);
        }
        Verdict operator()(const CrescentSearch& c) const { return judgeCrescent(c); }
    };
    return std::visit(Judge{clock}, what);
}

Refusal refusal(const Judged& what, const Clock& clock, const Verdict& why, bool english)
{
    if (why.computable())
        return {};
    return std::visit(Wording{clock, why, english}, what);
}

Refusal refuse(const Judged& what, const Clock& clock, bool english)
{
    return refusal(what, clock, judge(what, clock), english);
}

std::string yearText(double year)
{
    // Whole digits as date.zvd holds them; a year too long to read so is
    // given by its first digits and its power of ten.
    char y[40];
    std::snprintf(y, sizeof y, std::fabs(year) < 1e15 ? "%.0f" : "%.15g", year);
    return y;
}

std::string yearInMessage(double year, bool english)
{
    return platform::leftToRightInMessage(yearText(year), english);
}

std::string universalTimeText(double ut)
{
    // To the minute, as a clock is read. A zone of two decimals of an hour
    // or Delta T leaves seconds, which may round an instant just beyond the
    // years onto their bound: such an instant takes the minute beyond it.
    // A thousandth of a second is far below any offset the clocks take and
    // far above the rounding of a Julian Day, so that an instant a whole
    // minute from the bound keeps its minute.
    const double exact = ut * 1440;
    double minutes = std::nearbyint(exact);
    const double tolerance = 0.001 / 60;
    if (!instantComputable(ut) && instantComputable(minutes / 1440) &&
        std::fabs(exact - minutes) > tolerance)
        minutes = ut > afterLast() ? std::ceil(exact) : std::floor(exact);
    double year, month, day;
    juc(minutes / 1440 + 0.5, year, month, day);
    const double whole = std::floor(day);
    const double minute = std::nearbyint((day - whole) * 1440);
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02.0f:%02.0f", std::floor(minute / 60),
                  std::fmod(minute, 60));
    return patternNumber(whole, 2, 0) + "/" + patternNumber(month, 2, 0) + "/" +
           patternNumber(year, 1, 0) + " " + clock;
}

} // namespace yearspan
