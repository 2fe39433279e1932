/*
 * These tests drive the preferences dialog by writing pref.zvd (and loc.zvd) records through the
 * DialogTest helpers, building a frmpreferences, setting its children found by object name, and
 * calling its button handlers directly. Results are read back from the written record text,
 * settings::readPreferences, the saved signal, the dialog's result, and the messages the fixture
 * captures. A dialog reads the files only when it is constructed, so each put must come before the
 * dialog it is meant for.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>

#include "dialogtest.h"
#include "settings/dialogs/frmpreferences.h"
#include "settings/records.h"
#include "support/linebreaks.h"

using namespace dialogtest;

namespace {

// The line that Default followed by OK writes when the stored record is English with the elevation
// box set. The test compares it byte for byte with the file, CRLF ending included.
const char kDefaultLine[] =
    "18,18,4,1,10,1,0,0,0,0,\"0\",\"0\",\"1\",\"1\",#TRUE#,\"1\",\"1\",0,0,1\r\n";

class PreferencesTest : public DialogTest {
protected:
    // These shorthands look up a named child through the fixture's child<> and type it as the
    // widget kind the assertion needs.
    QLineEdit* box(frmpreferences& d, const char* name) { return child<QLineEdit>(&d, name); }
    QRadioButton* opt(frmpreferences& d, const char* name) { return child<QRadioButton>(&d, name); }
    QComboBox* list(frmpreferences& d, const char* name) { return child<QComboBox>(&d, name); }
};

} // namespace

TEST_F(PreferencesTest, DefaultThenOkWritesTheDefaultRecord)
{
    // Everything different from the defaults, except English and the
    // elevation flag, which Default keeps.
    put("pref.zvd", "10,12,3,5,11,7,1,2,3,4,\"1\",\"1\",\"0\",\"0\",#TRUE#,\"1\",\"6\",5,1,0\r\n");
    frmpreferences d;
    QSignalSpy saved(&d, &frmpreferences::saved);
    // Default only resets the controls. The file is written by the OK click that follows.
    d.cmddef_Click();
    EXPECT_FALSE(list(d, "cbofmonth")->isEnabled()); // No Summer Time disables the window
    d.cmdok_Click();
    EXPECT_EQ(get("pref.zvd"), kDefaultLine);
    // One successful OK gives exactly one saved emission.
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // No warning appears on the way, because the default values pass every check.
    EXPECT_TRUE(messages.empty());
}

TEST_F(PreferencesTest, DefaultKeepsTheStoredLanguageAndTheElevationBox)
{
    put("pref.zvd", "18,18,4,1,10,1,0,0,0,0,\"0\",\"0\",\"1\",\"1\",#FALSE#,\"0\",\"1\",0,0,1\r\n");
    frmpreferences d;
    // English is clicked after loading so the test can show that Default goes back to the language
    // read from the file, which is Arabic here, and not to the option currently chosen.
    opt(d, "opten")->setChecked(true);
    d.cmddef_Click();
    EXPECT_TRUE(opt(d, "optar")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&d, "chkeleset")->isChecked());
    // The title follows the restored Arabic.
    EXPECT_EQ(d.windowTitle(), QStringLiteral("الخيارات"));
    d.cmdcan_Click();
    EXPECT_EQ(get("pref.zvd").substr(0, 5), "18,18"); // Cancel after Default writes nothing
}

TEST_F(PreferencesTest, TwilightConventionsFillTheAngleBoxes)
{
    // The record stores the angles 16.5 and 15 with convention "1", which opens on entry 0. The
    // Custom row later checks that these load-time angles come back.
    put("pref.zvd",
        "16.5,15,4,1,10,1,0,0,0,0,\"0\",\"0\",\"1\",\"1\",#TRUE#,\"1\",\"1\",0,0,1\r\n");
    frmpreferences d;
    const struct {
        int entry;
        const char* fajr;
        const char* isha;
        bool enabled;
    } cases[] = {
        {1, "19.5", "17.5", false}, // Egyptian
        {2, "18", "18", false},     // North America: 18, not 15
        {3, "18", "17", false},     // Muslim World League
        {5, "16.5", "15", true},    // Custom after a preset: the angles read at load
        {4, "18", "18", false},     // Karachi
        {0, "18", "18", false},     // Standard
    };
    // The order of the rows matters. Custom comes after three presets have overwritten the boxes,
    // so it shows that Custom restores the angles read at load and does not keep the last
    // preset's. The final Standard row shows that leaving Custom locks the boxes again.
    for (const auto& c : cases) {
        list(d, "cbotwi")->setCurrentIndex(c.entry);
        EXPECT_EQ(box(d, "txtfaj")->text(), QLatin1String(c.fajr)) << c.entry;
        EXPECT_EQ(box(d, "txtisha")->text(), QLatin1String(c.isha)) << c.entry;
        EXPECT_EQ(box(d, "txtfaj")->isEnabled(), c.enabled) << c.entry;
        EXPECT_EQ(box(d, "txtisha")->isEnabled(), c.enabled) << c.entry;
    }
}

TEST_F(PreferencesTest, NegativeAnglesAreRefused)
{
    const struct {
        const char* fajr;
        const char* isha;
        const char* language;
        const char* message;
        const char* title;
        const char* focus;
    } cases[] = {
        {"-0.5", "18", "#TRUE#", "Fajer Angle Must Be Positive!", "Angle Error!", "txtfaj"},
        {"18", "-1", "#TRUE#", "Isha Angle Must Be Positive!", "Angle Error!", "txtisha"},
        {"-1", "-1", "#TRUE#", "Fajer Angle Must Be Positive!", "Angle Error!", "txtfaj"},
        // The stored language decides, whatever option has been clicked since.
        {"-2", "18", "#FALSE#", "زاوية الفجر يجب أن تكون موجبة", "خطأ", "txtfaj"},
        {"18", "-2", "#FALSE#", "زاوية العشاء يجب أن تكون موجبة", "خطأ", "txtisha"},
    };
    for (const auto& c : cases) {
        // Convention "6" is Custom, so the angle boxes are editable and keep the typed text. Only
        // the language field changes from case to case.
        const std::string before = std::string("18,18,4,1,10,1,0,0,0,0,\"0\",\"0\",\"1\",\"1\",") +
                                   c.language + ",\"1\",\"6\",0,0,1\r\n";
        put("pref.zvd", before);
        messages.clear();
        frmpreferences d;
        opt(d, "opten")->setChecked(true);
        box(d, "txtfaj")->setText(QLatin1String(c.fajr));
        box(d, "txtisha")->setText(QLatin1String(c.isha));
        d.cmdok_Click();
        // Only one message appears even when both angles are negative (the third row). Only the
        // Fajr warning is shown, so the check stops at the first failure.
        ASSERT_EQ(messages.size(), 1u) << c.fajr << " " << c.isha;
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(messages[0].icon, platform::MsgIcon::Warning);
        // Focus goes to the refused box so the user can correct it there.
        EXPECT_EQ(d.focusWidget(), box(d, c.focus));
        // A refused OK leaves the file byte for byte as it was.
        EXPECT_EQ(get("pref.zvd"), before);
        EXPECT_EQ(d.result(), QDialog::Rejected); // still open: not accepted
    }
}

TEST_F(PreferencesTest, ZeroAndTextAnglesAreStoredAsZero)
{
    frmpreferences d;
    // Entry 5 is Custom, which the file stores as "6". Only this entry makes the angle boxes
    // editable.
    list(d, "cbotwi")->setCurrentIndex(5);
    box(d, "txtfaj")->setText("0");
    // Text that is not a number reads as 0 without a warning, and 0 is not refused as negative.
    box(d, "txtisha")->setText("abc");
    d.cmdok_Click();
    EXPECT_TRUE(messages.empty());
    const settings::Preferences p = settings::readPreferences();
    EXPECT_EQ(p.fajang, 0);
    EXPECT_EQ(p.ishang, 0);
    EXPECT_EQ(p.opttwi, "6");
}

TEST_F(PreferencesTest, TwelveHourClockNeedsALatitudeBelowForty)
{
    const struct {
        const char* latitude; // degrees, minutes, seconds of loc.zvd
        const char* north;
        bool twelveAllowed;
    } cases[] = {
        {"40,0,0", "#TRUE#", false},
        {"40,0,0", "#FALSE#", false}, // the hemisphere does not count
        {"39,59,59", "#TRUE#", true},
        {"65,0,0", "#TRUE#", false},
    };
    for (const auto& c : cases) {
        // The loc.zvd record is fixed except for the latitude's degrees, minutes and seconds, and
        // the north flag that follows them.
        put("loc.zvd", std::string("\"X\",10,0,0,") + c.latitude + ",0,0,#TRUE#," + c.north +
                           ",#FALSE#,#FALSE#,0,1010,10,0,\"0.0065\"\r\n");
        // The stored clock is 12-hour.
        put("pref.zvd",
            "18,18,4,1,10,1,0,0,0,0,\"0\",\"0\",\"1\",\"1\",#TRUE#,\"1\",\"1\",0,0,0\r\n");
        frmpreferences d;
        // 39°59'59" allows 12-hour while 40°0'0" does not, so the limit is strictly below forty.
        // 65° stays refused.
        EXPECT_EQ(opt(d, "Opt12")->isEnabled(), c.twelveAllowed) << c.latitude;
        // Where 12-hour is refused, the stored 12-hour choice is overridden to 24-hour at load.
        EXPECT_EQ(opt(d, "Opt24")->isChecked(), !c.twelveAllowed) << c.latitude;
        d.cmdok_Click();
        // OK saves what the dialog shows: hour24 is 0 for the allowed 12-hour clock and 1 for the
        // forced 24-hour clock.
        EXPECT_EQ(settings::readPreferences().hour24, c.twelveAllowed ? 0 : 1) << c.latitude;
    }
}

TEST_F(PreferencesTest, MinuteBoxesTakeTheLenientNumber)
{
    frmpreferences d;
    box(d, "txtsubfaj")->setText("2 0");
    box(d, "txtsubsho")->setText("12abc");
    box(d, "txtadddoh")->setText("-3");
    box(d, "txtaddasr")->setText("letters");
    box(d, "txtaddmag")->setText("\t1.5e1\n");
    d.cmdok_Click();
    const settings::Preferences p = settings::readPreferences();
    // The traced readings are as follows. "2 0" gives 20, because the inner space is skipped.
    // "12abc" stops at the first letter and gives 12. "-3" keeps its sign. "letters" gives 0.
    // "\t1.5e1\n" skips the surrounding whitespace and takes the exponent, giving 15.
    EXPECT_EQ(p.subfaj, 20);
    EXPECT_EQ(p.subsho, 12);
    EXPECT_EQ(p.adddoh, -3);
    EXPECT_EQ(p.addasr, 0);
    EXPECT_EQ(p.addmag, 15);
}

TEST_F(PreferencesTest, TheSummerWindowIsKeptWithoutSummerTime)
{
    // The summer window runs from month 3, day 27 to month 10, day 30. These are the four values
    // the reopened dialog must still show.
    put("pref.zvd",
        "18,18,3,27,10,30,0,0,0,0,\"1\",\"0\",\"1\",\"1\",#TRUE#,\"1\",\"1\",0,0,1\r\n");
    {
        frmpreferences d;
        EXPECT_TRUE(list(d, "cbofday")->isEnabled());
        // setChecked emits toggled just as a click does, so the slot that greys out the window
        // runs.
        opt(d, "optnosum")->setChecked(true); // as a click would
        EXPECT_FALSE(list(d, "cbofday")->isEnabled());
        EXPECT_FALSE(child<QWidget>(&d, "lblto")->isEnabled());
        // The first dialog lives in its own block, so it is destroyed after saving and before the
        // second dialog reads the file.
        d.cmdok_Click();
    }
    // In the reopened dialog the no-summer choice is kept, and the window dates survive even
    // though they are greyed out.
    frmpreferences d;
    EXPECT_TRUE(opt(d, "optnosum")->isChecked());
    EXPECT_FALSE(list(d, "cbotmonth")->isEnabled());
    EXPECT_EQ(list(d, "cbofmonth")->currentText(), "3");
    EXPECT_EQ(list(d, "cbofday")->currentText(), "27");
    EXPECT_EQ(list(d, "cbotmonth")->currentText(), "10");
    EXPECT_EQ(list(d, "cbotday")->currentText(), "30");
}

TEST_F(PreferencesTest, WithoutAPreferencesFileItOpensFromEmptyValues)
{
    // With no file at all, the dialog starts from empty values. With no stored language, it opens
    // in Arabic.
    std::filesystem::remove(file("pref.zvd"));
    frmpreferences d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("الخيارات"));
    EXPECT_TRUE(opt(d, "Opt12")->isChecked());
    EXPECT_TRUE(opt(d, "optsum")->isChecked());
    // Index -1 means nothing is selected in the list.
    EXPECT_EQ(list(d, "cbofmonth")->currentIndex(), -1);
    EXPECT_EQ(list(d, "cbotwi")->currentIndex(), -1);
    // The Fajr box still shows 18 and stays locked, as it does under a preset, even though no
    // convention is selected.
    EXPECT_EQ(box(d, "txtfaj")->text(), "18");
    EXPECT_FALSE(box(d, "txtfaj")->isEnabled());
    // The minutes boxes differ here: the ones from Fajr and to Asr stay empty, while the one to
    // Maghreb shows 0.
    EXPECT_EQ(box(d, "txtsubfaj")->text(), "");
    EXPECT_EQ(box(d, "txtaddasr")->text(), "");
    EXPECT_EQ(box(d, "txtaddmag")->text(), "0");
    EXPECT_TRUE(opt(d, "opthan")->isChecked());
    EXPECT_TRUE(opt(d, "optsec")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&d, "chkeleset")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&d, "chkhl")->isChecked());
}

TEST_F(PreferencesTest, AFailedSaveSaysSoAndKeepsTheDialogAndTheOldFile)
{
    const std::string before = get("pref.zvd");
    FailingWriter failing;
    // From this point every file write goes through the failing writer. Its error text, which
    // names the file and the device error, must reach the user.
    platform::setFileWriter(&failing);
    frmpreferences d;
    QSignalSpy saved(&d, &frmpreferences::saved);
    box(d, "txtsubfaj")->setText("7");
    d.cmdok_Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("pref.zvd"));
    EXPECT_TRUE(messages[0].text.contains("No space left on device"));
    EXPECT_EQ(saved.count(), 0);
    // After a failed save the dialog stays open with the user's edit, and no saved signal is sent.
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(box(d, "txtsubfaj")->text(), "7");
    EXPECT_EQ(get("pref.zvd"), before);
}

TEST_F(PreferencesTest, ArabicMovesTheButtons)
{
    put("pref.zvd", "18,18,4,1,10,1,0,0,0,0,\"0\",\"0\",\"1\",\"1\",#FALSE#,\"1\",\"1\",0,0,1\r\n");
    frmpreferences d;
    QWidget* ok = child<QWidget>(&d, "cmdok");
    QWidget* cancel = child<QWidget>(&d, "cmdcan");
    // In right-to-left mode, OK sits to the right of Cancel.
    EXPECT_GT(ok->x(), cancel->x());
    EXPECT_EQ(d.layoutDirection(), Qt::RightToLeft);
    // The & marks the mnemonic letter and is part of the text property.
    EXPECT_EQ(child<QWidget>(&d, "cmdok")->property("text").toString(), QStringLiteral("&موافق"));
    // Only the named controls turn right to left; the others must not take
    // the direction of their frame.
    for (const char* name : {"lblisha", "lblishd", "lblsubfaj", "txtsubfaj", "optnosum", "chkhl"})
        EXPECT_EQ(child<QWidget>(&d, name)->layoutDirection(), Qt::RightToLeft) << name;
    // Qt children inherit their parent's layout direction unless one is set, so these controls
    // must be set to left-to-right explicitly.
    for (const char* name :
         {"lblfaj", "lblfajd", "txtfaj", "txtisha", "cbotwi", "cbofmonth", "cbotday"})
        EXPECT_EQ(child<QWidget>(&d, name)->layoutDirection(), Qt::LeftToRight) << name;
}

// A line end pasted with a number would join the digits around it (1, a line
// end and 2 read as 12), or cut it (a line separator: 1, and before the
// number: 0): every number box refuses each kind under its own name.
TEST_F(PreferencesTest, ALineBreakInANumberBoxIsRefused)
{
    const struct {
        const char* box;
        const char* title;
        const char* message;
    } boxes[] = {
        {"txtfaj", "Angle Error!", "The box of the Fajer angle can not hold a line break!"},
        {"txtisha", "Angle Error!", "The box of the Isha angle can not hold a line break!"},
        {"txtsubfaj", "Addition Error!",
         "The box of the minutes from Fajer can not hold a line break!"},
        {"txtsubsho", "Addition Error!",
         "The box of the minutes from Shoroq can not hold a line break!"},
        {"txtadddoh", "Addition Error!",
         "The box of the minutes to Dhohur can not hold a line break!"},
        {"txtaddasr", "Addition Error!",
         "The box of the minutes to Asr can not hold a line break!"},
        {"txtaddmag", "Addition Error!",
         "The box of the minutes to Maghreb can not hold a line break!"},
    };
    // Convention 6: the angle boxes are the user's own.
    const std::string before =
        "18,18,4,1,10,1,0,0,0,0,\"0\",\"0\",\"1\",\"1\",#TRUE#,\"1\",\"6\",0,0,1\r\n";
    std::vector<std::pair<std::string, QString>> pasted; // what, the text
    // Each kind of line break from testsupport is pasted between 1 and 2. The label names the
    // break for the trace.
    for (const auto& br : testsupport::lineBreaks())
        pasted.emplace_back(std::string("1 ") + br.name + " 2",
                            QStringLiteral("1") + br.text + QStringLiteral("2"));
    // This extra case puts the break before the digits, where the number would be cut to nothing.
    pasted.emplace_back("PS 12", QStringLiteral("\u202912"));
    // Each box is tried alone with each pasted text. A fresh dialog and a fresh file for each pair
    // keep one refusal from affecting the next.
    for (const auto& b : boxes) {
        for (const auto& [what, text] : pasted) {
            SCOPED_TRACE(std::string(b.box) + " " + what);
            // Convention 6 keeps the angle boxes enabled, so they hold the pasted text like the
            // minutes boxes do.
            put("pref.zvd", before);
            messages.clear();
            frmpreferences d;
            box(d, b.box)->setText(text);
            d.cmdok_Click();
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, QString::fromUtf8(b.message));
            EXPECT_EQ(messages[0].title, QString::fromUtf8(b.title));
            // Focus goes to the box that holds the break, and the file stays untouched.
            EXPECT_EQ(d.focusWidget(), box(d, b.box));
            EXPECT_EQ(get("pref.zvd"), before);
            EXPECT_EQ(d.result(), QDialog::Rejected);
        }
    }
}
