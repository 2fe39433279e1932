// Whether what a calculation is asked for lies within the years the engine
// holds for (engine/computableyears.h), and the words of its refusal in
// both interface languages. Every report, every tool window, the today panel
// and the alert program judge here, so that they all take the clock the same
// way (the zone as printed, the summer hour in force, Delta T for a clock
// that keeps TT) and tell the same story of what carries an end out: the
// date as read, or an offset named with the file, field or box it comes
// from. Plain C++.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "settings/records.h"

namespace yearspan {

// A text in both interface languages.
struct Words {
    std::string english, arabic;
    const std::string& in(bool inEnglish) const { return inEnglish ? english : arabic; }
};

// What a refusal calls a stretch of time ("the year"): an Arabic verb
// agrees with it in gender.
struct Noun {
    Words words;
    bool feminine = false;
};

// Where a value of the clock comes from, as a refusal names it: a field of a
// settings file and, where the user sets it in a window, that window's box.
struct Origin {
    std::string file;
    int field = 0;
    Words box; // "Enable Summer Time"; empty: the file alone is named
};

// The zone of the clock, hours east as loc.zvd holds it: the judgment takes
// it as the reports print it and use it (zoneAsPrinted).
struct Zone {
    double hours = 0;
    Origin from{"loc.zvd", 9, {}};
};

// The summer hour of the clock: none with the switch off; with it on, an hour
// on the days within the window of `window` (its own year's dates), or on
// every day when there is no window.
struct SummerHour {
    bool on = false;
    std::optional<settings::Preferences> window;
    Origin from{"pref.zvd", 11, {}};
};

// A clock keeps universal time less its offsets, or TT (its universal time
// lies Delta T before).
enum class TimeScale { Universal, Terrestrial };

struct Clock {
    Zone zone;
    SummerHour summer;
    TimeScale scale = TimeScale::Universal;
};

// The clock of a place: loc.zvd's zone and pref.zvd's summer window where
// `summerOn`, in universal time.
Clock placeClock(const settings::CurrentLocation& loc, const settings::Preferences& pref,
                 bool summerOn);

// ---- what is judged ----

// The days of a report, from the first day's 0 h to the last day's 24 h of
// the clock: the dates of date.zvd, or the machine's date in their stead
// (date.sysdate, with both dates set to it).
struct ReportDays {
    double firstDay = 0, lastDay = 0; // Julian Days at 0 h of the clock
    settings::DateSelection date;
};

// The machine's day, for the prayer times of the today panel or of the
// alerts: the date shown, and what follows from a refusal.
struct MachineDay {
    int day = 0, month = 0, year = 0;
    Words outcome; // "Today's prayer times are not shown."
};

// An instant typed into a tool's boxes.
struct TypedInstant {
    double clock = 0; // Julian Day of the clock's reading
    double year = 0;  // the year typed
    Words whole;      // the subject of the refusal: "The End LOCAL Time lies"
    Words byYear;     // the same naming the year ("%1"): "The year %1 of the End LOCAL Time lies"
};

// The instants of a tool: the start and end of a table, or one instant (both
// the same).
struct TypedInstants {
    TypedInstant first, last;
    Noun it;       // as the clause names the instant: "that time"
    Words purpose; // "the table can be computed for"; Arabic "حساب الجدول"
    Words asked;   // "dates"; Arabic "تواريخ"
};

// A year of moon phases as the Year box holds it: the local year, from 1
// January 0 h to 31 December 24 h of the clock.
struct PhaseYear {
    double year = 0;
    std::string typed;      // the box's text, named when the number overflows
    bool overflows = false; // the text holds a number beyond the double range
};

// The years the crescent can be sought for (lunar/conjunction.h), and how far
// either side of the conjunction the days searched for it reach.
inline constexpr double kFirstCrescentYear = -640;
inline constexpr double kLastCrescentYear = 3000;
inline constexpr double kCrescentSearchDays = 4;

// The days searched for a crescent, kCrescentSearchDays either side of its
// conjunction in universal time; the clock plays no part.
struct CrescentSearch {
    double conjunction = 0; // Julian Day of universal time
    Words crescent;         // "the date 01/01/3001", "Ramadan 1500 AH"
    Words another;          // what to choose instead: "date."; Arabic "تاريخ آخر"
};

using Judged = std::variant<ReportDays, MachineDay, TypedInstants, PhaseYear, CrescentSearch>;

// ---- the verdict ----

// What carries an end out of the years.
enum class Cause {
    None,       // nothing: it is computable
    Year,       // its date as read lies outside them
    Zone,       // the zone carries its universal time out
    SummerHour, // the summer hour does
    DeltaT,     // the Delta T between a clock of TT and universal time does
};

struct Verdict {
    Cause cause = Cause::None;
    bool lastEnd = false; // the end that leaves: the last, else the first
    double ut = 0;        // the universal time of that end, Julian Day
    double summer = 0;    // hours of summer time taken off it
    double deltaT = 0;    // days of Delta T taken off it (a clock of TT)
    bool computable() const { return cause == Cause::None; }
};

// Judges `what` on `clock`: each end less the zone (as printed), the summer
// hour in force at it and, on a clock of TT, Delta T is universal time, and
// the first end outside the years is refused. The cause is the first offset
// after which it lies outside, or its date as read; an instant typed within a
// day whose other hours compute is carried out by the offsets, Delta T first.
Verdict judge(const Judged& what, const Clock& clock);

struct Refusal {
    std::string title, text; // empty text: nothing refused
    bool refused() const { return !text.empty(); }
};

// The words of `why`, judged for `what` on `clock`, in the interface
// language: what leaves, and when it is not its date, every offset taken on
// the way to the universal time at which it leaves. Nothing for a
// computable verdict.
Refusal refusal(const Judged& what, const Clock& clock, const Verdict& why, bool english);

// judge, then refusal.
Refusal refuse(const Judged& what, const Clock& clock, bool english);

// ---- texts the refusals share ----

// A year as a refusal names it: whole digits as date.zvd holds them, the
// first fifteen and the power of ten from 1e15 on.
std::string yearText(double year);
// yearText as a message in the interface language shows it: a year below 0
// keeps its minus left of its digits in Arabic.
std::string yearInMessage(double year, bool english);
// "dd/mm/yyyy hh:mm" of a Julian Day of universal time, to the minute. An
// instant beyond the computable years is named beyond them: where the
// nearest minute would fall within (Delta T or a zone of two decimals
// leaves seconds), the minute away from them.
std::string universalTimeText(double ut);

} // namespace yearspan
