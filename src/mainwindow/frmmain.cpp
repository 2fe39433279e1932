/*
 * Builds the main window: a desk of buttons that open other windows through the window registry, a
 * panel with today's prayer times and the machine's date and clock, and buttons for the
 * prayer-times and moon-times reports. load() creates the window, runs Form_Load to read the
 * settings and series files and fill the panel, then registers the window and keeps it in a static
 * slot that instance() and the unload code read. Reports go through runReport, which takes the
 * one-run guard and attaches a progress host to the engine for as long as the run lasts. Exit,
 * close and reload are deferred while a long computation runs: the windows are hidden, a static
 * pending state is set, and settlePending polls until the run has ended before it unloads or
 * reloads.
 */
#include "frmmain.h"

#include <cmath>

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "engine/hijricalendar.h"
#include "engine/modday.h"
#include "engine/modgeneral.h"
#include "engine/modjul.h"
#include "mainwindow/datelines.h"
#include "platform/eventloop.h"
#include "platform/fault.h"
#include "platform/filewriter.h"
#include "platform/programfolder.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qttexts.h"
#include "platform/qt/settingstext.h"
#include "platform/qt/textroom.h"
#include "platform/qt/textviewer.h"
#include "reports/moonreport.h"
#include "series/seriesloader.h"
#include "settings/records.h"
#include "settings/settingsline.h"
#include "sharedwindows/frmwait.h"
#include "sharedwindows/progresshost.h"
#include "sharedwindows/windowregistry.h"
#include "span/yearspan.h"
#include "version.h"

namespace {

// Registry kind of the main window; load() registers it under this kind and the constructor uses
// the same text as its object name.
const QString kMainKind = QStringLiteral("frmmain");

// The one main window, held in a function-local static; as a QPointer it reads null once the
// window object is destroyed, and the destructor and finishUnload also clear it themselves.
QPointer<frmmain>& mainSlot()
{
    static QPointer<frmmain> window;
    return window;
}

// Qt's fromStdString reads the engine's bytes as UTF-8, which is how the Arabic result texts reach
// the labels.
QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The buttons that show a window of their own, with the window kind and how
// it is shown.
struct ShowButton {
    // Object name of the button as createControls sets it; showFor and enableButtons look entries
    // up by this text.
    const char* button;
    // Registry kind passed to windows::show and checked with windows::hasFactory.
    const char* kind;
    // Modal or modeless, as windows::show takes it.
    windows::ShowMode mode;
};

// Only these ten buttons are enabled or disabled by enableButtons; the report, help and exit
// buttons are not listed and stay enabled.
constexpr ShowButton kShowButtons[] = {
    {"cmdpre", "frmpreferences", windows::ShowMode::Modal},
    {"cmdloc", "frmlocation", windows::ShowMode::Modal},
    {"cmdale", "frmalerts", windows::ShowMode::Modal},
    {"cmddat", "frmdate", windows::ShowMode::Modal},
    {"cmdcresv", "frmcresv", windows::ShowMode::Modal},
    {"cmdpha", "frmphase", windows::ShowMode::Modeless},
    {"cmdcon", "frmhej", windows::ShowMode::Modal},
    {"cmdqib", "frmqib", windows::ShowMode::Modeless},
    {"cmdcoor", "frmcoor", windows::ShowMode::Modeless},
    {"cmdtele", "frmtele", windows::ShowMode::Modal},
};

// A linear search of the table; a name that is not in it shows nothing.
void showFor(const char* button)
{
    for (const ShowButton& b : kShowButtons)
        if (qstrcmp(b.button, button) == 0)
            windows::show(QString::fromLatin1(b.kind), b.mode);
}

// The machine's date and time, from the platform's clock, in local time.
QDateTime machineNow()
{
    // Reads the platform's time in milliseconds, so a clock installed through platform::setClock
    // also drives the panel; Qt treats the count as a UTC instant and converts it to the machine's
    // zone.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(platform::now().time_since_epoch())
            .count();
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
}

// The window side of a prayer-times run. The program that is closing opens
// no report.
class WindowHost : public ProgressHost<prayer::RunHost> {
public:
    // Keeps a reference to the caller's flag, not a copy, so a close that sets the flag during the
    // run is still seen when the run later asks for its report.
    WindowHost(LongComputation* run, const bool& exiting) : ProgressHost(run), exiting_(exiting) {}

    void showReport(const std::filesystem::path& file) override
    {
        if (!exiting_)
            ProgressHost::showReport(file);
    }

private:
    // Both callers bind this to frmmain::unloading_, so the host must not outlive the window that
    // owns that flag.
    const bool& exiting_;
};

// Leaves the engine without a host however its run ends.
template <typename Engine> struct HostScope {
    // Attaches the host when built; each caller declares it after the host, so it is destroyed
    // first and the engine is detached before its host goes away, even when the run throws.
    HostScope(Engine& engine, prayer::RunHost* host) : engine_(engine) { engine_.setHost(host); }
    ~HostScope() { engine_.setHost(nullptr); }
    Engine& engine_;
};

// A report run of `engine` (its button's `click`) under the one-run guard,
// with the progress window as its host; false, and no run, when another long
// computation holds the guard.
template <typename Engine>
bool runReport(QWidget* requester, const bool& exiting, Engine& engine, void (Engine::*click)())
{
    // The guard is held for the whole function; locals are destroyed in reverse order, so the
    // scope is released first, then the host, then the guard.
    LongComputation run(requester);
    // Another computation holds the guard: the click does nothing, and the caller then skips
    // copying times and reporting.
    if (!run.started())
        return false;
    WindowHost host(&run, exiting);
    HostScope<Engine> scope(engine, &host);
    (engine.*click)();
    return true;
}

} // namespace

frmmain* frmmain::load()
{
    // The window is put in the slot and the registry only after Form_Load succeeds, so a load that
    // throws leaves neither pointing at a deleted window.
    auto* window = new frmmain;
    try {
        window->Form_Load();
    } catch (...) {
        // Only a test's stop handler returns here: the program would have
        // ended with the message.
        delete window;
        // Rethrows the same exception unchanged, so the caller's handler sees the original fault.
        throw;
    }
    mainSlot() = window;
    windows::registerWindow(kMainKind, window);
    return window;
}

// Null before the first load and after finishUnload or the window's destruction.
frmmain* frmmain::instance()
{
    return mainSlot();
}

frmmain* frmmain::reload()
{
    // While a run holds the guard, the old window is only marked and its clock stopped;
    // settlePending calls reload again once the run has ended, and this call returns null.
    if (LongComputation::running()) {
        // As with Exit: the run is cancelled and the reload waits until it has
        // stopped, so that no window it may still touch is gone.
        if (frmmain* old = mainSlot()) {
            old->unloading_ = true;
            // Its timer must not start a new panel computation while the run still shares the
            // engine.
            old->timertime->stop();
        }
        suspendForRunEnd(Pending::Reload);
        return nullptr;
    }
    if (frmmain* old = mainSlot()) {
        // Marked as unloading, so a closeEvent it later receives lets the close through instead of
        // starting an exit of its own.
        old->unloading_ = true;
        old->timertime->stop();
        // Cleared before the new window loads, so that afterwards the slot holds only the new
        // window.
        mainSlot() = nullptr;
    }
    // Every loaded window goes before the new main window reads its settings again.
    windows::unloadAll();
    frmmain* window = load();
    window->show();
    return window;
}

frmmain::frmmain()
{
    setObjectName(kMainKind);
    createControls();
    // The moon engine is given the prayer engine's sunrise and sunset strings; cmdmoon_Click later
    // reads the moon results from there.
    moon_.bindMainWindow(engine_.shuroqtext, engine_.maghrebtext, english);
}

frmmain::~frmmain()
{
    // Clears the slot only if it still names this window, so destroying an old window after a
    // reload leaves the new one in place.
    if (mainSlot() == this)
        mainSlot() = nullptr;
}

void frmmain::createControls()
{
    setWindowTitle(QStringLiteral("Miqatix " MIQATIX_VERSION));

    // Each label and button gets an object name equal to its member name; enableButtons finds the
    // buttons by that name.
    auto label = [](const char* name, const QString& text, QWidget* parent) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto button = [](const char* name, const QString& text, QWidget* parent) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };

    lbltitle = label("lbltitle", QStringLiteral("Miqatix " MIQATIX_VERSION_SHORT), this);
    lbltitle->setFont(QFont(QStringLiteral("Times New Roman"), 20, QFont::Bold));
    lblhead = label("lblhead", QStringLiteral("Falakorum (FKR)"), this);
    lblhead->setFont(QFont(QStringLiteral("Andalus"), 20));
    lblhead->setAlignment(Qt::AlignCenter);
    lblby = label("lblby", QStringLiteral("by the Miqatix team"), this);
    QFont byFont(QStringLiteral("Times New Roman"), 12, QFont::Bold);
    byFont.setItalic(true);
    lblby->setFont(byFont);

    framain = new QGroupBox(QStringLiteral("Desktop"), this);
    framain->setObjectName(QStringLiteral("framain"));
    cmddat = button("cmddat", QStringLiteral("&Date"), framain);
    cmdloc = button("cmdloc", QStringLiteral("&Location"), framain);
    cmdpre = button("cmdpre", QStringLiteral("&Preferences"), framain);
    cmdqib = button("cmdqib", QStringLiteral("&Qiblah"), framain);
    cmdcom = button("cmdcom", QStringLiteral("Prayer &Times"), this);
    cmdale = button("cmdale", QStringLiteral("Prayer &Alerts"), framain);
    cmdpha = button("cmdpha", QStringLiteral("M&oon Phases"), framain);
    cmdcresv = button("cmdcresv", QStringLiteral("Crescent &Visibility"), framain);
    cmdtele = button("cmdtele", QStringLiteral("Tele&scope"), framain);
    cmdext = button("cmdext", QStringLiteral("E&xit"), this);
    cmdhel = button("cmdhel", QStringLiteral("&Help"), this);
    cmdcon = button("cmdcon", QStringLiteral("Hejric &Gregorian "), framain);
    cmdmoon = button("cmdmoon", QStringLiteral("&Moon Times"), framain);
    cmdcoor = button("cmdcoor", QStringLiteral("Sun Moon &Ephemeris"), framain);

    fratoday = new QGroupBox(QStringLiteral("Prayer Times"), this);
    fratoday->setObjectName(QStringLiteral("fratoday"));
    // The clock timer is a child of the panel, so it is deleted along with it; it is started only
    // at the end of Form_Load.
    timertime = new QTimer(fratoday);
    timertime->setObjectName(QStringLiteral("timertime"));
    // Ticks every 5 s; the clock line shows only hours and minutes, so a new minute appears up to
    // five seconds late.
    timertime->setInterval(5000);
    lblmtime = label("lblmtime", QStringLiteral("Machine's Time: "), fratoday);
    lblmtime->setFont(QFont(QStringLiteral("Arial"), 10));
    lblmdate = label("lblmdate", QStringLiteral("Machine's Date: "), fratoday);
    lblmdate->setFont(QFont(QStringLiteral("Arial"), 10));
    lbltheader = label("lbltheader", QStringLiteral("Today's Prayer Times"), fratoday);
    lbltheader->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    const QFont panelFont(QStringLiteral("MS Sans Serif"), 10);
    lblhfaj = label("lblhfaj", QStringLiteral("Fajer"), fratoday);
    lblhshr = label("lblhshr", QStringLiteral("Shuroq"), fratoday);
    lblhdoh = label("lblhdoh", QStringLiteral("Dhohur"), fratoday);
    lblhasr = label("lblhasr", QStringLiteral("Aser"), fratoday);
    lblhmag = label("lblhmag", QStringLiteral("Maghreb"), fratoday);
    lblhish = label("lblhish", QStringLiteral("Isha"), fratoday);
    // Placeholder text, shown until computeToday writes the times.
    const QString designed = QStringLiteral("00:00:00");
    lbltfaj = label("lbltfaj", designed, fratoday);
    lbltshr = label("lbltshr", designed, fratoday);
    lbltdoh = label("lbltdoh", designed, fratoday);
    lbltasr = label("lbltasr", designed, fratoday);
    lbltmag = label("lbltmag", designed, fratoday);
    lbltish = label("lbltish", designed, fratoday);
    lbltloc = label("lbltloc", QStringLiteral("Location"), fratoday);
    for (QLabel* l : {lblhfaj, lblhshr, lblhdoh, lblhasr, lblhmag, lblhish, lbltfaj, lbltshr,
                      lbltdoh, lbltasr, lbltmag, lbltish, lbltloc})
        l->setFont(panelFont);

    // Geometry is left to layouts: the buttons in two columns, the panel as
    // name and time side by side.
    auto* desk = new QGridLayout(framain);
    // The eleven desk buttons in reading order; the report, help and exit buttons are laid out
    // below the desk instead.
    QPushButton* deskButtons[] = {cmddat, cmdloc,   cmdpre,  cmdale,  cmdqib, cmdcon,
                                  cmdpha, cmdcresv, cmdmoon, cmdcoor, cmdtele};
    // The bound must match the array: two buttons per row gives rows 0 to 5, and i = 10 puts the
    // telescope button alone in row 5, column 0.
    for (int i = 0; i < 11; ++i)
        desk->addWidget(deskButtons[i], i / 2, i % 2);

    // Rows: the header is row 0, the location row 1, the six prayers rows 2 to 7, the date row 8
    // and the clock row 9.
    auto* today = new QGridLayout(fratoday);
    today->addWidget(lbltheader, 0, 0, 1, 2, Qt::AlignHCenter);
    // A long place name is cut short in the panel rather than widening it.
    lbltloc->setAlignment(Qt::AlignCenter);
    today->addWidget(lbltloc, 1, 0, 1, 2);
    QLabel* names[] = {lblhfaj, lblhshr, lblhdoh, lblhasr, lblhmag, lblhish};
    QLabel* times[] = {lbltfaj, lbltshr, lbltdoh, lbltasr, lbltmag, lbltish};
    for (int i = 0; i < 6; ++i) {
        // Name in column 0 and time in column 1; the fifth prayer, i = 4, goes on row 6.
        today->addWidget(names[i], 2 + i, 0);
        today->addWidget(times[i], 2 + i, 1);
    }
    today->addWidget(lblmdate, 8, 0, 1, 2);
    today->addWidget(lblmtime, 9, 0, 1, 2);

    auto* top = new QVBoxLayout;
    top->addWidget(lblhead, 0, Qt::AlignHCenter);
    top->addWidget(lbltitle, 0, Qt::AlignHCenter);
    top->addWidget(lblby, 0, Qt::AlignHCenter);
    auto* middle = new QHBoxLayout;
    middle->addWidget(framain);
    // Only the panel takes extra width as the window grows; the desk keeps its width.
    middle->addWidget(fratoday, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdcom);
    // The stretch pushes help and exit to the far end of the row, away from the report button.
    bottom->addStretch(1);
    bottom->addWidget(cmdhel);
    bottom->addWidget(cmdext);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(top);
    // The middle row takes any extra height.
    whole->addLayout(middle, 1);
    whole->addLayout(bottom);

    connect(cmdcom, &QPushButton::clicked, this, &frmmain::cmdcom_Click);
    connect(cmdmoon, &QPushButton::clicked, this, &frmmain::cmdmoon_Click);
    connect(cmdpre, &QPushButton::clicked, this, &frmmain::cmdpre_Click);
    connect(cmdloc, &QPushButton::clicked, this, &frmmain::cmdloc_Click);
    connect(cmdale, &QPushButton::clicked, this, &frmmain::cmdale_Click);
    connect(cmddat, &QPushButton::clicked, this, &frmmain::cmddat_Click);
    connect(cmdcresv, &QPushButton::clicked, this, &frmmain::cmdcresv_Click);
    connect(cmdpha, &QPushButton::clicked, this, &frmmain::cmdpha_Click);
    connect(cmdcon, &QPushButton::clicked, this, &frmmain::cmdcon_Click);
    connect(cmdqib, &QPushButton::clicked, this, &frmmain::cmdqib_Click);
    connect(cmdcoor, &QPushButton::clicked, this, &frmmain::cmdcoor_Click);
    connect(cmdtele, &QPushButton::clicked, this, &frmmain::cmdtele_Click);
    connect(cmdhel, &QPushButton::clicked, this, &frmmain::cmdhel_Click);
    connect(cmdext, &QPushButton::clicked, this, &frmmain::cmdext_Click);
    // Each tick goes to timertime_Timer, which keeps the clock line current and, when the date
    // changes, the panel too.
    connect(timertime, &QTimer::timeout, this, &frmmain::timertime_Timer);
}

void frmmain::Form_Load()
{
    // When pref.zvd cannot be read the message stays English and the strict
    // read names the fault.
    settings::peekFaultLanguage();
    series::loadTermFull();
    // Read only here; the panel shows this name until the window is loaded again.
    locname_ = settings::readCurrentLocation().locname;
    series::loadTerm();
    series::loadMterm();
    // The language comes from the preferences; from this point on, faults and Qt texts use it.
    english = settings::readPreferences().eng;
    platform::setFaultLanguage(english);
    platform::useQtTexts(english);
    // Unlike the English start-up, nothing from here on is skipped when it
    // fails in Arabic: a missing file stops the program with its message in
    // both languages rather than opening with wrong data.
    if (!english)
        switchToArabic();
    // Runs after the Arabic switch, because the date line and the fonts and heights it sets depend
    // on english.
    computeToday();
    writeClockLine();
    series::loadElp();
    platform::makeRoomForTexts(this, english);
    // Buttons whose window kind has no registered factory are disabled.
    enableButtons();
    // Started last, so no tick reaches timertime_Timer before computeToday has set panelDate_.
    timertime->start();
}

void frmmain::switchToArabic()
{
    const QString arabicFace = QStringLiteral("Arabic Transparent");
    // Converts twips, 1440 to the inch, into pixels at the screen's dpi: 6350 twips at 96 dpi give
    // 6350 * 96 / 1440 = 423 pixels, with the fraction dropped by integer division.
    auto twips = [this](int t) { return t * logicalDpiX() / 1440; };

    lblhead->setFont(QFont(arabicFace, 26));
    lblhead->setText(QStringLiteral("Falakorum"));
    lblhead->setMinimumWidth(twips(6350));

    setWindowTitle(QStringLiteral("Miqatix " MIQATIX_VERSION_SHORT));
    // Mirrors the layouts of the whole window; the two group boxes are also set to right to left
    // below.
    setLayoutDirection(Qt::RightToLeft);

    lbltitle->setFont(QFont(arabicFace, 18, QFont::Bold));
    lbltitle->setText(QStringLiteral("Miqatix " MIQATIX_VERSION));

    lblby->setFont(QFont(arabicFace, 18));
    lblby->setText(QStringLiteral("إعداد فريق Miqatix"));

    framain->setTitle(QStringLiteral("اللوحة الرئيسة"));
    framain->setLayoutDirection(Qt::RightToLeft);

    // The & in each text marks the access-key letter, as it does in the English captions.
    const std::pair<QPushButton*, QString> buttons[] = {
        {cmddat, QStringLiteral("ال&تاريخ")},
        {cmdloc, QStringLiteral("المو&قع")},
        {cmdpre, QStringLiteral("ا&لخيارات")},
        {cmdqib, QStringLiteral("&اتجاه القبلة")},
        {cmdcom, QStringLiteral("مواقيت ال&صلاة")},
        {cmdale, QStringLiteral("م&نبه الصلاة")},
        {cmdpha, QStringLiteral("أ&طوار القمر")},
        {cmdcresv, QStringLiteral("&رؤية الهلال")},
        {cmdtele, QStringLiteral("تلس&كوب")},
        {cmdext, QStringLiteral("&خروج")},
        {cmdhel, QStringLiteral("م&ساعدة")},
        {cmdcon, QStringLiteral("&هجري ميلا&دي")},
        {cmdmoon, QStringLiteral("&مواقيت القمر")},
        {cmdcoor, QStringLiteral("أ&زياج الشمس و القمر")},
    };
    for (const auto& [b, text] : buttons)
        b->setText(text);

    fratoday->setLayoutDirection(Qt::RightToLeft);
    fratoday->setTitle(QStringLiteral("مواقيت الصلاة"));

    lbltheader->setFont(QFont(arabicFace, 14));
    lbltheader->setText(QStringLiteral("مواقيت الصلاة اليوم"));

    const std::pair<QLabel*, QString> names[] = {
        {lblhfaj, QStringLiteral("الفجر")},  {lblhshr, QStringLiteral("الشروق")},
        {lblhdoh, QStringLiteral("الظهر")},  {lblhasr, QStringLiteral("العصر")},
        {lblhmag, QStringLiteral("المغرب")}, {lblhish, QStringLiteral("العشاء")},
    };
    for (const auto& [l, text] : names) {
        l->setFont(QFont(arabicFace, 12));
        l->setText(text);
    }
}

void frmmain::computeToday()
{
    // The date is read once, so the kept date, the day number and the refusal check below all
    // refer to the same day, even across midnight.
    const QDate date = machineNow().date();
    // The day the panel stands for; timertime_Timer compares the clock's date with it.
    panelDate_ = date;
    todaymode = 1;
    // Fills todayjd for the date at hour 0; both writeDateLine and the engine's run use it.
    jul(date.year(), date.month(), date.day(), 0, todayjd);
    // The machine's clock reaches far beyond the years the engine holds for;
    // a day outside them, on the clock the prayer-times report takes for it
    // (the zone as printed, the summer hour in force that day), gets no
    // times but a word why.
    const settings::Preferences pref = settings::readPreferences();
    const yearspan::MachineDay today{
        date.day(),
        date.month(),
        date.year(),
        {"Today's prayer times are not shown.", "لا تظهر مواقيت صلاة اليوم"}};
    // The summer hour counts as in force only when the stored preference is exactly the text "1".
    const yearspan::Refusal refused = yearspan::refuse(
        today, yearspan::placeClock(settings::readCurrentLocation(), pref, pref.summ == "1"),
        english);
    // A refused day clears the six times and still writes the date line, then warns; the engine is
    // not run.
    if (refused.refused()) {
        platform::setElidedText(lbltloc, platform::settingsText(locname_));
        for (QLabel* l : {lbltfaj, lbltshr, lbltdoh, lbltasr, lbltmag, lbltish})
            l->clear();
        // Reset here as well, because the engine run that ends in the reset below is skipped.
        todaymode = 0;
        writeDateLine();
        platform::msgBox(this, q(refused.text), q(refused.title), english,
                         platform::MsgIcon::Warning);
        return;
    }
    {
        // A host without a long computation: the panel's own run takes no one-run guard.
        WindowHost host(nullptr, unloading_);
        HostScope<prayer::PrayerTimesEngine> scope(engine_, &host);
        // The engine is in today's mode and on today's day only for this call and is set back to 0
        // afterwards, so a later click on the report button does not run with today's mode left
        // set.
        engine_.todaymode = todaymode;
        engine_.todayjd = todayjd;
        engine_.cmdcom_Click();
        engine_.todaymode = 0;
    }
    // The block has already detached the host by the time the times are copied.
    takeEngineTimes();
    todaymode = 0;
    platform::setElidedText(lbltloc, platform::settingsText(locname_));
    lbltfaj->setText(q(fajertext));
    lbltshr->setText(q(shuroqtext));
    lbltdoh->setText(q(dhohurtext));
    lbltasr->setText(q(asrtext));
    lbltmag->setText(q(maghrebtext));
    lbltish->setText(q(ishatext));
    writeDateLine();
}

void frmmain::writeDateLine()
{
    // Adding 0.5 and flooring rounds to the nearest whole day number: 2460000.5 becomes 2460001
    // and 2460000.2 becomes 2460000.
    const double N = std::floor(todayjd + 0.5);
    std::string weekday;
    // The weekday name is chosen by language: 0 for English, 1 otherwise.
    day(N, english ? 0 : 1, weekday);
    // The Gregorian part comes from the kept date, the Hijri part from the rounded day number.
    const mainwindow::CalendarDate gregorian{panelDate_.day(), panelDate_.month(),
                                             panelDate_.year()};
    long long hyear = 0;
    int hmonth = 0, hday = 0;
    // The Hijri year comes out as a long long and is narrowed to int for the shared date type.
    hijriFromDayNumber(static_cast<long long>(N), hyear, hmonth, hday);
    const mainwindow::CalendarDate hijri{hday, hmonth, static_cast<int>(hyear)};
    if (!english)
        lblmdate->setLayoutDirection(Qt::RightToLeft);
    lblmdate->setText(q(mainwindow::machineDateLine(english, weekday, gregorian, hijri)));
    // In Arabic the name heights and the date and header sizes are set on every call; the values
    // are always the same, so repeated calls change nothing.
    if (!english) {
        // 300 twips in pixels: 300 * 96 / 1440 = 20 at 96 dpi.
        const int nameHeight = 300 * logicalDpiY() / 1440;
        for (QLabel* l : {lblhfaj, lblhshr, lblhdoh, lblhasr, lblhmag, lblhish})
            l->setFixedHeight(nameHeight);
        QFont dateFont = lblmdate->font();
        dateFont.setPointSize(12);
        lblmdate->setFont(dateFont);
        QFont headerFont = lbltheader->font();
        headerFont.setPointSize(15);
        lbltheader->setFont(headerFont);
    }
}

void frmmain::writeClockLine()
{
    // Only the hour and minute are shown; the seconds are dropped.
    const QTime time = machineNow().time();
    lblmtime->setText(q(mainwindow::machineTimeLine(english, time.hour(), time.minute())));
    if (!english) {
        QFont f = lblmtime->font();
        f.setPointSize(12);
        lblmtime->setFont(f);
    }
}

void frmmain::timertime_Timer()
{
    // Written on every tick, even while a report runs, since it touches neither the engine nor the
    // panel's times.
    writeClockLine();
    // The panel and the date line belong to one day: when the machine's date
    // moves on while the window stays open, they are computed again.
    // A report that is running shares the engine and the progress window, so
    // the new day waits for it to end.
    if (machineNow().date() != panelDate_ && !LongComputation::running())
        computeToday();
}

void frmmain::enableButtons()
{
    // findChild searches by the object names that createControls gave; a button not found in the
    // window is skipped.
    for (const ShowButton& b : kShowButtons)
        if (auto* w = findChild<QPushButton*>(QString::fromLatin1(b.button)))
            w->setEnabled(windows::hasFactory(QString::fromLatin1(b.kind)));
}

void frmmain::takeEngineTimes()
{
    // Copies the engine's six result texts into the window's own members; the panel labels are set
    // from these only in computeToday.
    fajertext = engine_.fajertext;
    shuroqtext = engine_.shuroqtext;
    dhohurtext = engine_.dhohurtext;
    asrtext = engine_.asrtext;
    maghrebtext = engine_.maghrebtext;
    ishatext = engine_.ishatext;
}

void frmmain::cmdcom_Click()
{
    // A window that is being unloaded starts no new run.
    if (unloading_)
        return;
    if (!runReport(this, unloading_, engine_, &prayer::PrayerTimesEngine::cmdcom_Click))
        return;
    // Reached only after a run that actually took place under the guard.
    takeEngineTimes();
    // lastRun() says whether the report file was written and, if not, why.
    endReport(engine_.lastRun(), prayer::kPrayerReportFile,
              english ? QStringLiteral("Prayer Times") : QStringLiteral("مواقيت الصلاة"));
}

void frmmain::endReport(const prayer::RunResult& result, const char* file, const QString& title)
{
    // A close or reload asked for during the run was deferred; the run has now ended, so it is
    // settled here and no write error is shown.
    if (unloading_) {
        settlePending();
        return;
    }
    // No message when the file was written, or when no write error was recorded.
    if (result.written || result.writeError.empty())
        return;
    const QString name = QString::fromLatin1(file);
    const QString why = platform::reasonText(result.writeError, english);
    platform::msgBox(
        this,
        english ? QStringLiteral("The report could not be written to %1: %2").arg(name, why)
                : QStringLiteral("تعذرت كتابة التقرير في الملف %1: %2")
                      .arg(platform::leftToRightInMessage(name, english), why),
        title, english, platform::MsgIcon::Critical);
}

void frmmain::cmdmoon_Click()
{
    if (unloading_)
        return;
    if (!runReport(this, unloading_, moon_, &moontimes::MoonTimesEngine::cmdmoon_Click))
        return;
    // The moon engine writes its last day's rise and set into the main
    // window's sunrise and sunset members, as the prayer engine's do.
    shuroqtext = engine_.shuroqtext;
    maghrebtext = engine_.maghrebtext;
    endReport(moon_.lastRun(), moontimes::kMoonReportFile,
              english ? QStringLiteral("Moon Times") : QStringLiteral("مواقيت القمر"));
}

void frmmain::cmdpre_Click()
{
    showFor("cmdpre");
}
void frmmain::cmdloc_Click()
{
    showFor("cmdloc");
}
void frmmain::cmdale_Click()
{
    showFor("cmdale");
}
void frmmain::cmddat_Click()
{
    showFor("cmddat");
}
void frmmain::cmdcresv_Click()
{
    showFor("cmdcresv");
}
void frmmain::cmdpha_Click()
{
    showFor("cmdpha");
}
void frmmain::cmdcon_Click()
{
    showFor("cmdcon");
}
void frmmain::cmdqib_Click()
{
    showFor("cmdqib");
}
void frmmain::cmdcoor_Click()
{
    showFor("cmdcoor");
}
void frmmain::cmdtele_Click()
{
    showFor("cmdtele");
}

void frmmain::cmdhel_Click()
{
    platform::showTextFile(platform::programFile("help.txt"));
}

void frmmain::cmdext_Click()
{
    // Exit takes the same path as closing the window.
    Form_QueryUnload();
}

void frmmain::closeEvent(QCloseEvent* event)
{
    // Once unloading has begun, any close is let through.
    if (unloading_) {
        event->accept();
        return;
    }
    // Unloading goes through the collection of windows; the close itself is
    // taken over by it.
    event->ignore();
    Form_QueryUnload();
}

void frmmain::Form_QueryUnload()
{
    // Runs only once: a second Exit or close during a pending unload does nothing.
    if (unloading_)
        return;
    unloading_ = true;
    // Stopped first, so no tick recomputes the day while the window is going.
    timertime->stop();
    if (!LongComputation::running()) {
        finishUnload();
        return;
    }
    suspendForRunEnd(Pending::Exit);
}

frmmain::Pending& frmmain::pending()
{
    // A function-local static, not a member, so the pending action outlives the window that set
    // it; settlePending, which may run after that window is gone, reads it.
    static Pending what = Pending::None;
    return what;
}

void frmmain::suspendForRunEnd(Pending what)
{
    // A long computation is suspended in a hand-over to the message loop,
    // inside a handler of one of the windows. It is cancelled and the windows
    // only disappear for now; they unload once the run has stopped at its next
    // hand-over.
    pending() = what;
    cancelflag = -1;
    for (QWidget* w : windows::loadedWindows())
        w->hide();
    if (frmwait::isLoaded())
        frmwait::form().hide();
    // Settles at once if the run has already ended; otherwise this starts the polling.
    settlePending();
}

void frmmain::settlePending()
{
    if (pending() == Pending::None)
        return;
    if (LongComputation::running()) {
        // Polls every 20 ms with qApp as the timer's context, so the polling goes on even when no
        // main window is left.
        QTimer::singleShot(20, qApp, &frmmain::settlePending);
        return;
    }
    const Pending what = pending();
    // Cleared before acting, so a reload or unload that calls back in finds nothing pending and
    // does not repeat.
    pending() = Pending::None;
    if (what == Pending::Reload) {
        // reload now finds no run and builds the new window.
        reload();
    } else if (frmmain* window = mainSlot()) {
        window->finishUnload();
    } else {
        // No main window is left, so the other windows are unloaded directly.
        windows::unloadAll();
    }
}

void frmmain::finishUnload()
{
    // Guarded so that a second call, for example from Exit and then from a deferred settle, still
    // unloads only once.
    if (unloaded_)
        return;
    unloaded_ = true;
    // Also set when called from settlePending, so the window's own closeEvent lets the close
    // through.
    unloading_ = true;
    if (mainSlot() == this)
        mainSlot() = nullptr;
    timertime->stop();
    frmwait::unload();
    windows::unloadAll();
    // The windows are hidden, not closed, so the application is told that the
    // program ends, unless a viewer is still open: like the shell's editor it
    // outlives the program's own windows, and closing it then ends the program.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return;
    QCoreApplication::quit();
}
