#include "datelines.h"

#include <array>
#include <cstdio>

#include "engine/computableyears.h"
#include "platform/systemreason.h"

namespace mainwindow {

namespace {

struct MonthNames {
    const char* gregorianEnglish;
    const char* gregorianArabic;
    const char* hijriEnglish;
    const char* hijriArabic;
};

constexpr std::array<MonthNames, 12> kMonths{{
    {"January", "كانون ثاني", "Muharram", "محرم"},
    {"February", "شباط", "Safar", "صفر"},
    {"March", "آذار", "Rabeea' Awwal", "ربيع أول"},
    {"April", "نيسان", "Rabeea' Thani", "ربيع ثاني"},
    {"May", "أيار", "Jamada Aula", "جمادى الأولى"},
    {"June", "حزيران", "Jamada Aakherah", "جمادي الآخرة"},
    {"July", "تموز", "Rajab", "رجب"},
    {"August", "آب", "Sha'ban", "شعبان"},
    {"September", "أيلول", "Ramadan", "رمضان"},
    {"October", "تشرين أول", "Shawwal", "شوال"},
    {"November", "تشرين ثاني", "Thul Kea'deh", "ذو القعدة"},
    {"December", "كانون أول", "Thul Hejjah", "ذو الحجة"},
}};

const MonthNames* row(int month)
{
    return month >= 1 && month <= 12 ? &kMonths[month - 1] : nullptr;
}

std::string dateText(const CalendarDate& d, const std::string& monthName)
{
    return std::to_string(d.day) + " " + monthName + " " + std::to_string(d.year);
}

} // namespace

std::string gregorianMonthName(int month, bool english)
{
    const MonthNames* r = row(month);
    return r ? (english ? r->gregorianEnglish : r->gregorianArabic) : "";
}

std::string hijriMonthName(int month, bool english)
{
    const MonthNames* r = row(month);
    return r ? (english ? r->hijriEnglish : r->hijriArabic) : "";
}

std::string machineDateLine(bool english, const std::string& weekday, const CalendarDate& gregorian,
                            const CalendarDate& hijri)
{
    // The Arabic heading ends in a blank and another follows it: two blanks
    // before the weekday, and the Arabic comma after it.
    const std::string head = english ? "Machine's Date: " : "تاريخ الجهاز: " + std::string(" ");
    const std::string comma = english ? "," : "،";
    return head + weekday + comma + " " +
           dateText(gregorian, gregorianMonthName(gregorian.month, english)) + " ( " +
           dateText(hijri, hijriMonthName(hijri.month, english)) + " )";
}

std::string machineTimeLine(bool english, int hour, int minute)
{
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d:%02d", hour % 100, minute % 100);
    return (english ? "Machine's Time: " : "وقت الجهاز: ") + std::string(clock);
}

std::string machineDateBeyondYearsMessage(bool english, const CalendarDate& gregorian)
{
    char date[48];
    std::snprintf(date, sizeof date, "%02d/%02d/%d", gregorian.day, gregorian.month,
                  gregorian.year);
    const auto year = [english](double y) {
        char text[24];
        std::snprintf(text, sizeof text, "%.0f", y);
        return platform::leftToRightInMessage(text, english);
    };
    const std::string shown = platform::leftToRightInMessage(date, english);
    const std::string first = year(kFirstComputableYear), last = year(kLastComputableYear);
    if (english)
        return "The machine's date, " + shown +
               ", lies outside the years the prayer times can be computed for, " + first + " to " +
               last + ". Today's prayer times are not shown.";
    return "تاريخ الجهاز " + shown + " يقع خارج السنوات التي يمكن حساب مواقيت الصلاة لها، من " +
           first + " إلى " + last + "، لذا لا تظهر مواقيت صلاة اليوم";
}

} // namespace mainwindow
