// The main window driven offscreen by its controls' names: start-up in both
// languages, the date and clock lines, the buttons and the exit.
#include <chrono>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include "engine/modgeneral.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/programwindows.h"
#include "platform/eventloop.h"
#include "platform/fault.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/textviewer.h"
#include "sharedwindows/frmwait.h"
#include "sharedwindows/windowregistry.h"
#include "support/testsupport.h"
#include "tools/frmcoor.h"
#include "tools/frmqib.h"
#include "version.h"

namespace {

using platform::FileFault;
using platform::FileFaultKind;

const std::string kArabicPref =
    "18,18,4,1,10,1,0,0,0,0,\"0\",\"0\",\"1\",\"1\",#FALSE#,\"1\",\"1\",0,0,1\r\n";

// Turns a local wall-clock reading into the fake clock's instant: QDateTime reads the date and
// time in the machine's time zone, and toMSecsSinceEpoch gives milliseconds since the epoch in
// universal time, so the program reads back exactly the hour and minute given here.
platform::Clock::time_point localTime(int year, int month, int day, int hour, int minute)
{
    const QDateTime t(QDate(year, month, day), QTime(hour, minute));
    // The time_point constructor takes the clock's own duration, so the milliseconds must convert
    // to it implicitly; std::chrono allows that only when no precision is lost.
    return platform::Clock::time_point(std::chrono::milliseconds(t.toMSecsSinceEpoch()));
}

// Each test starts from a fresh program folder with the default settings and series tables, a
// frozen clock, and hooks that record message boxes and opened text files instead of showing them,
// so the main window runs offscreen without waiting on a user.
class MainWindowTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base class creates the folder first; every put below writes into it.
        ProgramFolderTest::SetUp();
        putDefaultSettings();
        putSeriesFiles();
        // 9 December 2026, 17:45 local: the start-up and date-line tests expect "17:45" and that
        // date.
        setClock(2026, 12, 9, 17, 45);
        // Answering Ok at once lets the code behind the box go on without a modal dialog; each
        // text is kept in order for the tests to inspect.
        platform::setMessageResponder([this](const platform::MessageRequest& r) {
            messages.push_back(r.text);
            // isLoaded() is tested first, so form() is consulted only for a loaded progress
            // window; the flag lets ARefusedReportRunShowsOneMessageOnly check that the progress
            // window was gone when its message appeared.
            progressShownWithMessage.push_back(frmwait::isLoaded() && frmwait::form().isVisible());
            return platform::MsgAnswer::Ok;
        });
        // The viewer never opens; the tests check which file would have been shown and how many
        // times.
        platform::setTextFileShower(
            [this](const platform::TextFileView& v) { shown.push_back(v.file); });
    }

    // Runs `during` at the first hand-over to the message loop of a run.
    void atFirstHandOver(std::function<void()> during)
    {
        platform::setEventProcessor([this, during] {
            if (handOvers++ == 0)
                during();
            // Events still get processed after during(), so a click made there, such as Cancel,
            // takes effect in the same hand-over.
            QCoreApplication::processEvents();
        });
    }

    // Undoes SetUp in an order that matters: windows are unloaded and their deferred deletes
    // delivered before the factories and hooks they may use are cleared, and the folder goes last.
    void TearDown() override
    {
        windows::unloadAll();
        flushDeletes();
        // Every window kind a test may replace with a plain QWidget is reset to an empty factory,
        // so no fake outlives its test.
        for (const char* kind :
             {"frmphase", "frmcresv", "frmpreferences", "frmlocation", "frmalerts", "frmdate"})
            windows::setFactory(QString::fromLatin1(kind), {});
        platform::setMessageResponder({});
        platform::setTextFileShower({});
        platform::setEventProcessor({});
        frmwait::unload();
        flushDeletes();
        cancelflag = 0;
        platform::setClock({});
        // A start-up fault may have switched the fault language to Arabic; true restores English
        // for the next test.
        platform::setFaultLanguage(true);
        ProgramFolderTest::TearDown();
    }

    // The clock stays frozen: every read returns the same instant, so time moves only when a test
    // calls this again and then triggers the timer handler itself.
    void setClock(int year, int month, int day, int hour, int minute)
    {
        const auto t = localTime(year, month, day, hour, minute);
        platform::setClock([t] { return t; });
    }

    // Objects given to deleteLater are destroyed only when their DeferredDelete events are
    // delivered; the QPointer checks in the tests become null only after this call.
    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Finds a child by object name, as a QLabel unless another type is given; a missing control is
    // recorded as a failure naming it, and nullptr is returned.
    template <class T = QLabel> T* control(QWidget* window, const char* name)
    {
        T* c = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // Reads the caption of a label found by name, for the date, clock and time lines.
    QString text(QWidget* window, const char* name) { return control(window, name)->text(); }

    // The text of every message box, in the order shown; tests clear it before the run they check.
    std::vector<QString> messages;
    std::vector<bool> progressShownWithMessage; // frmwait on screen while a message shows
    std::vector<std::filesystem::path> shown;   // files handed to the viewer
    // Calls to the event-processor hook so far; atFirstHandOver acts only while this is 0.
    int handOvers = 0;
};

// Ten days, 1 to 10 December 2026, for the report runs.
const std::string kTenDays = "#FALSE#,2026,12,1,2026,12,10,2026,12,1,2026,12,10,2026,12,1,#TRUE#,"
                             "#FALSE#\r\n";

// The dated rows of a prayer-times report.
int reportRows(const std::string& report)
{
    // A dated row begins a line after CR LF, may be starred, and carries a December 2026 date and
    // a space, e.g. "\r\n*05/12/2026 "; a row on the very first line of the file would not count.
    static const QRegularExpression row(QString::fromLatin1(R"(\r\n\*?\d\d/12/2026 )"));
    int rows = 0;
    // Each global match is one row, so the ten days of kTenDays give 10.
    for (auto it = row.globalMatch(QString::fromStdString(report)); it.hasNext(); it.next())
        ++rows;
    return rows;
}

// Accepts only a full 24-hour clock text: "17:05" or, with seconds, "17:05:09"; "7:05" fails for
// its single hour digit and "24:00" for its hour.
bool isClockText(const QString& t, bool seconds)
{
    static const QRegularExpression minutes(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d$"));
    static const QRegularExpression withSeconds(
        QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d$"));
    // The anchors make the whole text match, so a trailing AM or PM is refused.
    return (seconds ? withSeconds : minutes).match(t).hasMatch();
}

TEST_F(MainWindowTest, StartUpShowsTheLocationVersionAndCredit)
{
    frmmain* w = frmmain::load();
    EXPECT_TRUE(w->english);
    EXPECT_EQ(w->windowTitle(), "Miqatix " MIQATIX_VERSION);
    EXPECT_EQ(text(w, "lbltitle"), "Miqatix " MIQATIX_VERSION_SHORT);
    // Pins the full version string, so a change of version shows up here as well as in the
    // captions above.
    EXPECT_EQ(QStringLiteral(MIQATIX_VERSION), "5.5.0");
    EXPECT_EQ(text(w, "lblby"), "by the Miqatix team");
    EXPECT_EQ(text(w, "lblhead"), "Falakorum (FKR)");
    EXPECT_EQ(text(w, "lbltloc"), "Mecca");
    // 17:45 is the fixture's frozen clock from SetUp.
    EXPECT_EQ(text(w, "lblmtime"), "Machine's Time: 17:45");
    EXPECT_EQ(w->layoutDirection(), Qt::LeftToRight);
    // Start-up loads only the main window; no tool window is opened with it.
    EXPECT_EQ(windows::loadedWindows(), QList<QWidget*>{w});
    auto* timer = control<QTimer>(w, "timertime");
    EXPECT_TRUE(timer->isActive());
    // The clock line is refreshed by a timer firing every 5000 ms, i.e. every five seconds.
    EXPECT_EQ(timer->interval(), 5000);
}

TEST_F(MainWindowTest, ToolButtonsWaitForTheirWindows)
{
    // Only frmphase has a factory here; the test expects the five tool buttons listed next to be
    // disabled while phases, the two reports, help and exit are enabled.
    windows::setFactory("frmphase", [] { return new QWidget; });
    frmmain* w = frmmain::load();
    for (const char* name : {"cmdcresv", "cmdcon", "cmdqib", "cmdcoor", "cmdtele"})
        EXPECT_FALSE(control<QAbstractButton>(w, name)->isEnabled()) << name;
    for (const char* name : {"cmdpha", "cmdcom", "cmdmoon", "cmdhel", "cmdext"})
        EXPECT_TRUE(control<QAbstractButton>(w, name)->isEnabled()) << name;
}

TEST_F(MainWindowTest, MoonTimesWritesItsReportAndOpensIt)
{
    // date.zvd covers 1 to 10 December 2026, so the run is short and has a known length.
    put("date.zvd", kTenDays);
    frmmain* w = frmmain::load();
    w->show();
    // The click runs the whole report before returning, since the default event processor only
    // passes events on.
    control<QAbstractButton>(w, "cmdmoon")->click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], file("mresults.out"));
    // After a finished run the progress window is unloaded and no long computation is left
    // running.
    EXPECT_FALSE(frmwait::isLoaded());
    EXPECT_FALSE(LongComputation::running());
    // The last day's moonrise and moonset land in the sunrise and sunset members.
    EXPECT_EQ(w->shuroqtext, w->engine().shuroqtext);

    // A cancelled run opens nothing.
    shown.clear();
    // Cancel is pressed at the run's first hand-over to the event loop, before the report is
    // opened.
    atFirstHandOver([] { frmwait::form().bcancel->click(); });
    control<QAbstractButton>(w, "cmdmoon")->click();
    EXPECT_TRUE(shown.empty());
}

TEST_F(MainWindowTest, MoonPhasesTwiceLeavesOneWindow)
{
    int made = 0;
    // Counts how many phase windows get built; a second click must reuse the first.
    windows::setFactory("frmphase", [&made] {
        ++made;
        return new QWidget;
    });
    frmmain* w = frmmain::load();
    w->show();
    control<QAbstractButton>(w, "cmdpha")->click();
    control<QAbstractButton>(w, "cmdpha")->click();
    EXPECT_EQ(made, 1);
    // Two windows: the main window and the one phase window.
    ASSERT_EQ(windows::loadedWindows().size(), 2);
    EXPECT_TRUE(windows::find("frmphase")->isVisible());
}

TEST_F(MainWindowTest, ArabicStartUpSwapsCaptionsAndDirection)
{
    put("pref.zvd", kArabicPref);
    frmmain* w = frmmain::load();
    EXPECT_FALSE(w->english);
    // Arabic swaps the two version forms: the title bar gets the short one and lbltitle the full
    // one, the reverse of English.
    EXPECT_EQ(w->windowTitle(), "Miqatix " MIQATIX_VERSION_SHORT);
    EXPECT_EQ(text(w, "lbltitle"), "Miqatix " MIQATIX_VERSION);
    EXPECT_EQ(w->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(control<QGroupBox>(w, "framain")->title(), "اللوحة الرئيسة");
    EXPECT_EQ(control<QGroupBox>(w, "fratoday")->title(), "مواقيت الصلاة");
    EXPECT_EQ(text(w, "lblby"), "إعداد فريق Miqatix");
    EXPECT_EQ(text(w, "lblhead"), "Falakorum");
    EXPECT_EQ(text(w, "lbltheader"), "مواقيت الصلاة اليوم");
    // Buttons and labels are mixed here; the "&" marks each caption's shortcut letter and is part
    // of the expected text.
    const std::pair<const char*, const char*> captions[] = {
        {"cmddat", "ال&تاريخ"},      {"cmdcom", "مواقيت ال&صلاة"},        {"cmdext", "&خروج"},
        {"cmdcon", "&هجري ميلا&دي"}, {"cmdcoor", "أ&زياج الشمس و القمر"}, {"lblhfaj", "الفجر"},
        {"lblhish", "العشاء"},
    };
    for (const auto& [name, caption] : captions) {
        QWidget* c = w->findChild<QWidget*>(name);
        ASSERT_NE(c, nullptr) << name;
        // Both QAbstractButton and QLabel expose a "text" property, so one lookup serves either
        // kind.
        const QString shown = c->property("text").toString();
        EXPECT_EQ(shown, QString::fromUtf8(caption)) << name;
    }
    EXPECT_EQ(text(w, "lblmtime"), "وقت الجهاز: 17:45");
    // The Arabic header uses a 15-point font.
    EXPECT_EQ(control(w, "lbltheader")->font().pointSize(), 15);
}

TEST_F(MainWindowTest, ExitAndCloseBoxUnloadEveryWindow)
{
    windows::setFactory("frmphase", [] { return new QWidget; });
    // Both ways of leaving run the same checks: the Exit button and the window's close box.
    for (bool byCloseBox : {false, true}) {
        SCOPED_TRACE(byCloseBox ? "close box" : "Exit");
        QPointer<frmmain> w = frmmain::load();
        w->show();
        control<QAbstractButton>(w, "cmdpha")->click();
        QPointer<QWidget> phases = windows::find("frmphase");
        ASSERT_TRUE(phases);
        if (byCloseBox)
            w->close();
        else
            control<QAbstractButton>(w, "cmdext")->click();
        // Right after leaving, no window is registered and none is visible, though the objects
        // still exist until their deferred deletes are delivered.
        EXPECT_TRUE(windows::loadedWindows().isEmpty());
        EXPECT_FALSE(phases->isVisible());
        EXPECT_FALSE(w->isVisible());
        // Only after the deferred deletes are delivered do the QPointers turn null.
        flushDeletes();
        EXPECT_FALSE(w);
        EXPECT_FALSE(phases);
        EXPECT_EQ(frmmain::instance(), nullptr);
    }
}

TEST_F(MainWindowTest, MissingOrShortFileAtStartUpIsNamed)
{
    // Each case removes one file or writes short contents into it and names the fault the start-up
    // must raise for it.
    struct Case {
        const char* file;
        const char* contents; // nullptr: the file is removed
        FileFaultKind kind;
    };
    const Case cases[] = {
        {"termfull.zvd", nullptr, FileFaultKind::Missing},
        {"loc.zvd", nullptr, FileFaultKind::Missing},
        {"term.zvd", nullptr, FileFaultKind::Missing},
        {"mterm.zvd", "1,2,3\r\n", FileFaultKind::Short},
        {"pref.zvd", nullptr, FileFaultKind::Missing},
        {"pref.zvd", "18,18,4\r\n", FileFaultKind::Short},
        {"elp.zvd", nullptr, FileFaultKind::Missing},
    };
    for (bool english : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.file) + (english ? " English" : " Arabic"));
            // The defaults are written again for each case, since the case before removed or
            // changed a file.
            putDefaultSettings();
            putSeriesFiles();
            // The Arabic preferences go in before the damage, so in the pref.zvd cases the Arabic
            // file is itself removed or cut short.
            if (!english)
                put("pref.zvd", kArabicPref);
            if (c.contents)
                put(c.file, c.contents);
            else
                std::filesystem::remove(file(c.file));
            try {
                // load() must throw the FileFault; returning normally means the start-up went on
                // with a broken file.
                frmmain::load();
                ADD_FAILURE() << "the start-up went on";
            } catch (const FileFault& fault) {
                EXPECT_EQ(fault.file(), c.file);
                EXPECT_EQ(fault.kind(), c.kind);
            }
            // A failed start leaves no half-built main window behind.
            EXPECT_EQ(frmmain::instance(), nullptr);
            EXPECT_TRUE(windows::loadedWindows().isEmpty());
            // The message comes in the interface language whenever pref.zvd
            // can tell it.
            if (std::string(c.file) != "pref.zvd") {
                // The fault language follows the interface language of pref.zvd; the pref.zvd
                // cases are skipped because that file could not be read.
                EXPECT_EQ(platform::faultLanguage(), english);
            }
            // Back to English so the next case starts from the default.
            platform::setFaultLanguage(true);
        }
    }
}

// A damaged file at the start or in a report run: the stop names the file and
// the reason, in the interface language, within seconds and with no abort.
TEST_F(MainWindowTest, DamagedFileIsNamedWithItsReason)
{
    struct Case {
        const char* file;
        // "zero" gives an endless stream instead of a regular file, "huge" a file of 3 MiB, and
        // anything else is written as the contents.
        const char* damage; // "folder", "zero" (a link to /dev/zero), "huge", or contents
        FileFaultKind kind;
    };
    const Case cases[] = {
        {"pref.zvd", "folder", FileFaultKind::NotAFile},
        {"loc.zvd", "zero", FileFaultKind::NotAFile},
        {"loc.zvd", "huge", FileFaultKind::TooLarge},
        {"loc.zvd",
         "\"Mecca\",inf,49,34,21,25,21,277,3,#TRUE#,#TRUE#,#FALSE#,#FALSE#,0,1010,10,0,\"0."
         "0065\"\r\n",
         FileFaultKind::BadData},
        {"date.zvd", "folder", FileFaultKind::NotAFile},
        {"date.zvd",
         "#FALSE#,2026,NaN,1,2026,12,10,2026,12,1,2026,12,10,2026,12,1,#TRUE#,#FALSE#\r\n",
         FileFaultKind::BadData},
        {"termfull.zvd", "huge", FileFaultKind::TooLarge},
        {"term.zvd", "folder", FileFaultKind::NotAFile},
        {"mterm.zvd", "1,2,1e999,4\r\n", FileFaultKind::BadData},
        {"elp.zvd", "zero", FileFaultKind::NotAFile},
    };
    // The file is removed first, so the new folder or link can be created at its path.
    auto damage = [this](const Case& c) {
        std::filesystem::remove(file(c.file));
        const std::string how = c.damage;
        if (how == "folder")
            std::filesystem::create_directory(file(c.file));
        else if (how == "zero")
            std::filesystem::create_symlink("/dev/zero", file(c.file));
        else if (how == "huge")
            put(c.file, std::string(3u << 20, '5'));
        else
            put(c.file, how);
    };
    for (bool english : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.file) + " " + c.damage + (english ? " English" : " Arabic"));
            putDefaultSettings();
            putSeriesFiles();
            put("date.zvd", kTenDays);
            if (!english)
                put("pref.zvd", kArabicPref);
            // A file that the start reads stops the start; date.zvd, read only
            // when a report runs, stops the run.
            const bool atStart = std::string(c.file) != "date.zvd";
            frmmain* w = nullptr;
            // For date.zvd the main window is loaded while that file is still intact and is
            // damaged only afterwards, so the fault comes from the report run.
            if (!atStart)
                w = frmmain::load();
            damage(c);
            // Timed from just before the failing read, so a read that never ends shows up as a
            // failure against the 30-second bound instead of a hung test.
            const auto start = std::chrono::steady_clock::now();
            try {
                if (atStart)
                    frmmain::load();
                else
                    // The handler itself, not a click: the test's stop throws,
                    // and an exception must not pass through Qt's own frames
                    // (they are built without unwinding and would keep the
                    // button's guards alive).
                    w->cmdcom_Click();
                ADD_FAILURE() << "it went on";
            } catch (const FileFault& fault) {
                EXPECT_EQ(fault.file(), c.file);
                EXPECT_EQ(fault.kind(), c.kind);
                // The message in the current interface language must name the damaged file.
                EXPECT_NE(fault.message(english).find(c.file), std::string::npos);
            }
            // A stall, not a slow machine: the damaged file is read up to its bound
            // (a few megabytes at most), which takes far less than this on any load.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
            if (std::string(c.file) != "pref.zvd") {
                EXPECT_EQ(platform::faultLanguage(), english);
            }
            // Each case tidies up fully: windows and progress window unloaded and deleted, the
            // cancel flag and fault language reset, and remove_all clears the damage even when it
            // is a folder.
            windows::unloadAll();
            frmwait::unload();
            flushDeletes();
            cancelflag = 0;
            platform::setFaultLanguage(true);
            std::filesystem::remove_all(file(c.file));
        }
    }
}

TEST_F(MainWindowTest, ClockLineFollowsTheTimer)
{
    frmmain* w = frmmain::load();
    setClock(2026, 12, 9, 18, 3);
    // The timer handler is called directly instead of waiting five seconds for the timer.
    w->timertime_Timer();
    EXPECT_EQ(text(w, "lblmtime"), "Machine's Time: 18:03");
}

TEST_F(MainWindowTest, DateLineOfNineDecember2026)
{
    frmmain* w = frmmain::load();
    EXPECT_EQ(text(w, "lblmdate"),
              "Machine's Date: Wednesday, 9 December 2026 ( 28 Jamada Aakherah 1448 )");
    // The English window is closed before loading again with the Arabic preferences.
    w->close();
    put("pref.zvd", kArabicPref);
    w = frmmain::load();
    EXPECT_EQ(text(w, "lblmdate"),
              "تاريخ الجهاز:  الأربعاء، 9 كانون أول 2026 ( 28 جمادي الآخرة 1448 )");
    EXPECT_EQ(control(w, "lblmdate")->layoutDirection(), Qt::RightToLeft);
    // The Arabic date line is right to left in a 12-point font.
    EXPECT_EQ(control(w, "lblmdate")->font().pointSize(), 12);
}

TEST_F(MainWindowTest, DateLineFollowsMidnight)
{
    setClock(2026, 12, 9, 23, 59);
    frmmain* w = frmmain::load();
    EXPECT_TRUE(text(w, "lblmdate").startsWith("Machine's Date: Wednesday, 9 December 2026 ("));
    // Two minutes later, past midnight: the next timer tick must redraw the date line, and the
    // Hijri day moves from 28 to 29.
    setClock(2026, 12, 10, 0, 1);
    w->timertime_Timer();
    EXPECT_EQ(text(w, "lblmdate"),
              "Machine's Date: Thursday, 10 December 2026 ( 29 Jamada Aakherah 1448 )");
    EXPECT_EQ(text(w, "lblmtime"), "Machine's Time: 00:01");
}

// The machine's clock beyond 2262, where nanoseconds in 64 bits run out:
// 1 June 2300 once showed as "Monday, 11 November 1715" without a word. It
// shows its own date and times; a date outside the years the times can be
// computed for shows no times and says why, in the interface language.
TEST_F(MainWindowTest, TheTodayPanelFollowsTheClockBeyond2262AndSaysWhenItHasNoTimes)
{
    const struct {
        int year, month, day;
        const char* dateLine; // the English date line's start
        const char* english;  // the message, or nullptr: times are shown
        const char* arabic;
    } cases[] = {
        {2300, 6, 1, "Machine's Date: Friday, 1 June 2300 (", nullptr, nullptr},
        {3000, 12, 31, "Machine's Date: Wednesday, 31 December 3000 (", nullptr, nullptr},
        {3001, 1, 1, "Machine's Date: Thursday, 1 January 3001 (",
         "The machine's date, 01/01/3001, lies outside the years the prayer times can be "
         "computed for, -1999 to 3000. Today's prayer times are not shown.",
         "تاريخ الجهاز \u206601/01/3001\u2069 يقع خارج السنوات التي يمكن حساب مواقيت الصلاة "
         "لها، من \u2066-1999\u2069 إلى \u20663000\u2069، لذا لا تظهر مواقيت صلاة اليوم"},
        {9999, 6, 1, "Machine's Date: Tuesday, 1 June 9999 (",
         "The machine's date, 01/06/9999, lies outside the years the prayer times can be "
         "computed for, -1999 to 3000. Today's prayer times are not shown.",
         "تاريخ الجهاز \u206601/06/9999\u2069 يقع خارج السنوات التي يمكن حساب مواقيت الصلاة "
         "لها، من \u2066-1999\u2069 إلى \u20663000\u2069، لذا لا تظهر مواقيت صلاة اليوم"},
    };
    // The Arabic preferences are written once before the Arabic pass and stay in place for all its
    // cases.
    for (const bool english : {true, false}) {
        if (!english)
            put("pref.zvd", kArabicPref);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.year) + (english ? " English" : " Arabic"));
            // Noon on each case's date, so the time of day plays no part.
            setClock(c.year, c.month, c.day, 12, 0);
            // Cleared before each load, so the count below covers only this start-up.
            messages.clear();
            frmmain* w = frmmain::load();
            if (english) {
                EXPECT_TRUE(text(w, "lblmdate").startsWith(QString::fromUtf8(c.dateLine)))
                    << text(w, "lblmdate").toStdString();
            } else {
                // The Arabic date line is only checked for the year, written as digits.
                EXPECT_TRUE(text(w, "lblmdate").contains(QString::number(c.year)))
                    << text(w, "lblmdate").toStdString();
            }
            // No expected message means the times are shown; lbltdoh, a time text, must contain a
            // colon.
            if (!c.english) {
                EXPECT_TRUE(messages.empty());
                EXPECT_TRUE(text(w, "lbltdoh").contains(':')) << text(w, "lbltdoh").toStdString();
            } else {
                ASSERT_EQ(messages.size(), 1u);
                // The Arabic text wraps dates and numbers in U+2066 and U+2069, the Unicode
                // left-to-right isolate and its closing mark, so they keep their order inside
                // right-to-left text.
                EXPECT_EQ(messages[0], QString::fromUtf8(english ? c.english : c.arabic));
                for (const char* time :
                     {"lbltfaj", "lbltshr", "lbltdoh", "lbltasr", "lbltmag", "lbltish"})
                    EXPECT_EQ(text(w, time), QString()) << time;
            }
            // Each case closes and deletes every window, so the next load starts fresh.
            w->close();
            windows::unloadAll();
            flushDeletes();
        }
    }
}

// The today panel judges the machine's day on the clock the prayer-times
// report takes for it: the zone as printed and the summer hour in force that
// day. Five hours west, 31/12/3000 ends at 05:00 of 3001 in universal time:
// the zone carries it out, not its date. An hour west with a summer hour
// across the year's end, it ends at 0 h and is computed.
TEST_F(MainWindowTest, TheTodayPanelJudgesTheDayOnTheReportsClock)
{
    // Left-to-right isolate and its closing mark, wrapped around each number and name in the
    // Arabic message.
    const std::string lri = "\u2066", pdi = "\u2069";
    // The current files are read back and changed field by field, so each case differs from the
    // defaults only where it means to.
    const std::string loc = get("loc.zvd");
    const std::string pref = get("pref.zvd");
    // From 1 December to 2 January, switched on.
    const auto summerAcrossTheYearsEnd = [](std::string p) {
        // Fields 3 to 6 move the summer window from 4/1–10/1 (1 April to 1 October) to 12/1–1/2,
        // i.e. 1 December to 2 January; field 11 set to "1" switches summer time on.
        const char* window[] = {"12", "1", "1", "2"};
        for (int i = 0; i < 4; ++i)
            p = testsupport::withField(p, 3 + i, window[i]);
        return testsupport::withField(p, 11, "\"1\"");
    };
    const struct {
        const char* what;
        const char* zone;
        bool summer;
        std::string english, arabic; // "": the times are shown
    } cases[] = {
        {"five hours west", "-5", false,
         "The day of the machine's date, 31/12/3000, ends outside the years the prayer times can "
         "be computed for, -1999 to 3000 in universal time: at the zone -5 of loc.zvd (field 9), "
         "the day ends at 01/01/3001 05:00 in universal time. Today's prayer times are not shown.",
         "يوم تاريخ الجهاز " + lri + "31/12/3000" + pdi +
             " ينتهي خارج السنوات التي يمكن حساب مواقيت الصلاة لها، من " + lri + "-1999" + pdi +
             " إلى " + lri + "3000" + pdi + " بالتوقيت العالمي: فعند المنطقة الزمنية " + lri +
             "-5" + pdi + " في الملف " + lri + "loc.zvd" + pdi + " (الحقل 9) ينتهي اليوم في " +
             lri + "01/01/3001 05:00" + pdi + " بالتوقيت العالمي، لذا لا تظهر مواقيت صلاة اليوم"},
        {"an hour west with a summer hour", "-1", true, "", ""},
        {"an hour west, the zone as printed", "-1.004", true, "", ""},
    };
    for (const bool english : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (english ? " English" : " Arabic"));
            // Summer time across the year's end only for the cases that need it; the
            // five-hours-west case keeps it off.
            std::string p = c.summer ? summerAcrossTheYearsEnd(pref) : pref;
            if (!english)
                p = testsupport::withField(p, 15, "#FALSE#");
            put("pref.zvd", p);
            // Field 9 of loc.zvd is the zone, replacing Mecca's +3.
            put("loc.zvd", testsupport::withField(loc, 9, c.zone));
            // Noon on 31 December 3000, the last day of the range; at zone -5 that day's end,
            // 24:00 local, falls at 05:00 universal time on 1 January 3001, outside the range.
            setClock(3000, 12, 31, 12, 0);
            messages.clear();
            frmmain* w = frmmain::load();
            if (c.english.empty()) {
                EXPECT_TRUE(messages.empty());
                EXPECT_TRUE(text(w, "lbltdoh").contains(':')) << text(w, "lbltdoh").toStdString();
            } else {
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0].toStdString(), english ? c.english : c.arabic);
                EXPECT_EQ(text(w, "lbltdoh"), QString());
            }
            w->close();
            windows::unloadAll();
            flushDeletes();
        }
    }
}

TEST_F(MainWindowTest, ReloadReadsTheFilesAgainAndClosesTheOthers)
{
    windows::setFactory("frmphase", [] { return new QWidget; });
    QPointer<frmmain> first = frmmain::load();
    control<QAbstractButton>(first, "cmdpha")->click();
    QPointer<QWidget> phases = windows::find("frmphase");
    put("loc.zvd", "\"Medina\",39,36,0,24,28,0,600,3,#TRUE#,#TRUE#,#FALSE#,#FALSE#,0,1010,10,0,"
                   "\"0.0065\"\r\n");
    put("pref.zvd", kArabicPref);
    // reload() reads loc.zvd and pref.zvd again and returns the new main window; the old one and
    // its phase window are deleted at the next flush.
    frmmain* second = frmmain::reload();
    flushDeletes();
    EXPECT_FALSE(first);
    EXPECT_FALSE(phases);
    EXPECT_EQ(frmmain::instance(), second);
    EXPECT_EQ(windows::loadedWindows(), QList<QWidget*>{second});
    // The new main window is shown even though the first one never was.
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(text(second, "lbltloc"), "Medina");
    EXPECT_EQ(second->layoutDirection(), Qt::RightToLeft);
}

TEST_F(MainWindowTest, SavedPreferencesReloadTheMainWindow)
{
    // The real program windows are registered here, not fakes, so the preferences dialog is the
    // real one.
    mainwindow::registerProgramWindows();
    QPointer<frmmain> first = frmmain::load();
    first->show();
    for (const char* name : {"cmdpre", "cmdloc", "cmdale", "cmddat"})
        EXPECT_TRUE(control<QAbstractButton>(first, name)->isEnabled()) << name;
    bool dialogSeen = false;
    // The click below blocks in the modal dialog's own event loop; this zero-delay timer fires
    // inside that loop and drives the dialog while it is open.
    QTimer::singleShot(0, [&dialogSeen] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialogSeen = dialog->objectName() == "frmpreferences" ||
                     dialog->findChild<QRadioButton*>("optar") != nullptr;
        // Choosing Arabic and pressing OK saves the preferences, which must reload the main
        // window.
        dialog->findChild<QRadioButton*>("optar")->click();
        dialog->findChild<QAbstractButton*>("cmdok")->click();
    });
    control<QAbstractButton>(first, "cmdpre")->click();
    EXPECT_TRUE(dialogSeen);
    // The first main window is gone only after its deferred delete is delivered.
    flushDeletes();
    EXPECT_FALSE(first);
    frmmain* second = frmmain::instance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->english);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(windows::loadedWindows(), QList<QWidget*>{second});
}

TEST_F(MainWindowTest, PanelShowsTodaysTimesOnTheTwentyFourHourClock)
{
    struct Case {
        const char* what;
        const char* pref;
        bool seconds;
    };
    // The second line differs in fields 14 and 20; its case expects seconds on the panel while the
    // reports use a 12-hour clock.
    const Case cases[] = {
        {"minutes", "18,18,4,1,10,1,0,0,0,0,\"0\",\"0\",\"1\",\"1\",#TRUE#,\"1\",\"1\",0,0,1\r\n",
         false},
        {"seconds, 12-hour reports",
         "18,18,4,1,10,1,0,0,0,0,\"0\",\"0\",\"1\",\"0\",#TRUE#,\"1\",\"1\",0,0,0\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("pref.zvd", c.pref);
        frmmain* w = frmmain::load();
        QStringList times;
        for (const char* name : {"lbltfaj", "lbltshr", "lbltdoh", "lbltasr", "lbltmag", "lbltish"})
            times << text(w, name);
        for (const QString& t : times)
            EXPECT_TRUE(isClockText(t, c.seconds)) << t.toStdString();
        // Mecca in December: each time after the one before, Maghrib in the
        // evening whatever the report's clock.
        for (int i = 1; i < times.size(); ++i)
            EXPECT_LT(times[i - 1], times[i]);
        // times[4] is Maghrib, the fifth line; in December at Mecca it falls between 17:00 and
        // 17:59.
        EXPECT_TRUE(times[4].startsWith("17:")) << times[4].toStdString();
        // fajertext holds the same Fajr text the panel shows.
        EXPECT_EQ(times[0].toStdString(), w->fajertext);
        // The today run leaves the progress window loaded and hidden.
        ASSERT_TRUE(frmwait::isLoaded());
        EXPECT_FALSE(frmwait::form().isVisible());
        w->close();
        flushDeletes();
    }
}

TEST_F(MainWindowTest, MissingDateFileAtStartUpIsNamedInBothLanguages)
{
    for (bool english : {true, false}) {
        // Only the settings are written again; the series files from SetUp stay, so date.zvd is
        // the one file missing.
        putDefaultSettings();
        if (!english)
            put("pref.zvd", kArabicPref);
        std::filesystem::remove(file("date.zvd"));
        try {
            frmmain::load();
            ADD_FAILURE() << "the start-up went on";
        } catch (const FileFault& fault) {
            EXPECT_EQ(fault.file(), "date.zvd");
            EXPECT_EQ(fault.kind(), FileFaultKind::Missing);
        }
        // Even with date.zvd missing, the fault language follows pref.zvd, which is still
        // readable.
        EXPECT_EQ(platform::faultLanguage(), english);
        platform::setFaultLanguage(true);
    }
}

TEST_F(MainWindowTest, PrayerTimesWritesTheReportAndOpensIt)
{
    put("date.zvd", kTenDays);
    frmmain* w = frmmain::load();
    w->show();
    control<QAbstractButton>(w, "cmdcom")->click();
    ASSERT_EQ(shown.size(), 1u);
    // The prayer-times report goes to results.out, unlike the moon report's mresults.out.
    EXPECT_EQ(shown[0], file("results.out"));
    const std::string report = get("results.out");
    // One row for each day from 1 to 10 December, followed by a remarks section.
    EXPECT_EQ(reportRows(report), 10);
    EXPECT_NE(report.find("* Remarks:-"), std::string::npos);
    EXPECT_FALSE(frmwait::isLoaded());
    EXPECT_FALSE(LongComputation::running());
    EXPECT_TRUE(w->isVisible());
}

// A run refused before it writes says why once: no second box about a
// report that was never tried.
TEST_F(MainWindowTest, ARefusedReportRunShowsOneMessageOnly)
{
    // One day of a year too far to be counted day by day.
    const std::string farDates =
        "#TRUE#,1e308,6,1,1e308,6,1,2027,1,1,2027,12,31,2027,1,1,#FALSE#,#FALSE#\r\n";
    put("date.zvd", farDates);
    // London at zone 0 for all four runs.
    put("loc.zvd", "\"London\",0,7,40,51,30,27,11,0,#FALSE#,#TRUE#,#TRUE#,#FALSE#,0,1010,10,0,"
                   "\"0.0065\"\r\n");
    const struct {
        const char* what;
        std::function<void(frmmain*)> run;
        bool farDates; // refused for the dates, else for an end before the beginning
    } cases[] = {
        {"prayer times", [this](frmmain* w) { control<QAbstractButton>(w, "cmdcom")->click(); },
         true},
        {"moon times", [this](frmmain* w) { control<QAbstractButton>(w, "cmdmoon")->click(); },
         true},
        {"Qiblah times",
         [](frmmain*) {
             // The Qiblah window is built on the stack for this run alone and destroyed when the
             // lambda returns.
             frmqib q;
             q.cmdqib->click();
         },
         true},
        {"ephemeris",
         [this](frmmain*) {
             frmcoor e;
             // Only the end year is set, to 2003; this run is refused because its end comes before
             // its beginning, not because of date.zvd.
             control<QLineEdit>(&e, "txt2y")->setText(QStringLiteral("2003"));
             e.cmdcalc->click();
         },
         false},
    };
    for (const bool english : {true, false}) {
        put("pref.zvd", english ? "18,18,4,1,10,1,0,0,0,0,\"0\",\"0\",\"1\",\"1\",#TRUE#,\"1\","
                                  "\"1\",0,0,1\r\n"
                                : kArabicPref);
        frmmain* w = frmmain::load();
        w->show();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (english ? " (English)" : " (Arabic)"));
            // "old" in results.out shows whether a refused run wrote anything at all.
            put("results.out", "old");
            messages.clear();
            shown.clear();
            c.run(w);
            ASSERT_EQ(messages.size(), 1u);
            // The flag recorded with this one message: the progress window must already be hidden
            // or unloaded when the box appears.
            EXPECT_FALSE(progressShownWithMessage.back()) << "the progress window stays behind";
            if (c.farDates) { // the span's refusal, naming the year and its field
                // The English text must name the year and its field; the Arabic one is only
                // checked for the number.
                EXPECT_TRUE(messages[0].contains(english ? QStringLiteral("The year 1e+308 in "
                                                                          "date.zvd (field 2)")
                                                         : QStringLiteral("1e+308")))
                    << messages[0].toStdString();
            }
            EXPECT_TRUE(shown.empty());
            // The report file still holds "old", so the refused run did not even open it for
            // writing.
            EXPECT_EQ(get("results.out"), "old");
            EXPECT_FALSE(frmwait::isLoaded());
            EXPECT_FALSE(LongComputation::running());
        }
        windows::unloadAll();
        flushDeletes();
    }
}

TEST_F(MainWindowTest, CancelledRunOpensNothing)
{
    put("date.zvd", kTenDays);
    frmmain* w = frmmain::load();
    w->show();
    // Cancel is pressed at the first hand-over, after the first day is written.
    atFirstHandOver([] { frmwait::form().bcancel->click(); });
    control<QAbstractButton>(w, "cmdcom")->click();
    EXPECT_TRUE(shown.empty());
    // A cancelled run leaves cancelflag at -1; TearDown zeroes it.
    EXPECT_EQ(cancelflag, -1);
    const std::string report = get("results.out");
    // One day was written before the cancel took effect, and the report still ends with its
    // remarks.
    EXPECT_EQ(reportRows(report), 1);
    EXPECT_NE(report.find("* Remarks:-"), std::string::npos);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(frmwait::isLoaded());
}

TEST_F(MainWindowTest, ExitDuringARunCancelsItThenUnloadsEverything)
{
    windows::setFactory("frmphase", [] { return new QWidget; });
    for (bool byCloseBox : {false, true}) {
        SCOPED_TRACE(byCloseBox ? "close box" : "Exit");
        // The count carries over from the previous pass; zeroing it lets atFirstHandOver act
        // again.
        handOvers = 0;
        shown.clear();
        put("date.zvd", kTenDays);
        QPointer<frmmain> w = frmmain::load();
        w->show();
        control<QAbstractButton>(w, "cmdpha")->click();
        QPointer<QWidget> phases = windows::find("frmphase");
        bool stillThere = false;
        // Leaving during the run only hides the windows; the run holds them until it stops, and
        // stillThere records that state as seen inside the run.
        atFirstHandOver([&] {
            if (byCloseBox)
                w->close();
            else
                control<QAbstractButton>(w, "cmdext")->click();
            // The run still holds the windows: they are out of sight but not gone.
            stillThere = w && phases && !w->isVisible() && !phases->isVisible();
        });
        // The click returns only once the cancelled run has stopped and the windows are unloaded.
        control<QAbstractButton>(w, "cmdcom")->click();
        EXPECT_TRUE(stillThere);
        EXPECT_TRUE(shown.empty());
        // The run stopped after writing one day, and nothing was opened.
        EXPECT_EQ(reportRows(get("results.out")), 1);
        EXPECT_TRUE(windows::loadedWindows().isEmpty());
        EXPECT_FALSE(frmwait::isLoaded());
        flushDeletes();
        EXPECT_FALSE(w);
        EXPECT_FALSE(phases);
        // The hook is cleared before the next pass installs a fresh one.
        platform::setEventProcessor({});
    }
}

TEST_F(MainWindowTest, HelpOpensHelpTextOfTheProgramFolder)
{
    // help.txt is copied into the program folder only, not into the working directory.
    std::filesystem::copy_file(testsupport::dataDir() / "program" / "help.txt", file("help.txt"));
    frmmain* w = frmmain::load();
    const auto here = std::filesystem::current_path();
    // With the working directory moved to the temporary folder, the help file is found only if its
    // path is taken from the program folder.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    control<QAbstractButton>(w, "cmdhel")->click();
    // The working directory is restored before the ASSERT, so a failure cannot leave it changed
    // for later tests.
    std::filesystem::current_path(here);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], file("help.txt"));
    // The recorded path is opened for real to check it is the help text.
    const platform::TextFileView view = platform::textFileView(shown[0]);
    EXPECT_TRUE(view.opened);
    EXPECT_TRUE(view.text.contains("Prayer Times"));
}

TEST_F(MainWindowTest, ReloadDuringARunWaitsForItToStop)
{
    put("date.zvd", kTenDays);
    QPointer<frmmain> first = frmmain::load();
    first->show();
    frmmain* during = first;
    // During the run, the Arabic preferences are saved and a reload is asked for, as saving
    // preferences would do.
    atFirstHandOver([&] {
        // What a saved preference does while the report runs.
        put("pref.zvd", kArabicPref);
        during = frmmain::reload();
    });
    control<QAbstractButton>(first, "cmdcom")->click();
    // While the run holds the main window, reload returns nullptr; the new window comes only after
    // the run stops.
    EXPECT_EQ(during, nullptr);
    EXPECT_TRUE(shown.empty());
    // The reload stopped the run after one day, and nothing was opened.
    EXPECT_EQ(reportRows(get("results.out")), 1);
    flushDeletes();
    EXPECT_FALSE(first);
    frmmain* second = frmmain::instance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->english);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(windows::loadedWindows(), QList<QWidget*>{second});
}

TEST_F(MainWindowTest, ExitEndsTheMessageLoop)
{
    frmmain* w = frmmain::load();
    w->show();
    // The click comes once the loop is running; with w as the context object, Qt drops the call if
    // w is deleted first.
    QTimer::singleShot(0, w, [w] { w->findChild<QAbstractButton*>("cmdext")->click(); });
    // A loop that Exit failed to end is ended with another status.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    safety.start(5000);
    // Exit must end the loop with status 0.
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

} // namespace
