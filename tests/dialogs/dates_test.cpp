/*
 * Tests the date dialog frmdate through its named child widgets. Each test writes date.zvd, and
 * for the language tests pref.zvd, builds the dialog, sets a mode radio button and the nine year,
 * month and day controls, then calls cmdok_Click or cmdcan_Click. Results are read from the bytes
 * of date.zvd, the recorded messages, the focused widget, the saved signal and the dialog result.
 * In every refusal checked here, date.zvd keeps its old bytes and the result stays Rejected; most
 * refusal checks also expect exactly one message.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>

#include "dialogtest.h"
#include "settings/dialogs/frmdate.h"
#include "settings/records.h"
#include "support/linebreaks.h"
#include "support/signedtext.h"

using namespace dialogtest;

namespace {

// The helpers find widgets by object name with child<>. The tests also use put and get for files
// and messages for what the dialog showed.
class DatesTest : public DialogTest {
protected:
    // Years sit in line edits, while months and days sit in combo boxes, so each kind has its own
    // finder.
    QLineEdit* box(frmdate& d, const char* name) { return child<QLineEdit>(&d, name); }
    QComboBox* combo(frmdate& d, const char* name) { return child<QComboBox>(&d, name); }
    QRadioButton* opt(frmdate& d, const char* name) { return child<QRadioButton>(&d, name); }

    // The nine date controls: from, to, one day (year, month, day each).
    void enter(frmdate& d, const std::array<const char*, 9>& v)
    {
        // The order of v matches the tail of a date.zvd line: beginning date, end date, then the
        // one-day date. setEditText writes into the combos' edit field, so any text can be
        // entered, not just list items.
        box(d, "txtfyear")->setText(v[0]);
        combo(d, "cbofmonth")->setEditText(v[1]);
        combo(d, "cbofday")->setEditText(v[2]);
        box(d, "txttyear")->setText(v[3]);
        combo(d, "cbotmonth")->setEditText(v[4]);
        combo(d, "cbotday")->setEditText(v[5]);
        box(d, "txtoyear")->setText(v[6]);
        combo(d, "cboomonth")->setEditText(v[7]);
        combo(d, "cbooday")->setEditText(v[8]);
    }
};

// These labels and inputs are enabled only while optday is checked.
const char* const kOneDayGroup[] = {"lbloyear",  "txtoyear", "lblomonth",
                                    "cboomonth", "lbloday",  "cbooday"};
// These controls are enabled only while optper is checked. With optsystem checked, neither group
// is enabled.
const char* const kPeriodGroups[] = {"lblf",      "lblfyear",  "txtfyear", "lblfmonth", "cbofmonth",
                                     "lblfday",   "cbofday",   "lblt",     "lbltyear",  "txttyear",
                                     "lbltmonth", "cbotmonth", "lbltday",  "cbotday"};

} // namespace

// A date.zvd line opens with the optday flag and ends with the optper and optsystem flags. Six
// numbers follow the first flag, then the beginning, end and one-day dates.
TEST_F(DatesTest, EachModeRestoresItsControlsAndSavesItsDates)
{
    // Each case pairs a stored line with the mode and group states it should restore and the line
    // Ok should write back.
    const struct {
        const char* file; // date.zvd as stored
        const char* mode;
        bool oneDayEnabled, periodEnabled;
        const char* written; // after OK with the controls as restored
    } cases[] = {
        {"#TRUE#,2025,3,4,2025,3,4,2024,1,2,2024,5,6,2025,3,4,#FALSE#,#FALSE#\r\n", "optday", true,
         false, "#TRUE#,2025,3,4,2025,3,4,2024,1,2,2024,5,6,2025,3,4,#FALSE#,#FALSE#\r\n"},
        {"#FALSE#,0,0,0,0,0,0,2024,1,2,2024,5,6,2025,3,4,#TRUE#,#FALSE#\r\n", "optper", false, true,
         "#FALSE#,2024,1,2,2024,5,6,2024,1,2,2024,5,6,2025,3,4,#TRUE#,#FALSE#\r\n"},
        // The system date runs no date test: a reversed period is saved as it is.
        {"#FALSE#,0,0,0,0,0,0,2024,5,6,2024,1,2,2025,3,4,#FALSE#,#TRUE#\r\n", "optsystem", false,
         false, "#FALSE#,2024,5,6,2024,1,2,2024,5,6,2024,1,2,2025,3,4,#FALSE#,#TRUE#\r\n"},
    };
    // In the optper case, the six stored zeros become 2024,1,2,2024,5,6, taken from the period
    // boxes. In the optday case they are the one-day date twice. With optsystem they take the
    // period boxes too, reversed order and all.
    for (const auto& c : cases) {
        put("date.zvd", c.file);
        frmdate d;
        // The spy must exist before the click to count the emit.
        QSignalSpy saved(&d, &frmdate::saved);
        // The checked button follows whichever of the three flags is #TRUE#.
        EXPECT_TRUE(opt(d, c.mode)->isChecked()) << c.mode;
        for (const char* name : kOneDayGroup)
            EXPECT_EQ(child<QWidget>(&d, name)->isEnabled(), c.oneDayEnabled) << c.mode << name;
        for (const char* name : kPeriodGroups)
            EXPECT_EQ(child<QWidget>(&d, name)->isEnabled(), c.periodEnabled) << c.mode << name;
        // Ok runs with the controls exactly as loaded; nothing is typed.
        d.cmdok_Click();
        EXPECT_TRUE(messages.empty()) << c.mode;
        EXPECT_EQ(get("date.zvd"), c.written) << c.mode;
        EXPECT_EQ(saved.count(), 1);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
}

TEST_F(DatesTest, SwitchingTheModeKeepsTheValuesOfDisabledControls)
{
    frmdate d;
    opt(d, "optday")->setChecked(true);
    // The values go in while day mode is active; the switch to period mode follows, so the one-day
    // boxes become disabled but keep their text.
    enter(d, {"2020", "1", "1", "2020", "2", "2", "2021", "7", "8"});
    opt(d, "optper")->setChecked(true);
    EXPECT_FALSE(box(d, "txtoyear")->isEnabled());
    EXPECT_TRUE(box(d, "txtfyear")->isEnabled());
    EXPECT_EQ(box(d, "txtoyear")->text(), "2021");
    // Fields 2 to 7 now come from the period boxes (2020,1,1,2020,2,2). The disabled one-day date,
    // 2021,7,8, is still written last.
    d.cmdok_Click();
    EXPECT_EQ(get("date.zvd"),
              "#FALSE#,2020,1,1,2020,2,2,2020,1,1,2020,2,2,2021,7,8,#TRUE#,#FALSE#\r\n");
}

// The accepted cases follow from dates rolled over before comparing. Month 13 of 2002 is January
// 2003, which is after 31 December 2002. Day 0 of March 2002 is 28 February, equal to the end
// date. A year of "abc" counts as 0, so it comes before 2002.
TEST_F(DatesTest, TheLastDateOfAPeriodMayNotComeBeforeTheFirst)
{
    const struct {
        std::array<const char*, 6> period; // from y m d, to y m d
        bool accepted;
        const char* why;
    } cases[] = {
        {{"2024", "3", "1", "2024", "3", "1"}, true, "equal dates"},
        {{"2024", "3", "2", "2024", "3", "1"}, false, "one day back"},
        {{"2025", "1", "1", "2024", "12", "31"}, false, "a year back"},
        // 31 February rolls over into March: 3 March, or 2 March in a leap year.
        {{"2002", "2", "31", "2002", "3", "2"}, false, "31 Feb 2002 is 3 Mar"},
        {{"2002", "2", "31", "2002", "3", "3"}, true, "31 Feb 2002 is 3 Mar"},
        {{"2004", "2", "31", "2004", "3", "2"}, true, "31 Feb 2004 is 2 Mar"},
        {{"2002", "13", "1", "2003", "1", "1"}, true, "month 13 is next January"},
        {{"2002", "13", "1", "2002", "12", "31"}, false, "month 13 is next January"},
        {{"2002", "3", "0", "2002", "2", "28"}, true, "day 0 is the last of the month before"},
        {{"abc", "1", "1", "2002", "1", "1"}, true, "a year without a number is 0"},
    };
    for (const auto& c : cases) {
        // The #TRUE# optper flag restores period mode, so the ordering test applies to the boxes
        // typed below.
        const std::string before =
            "#FALSE#,0,0,0,0,0,0,2000,1,1,2000,1,1,2000,1,1,#TRUE#,#FALSE#\r\n";
        put("date.zvd", before);
        messages.clear();
        frmdate d;
        const auto& p = c.period;
        // The one-day boxes get a valid fixed date, so only the period decides each case.
        enter(d, {p[0], p[1], p[2], p[3], p[4], p[5], "2000", "1", "1"});
        d.cmdok_Click();
        // For an accepted period the test only checks that some new line was written.
        if (c.accepted) {
            EXPECT_TRUE(messages.empty()) << c.why;
            EXPECT_NE(get("date.zvd"), before) << c.why;
            continue;
        }
        // A reversed period gives one warning titled "Date Error". Focus moves to the beginning
        // year box.
        ASSERT_EQ(messages.size(), 1u) << c.why;
        EXPECT_EQ(messages[0].text, "The end date must be AFTER the beginning date!");
        EXPECT_EQ(messages[0].title, "Date Error");
        EXPECT_EQ(messages[0].icon, platform::MsgIcon::Warning);
        EXPECT_EQ(d.focusWidget(), box(d, "txtfyear")) << c.why;
        EXPECT_EQ(get("date.zvd"), before) << c.why;
        EXPECT_EQ(d.result(), QDialog::Rejected) << c.why;
    }
}

// A year outside the computable years is refused, naming its box, in the
// boxes the chosen mode uses; date.zvd stays as it was. Those of the other
// mode are saved as they are.
TEST_F(DatesTest, AYearBeyondTheComputableYearsIsRefusedNamingItsBox)
{
    // The range -1999 to 3000 is inclusive: 3000 and -1999 are saved, while 3001 and -2000 are
    // refused. Years far outside it in the boxes of an unused mode are still saved, including
    // every box under optsystem.
    const struct {
        const char* mode;
        std::array<const char*, 9> dates;
        const char* box; // nullptr: saved
        const char* english;
        const char* arabic;
    } cases[] = {
        {"optday",
         {"2026", "1", "1", "2026", "1", "1", "100000", "1", "1"},
         "txtoyear",
         "The year of the one-day date must be from -1999 to 3000!",
         "السنة في تاريخ اليوم الواحد يجب أن تكون من \u2066-1999\u2069 إلى \u20663000\u2069"},
        {"optday",
         {"2026", "1", "1", "2026", "1", "1", "3001", "12", "11"},
         "txtoyear",
         "The year of the one-day date must be from -1999 to 3000!",
         "السنة في تاريخ اليوم الواحد يجب أن تكون من \u2066-1999\u2069 إلى \u20663000\u2069"},
        {"optper",
         {"-2000", "1", "1", "2026", "1", "1", "2026", "1", "1"},
         "txtfyear",
         "The year of the beginning date must be from -1999 to 3000!",
         "السنة في التاريخ الأول يجب أن تكون من \u2066-1999\u2069 إلى \u20663000\u2069"},
        {"optper",
         {"2026", "1", "1", "40001", "1", "1", "2026", "1", "1"},
         "txttyear",
         "The year of the end date must be from -1999 to 3000!",
         "السنة في التاريخ الثاني يجب أن تكون من \u2066-1999\u2069 إلى \u20663000\u2069"},
        {"optday", {"2026", "1", "1", "2026", "1", "1", "3000", "12", "31"}, nullptr, "", ""},
        {"optday", {"2026", "1", "1", "2026", "1", "1", "-1999", "1", "1"}, nullptr, "", ""},
        {"optper", {"-1999", "1", "1", "3000", "12", "31", "2026", "1", "1"}, nullptr, "", ""},
        {"optday", {"-70000", "1", "1", "70000", "1", "1", "2026", "12", "11"}, nullptr, "", ""},
        {"optper", {"2026", "1", "1", "2026", "1", "2", "100000", "1", "1"}, nullptr, "", ""},
        {"optsystem", {"2026", "1", "1", "100000", "1", "1", "100000", "1", "1"}, nullptr, "", ""},
    };
    // The two pref.zvd lines differ only in the fifteenth field. #TRUE# gives English messages and
    // #FALSE# gives Arabic ones.
    for (bool english : {true, false}) {
        put("pref.zvd", std::string("18,18,4,1,10,1,0,0,0,0,\"0\",\"0\",\"1\",\"1\",") +
                            (english ? "#TRUE#" : "#FALSE#") + ",\"1\",\"1\",0,0,1\r\n");
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.mode) + " " + c.dates[0] + " " + c.dates[3] + " " +
                         c.dates[6] + (english ? " English" : " Arabic"));
            const std::string before =
                "#FALSE#,0,0,0,0,0,0,2000,1,1,2000,1,1,2000,1,1,#TRUE#,#FALSE#\r\n";
            put("date.zvd", before);
            messages.clear();
            // QApplication::focusWidget reports focus only in the active window, so the dialog is
            // shown and activated before the focus check.
            frmdate d;
            d.show();
            QApplication::setActiveWindow(&d);
            // The mode goes in before the dates, so the enabled state matches the case when Ok
            // runs.
            opt(d, c.mode)->setChecked(true);
            enter(d, c.dates);
            d.cmdok_Click();
            if (!c.box) {
                EXPECT_TRUE(messages.empty());
                EXPECT_NE(get("date.zvd"), before);
                continue;
            }
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, QString::fromUtf8(english ? c.english : c.arabic));
            // The Arabic texts wrap each signed number in U+2066 and U+2069 isolates. The test
            // expects testsupport::signsOnTheFarSide to report no sign for either language.
            EXPECT_EQ(testsupport::signsOnTheFarSide(messages[0].text), QStringList{});
            EXPECT_EQ(messages[0].title,
                      english ? QStringLiteral("Date Error") : QStringLiteral("خطأ"));
            // Focus lands on the out-of-range box, which is enabled because it belongs to the
            // chosen mode.
            EXPECT_EQ(QApplication::focusWidget(), box(d, c.box));
            EXPECT_EQ(get("date.zvd"), before);
            EXPECT_EQ(d.result(), QDialog::Rejected);
        }
    }
}

// A line end pasted inside a number would be dropped by the lenient parse,
// so that 20, a line end and 28 were saved as 2028, or cut it (a line
// separator: 20): every box refuses each kind under its own name, the
// disabled ones too (they are saved as well), and one before the number,
// which the parse stops at. A line end after the number joins nothing and is
// taken.
TEST_F(DatesTest, ALineBreakInsideANumberIsRefusedNamingItsBox)
{
    // index is the position in enter()'s array. The English and Arabic strings name the box inside
    // the refusal message.
    const struct {
        int index; // of the box in enter()'s order
        const char* box;
        const char* english;
        const char* arabic;
    } boxes[] = {
        {0, "txtfyear", "the year of the beginning date", "السنة في التاريخ الأول"},
        {1, "cbofmonth", "the month of the beginning date", "الشهر في التاريخ الأول"},
        {2, "cbofday", "the day of the beginning date", "اليوم في التاريخ الأول"},
        {3, "txttyear", "the year of the end date", "السنة في التاريخ الثاني"},
        {4, "cbotmonth", "the month of the end date", "الشهر في التاريخ الثاني"},
        {5, "cbotday", "the day of the end date", "اليوم في التاريخ الثاني"},
        {6, "txtoyear", "the year of the one-day date", "السنة في تاريخ اليوم الواحد"},
        {7, "cboomonth", "the month of the one-day date", "الشهر في تاريخ اليوم الواحد"},
        {8, "cbooday", "the day of the one-day date", "اليوم في تاريخ اليوم الواحد"},
    };
    // Each attempt first restores the date.zvd the test began with, so a wrongly accepted save
    // cannot carry over to the next case.
    const std::string before = get("date.zvd");
    for (const bool english : {true, false}) {
        put("pref.zvd", std::string("18,18,4,1,10,1,0,0,0,0,\"0\",\"0\",\"1\",\"1\",") +
                            (english ? "#TRUE#" : "#FALSE#") + ",\"1\",\"1\",0,0,1\r\n");
        std::vector<std::pair<std::string, QString>> pasted; // what, the text
        // Each line break kind from testsupport::lineBreaks is placed between the digits 20 and
        // 28.
        for (const auto& br : testsupport::lineBreaks())
            pasted.emplace_back(std::string("20 ") + br.name + " 28",
                                QStringLiteral("20") + br.text + QStringLiteral("28"));
        // Here U+2028 stands before all the digits instead of between them.
        pasted.emplace_back("LS 2028", QStringLiteral("\u20282028"));
        // A vertical tab and a form feed, after a space, between 1 and 2.
        pasted.emplace_back("1 VT FF 2", QStringLiteral("1 \v\f2"));
        for (const auto& b : boxes) {
            for (const auto& [what, typed] : pasted) {
                SCOPED_TRACE(std::string(b.box) + " " + what + (english ? " English" : " Arabic"));
                put("date.zvd", before);
                messages.clear();
                frmdate d;
                d.show();
                QApplication::setActiveWindow(&d);
                opt(d, "optday")->setChecked(true);
                enter(d, {"2026", "1", "1", "2026", "1", "2", "2026", "3", "4"});
                // findChild returns null for the combo boxes, so months and days go through
                // setEditText instead.
                if (QLineEdit* year = d.findChild<QLineEdit*>(QLatin1String(b.box)))
                    year->setText(typed);
                else
                    combo(d, b.box)->setEditText(typed);
                d.cmdok_Click();
                // Every box refuses every pasted kind, disabled ones included, with one message
                // that names the box.
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0].text,
                          english ? QStringLiteral("The box of %1 can not hold a line break!")
                                        .arg(QLatin1String(b.english))
                                  : QStringLiteral("خانة %1 لا يمكن أن تحتوي على فاصل أسطر")
                                        .arg(QString::fromUtf8(b.arabic)));
                EXPECT_EQ(messages[0].title,
                          english ? QStringLiteral("Date Error") : QStringLiteral("خطأ"));
                // A disabled box's mode takes the focus.
                const char* focus = b.index < 6 ? "optper" : b.box;
                EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(&d, focus));
                EXPECT_EQ(get("date.zvd"), before);
                EXPECT_EQ(d.result(), QDialog::Rejected);
            }
        }
    }
    messages.clear();
    frmdate d;
    opt(d, "optday")->setChecked(true);
    enter(d, {"2026", "1", "1", "2026", "1", "2", "2028\n", "3", "4\r\n"});
    combo(d, "cboomonth")->setEditText(QStringLiteral("3\u2028 \u2029"));
    combo(d, "cbofday")->setEditText(QStringLiteral("\n1\u0085"));
    d.cmdok_Click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(get("date.zvd"),
              "#TRUE#,2028,3,4,2028,3,4,2026,1,1,2026,1,2,2028,3,4,#FALSE#,#FALSE#\r\n");
}

// "19 99" is saved as 1999 and "x" as 0, while "1.5" keeps its fraction because day mode does not
// use it. "31abc" saves as 31, giving 2002,2,31 in fields 2 to 7.
TEST_F(DatesTest, NumbersAreSavedAsTyped)
{
    frmdate d;
    opt(d, "optday")->setChecked(true);
    // A text is saved as 0, 31 February as typed, and a fraction in a box the
    // chosen mode does not use with its fraction.
    enter(d, {"19 99", "x", "1.5", "2000", "1", "1", "2002", "2", "31abc"});
    d.cmdok_Click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(get("date.zvd"),
              "#TRUE#,2002,2,31,2002,2,31,1999,0,1.5,2000,1,1,2002,2,31,#FALSE#,#FALSE#\r\n");
}

// Every report refuses a date with a part that is no whole number and sends
// the user back to this window, which showed the date.zvd that held one
// ("6.5") and saved it again without a word: Ok refuses such a part in a box
// the chosen mode uses, naming the box and the value, and date.zvd stays as
// it was. A fraction in the boxes of another mode is no date of any report.
TEST_F(DatesTest, AFractionalDateIsRefusedNamingItsBoxAndValue)
{
    // Every date here is already in date.zvd; Ok runs on the loaded values with nothing typed. The
    // message names the box and quotes the value.
    const struct {
        const char* file; // date.zvd as the window opens on it
        const char* box;  // nullptr: saved
        const char* english;
        const char* arabic;
    } cases[] = {
        {"#TRUE#,2027,6.5,1,2027,6.5,1,2027,1,1,2027,1,1,2027,6.5,1,#FALSE#,#FALSE#\r\n",
         "cboomonth", "The month of the one-day date, 6.5, is not a whole number!",
         "قيمة الشهر في تاريخ اليوم الواحد، \u20666.5\u2069، ليست عدداً صحيحاً"},
        {"#TRUE#,2027.5,6,1,2027.5,6,1,2027,1,1,2027,1,1,2027.5,6,1,#FALSE#,#FALSE#\r\n",
         "txtoyear", "The year of the one-day date, 2027.5, is not a whole number!",
         "قيمة السنة في تاريخ اليوم الواحد، \u20662027.5\u2069، ليست عدداً صحيحاً"},
        {"#TRUE#,2027,6,1.25,2027,6,1.25,2027,1,1,2027,1,1,2027,6,1.25,#FALSE#,#FALSE#\r\n",
         "cbooday", "The day of the one-day date, 1.25, is not a whole number!",
         "قيمة اليوم في تاريخ اليوم الواحد، \u20661.25\u2069، ليست عدداً صحيحاً"},
        {"#FALSE#,2026.5,1,1,2027,1,1,2026.5,1,1,2027,1,1,2027,6,1,#TRUE#,#FALSE#\r\n", "txtfyear",
         "The year of the beginning date, 2026.5, is not a whole number!",
         "قيمة السنة في التاريخ الأول، \u20662026.5\u2069، ليست عدداً صحيحاً"},
        {"#FALSE#,2026,1,1.6,2027,1,1,2026,1,1.6,2027,1,1,2027,6,1,#TRUE#,#FALSE#\r\n", "cbofday",
         "The day of the beginning date, 1.6, is not a whole number!",
         "قيمة اليوم في التاريخ الأول، \u20661.6\u2069، ليست عدداً صحيحاً"},
        {"#FALSE#,2026,1,1,2027,0.5,1,2026,1,1,2027,0.5,1,2027,6,1,#TRUE#,#FALSE#\r\n", "cbotmonth",
         "The month of the end date, 0.5, is not a whole number!",
         "قيمة الشهر في التاريخ الثاني، \u20660.5\u2069، ليست عدداً صحيحاً"},
        {"#FALSE#,2026,1,1,2027,1,-0.5,2026,1,1,2027,1,-0.5,2027,6,1,#TRUE#,#FALSE#\r\n", "cbotday",
         "The day of the end date, -0.5, is not a whole number!",
         "قيمة اليوم في التاريخ الثاني، \u2066-0.5\u2069، ليست عدداً صحيحاً"},
        {"#FALSE#,2026,1,1,2026.5,1,1,2026,1,1,2026.5,1,1,2027,6,1,#TRUE#,#FALSE#\r\n", "txttyear",
         "The year of the end date, 2026.5, is not a whole number!",
         "قيمة السنة في التاريخ الثاني، \u20662026.5\u2069، ليست عدداً صحيحاً"},
        // The fraction lies in the boxes of the mode not chosen.
        {"#TRUE#,2027,6,1,2027,6,1,2026.5,1.5,1,2027,1,1.5,2027,6,1,#FALSE#,#FALSE#\r\n", nullptr,
         "", ""},
        {"#FALSE#,2026,1,1,2027,1,1,2026,1,1,2027,1,1,2027.5,6.5,1.5,#TRUE#,#FALSE#\r\n", nullptr,
         "", ""},
        {"#FALSE#,2026,1,1,2027,1,1,2026.5,1.5,1,2027,1,1.5,2027.5,6.5,1.5,#FALSE#,#TRUE#\r\n",
         nullptr, "", ""},
    };
    for (const bool english : {true, false}) {
        put("pref.zvd", std::string("18,18,4,1,10,1,0,0,0,0,\"0\",\"0\",\"1\",\"1\",") +
                            (english ? "#TRUE#" : "#FALSE#") + ",\"1\",\"1\",0,0,1\r\n");
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.box ? c.box : "saved") + " " + c.file +
                         (english ? " English" : " Arabic"));
            put("date.zvd", c.file);
            messages.clear();
            frmdate d;
            d.show();
            QApplication::setActiveWindow(&d);
            QSignalSpy saved(&d, &frmdate::saved);
            // No control is touched, so Ok judges the values exactly as restored from the file.
            d.cmdok_Click();
            if (!c.box) {
                EXPECT_TRUE(messages.empty());
                // A fraction only in the boxes of an unused mode does not stop the save, and the
                // saved signal fires once.
                EXPECT_EQ(saved.count(), 1);
                continue;
            }
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, QString::fromUtf8(english ? c.english : c.arabic));
            EXPECT_EQ(testsupport::signsOnTheFarSide(messages[0].text), QStringList{});
            EXPECT_EQ(messages[0].title,
                      english ? QStringLiteral("Date Error") : QStringLiteral("خطأ"));
            EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(&d, c.box));
            EXPECT_EQ(get("date.zvd"), c.file);
            EXPECT_EQ(saved.count(), 0);
            EXPECT_EQ(d.result(), QDialog::Rejected);
        }
    }
}

// Arabic is chosen by #FALSE# in the fifteenth field of pref.zvd.
TEST_F(DatesTest, ArabicInterface)
{
    put("pref.zvd", "18,18,4,1,10,1,0,0,0,0,\"0\",\"0\",\"1\",\"1\",#FALSE#,\"1\",\"1\",0,0,1\r\n");
    put("date.zvd", "#FALSE#,0,0,0,0,0,0,2024,5,6,2024,1,2,2025,3,4,#TRUE#,#FALSE#\r\n");
    frmdate d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("التاريخ"));
    // With the Arabic interface, Ok stands to the right of Cancel.
    EXPECT_GT(child<QWidget>(&d, "cmdok")->x(), child<QWidget>(&d, "cmdcan")->x());
    // Only the window, the frame and the options turn right to left.
    for (const char* name : {"fradate", "optday", "optsystem"})
        EXPECT_EQ(child<QWidget>(&d, name)->layoutDirection(), Qt::RightToLeft) << name;
    for (const char* name :
         {"lbloyear", "txtoyear", "cboomonth", "lblf", "txttyear", "cbotday", "lblthis"})
        EXPECT_EQ(child<QWidget>(&d, name)->layoutDirection(), Qt::LeftToRight) << name;
    // The stored period runs from 2024-05-06 back to 2024-01-02 in period mode, so Ok gives the
    // Arabic reversed-period message.
    d.cmdok_Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("التاريخ الثاني يجب أن يكون بعد التاريخ الأول"));
    EXPECT_EQ(messages[0].title, QStringLiteral("خطأ"));
}

// FailingWriter is installed through platform::setFileWriter. The one message must name date.zvd,
// no saved signal may fire, and the old file must stay as it was.
TEST_F(DatesTest, AFailedSaveSaysSoAndKeepsTheDialogAndTheOldFile)
{
    const std::string before = get("date.zvd");
    FailingWriter failing;
    platform::setFileWriter(&failing);
    frmdate d;
    QSignalSpy saved(&d, &frmdate::saved);
    opt(d, "optday")->setChecked(true);
    d.cmdok_Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("date.zvd"));
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(get("date.zvd"), before);
}

// Cancel leaves the result Rejected and writes nothing, even after the mode has changed.
TEST_F(DatesTest, CancelWritesNothing)
{
    const std::string before = get("date.zvd");
    frmdate d;
    opt(d, "optday")->setChecked(true);
    d.cmdcan_Click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(get("date.zvd"), before);
}
