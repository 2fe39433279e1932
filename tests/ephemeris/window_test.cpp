// The ephemeris window driven offscreen by its controls' names: load and
// Close with coor.zvd, the Arabic layout, and Calculate with its progress
// window, Cancel and date check.
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "ephemerisfixture.h"
#include "mainwindow/programwindows.h"
#include "platform/eventloop.h"
#include "platform/filewriter.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/textviewer.h"
#include "sharedwindows/frmwait.h"
#include "sharedwindows/windowregistry.h"
#include "support/linebreaks.h"
#include "support/signedtext.h"
#include "tools/frmcoor.h"

namespace {

using namespace ephemeristest;

// One settings line in the coor.zvd layout, 18 comma-separated fields ending in CRLF. In order:
// the object index, the UT flag, the geocentric flag, six start fields (year to second), six end
// fields, the increment, the increment-unit index and the summer-time flag. The tests compare
// saved files byte for byte against it.
const std::string kDefaultLine = "0,#TRUE#,#TRUE#,2004,3,21,0,0,0,2004,3,22,0,0,0,1,2,0\r\n";

// Each test gets a fresh frmcoor window. Message boxes and the text viewer are replaced with
// recorders, so every dialog and every opened report lands in `messages` or `shown` instead of on
// screen.
class WindowTest : public EphemerisTest {
protected:
    void SetUp() override
    {
        // The base fixture runs first, so coor.zvd is written over whatever it set up, and the
        // default settings line is what every window loads unless a test puts another.
        EphemerisTest::SetUp();
        put("coor.zvd", kDefaultLine);
        // Every message box is answered Ok at once and kept for inspection. No test ever blocks on
        // a dialog.
        platform::setMessageResponder([this](const platform::MessageRequest& r) {
            messages.push_back(r);
            return platform::MsgAnswer::Ok;
        });
        // Only the path of the file the program asks to show is recorded. No viewer opens, so a
        // test can tell whether Calculate finished by looking at `shown`.
        platform::setTextFileShower(
            [this](const platform::TextFileView& v) { shown.push_back(v.file); });
    }
    void TearDown() override
    {
        // Deleting through the QPointer is harmless when the window already unloaded itself,
        // because the pointer is then null.
        delete window.data();
        windows::unloadAll();
        // Clearing the factory undoes the registration done by TheMainWindowOpensItModeless, so
        // later tests cannot open a window through the registry by accident.
        windows::setFactory(QStringLiteral("frmcoor"), {});
        platform::setMessageResponder({});
        platform::setTextFileShower({});
        platform::setEventProcessor({});
        frmwait::unload();
        // Windows and the progress form closed with deferred deletion are destroyed here, before
        // the base fixture removes the files they might touch.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // cancelflag is program-wide state left at -1 by a cancelled run. Resetting it keeps the
        // next test's run from seeing a stale cancel.
        cancelflag = 0;
        EphemerisTest::TearDown();
    }

    frmcoor* open()
    {
        // A window left open by an earlier step of the same test is removed first. The flush then
        // finishes any deleteLater, so two frmcoor instances never coexist.
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = new frmcoor;
        window->show();
        // The QPointer nulls itself when the window deletes itself on Close, which is how tests
        // detect an unload.
        return window;
    }

    template <class T> T* control(const char* name)
    {
        // Controls are found by object name, so these tests depend on the names the window gives
        // its children, not on its member pointers.
        T* c = window->findChild<T*>(QString::fromLatin1(name));
        // A wrong name is reported with the name attached, so the failing control is identified in
        // the test output.
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // What the window shows, field by field in coor.zvd's order.
    std::vector<QString> shownValues()
    {
        // Year and increment boxes are line edits and the rest are editable combo boxes. The line
        // edit is tried first, and anything else is read as a combo's current text.
        auto text = [this](const char* name) -> QString {
            if (auto* e = window->findChild<QLineEdit*>(QString::fromLatin1(name)))
                return e->text();
            return control<QComboBox>(name)->currentText();
        };
        // The two radio groups are rendered as words, so a failed comparison shows UT/TDT and
        // geo/topo rather than bare booleans.
        std::vector<QString> v{QString::number(window->cboobj->currentIndex()),
                               window->optut->isChecked() ? "UT" : "TDT",
                               window->optgeo->isChecked() ? "geo" : "topo"};
        for (const char* n : {"txty", "cbom", "cbod", "cboh", "cbomn", "cbos", "txt2y", "cbo2m",
                              "cbo2d", "cbo2h", "cbo2mn", "cbo2s", "txti"})
            v.push_back(text(n));
        // The increment unit is compared by index, not text, so the expected vector is the same in
        // English and Arabic.
        v.push_back(QString::number(window->cboi->currentIndex()));
        v.push_back(window->chksummer->isChecked() ? "summer" : "");
        return v;
    }

    // Runs `during` at the first hand-over to the message loop of a run.
    void atFirstHandOver(std::function<void()> during)
    {
        // The program hands control to the message loop through this hook during a long run.
        // Replacing it lets a test act from inside the run, in the middle of the computation.
        platform::setEventProcessor([this, during] {
            // The post-increment makes `during` fire on the first hand-over only. Every hand-over,
            // the first included, still processes events, so clicks posted by `during` are
            // delivered.
            if (handOvers++ == 0)
                during();
            QCoreApplication::processEvents();
        });
    }

    QPointer<frmcoor> window;
    std::vector<platform::MessageRequest> messages;
    std::vector<std::filesystem::path> shown;
    int handOvers = 0;
};

TEST_F(WindowTest, LoadShowsTheControlsAndTheStoredSettings)
{
    // With the default line loaded, the window shows English captions, the list contents and the
    // stored settings.
    open();
    const struct {
        const char* name;
        const char* caption;
    } captions[] = {
        {"lblhead", "Sun and Moon Ephemeris"},
        {"lblobj", "Object:"},
        {"lblstart", "Start LOCAL Time:"},
        {"lblend", "End LOCAL Time:"},
        {"lbly", "Year:"},
        {"lblm2", "Month:"},
        {"lbld", "Day:"},
        {"lblh2", "Hour:"},
        {"lblmn", "Minute:"},
        {"lbls2", "Second:"},
        {"lblinc", "Increment:"},
    };
    for (const auto& c : captions)
        EXPECT_EQ(control<QLabel>(c.name)->text(), QString::fromUtf8(c.caption)) << c.name;
    EXPECT_EQ(control<QGroupBox>("fracoor")->title(), "Sun and Moon Ephemeris");
    EXPECT_EQ(control<QGroupBox>("fraloc")->title(), "Location Reference");
    EXPECT_EQ(control<QGroupBox>("fratime")->title(), "Time Reference");
    EXPECT_EQ(control<QRadioButton>("opttdt")->text(), "Local (TDT)");
    EXPECT_EQ(control<QCheckBox>("chksummer")->text(), "Enable Summer Time");
    EXPECT_EQ(control<QPushButton>("cmdcalc")->text(), "&Calculate");
    EXPECT_EQ(control<QPushButton>("cmdclose")->text(), "Clo&se");
    EXPECT_EQ(window->windowTitle(), "Sun and Moon Ephemeris");
    EXPECT_EQ(control<QComboBox>("cboobj")->itemText(1), "Moon");
    EXPECT_EQ(control<QComboBox>("cboi")->itemText(3), "Day");
    // The end-day list holds 31 entries, one per possible day, whatever month is shown.
    EXPECT_EQ(control<QComboBox>("cbo2d")->count(), 31);
    EXPECT_EQ(control<QComboBox>("cbomn")->itemText(0), "0");
    EXPECT_TRUE(control<QComboBox>("cbom")->isEditable());
    EXPECT_FALSE(control<QComboBox>("cboobj")->isEditable());

    // The eighteen shown values follow the default line field by field: object 0, UT, geocentric,
    // 2004-3-21 00:00:00 to 2004-3-22 00:00:00, increment 1, unit index 2, no summer time.
    EXPECT_EQ(shownValues(),
              (std::vector<QString>{"0", "UT", "geo", "2004", "3", "21", "0", "0", "0", "2004", "3",
                                    "22", "0", "0", "0", "1", "2", ""}));
}

TEST_F(WindowTest, CloseSavesWhatTheControlsHoldAndTheNextOpeningShowsIt)
{
    open();
    const auto first = shownValues();
    window->cmdclose->click();
    // Close on the button deletes the window through deferred deletion, so posted deletes must be
    // flushed before the QPointer reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()); // unloaded
    // Saving untouched controls reproduces the loaded line exactly, including the #TRUE# tokens
    // and the CRLF.
    EXPECT_EQ(get("coor.zvd"), kDefaultLine);
    open();
    EXPECT_EQ(shownValues(), first);

    window->opttdt->setChecked(true);
    window->opttopo->setChecked(true);
    window->cboobj->setCurrentIndex(1);
    window->txty->setText("2004a");
    window->cbo2d->setEditText("x");
    window->txti->setText("-2.5");
    window->cboi->setCurrentIndex(0);
    window->chksummer->setChecked(true);
    window->cmdclose->click();
    // The expected line shows the lenient number parse on save. "2004a" is kept as 2004, "x" as 0
    // and "-2.5" as 3. TDT and topocentric are written as #FALSE#, the Increment unit index 0 as
    // 0, and summer time as 1.
    EXPECT_EQ(get("coor.zvd"), "1,#FALSE#,#FALSE#,2004,3,21,0,0,0,2004,3,0,0,0,0,3,0,1\r\n");
    open();
    EXPECT_EQ(shownValues(),
              (std::vector<QString>{"1", "TDT", "topo", "2004", "3", "21", "0", "0", "0", "2004",
                                    "3", "0", "0", "0", "0", "3", "0", "summer"}));
}

TEST_F(WindowTest, TheCloseBoxSavesNothing)
{
    open();
    window->txty->setText("1999");
    // close() goes through the window's close box, not the Close button, and leaves coor.zvd as it
    // was.
    window->close();
    EXPECT_EQ(get("coor.zvd"), kDefaultLine);
}

TEST_F(WindowTest, AFailedCloseSaysSoAndStaysOpen)
{
    open();
    testsupport::FailingWriter failing("read-only folder");
    // The failing writer is installed only around the click and the old one restored at once, so
    // the later reads and TearDown use real files.
    platform::FileWriter* old = platform::setFileWriter(&failing);
    window->cmdclose->click();
    platform::setFileWriter(old);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(messages.size(), 1u);
    // The writer's own reason text reaches the user inside the single message shown.
    EXPECT_TRUE(messages[0].text.contains("read-only folder"));
    EXPECT_EQ(get("coor.zvd"), kDefaultLine);
}

TEST_F(WindowTest, AStoredIndexOutsideItsListSelectsNothing)
{
    // Object index 7 and unit index -4 fall outside lists of two and four entries.
    put("coor.zvd", "7,#TRUE#,#TRUE#,2004,3,21,0,0,0,2004,3,22,0,0,0,1,-4,0\r\n");
    open();
    EXPECT_EQ(window->cboobj->currentIndex(), -1);
    EXPECT_EQ(window->cboi->currentIndex(), -1);
}

TEST_F(WindowTest, AMissingOrShortSettingsFileStopsTheLoad)
{
    for (const char* name : {"coor.zvd", "pref.zvd"}) {
        std::filesystem::remove(file(name));
        // Construction alone reads both files, so the throw comes from the constructor. Both files
        // are rewritten after each case, so the next case removes only one file.
        EXPECT_THROW(frmcoor w, platform::FileFault) << name;
        put("coor.zvd", kDefaultLine);
        put("pref.zvd", kEnglishPref);
    }
    // A line cut off after the start year has too few fields, and loading stops the same way as
    // for a missing file.
    put("coor.zvd", "0,#TRUE#,#TRUE#,2004\r\n");
    EXPECT_THROW(frmcoor w, platform::FileFault);
}

TEST_F(WindowTest, ArabicCaptionsLayoutAndTheSameListIndexes)
{
    put("pref.zvd", kArabicPref);
    put("coor.zvd", "1,#TRUE#,#TRUE#,2004,3,21,0,0,0,2004,3,22,0,0,0,1,3,0\r\n");
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("أزياج الشمس و القمر"));
    EXPECT_EQ(window->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(control<QGroupBox>("fraloc")->title(), QStringLiteral("مرجعية الموقع"));
    EXPECT_EQ(control<QRadioButton>("optut")->text(), QStringLiteral("محلي (UT1)"));
    EXPECT_EQ(control<QLabel>("lblmn2")->text(), QStringLiteral("الدقيقة"));
    EXPECT_EQ(control<QPushButton>("cmdcalc")->text(), QStringLiteral("إجراء ال&حسابات"));
    EXPECT_EQ(control<QCheckBox>("chksummer")->text(), QStringLiteral("تفعيل التوقيت الصيفي"));
    // The stored indexes mean the same in either language.
    EXPECT_EQ(window->cboobj->currentText(), QStringLiteral("القمر"));
    EXPECT_EQ(window->cboi->currentText(), QStringLiteral("يوم"));
    EXPECT_EQ(window->cboobj->count(), 2);
    EXPECT_EQ(window->cboi->count(), 4);

    // The fixed Arabic positions, in twips from the frame's left edge.
    const double pxPerTwip = window->logicalDpiX() / 96.0 / 15.0;
    const struct {
        const char* name;
        int left;
    } lefts[] = {{"lblobj", 7300},  {"cboobj", 5700},   {"fraloc", 500}, {"fratime", 3000},
                 {"lbly2", 7550},   {"txty", 6750},     {"cbo2m", 5250}, {"cbos", 250},
                 {"cmdcalc", 4560}, {"cmdclose", 2160}, {"opttopo", 120}};
    for (const auto& l : lefts)
        EXPECT_NEAR(control<QWidget>(l.name)->x(), l.left * pxPerTwip, 1) << l.name;
    EXPECT_NEAR(window->lblhead->width(), 4000 * pxPerTwip, 1);

    window->cmdclose->click();
    // Switching language does not change what is saved: the stored indexes and values come back
    // unchanged.
    EXPECT_EQ(get("coor.zvd"), "1,#TRUE#,#TRUE#,2004,3,21,0,0,0,2004,3,22,0,0,0,1,3,0\r\n");
}

TEST_F(WindowTest, CalculateSavesFirstWritesTheReportAndOpensIt)
{
    open();
    window->cboobj->setCurrentIndex(1);
    // The end becomes 2004-3-21 03:00 against a start of 00:00 with an increment of 1 in unit
    // index 2. The run covers hours 0, 1, 2 and 3, so the report has four rows.
    window->cbo2m->setEditText("3");
    window->cbo2d->setEditText("21");
    window->cbo2h->setEditText("3");
    window->cmdcalc->click();
    EXPECT_EQ(get("coor.zvd"), "1,#TRUE#,#TRUE#,2004,3,21,0,0,0,2004,3,21,3,0,0,1,2,0\r\n");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], file("ephemeris.out"));
    EXPECT_EQ(tableRows(report()).size(), 4u);
    // After a finished run the progress window is gone and no long computation is marked as
    // running.
    EXPECT_FALSE(frmwait::isLoaded());
    EXPECT_FALSE(LongComputation::running());
    EXPECT_TRUE(messages.empty());
}

TEST_F(WindowTest, CancelInTheProgressWindowEndsATdtRunAtUniversalTime)
{
    open();
    window->opttdt->setChecked(true);
    // With unit index 2, an end in month 4 spans a month of hourly rows, long enough that the run
    // hands over to the message loop before finishing.
    window->cbo2m->setEditText("4"); // a month in hours
    double during = -1;
    atFirstHandOver([&] {
        // The TDT choice shows up as tdtmode 1 while the run is going and 0 after it, whether it
        // ended normally or was cancelled.
        during = tdtmode;
        EXPECT_TRUE(frmwait::isLoaded());
        frmwait::form().bcancel->click();
    });
    window->cmdcalc->click();
    EXPECT_EQ(during, 1);
    EXPECT_EQ(tdtmode, 0);
    EXPECT_EQ(cancelflag, -1);
    EXPECT_TRUE(shown.empty());
    // The cancel lands at the first hand-over, so the report holds only one row and is never
    // shown.
    EXPECT_EQ(tableRows(report()).size(), 1u);
    EXPECT_FALSE(LongComputation::running());
}

TEST_F(WindowTest, EndBeforeStartInArabic)
{
    put("pref.zvd", kArabicPref);
    put("ephemeris.out", "old\r\n");
    open();
    // An end day of 20 puts the end a day before the start of 2004-3-21.
    window->cbo2d->setEditText("20");
    window->opttdt->setChecked(true);
    window->cmdcalc->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("تاريخ النهاية يجب أن يكون بعد التاريخ البداية"));
    EXPECT_EQ(messages[0].title, QStringLiteral("خطأ"));
    EXPECT_EQ(messages[0].icon, platform::MsgIcon::Warning);
    EXPECT_TRUE(messages[0].rightToLeft);
    // coor.zvd is saved before the date check runs, so the TDT choice (#FALSE#) and day 20 are
    // stored even though the run is refused.
    EXPECT_EQ(get("coor.zvd"), "0,#FALSE#,#TRUE#,2004,3,21,0,0,0,2004,3,20,0,0,0,1,2,0\r\n");
    // The refusal happens before any report is written, so the old ephemeris.out stays byte for
    // byte.
    EXPECT_EQ(get("ephemeris.out"), "old\r\n");
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(tdtmode, 0);
    EXPECT_FALSE(frmwait::isLoaded());
}

// The table is made for the years -1999 to 3000 (in universal time, after the
// zone; the table test has the hours at the ends): a start or an end beyond
// them is refused after coor.zvd is saved, as an end before the start is,
// and no report is written. The ends themselves are computed.
TEST_F(WindowTest, DatesBeyondTheComputableYearsAreRefusedInEitherLanguage)
{
    // Each case sets both year boxes to the same text. With the end day set to 21, start and end
    // fall on the same date and a run gives a single row.
    struct Case {
        const char* box;
        const char* text;
        bool refused;
    } cases[] = {
        {"txty", "-2000", true},  {"txt2y", "3001", true},  {"txty", "1e15", true},
        {"txty", "-1999", false}, {"txt2y", "3000", false},
    };
    for (bool english : {true, false}) {
        put("pref.zvd", english ? kEnglishPref : kArabicPref);
        for (const Case& c : cases) {
            // The trace names the box, text and language, because the same checks repeat for all
            // five cases in both languages.
            SCOPED_TRACE(std::string(c.box) + " " + c.text + (english ? " English" : " Arabic"));
            put("ephemeris.out", "old\r\n");
            open();
            // One row at the year typed: start and end alike.
            for (const char* box : {"txty", "txt2y"})
                control<QLineEdit>(box)->setText(c.text);
            window->cbo2d->setEditText("21");
            messages.clear();
            shown.clear();
            window->cmdcalc->click();
            EXPECT_FALSE(frmwait::isLoaded());
            if (!c.refused) {
                EXPECT_TRUE(messages.empty());
                EXPECT_EQ(tableRows(report()).size(), 1u);
                continue;
            }
            ASSERT_EQ(messages.size(), 1u);
            // The year typed, and the span, every sign in front of its digits.
            if (english) {
                EXPECT_TRUE(messages[0].text.startsWith(
                    QStringLiteral("The year %1 of the Start LOCAL Time")
                        .arg(c.text == std::string("1e15") ? "1e+15" : c.text)))
                    << messages[0].text.toStdString();
                EXPECT_TRUE(messages[0].text.endsWith(
                    QStringLiteral("Please enter dates from the year -1999 to the year 3000 in "
                                   "universal time.")));
            } else {
                // In Arabic the sign of each number must sit on the reading side of its digits;
                // the helper returns the numbers with a sign on the far side.
                EXPECT_EQ(testsupport::signsOnTheFarSide(messages[0].text), QStringList{});
                EXPECT_TRUE(messages[0].text.endsWith(QStringLiteral("بالتوقيت العالمي")));
            }
            EXPECT_EQ(messages[0].rightToLeft, !english);
            EXPECT_EQ(get("ephemeris.out"), "old\r\n");
            EXPECT_TRUE(shown.empty());
            // The save still happens for refused years, so the file differs from the default line
            // after the edit.
            EXPECT_NE(get("coor.zvd"), kDefaultLine); // saved before the check, as ever
        }
    }
}

// A number beyond the double range, or a line end inside a number (which the
// lenient parse would drop, joining the digits around it, or stop at: a line
// separator), in any of the thirteen boxes is refused by Calculate and by
// Close, naming the box: nothing is saved, no table is made, and the focus
// goes back to the box.
TEST_F(WindowTest, ANumberThatOverflowsOrHoldsALineBreakIsRefusedNamingItsBox)
{
    const struct {
        const char* box;
        const char* english;
        const char* arabic;
    } boxes[] = {
        {"txty", "start Year", "السنة (بداية الفترة)"},
        {"cbom", "start Month", "الشهر (بداية الفترة)"},
        {"cbod", "start Day", "اليوم (بداية الفترة)"},
        {"cboh", "start Hour", "الساعة (بداية الفترة)"},
        {"cbomn", "start Minute", "الدقيقة (بداية الفترة)"},
        {"cbos", "start Second", "الثانية (بداية الفترة)"},
        {"txt2y", "end Year", "السنة (نهاية الفترة)"},
        {"cbo2m", "end Month", "الشهر (نهاية الفترة)"},
        {"cbo2d", "end Day", "اليوم (نهاية الفترة)"},
        {"cbo2h", "end Hour", "الساعة (نهاية الفترة)"},
        {"cbo2mn", "end Minute", "الدقيقة (نهاية الفترة)"},
        {"cbo2s", "end Second", "الثانية (نهاية الفترة)"},
        {"txti", "Increment", "مقدار الزيادة"},
    };
    // A line end goes between the box's own number and a 1: a window that
    // took the text would compute a short table, not run for ages.
    std::vector<std::pair<std::string, QString>> pasted = {{"overflow", QStringLiteral(" 1e309")}};
    for (const auto& br : testsupport::lineBreaks())
        pasted.emplace_back(br.name, br.text);
    for (bool english : {true, false}) {
        put("pref.zvd", english ? kEnglishPref : kArabicPref);
        for (const auto& b : boxes) {
            for (const auto& [what, typed] : pasted) {
                SCOPED_TRACE(std::string(b.box) + (english ? " English " : " Arabic ") + what);
                const QString englishText =
                    what == "overflow" ? QStringLiteral("The number in the %1 box is too large.")
                                       : QStringLiteral("The %1 box can not hold a line break.");
                const QString arabic =
                    what == "overflow" ? QStringLiteral("الرقم في خانة %1 كبير جدا")
                                       : QStringLiteral("خانة %1 لا يمكن أن تحتوي على فاصل أسطر");
                put("coor.zvd", kDefaultLine);
                put("ephemeris.out", "old\r\n");
                open();
                // The window is made active so that focus returned to the offending box shows in
                // QApplication::focusWidget().
                QApplication::setActiveWindow(window);
                const QString one = QStringLiteral("1");
                if (auto* line = window->findChild<QLineEdit*>(QLatin1String(b.box))) {
                    // Line edits get their text replaced or extended with setText, and combo boxes
                    // get the same through setEditText.
                    line->setText(what == "overflow" ? typed : line->text() + typed + one);
                } else {
                    auto* list = control<QComboBox>(b.box);
                    list->setEditText(what == "overflow" ? typed
                                                         : list->currentText() + typed + one);
                }
                // Both Calculate and Close must refuse, each with its own single message, and each
                // must give focus back to the box.
                for (QPushButton* button : {window->cmdcalc, window->cmdclose}) {
                    messages.clear();
                    button->click();
                    ASSERT_EQ(messages.size(), 1u);
                    EXPECT_EQ(messages[0].text, english ? englishText.arg(QLatin1String(b.english))
                                                        : arabic.arg(QString::fromUtf8(b.arabic)));
                    EXPECT_EQ(messages[0].rightToLeft, !english);
                    EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(b.box));
                }
                EXPECT_TRUE(window->isVisible());
                // Neither button saved anything, because coor.zvd still equals the line written
                // before open().
                EXPECT_EQ(get("coor.zvd"), kDefaultLine);
                EXPECT_EQ(get("ephemeris.out"), "old\r\n");
                EXPECT_FALSE(frmwait::isLoaded());
            }
        }
    }
}

TEST_F(WindowTest, ASecondRunIsRefusedWhileOneRuns)
{
    open();
    window->cbo2m->setEditText("4");
    int inner = 0;
    atFirstHandOver([&] {
        // A second Calculate on the same window while the first run is inside the message loop is
        // answered with one message. The cancel then ends the outer run after its first row.
        window->cmdcalc->click(); // the same window's Calculate again
        inner = static_cast<int>(messages.size());
        frmwait::form().bcancel->click();
    });
    window->cmdcalc->click();
    EXPECT_EQ(inner, 1); // refused with a message
    EXPECT_EQ(tableRows(report()).size(), 1u);
}

// The window is modeless: it may be closed, and deleted, while its run hands
// control to the message loop. The run goes on to the end without it.
TEST_F(WindowTest, ClosingTheWindowDuringARunLetsTheRunFinish)
{
    open();
    // The run is 2004-3-21 00:00 to 05:00 hourly, six rows, so the window can be closed and
    // destroyed at the first hand-over while rows remain.
    window->cbo2d->setEditText("21");
    window->cbo2h->setEditText("5");
    atFirstHandOver([&] {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    window->cmdcalc->click();
    // The window is gone, yet the run writes all six rows, shows the report and resets tdtmode and
    // the running flag.
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(tableRows(report()).size(), 6u);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(tdtmode, 0);
    EXPECT_FALSE(LongComputation::running());
}

TEST_F(WindowTest, TheMainWindowOpensItModeless)
{
    // Registration installs the frmcoor factory that windows::show uses by name.
    mainwindow::registerProgramWindows();
    ASSERT_TRUE(windows::hasFactory("frmcoor"));
    QWidget* w = windows::show("frmcoor", windows::ShowMode::Modeless);
    ASSERT_NE(qobject_cast<frmcoor*>(w), nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    // A second modeless show returns the existing window instead of creating another.
    EXPECT_EQ(windows::show("frmcoor", windows::ShowMode::Modeless), w); // brought forward
}

} // namespace
