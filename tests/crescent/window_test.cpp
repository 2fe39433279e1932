// The crescent-visibility window: restoring and saving visib.zvd, the preview
// that enables Calculate and Map and the changes that withdraw it, the
// captions that follow the crescent, the Arabic layout, and the buttons.
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "crescentfixture.h"
#include "lunar/frmcresv.h"
#include "lunar/visibsettings.h"
#include "platform/filewriter.h"
#include "platform/qt/textviewer.h"
#include "sharedwindows/windowregistry.h"
#include "support/signedtext.h"

namespace {

using namespace crescenttest;

// Fails the writes of one file; others go through.
class FailingWriter : public platform::FileWriter {
public:
    // The name is compared only against the last component of a path, so a file of that name fails
    // in whatever folder it is written.
    explicit FailingWriter(std::string name) : name_(std::move(name)) {}
    bool replaceFile(const std::filesystem::path& file, const std::string& contents,
                     std::string& error) override
    {
        // A matching file is never written: the error text is filled in and false returned, and
        // the caller sees a failed write.
        if (file.filename() == name_) {
            error = "No space left on device";
            return false;
        }
        // setFileWriter returns the writer it replaces, which is this one. Removing it before the
        // inner fileWriter() call keeps that call from reaching this object again and recursing.
        // Putting it back afterwards keeps later writes of the named file failing.
        platform::FileWriter* self = platform::setFileWriter(nullptr);
        const bool ok = platform::fileWriter().replaceFile(file, contents, error);
        platform::setFileWriter(self);
        return ok;
    }

private:
    // Only the bare file name, with no folder.
    std::string name_;
};

// visib.zvd for 23 May 2020, new crescent, geocentric, one day after, best time.
const char* const kMay2020 = "\"23\",\"5\",\"2020\",#TRUE#,#TRUE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,"
                             "#FALSE#,#TRUE#,#FALSE#,\"18\",\"30\",#TRUE#,#FALSE#,8,\"1441\"\r\n";

// Each test starts from the kMay2020 record and opens windows on the real engines. Calculate and
// Map are judged together as the state of the preview.
class WindowTest : public CrescentTest {
protected:
    void SetUp() override
    {
        CrescentTest::SetUp();
        // The window reads visib.zvd while it is being constructed, so the record must be on disk
        // before any open().
        put("visib.zvd", kMay2020);
    }
    void TearDown() override
    {
        // The map factory in MapButtonSavesSetsTheCrescentAndShowsTheMap captures a local vector
        // by reference, so the factory is cleared here and no lambda outlives its test.
        windows::setFactory("frmmap", {});
        CrescentTest::TearDown();
    }

    // Each call builds a new window that reads the saved files again, so a second open() shows
    // what an earlier window saved on Close.
    std::unique_ptr<frmcresv> open() { return std::make_unique<frmcresv>(realEngines()); }

    // Calculate and Map must always share one enabled state. A mismatch fails the test, and
    // Calculate's state is returned as the validity of the preview.
    bool previewValid(frmcresv& w)
    {
        const bool calc = child<QPushButton>(&w, "cmdcalc")->isEnabled();
        EXPECT_EQ(calc, child<QPushButton>(&w, "cmdmap")->isEnabled());
        return calc;
    }
    static QString caption(frmcresv& w, const char* name)
    {
        return child<QRadioButton>(&w, name)->text();
    }
};

// A freshly opened window shows the stored choices but no preview: Calculate and Map stay off and
// the day caption keeps its generic wording rather than a date.
TEST_F(WindowTest, LoadRestoresTheRecordWithPreviewWithdrawn)
{
    auto w = open();
    EXPECT_EQ(child<QComboBox>(w.get(), "cboday")->currentText(), "23");
    EXPECT_EQ(child<QComboBox>(w.get(), "cbomonth")->currentText(), "5");
    EXPECT_EQ(child<QLineEdit>(w.get(), "txtyear")->text(), "2020");
    EXPECT_TRUE(child<QRadioButton>(w.get(), "optone")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w.get(), "optbest")->isChecked());
    EXPECT_EQ(child<QComboBox>(w.get(), "cbomh")->currentText(), "Ramadan");
    EXPECT_EQ(child<QLineEdit>(w.get(), "txtyearh")->text(), "1441");
    // With the Gregorian input chosen the Hijri month list is off, and with best time chosen the
    // hour list is off too.
    EXPECT_FALSE(child<QComboBox>(w.get(), "cbomh")->isEnabled());
    EXPECT_FALSE(child<QComboBox>(w.get(), "cboh")->isEnabled());
    EXPECT_FALSE(previewValid(*w));
    EXPECT_EQ(caption(*w, "optone"), "One Day After Conjunction");
}

// Every choice that the record stores is changed, saved through Close, then read back by the
// settings reader and by a second window.
TEST_F(WindowTest, SavedRecordRoundTrips)
{
    auto w = open();
    child<QRadioButton>(w.get(), "opthej")->click();
    child<QRadioButton>(w.get(), "optold")->click();
    child<QRadioButton>(w.get(), "opttopo")->click();
    child<QRadioButton>(w.get(), "optspe")->click();
    // Index 5 of the hour list is saved as "05", so the list starts at "00". The Hijri month is
    // saved as its list index, 11, in the place where the loaded record holds 8, which restored
    // Ramadan.
    child<QComboBox>(w.get(), "cboh")->setCurrentIndex(5);
    child<QComboBox>(w.get(), "cbomh")->setCurrentIndex(11);
    // Close writes visib.zvd before the window goes, so the file below is what this window saved.
    child<QPushButton>(w.get(), "cmdclose")->click();
    // With the Hijri input the Gregorian fields are still written.
    EXPECT_EQ(get("visib.zvd"),
              "\"23\",\"5\",\"2020\",#FALSE#,#FALSE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,"
              "#FALSE#,#TRUE#,\"05\",\"30\",#FALSE#,#TRUE#,11,\"1441\"\r\n");

    const lunar::VisibilitySettings s = lunar::readVisibilitySettings();
    EXPECT_FALSE(s.gregorian);
    EXPECT_EQ(s.hijriMonth, 11);
    // A second window restores the saved line: Hijri input, old crescent, specific time.
    auto again = open();
    EXPECT_TRUE(child<QRadioButton>(again.get(), "opthej")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(again.get(), "optold")->isChecked());
    EXPECT_TRUE(child<QComboBox>(again.get(), "cbomh")->isEnabled());
    EXPECT_FALSE(child<QComboBox>(again.get(), "cboday")->isEnabled());
    // Specific time restored: the hour and minute lists are enabled.
    EXPECT_TRUE(child<QComboBox>(again.get(), "cboh")->isEnabled());
    EXPECT_EQ(child<QComboBox>(again.get(), "cboh")->currentText(), "05");
    // With the old crescent restored, the time captions read rising rather than setting from the
    // moment the window opens.
    EXPECT_EQ(caption(*again, "optsun"), "Sunrise");
}

// The month list holds names in the interface language, but the record keeps only the index, so
// index 4 chosen in Arabic returns as the same month in English.
TEST_F(WindowTest, ArabicRecordRestoresTheSameMonthInEnglish)
{
    // prefLine's last argument gives English when true, so false here opens the Arabic interface.
    put("pref.zvd", prefLine("1", "0", false));
    {
        auto w = open();
        EXPECT_EQ(child<QComboBox>(w.get(), "cbomh")->currentText(), QString::fromUtf8("رمضان"));
        child<QComboBox>(w.get(), "cbomh")->setCurrentIndex(4);
        child<QPushButton>(w.get(), "cmdclose")->click();
    }
    put("pref.zvd", prefLine("1", "0", true));
    auto w = open();
    EXPECT_EQ(child<QComboBox>(w.get(), "cbomh")->currentText(), "Jamada Aula");
}

// A record of only two fields is refused while the window is being built: open() throws a
// FileFault whose text names visib.zvd.
TEST_F(WindowTest, UnreadableSettingsStopWithTheFileNamed)
{
    put("visib.zvd", "\"23\",\"5\"\r\n");
    try {
        // The window is discarded; only the throw matters.
        open();
        FAIL() << "a short visib.zvd was accepted";
    } catch (const platform::FileFault& f) {
        EXPECT_NE(std::string(f.what()).find("visib.zvd"), std::string::npos);
    }
}

// Each case starts from a valid preview and applies one change; keeps says whether Calculate and
// Map stay on afterwards.
TEST_F(WindowTest, PreviewEnablesAndInputChangesWithdraw)
{
    // What each change does to a valid preview.
    struct Case {
        const char* what;
        std::function<void(frmcresv&)> change;
        bool keeps;
    } cases[] = {
        {"another day option", [](frmcresv& w) { child<QRadioButton>(&w, "opttwo")->click(); },
         true},
        {"another time option", [](frmcresv& w) { child<QRadioButton>(&w, "optsun")->click(); },
         true},
        {"another hour",
         [](frmcresv& w) {
             child<QRadioButton>(&w, "optspe")->click();
             child<QComboBox>(&w, "cboh")->setCurrentIndex(3);
             child<QComboBox>(&w, "cbom")->setCurrentIndex(3);
         },
         true},
        {"another day", [](frmcresv& w) { child<QComboBox>(&w, "cboday")->setCurrentIndex(2); },
         false},
        {"another month", [](frmcresv& w) { child<QComboBox>(&w, "cbomonth")->setCurrentIndex(2); },
         false},
        {"a year typed",
         [](frmcresv& w) { QTest::keyClick(child<QLineEdit>(&w, "txtyear"), Qt::Key_1); }, false},
        {"a Hijri month", [](frmcresv& w) { child<QComboBox>(&w, "cbomh")->setCurrentIndex(2); },
         false},
        {"a Hijri year", [](frmcresv& w) { child<QLineEdit>(&w, "txtyearh")->setText("1442"); },
         false},
        {"the calendar", [](frmcresv& w) { child<QRadioButton>(&w, "opthej")->click(); }, false},
        {"the crescent", [](frmcresv& w) { child<QRadioButton>(&w, "optold")->click(); }, false},
        {"the frame", [](frmcresv& w) { child<QRadioButton>(&w, "opttopo")->click(); }, false},
    };
    // A new window for each case, so every change starts from the same freshly previewed record.
    for (const Case& c : cases) {
        auto w = open();
        child<QPushButton>(w.get(), "cmdprev")->click();
        ASSERT_TRUE(previewValid(*w)) << c.what;
        // After Preview the day captions become dates: the conjunction is on 22/05/2020, so one
        // and two days after fall on the 23rd and 24th. Two spaces come before CE.
        EXPECT_EQ(caption(*w, "optconj"), "22/05/2020  CE");
        EXPECT_EQ(caption(*w, "optone"), "23/05/2020  CE");
        EXPECT_EQ(caption(*w, "opttwo"), "24/05/2020  CE");
        EXPECT_EQ(tdtmode, 0);
        c.change(*w);
        EXPECT_EQ(previewValid(*w), c.keeps) << c.what;
        // A withdrawn preview also turns the captions back from dates to their generic wording.
        if (!c.keeps) {
            EXPECT_EQ(caption(*w, "optconj"), "The Day of Conjunction") << c.what;
        }
    }
}

// Choosing the old crescent turns the time captions from setting to rising and the day captions
// from after to before the conjunction.
TEST_F(WindowTest, CaptionsFollowTheCrescent)
{
    auto w = open();
    child<QRadioButton>(w.get(), "optold")->click();
    EXPECT_EQ(caption(*w, "optsun"), "Sunrise");
    EXPECT_EQ(caption(*w, "optmoon"), "Moonrise");
    EXPECT_EQ(caption(*w, "optone"), "One Day Before Conjunction");
    EXPECT_EQ(caption(*w, "opttwo"), "Two Days Before Conjunction");
    child<QPushButton>(w.get(), "cmdprev")->click();
    // Previewed with the old crescent, one day before the 22 May conjunction is the 21st.
    EXPECT_EQ(caption(*w, "optone"), "21/05/2020  CE");
    // Going back to the new crescent withdraws the preview, so the captions return to the generic
    // "After" wording rather than dates.
    child<QRadioButton>(w.get(), "optnew")->click();
    EXPECT_EQ(caption(*w, "optsun"), "Sunset");
    EXPECT_EQ(caption(*w, "optmoon"), "Moonset");
    EXPECT_EQ(caption(*w, "optone"), "One Day After Conjunction");
    EXPECT_EQ(caption(*w, "opttwo"), "Two Days After Conjunction");
}

// A year that is not a number: Preview gives exactly one message, and both buttons and the
// captions stay as they were before any preview.
TEST_F(WindowTest, PreviewOfAnUnusableDateSaysSoAndEnablesNothing)
{
    auto w = open();
    child<QLineEdit>(w.get(), "txtyear")->setText("year");
    child<QPushButton>(w.get(), "cmdprev")->click();
    EXPECT_FALSE(previewValid(*w));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(caption(*w, "optconj"), "The Day of Conjunction");
}

// A year the Preview refuses, or the crescent it picks, is named in the
// message, in the language of the interface, the focus goes back to its box,
// and nothing is enabled: a year beyond the double range no longer previews
// year 0 (or Muharram 0 AH).
TEST_F(WindowTest, PreviewRefusalsNameTheYearBoxAndItsBounds)
{
    // hijri picks the calendar option, and box is the year box that receives the text and must get
    // the focus back. english and arabic are pieces the message must contain. The Arabic pieces
    // wrap numbers in the Unicode isolate marks U+2066 and U+2069, so each number keeps its
    // left-to-right order.
    struct Case {
        bool hijri;
        const char* year;
        const char* box;
        const char* english; // a piece of the English message
        const char* arabic;  // and of the Arabic one
    } cases[] = {
        {false, "1e309", "txtyear", "Year box of the Gregorian Date", "السنة من التاريخ الميلادي"},
        {true, "1e309", "txtyearh", "Year box of the Hejric Date", "السنة من التاريخ الهجري"},
        // A line end inside a year would join the digits around it.
        {false, "20\n20", "txtyear", "The Gregorian Date's Year box can not hold a line break.",
         "خانة السنة من التاريخ الميلادي لا يمكن أن تحتوي على فاصل أسطر"},
        {true, "14\r\n41", "txtyearh", "The Hejric Date's Year box can not hold a line break.",
         "خانة السنة من التاريخ الهجري لا يمكن أن تحتوي على فاصل أسطر"},
        // The lenient parse stops at the other breaks: year 20, or none.
        {false, "20\u202820", "txtyear", "The Gregorian Date's Year box can not hold a line break.",
         "خانة السنة من التاريخ الميلادي لا يمكن أن تحتوي على فاصل أسطر"},
        {false, "\f2020", "txtyear", "The Gregorian Date's Year box can not hold a line break.",
         "خانة السنة من التاريخ الميلادي لا يمكن أن تحتوي على فاصل أسطر"},
        {true, "14\u202941", "txtyearh", "The Hejric Date's Year box can not hold a line break.",
         "خانة السنة من التاريخ الهجري لا يمكن أن تحتوي على فاصل أسطر"},
        {true, "14\u008541", "txtyearh", "The Hejric Date's Year box can not hold a line break.",
         "خانة السنة من التاريخ الهجري لا يمكن أن تحتوي على فاصل أسطر"},
        // One span for both inputs, -640 to 3000, judged on the crescent the
        // date or month picks (23 May, Ramadan); Arabic signs in front of
        // their digits.
        {false, "-641", "txtyear",
         "The crescent of the date 23/05/-641 is sought up to four days either side of its "
         "conjunction of ",
         "هلال التاريخ \u206623/05/-641\u2069"},
        {false, "-1999", "txtyear",
         "The crescents of the year -1999 in the Year box lie beyond the years the crescent can "
         "be sought for, -640 to 3000 in universal time: choose another year.",
         "من \u2066-640\u2069"},
        {false, "3001", "txtyear",
         "and so reaches beyond the years the crescent can be sought for, -640 to 3000",
         "إلى ما بعد السنوات التي يصح لها البحث عن الهلال، من \u2066-640\u2069 إلى "
         "\u20663000\u2069"},
        {true, "-1301", "txtyearh", "The crescent of Ramadan -1301 AH is sought",
         "هلال شهر رمضان \u2066-1301\u2069 هـ"},
        {true, "2452", "txtyearh", "choose another month or year.", "يرجى اختيار شهر أو سنة أخرى"},
        {true, "5000", "txtyearh", "The crescents of the Hejric year 5000 in the Year box",
         "أهلة السنة الهجرية \u20665000\u2069"},
    };
    // Every case runs under both interfaces; pref.zvd is rewritten before the windows of that
    // round are opened.
    for (bool english : {true, false}) {
        put("pref.zvd", prefLine("1", "0", english));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.year) + (english ? " English" : " Arabic"));
            auto w = open();
            // The window is shown and made active so that QApplication::focusWidget() can report
            // where the focus went after the refusal.
            w->show();
            QApplication::setActiveWindow(w.get());
            child<QRadioButton>(w.get(), c.hijri ? "opthej" : "optgre")->click();
            child<QLineEdit>(w.get(), c.box)->setText(c.year);
            // Cleared after open(), so only the message from Preview is counted.
            messages.clear();
            child<QPushButton>(w.get(), "cmdprev")->click();
            EXPECT_FALSE(previewValid(*w));
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_TRUE(
                messages[0].text.contains(QString::fromUtf8(english ? c.english : c.arabic)))
                << messages[0].text.toStdString();
            // The message box is right-to-left exactly when the interface is Arabic.
            EXPECT_EQ(messages[0].rightToLeft, !english);
            if (!english) {
                EXPECT_EQ(testsupport::signsOnTheFarSide(messages[0].text), QStringList{});
            }
            // The focus returns to the year box named in the case, not to the Preview button that
            // was pressed.
            EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(w.get(), c.box));
        }
    }
}

// Calculate saves the settings, writes the report visib.out and shows it once, and leaves the
// preview valid.
TEST_F(WindowTest, CalculateWritesSettingsAndReportAndShowsIt)
{
    auto w = open();
    child<QPushButton>(w.get(), "cmdprev")->click();
    // With visib.zvd removed, a file equal byte for byte to kMay2020 after the click can only have
    // been written by Calculate.
    std::filesystem::remove(file("visib.zvd"));
    child<QPushButton>(w.get(), "cmdcalc")->click();
    EXPECT_EQ(get("visib.zvd"), kMay2020);
    EXPECT_EQ(shown, std::vector<std::string>{"visib.out"});
    EXPECT_NE(get("visib.out").find("Crescent Visibility on: Saturday  23/05/2020 CE"),
              std::string::npos);
    EXPECT_TRUE(previewValid(*w)); // Calculate leaves the preview as it was
}

// The report stands in front of the modal crescent window with the focus, and
// takes the keyboard and the mouse while the crescent window stays open.
// It outlives the crescent window.
TEST_F(WindowTest, ReportViewerIsUsableBesideTheModalWindow)
{
    // With the shower cleared, Calculate opens a real TextViewer, which textViewerOf finds below.
    platform::setTextFileShower({});
    auto w = open();
    // Application-modal, so the test proves that the viewer still gets the focus and input while a
    // modal window is open.
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    child<QPushButton>(w.get(), "cmdprev")->click();
    child<QPushButton>(w.get(), "cmdcalc")->click();

    // A QPointer turns null when the viewer is deleted, which the checks after close() rely on.
    QPointer<platform::TextViewer> viewer = platform::textViewerOf("visib.out");
    ASSERT_TRUE(viewer);
    // The focus arrives through the window system after the click, so it is waited for rather than
    // read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer && viewer->hasFocus(); }));
    EXPECT_EQ(QApplication::activeModalWidget(), w.get());
    // Keys reach it through the window system, as the user's do.
    QTest::keyClick(viewer->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(viewer->textCursor().selectedText().size(), viewer->toPlainText().size());
    // And the mouse: a click ends the selection.
    QTest::mouseClick(viewer->windowHandle(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(viewer->textCursor().hasSelection());
    // The maximum must be above zero, or a scroll value equal to it would prove nothing about
    // PageDown.
    QTest::keyClick(viewer->windowHandle(), Qt::Key_PageDown);
    EXPECT_GT(viewer->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(viewer->verticalScrollBar()->value(), viewer->verticalScrollBar()->maximum());
    // close() only schedules the deletion; sending the posted DeferredDelete events carries it
    // out, so the pointer reads null.
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(viewer);
    EXPECT_TRUE(w->isVisible());

    // A second Calculate opens a new viewer. Destroying the crescent window must leave it open,
    // which with Qt ownership means the viewer is not a child of that window.
    child<QPushButton>(w.get(), "cmdcalc")->click();
    viewer = platform::textViewerOf("visib.out");
    ASSERT_TRUE(viewer);
    w->close();
    w.reset();
    QCoreApplication::processEvents();
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->isVisible());
    // The viewer outlived its opener, so the test deletes it itself.
    delete viewer;
}

// Engines whose sunrise and sunset are both marked Up give no sunset to seek the crescent at, so
// the report says there is none.
TEST_F(WindowTest, CalculateWithoutAnEventKeepsTheSettings)
{
    lunar::OneDayEngines none;
    none.prayerTimes = [] {
        daysunrise = EventTime::marked(TimeMarker::Up);
        daysunset = EventTime::marked(TimeMarker::Up);
    };
    none.moonTimes = [] {
        daymoonrise = EventTime::at(3);
        daymoonset = EventTime::at(15);
    };
    frmcresv w(none);
    child<QPushButton>(&w, "cmdprev")->click();
    // Two days after differs from the stored one-day choice, so a visib.zvd still equal to
    // kMay2020 shows that Calculate saved no settings when no event was found.
    child<QRadioButton>(&w, "opttwo")->click();
    child<QPushButton>(&w, "cmdcalc")->click();
    EXPECT_EQ(get("visib.zvd"), kMay2020);
    EXPECT_NE(get("visib.out").find("there is no Sunset/Sunrise"), std::string::npos);
    EXPECT_EQ(shown, std::vector<std::string>{"visib.out"});
}

// A failed report write gives one message and shows nothing; a failed settings save keeps the
// window open and the old file intact.
TEST_F(WindowTest, FailedWritesAreReported)
{
    auto w = open();
    child<QPushButton>(w.get(), "cmdprev")->click();
    FailingWriter failing("visib.out");
    platform::setFileWriter(&failing);
    child<QPushButton>(w.get(), "cmdcalc")->click();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(shown.empty());

    // A failed save keeps the window open and the old file.
    FailingWriter failingSettings("visib.zvd");
    platform::setFileWriter(&failingSettings);
    // Shown, so that isVisible can prove Close did not close the window after the failed save.
    w->show();
    // This makes the record to save differ from the file, so an unchanged file shows that nothing
    // was written.
    child<QRadioButton>(w.get(), "opttwo")->click();
    child<QPushButton>(w.get(), "cmdclose")->click();
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(get("visib.zvd"), kMay2020);
}

// The factory records the crescent and the conjunction that the globals hold when the map is made.
// It returns a dialog that accepts itself once the event loop runs, so a modal run of it ends at
// once.
TEST_F(WindowTest, MapButtonSavesSetsTheCrescentAndShowsTheMap)
{
    std::vector<std::string> seen;
    windows::setFactory("frmmap", [&seen] {
        // The cast drops the fraction, so "Old 2458992" is the integer part of conjjde.
        seen.push_back(newold + " " + std::to_string(static_cast<long long>(conjjde)));
        auto* map = new QDialog;
        QTimer::singleShot(0, map, &QDialog::accept);
        return map;
    });
    auto w = open();
    child<QRadioButton>(w.get(), "optold")->click();
    child<QPushButton>(w.get(), "cmdprev")->click();
    // With visib.zvd removed, its presence afterwards shows that Map saved it. The flag right
    // after the year reads false once the old crescent is chosen.
    std::filesystem::remove(file("visib.zvd"));
    child<QPushButton>(w.get(), "cmdmap")->click();
    EXPECT_EQ(seen, std::vector<std::string>{"Old 2458992"});
    EXPECT_NE(get("visib.zvd").find("\"2020\",#FALSE#"), std::string::npos);
}

TEST_F(WindowTest, ArabicLayout)
{
    // false selects the Arabic interface for this window.
    put("pref.zvd", prefLine("1", "0", false));
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("رؤية الهلال"));
    EXPECT_EQ(w->layoutDirection(), Qt::RightToLeft);
    struct Case {
        const char* name;
        const char* text;
    } captions[] = {
        {"lblhcresv", "رؤية الهلال"},
        {"lblprev", "يرجى الضغط على مفتاح 'عرض' بعد اختيار التاريخ"},
        {"lblday", "اليوم"},
        {"lblhmonth", "الشهر"},
        {"lblh", "ساعة"},
        {"lblnote", " يرجى اختيار الدقة و التوقيت الصيفي من قائمة الخيارات، و اختيار الموقع من "
                    "قائمة الموقع"},
    };
    // Every label caption must match its Arabic text.
    for (const Case& c : captions)
        EXPECT_EQ(child<QLabel>(w.get(), c.name)->text(), QString::fromUtf8(c.text)) << c.name;
    struct Button {
        const char* name;
        const char* text;
    } buttons[] = {
        {"optgeo", "حسابات مركزية  (مركز الأرض)"},
        {"opttopo", "حسابات سطحية  (موقع الراصد)"},
        {"optsun", "غروب الشمس"},
        {"optmoon", "غروب القمر"},
        {"optone", "يوم واحد بعد الاقتران"},
        {"opttwo", "يومان بعد الاقتران"},
        {"optbest", "أفضل وقت"},
    };
    // Each option must carry its Arabic caption and lay itself out right-to-left.
    for (const Button& b : buttons) {
        auto* o = child<QRadioButton>(w.get(), b.name);
        EXPECT_EQ(o->text(), QString::fromUtf8(b.text)) << b.name;
        EXPECT_EQ(o->layoutDirection(), Qt::RightToLeft) << b.name;
    }
    EXPECT_EQ(child<QPushButton>(w.get(), "cmdcalc")->text(), QString::fromUtf8("اجراء ال&حسابات"));
    EXPECT_EQ(child<QPushButton>(w.get(), "cmdmap")->text(),
              QString::fromUtf8("&رسم خارطة رؤية الهلال"));
    EXPECT_EQ(child<QGroupBox>(w.get(), "frawhend")->title(),
              QString::fromUtf8("يوم إجراء الحسابات"));
    // The note's alignment is tested as a flag, since it may carry vertical flags as well.
    EXPECT_TRUE(child<QLabel>(w.get(), "lblnote")->alignment() & Qt::AlignRight);

    // Mirrored: the day list lies right of the month list, the year box left.
    w->show();
    // Positions are only final after layout, so the window is shown and exposed before any x() is
    // read. Larger x lies further right, so the day list must lie right of the month list and the
    // month list right of the year box.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    const int day = child<QComboBox>(w.get(), "cboday")->x();
    const int month = child<QComboBox>(w.get(), "cbomonth")->x();
    const int year = child<QLineEdit>(w.get(), "txtyear")->x();
    EXPECT_GT(day, month);
    EXPECT_GT(month, year);

    // The old crescent switches the Arabic captions to rising and to before the conjunction, as in
    // English.
    child<QRadioButton>(w.get(), "optold")->click();
    EXPECT_EQ(caption(*w, "optsun"), QString::fromUtf8("شروق الشمس"));
    EXPECT_EQ(caption(*w, "optone"), QString::fromUtf8("يوم واحد قبل الاقتران"));
}

} // namespace

namespace {

// An open map belongs to the earlier preview: a frame change or a new Preview closes it and drops
// it from the registry. Its deletion is deferred, so posted DeferredDelete events are sent before
// the QPointer is checked.
TEST_F(WindowTest, InputChangeAndPreviewUnloadTheMap)
{
    windows::setFactory("frmmap", [] { return new QWidget; });
    auto w = open();
    QPointer<QWidget> map = windows::show("frmmap", windows::ShowMode::Modeless);
    ASSERT_TRUE(map);
    child<QRadioButton>(w.get(), "opttopo")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(map);
    EXPECT_EQ(windows::find("frmmap"), nullptr);

    map = windows::show("frmmap", windows::ShowMode::Modeless);
    child<QPushButton>(w.get(), "cmdprev")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(map);
}

} // namespace
