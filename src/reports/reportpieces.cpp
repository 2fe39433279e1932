/*
 * Builds the shared pieces of the reports. Column layout counts UTF-8 code points, and the
 * settings lines are formatted with the engine's number patterns. ReportText gathers CR LF lines
 * in memory until spoolTo hands them to a spooled file, and save then either commits that spool or
 * replaces the file whole. The run helpers fill in today's date, pick a day's summer time and
 * report progress. The refuse functions run their checks in a fixed order; each one warns the host
 * and unloads it before returning true, so the caller stops before writing any row.
 */
#include "reportpieces.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "engine/modctim.h"
#include "engine/modgeneral.h"
#include "engine/modjuc.h"
#include "engine/modjul.h"
#include "engine/modsummer.h"
#include "platform/eventloop.h"
#include "platform/filewriter.h"
#include "platform/systemreason.h"

#include "version.h"

namespace reportpieces {

size_t charCount(const std::string& s)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "°C" (three bytes)
    // counts as two characters.
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

void padTo(std::string& s, size_t column)
{
    const size_t have = charCount(s);
    // Columns are 1-based: with 3 characters and column 10, six blanks are added and the next item
    // starts at character 10; text already at or past the column is never cut.
    if (have + 1 < column)
        s.append(column - 1 - have, ' ');
}

std::string at(size_t column, const std::string& item)
{
    std::string s;
    padTo(s, column);
    return s + item;
}

std::string columnsText(std::string start, std::span<const std::string> items,
                        std::span<const size_t> columns)
{
    // Stops at the shorter of the two spans, so surplus items or columns are dropped.
    for (size_t i = 0; i < items.size() && i < columns.size(); ++i) {
        padTo(start, columns[i]);
        start += items[i];
    }
    return start;
}

std::string numberItem(double v)
{
    const std::string n = plainNumber(v);
    // A minus sign takes the place of the leading blank, so 5 gives " 5 " and -5 gives "-5 ".
    return v < 0 ? n + " " : " " + n + " ";
}

std::string dateText(double day, double month, double year)
{
    return patternNumber(day, 2, 0) + "/" + patternNumber(month, 2, 0) + "/" +
           patternNumber(year, 1, 0);
}

bool equalsNumber(const std::string& text, double v)
{
    double x = 0;
    const char* b = text.data();
    // The whole text must parse and equal v exactly, so "1x" or " 1" never match while "1.0"
    // matches 1.
    auto [p, ec] = std::from_chars(b, b + text.size(), x);
    return ec == std::errc() && p == b + text.size() && x == v;
}

std::string signedDegrees(double deg, double min, double sec, bool positive)
{
    std::string t = patternNumber(positive ? deg : -deg, 2, 0);
    // When the negated degrees print without a minus, as zero may, the minus is added whenever
    // minutes or seconds place the point off the meridian: 0° 30' west gives "-00". An exact 0:0:0
    // stays unsigned.
    if (!positive && (deg != 0 || min != 0 || sec != 0) && t[0] != '-')
        t = "-" + t;
    return t;
}

std::string placeLine(const settings::CurrentLocation& l)
{
    return "- " + l.locname + ", Long: " + signedDegrees(l.longid, l.longim, l.longis, l.east) +
           ":" + patternNumber(l.longim, 2, 0) + ":" + patternNumber(l.longis, 2, 1) +
           ", Lat: " + signedDegrees(l.latid, l.latim, l.latis, l.north) + ":" +
           patternNumber(l.latim, 2, 0) + ":" + patternNumber(l.latis, 2, 1) +
           ", Ele:" + patternNumber(l.ele, 1, 1) + ", Zone:" + patternNumber(l.zon, 1, 2);
}

std::string summerTimeLine(const settings::Preferences& p)
{
    // The switch counts as off only when summ parses as exactly 0; text that does not parse counts
    // as on.
    return summerTimeLine(p, equalsNumber(p.summ, 0));
}

std::string summerTimeLine(const settings::Preferences& p, bool off)
{
    if (off)
        return "- No Summer Time.";
    return "- Summer time is from:  " + patternNumber(p.sdf, 2, 0) + "/" +
           patternNumber(p.smf, 2, 0) + "   To:  " + patternNumber(p.sdt, 2, 0) + "/" +
           patternNumber(p.smt, 2, 0);
}

std::string heightLine(const settings::Preferences& p)
{
    if (equalsNumber(p.eleset, 1))
        return "- Height above mean sea-level affects rise  and  set events.";
    return "- Height above mean sea-level does NOT affect rise  and  set events";
}

std::string refractionLine(const settings::CurrentLocation& l)
{
    return "- Refraction: Temp.: " + plainNumber(l.temp) + " °C   Pres.: " + plainNumber(l.pres) +
           " mb   Humidity: " + plainNumber(l.hum) + " %   Temp.Rate: " + l.alpha + " K/m";
}

std::string cityLine(const settings::CurrentLocation& l)
{
    // Zero has its own text; other values go through numberItem, so 2.5 gives "- City Settings:
    // 2.5 Km." and -1 gives "- City Settings:-1 Km.".
    if (l.city == 0)
        return "- City Settings: 0 Km.";
    return "- City Settings:" + numberItem(l.city) + "Km.";
}

std::string deltaTLine(double deltaTSeconds)
{
    return "- Delta T: " + patternNumber(deltaTSeconds, 2, 1) + " Second(s)";
}

void ReportText::spoolTo(const std::filesystem::path& file)
{
    // The lines gathered so far go to the spool first, and text_ is then cleared so line() never
    // writes them twice.
    spool_.emplace(file);
    spool_->append(text_);
    text_.clear();
}

void ReportText::line(const std::string& s)
{
    if (spool_) {
        spool_->append(s);
        spool_->append("\r\n");
        return;
    }
    text_ += s;
    text_ += "\r\n";
}

void ReportText::row(const std::string& s)
{
    line(s);
    // Only row() calls are counted, not the blank lines, so blanks follow rows 5, 10, 15 and so
    // on.
    if (++rows_ % 5 == 0)
        line("");
}

void ReportText::writeTitle()
{
    line(at(26, "By the Name of Allah"));
    line(at(21, "Falakorum"));
    line(at(20, "Miqatix " MIQATIX_VERSION_SHORT " by the Miqatix team"));
    line("");
    line("* Settings:-");
}

void ReportText::writeDateRemarks()
{
    line(kRule);
    line("");
    line("* Remarks:-");
    line("- Date format: dd/mm/yyyy.");
    line("- The Symbol '*' before the date, refers to Summer Time.");
}

bool ReportText::save(const std::filesystem::path& file, std::string& error)
{
    // A spool opened for this same file already holds every line, so committing it finishes the
    // save.
    if (spool_ && spool_->file() == file)
        return spool_->commit(error);
    // Lines already spilled to another file are no longer in memory, so the whole text cannot be
    // written here.
    if (spool_ && spool_->spilled()) {
        error = "the report was started for another file";
        return false;
    }
    // Without a spool, or with one that has not spilled, text() holds the whole report.
    return platform::fileWriter().replaceFile(file, text(), error);
}

std::string eventText(const EventTime& e, const std::string& min)
{
    if (e.isMarker())
        return e.markerText();
    std::string s;
    // ctim writes the clock text of e.hours, in the precision min, into s.
    ctim(min, e.hours, s);
    return s;
}

void useSystemDate(settings::DateSelection& date)
{
    if (!date.sysdate)
        return;
    // tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1 below; both ends of the
    // range become today, so the run covers one day.
    const std::time_t now = platform::Clock::to_time_t(platform::now());
    std::tm local{};
    localtime_r(&now, &local);
    date.year1 = local.tm_year + 1900;
    date.month1 = local.tm_mon + 1;
    date.day1 = local.tm_mday;
    date.year2 = date.year1;
    date.month2 = date.month1;
    date.day2 = date.day1;
}

std::int16_t summerFlag(bool oneDay, const settings::Preferences& pref, double day, double month,
                        double year)
{
    std::int16_t f = 0;
    // Only the exact text "1" asks the preferences' window, unlike equalsNumber: a summ of "1.0"
    // gives no summer time here.
    if (oneDay)
        f = summerflag;
    else if (pref.summ == "1")
        summer(pref, day, month, year, f);
    return f;
}

void showProgress(prayer::RunHost& host, double JD, double JD1, double JD2)
{
    if (JD2 != JD1) {
        // For JD1 2460000, JD2 2460010 and JD 2460004 this gives 40; equal ends skip the division
        // by zero.
        const float p = static_cast<float>(100 * ((JD - JD1) / (JD2 - JD1)));
        host.setProgress(p, percentText(p));
    } else {
        host.setProgress(100, "100 %");
    }
}

std::string percentText(double p)
{
    // The negated test also catches NaN; the value is capped and floored, so 99.9 gives "99 %" and
    // 150 gives "100 %".
    if (!(p > 0))
        return "0 %";
    return std::to_string(static_cast<int>(std::floor(std::min(p, 100.0)))) + " %";
}

double nextDay(double JD)
{
    const double next = JD + 1;
    // Once doubles are spaced wider than one day, JD + 1 can round back to JD, and the NaN
    // returned then fails `JD <= JD2`.
    return next > JD ? next : std::numeric_limits<double>::quiet_NaN();
}

bool countableDays(double JD1, double JD2)
{
    // Below 2^46 a Julian Day keeps its fraction to a hundredth of a day,
    // which the calendar conversion needs to find the day of each row (some
    // 190 billion years either side of the epoch).
    constexpr double kCountable = 70368744177664.0; // 2^46
    for (const double JD : {JD1, JD2}) {
        // The negated comparison rejects NaN and infinities as well as magnitudes past 2^46.
        if (!(std::fabs(JD) < kCountable))
            return false;
        double year, month, day, back;
        // juc reads the civil date at JD + 0.5, and jul rebuilds 0 h of that whole day; a mismatch
        // means the day boundary is lost at this magnitude.
        juc(JD + 0.5, year, month, day);
        jul(year, month, std::floor(day), 0, back);
        if (back != JD)
            return false;
    }
    return true;
}

void uncountableDaysMessage(bool english, std::string& title, std::string& text)
{
    if (english) {
        title = "Date Error";
        text = "The dates of the calculation lie too far from our time to be counted day by "
               "day. Please choose other dates from the Date window.";
    } else {
        title = "خطأ";
        text = "تواريخ الحساب بعيدة جدا عن زماننا فلا يمكن عدها يوما بيوم، يرجى اختيار تواريخ "
               "أخرى من نافذة التاريخ";
    }
}

bool refuseUncountableDays(prayer::RunHost& host, double JD1, double JD2, bool english)
{
    if (countableDays(JD1, JD2))
        return false;
    std::string title, message;
    uncountableDaysMessage(english, title, message);
    host.warn(title, message, english);
    // The progress window is unloaded after the warning, so the run ends with no report written.
    host.unload();
    return true;
}

bool fractionalDateMessage(const settings::DateSelection& date, bool english, std::string& title,
                           std::string& text)
{
    // The field numbers are the positions of the two dates in date.zvd, in the order in which they
    // are checked.
    const struct {
        double value;
        const char* field;
        const char* english;
        const char* arabic;
    } parts[] = {
        {date.year1, "2", "year", "السنة"},   {date.month1, "3", "month", "الشهر"},
        {date.day1, "4", "day", "اليوم"},     {date.year2, "5", "year", "السنة"},
        {date.month2, "6", "month", "الشهر"}, {date.day2, "7", "day", "اليوم"},
    };
    for (const auto& p : parts) {
        // Only the first non-whole part is reported; a NaN part fails this test and is reported
        // too.
        if (std::floor(p.value) == p.value)
            continue;
        const std::string value =
            platform::leftToRightInMessage(settings::formatNumber(p.value), english);
        if (english) {
            title = "Date Error";
            text = std::string("The ") + p.english + " " + value + " in date.zvd (field " +
                   p.field +
                   ") is not a whole number. Please choose other dates from the Date window.";
        } else {
            title = "خطأ";
            text = std::string(p.arabic) + " " + value + " في الملف " +
                   platform::leftToRightInMessage("date.zvd", false) + " (الحقل " + p.field +
                   ") ليس عدداً صحيحاً، يرجى اختيار تواريخ أخرى من نافذة التاريخ";
        }
        return true;
    }
    return false;
}

bool refuseFractionalDates(prayer::RunHost& host, const settings::DateSelection& date, bool english)
{
    std::string title, message;
    if (!fractionalDateMessage(date, english, title, message))
        return false;
    host.warn(title, message, english);
    host.unload();
    return true;
}

bool refuseIncomputableDays(prayer::RunHost& host, const settings::DateSelection& date, double JD1,
                            double JD2, const yearspan::Clock& clock, bool english)
{
    const yearspan::Refusal refused =
        yearspan::refuse(yearspan::ReportDays{JD1, JD2, date}, clock, english);
    // When nothing is refused, the host is left untouched.
    if (!refused.refused())
        return false;
    host.warn(refused.title, refused.text, english);
    host.unload();
    return true;
}

bool refuseUnreportableDays(prayer::RunHost& host, const settings::DateSelection& date, double JD1,
                            double JD2, const yearspan::Clock& clock, bool english)
{
    // Short-circuiting runs each check only when the earlier ones passed, so at most one warning
    // is shown.
    return refuseFractionalDates(host, date, english) ||
           refuseIncomputableDays(host, date, JD1, JD2, clock, english) ||
           refuseUncountableDays(host, JD1, JD2, english);
}

} // namespace reportpieces
