/*
 * Implements the alert-program fixture: SetUp writes default settings, series files and an alert
 * file into the test folder, then points the platform clock, beeper and program starter at fixture
 * members. makeWindow builds the window with a recording player and a StepWaiter that shares
 * clock_. startAt and tickAt set clock_ and then call the window's start or timer handler
 * directly. TearDown undoes SetUp in reverse order.
 */
#include "alertfixture.h"

#include <ctime>
#include <unistd.h>

#include <QCoreApplication>

#include "platform/eventloop.h"
#include "platform/qt/sound.h"
#include "platform/qt/trayicon.h"
#include "settings/settingsline.h"

namespace alerttest {

TimePoint localTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // -1 lets mktime decide whether summer time applies on that date.
    tm.tm_isdst = -1;
    return platform::Clock::from_time_t(std::mktime(&tm));
}

alerts::DayTimes FakeDayTimes::compute(const alerts::CalendarDate& date)
{
    // Every requested date is logged, but lookup uses only the day of the month, so 11 March and
    // 11 April get the same entry.
    calls.push_back(date);
    const auto it = byDay.find(date.day);
    return it == byDay.end() ? times : it->second;
}

void StepWaiter::wait(int seconds)
{
    // After cancel, a wait is neither logged nor allowed to move the clock.
    if (cancelled)
        return;
    waits.push_back(seconds);
    // clock_ refers to the fixture's clock, so a wait moves the time the window reads next.
    clock_ += std::chrono::seconds(seconds);
    if (onWait)
        onWait(seconds);
}

void AlertProgramTest::SetUp()
{
    ProgramFolderTest::SetUp();
    putDefaultSettings();
    putSeriesFiles();
    putAlerts({});
    clock_ = localTime(2027, 3, 10, 12, 0);
    platform::setClock([this] { return clock_; });
    platform::setBeeper([this] { ++beeps_; });
    // The previous starter is kept so TearDown can put it back.
    oldStarter_ = platform::setProgramStarter(&starter_);
}

void AlertProgramTest::TearDown()
{
    window_.reset();
    // Widgets queued for deleteLater are destroyed here, while the clock and beeper hooks are
    // still installed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::setProgramStarter(oldStarter_);
    platform::setBeeper({});
    platform::setClock({});
    ProgramFolderTest::TearDown();
}

void AlertProgramTest::putAlerts(const AlertLine& a)
{
    using settings::SettingsField;
    put("alert.zvd", settings::writeSettingsLine({
                         SettingsField::number(a.beep),
                         SettingsField::number(a.beepmin),
                         SettingsField::number(a.adhan),
                         SettingsField::number(a.popup),
                         SettingsField::truth(a.dhrmecca),
                         SettingsField::truth(a.asrmecca),
                         SettingsField::truth(a.magmecca),
                         SettingsField::truth(a.ishmecca),
                     }));
}

void AlertProgramTest::setField(const std::string& file, int field, const std::string& value)
{
    std::string line = get(file);
    // Trailing CR/LF is stripped so withField sees the bare record, and "\r\n" is appended again
    // on write.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    put(file, testsupport::withField(line, field, value) + "\r\n");
}

void AlertProgramTest::makeWindow()
{
    auto player = std::make_unique<platform::RecordingPlayerLog>();
    // The raw pointers stay valid only while window_ owns the player and waiter.
    player_ = player.get();
    auto waiter = std::make_unique<StepWaiter>(clock_);
    waiter_ = waiter.get();
    window_ = std::make_unique<alerts::frmmain2>(days_, std::move(player), std::move(waiter));
    window_->setServerName(serverPath());
    window_->setProgramEnd([this] { programEnded_ = true; });
}

QString AlertProgramTest::serverPath() const
{
    // The test's own folder of names, not the user's.
    return QString::fromStdString((folder() / "names" / "Miqatix-Alerts").string());
}

void AlertProgramTest::startAt(int hour, int minute, int second, int day)
{
    clock_ = localTime(2027, 3, day, hour, minute, second);
    // An existing window is reused, so cases reset window_ to get a fresh start.
    if (!window_)
        makeWindow();
    window_->start();
}

void AlertProgramTest::tickAt(int hour, int minute, int second, int day)
{
    clock_ = localTime(2027, 3, day, hour, minute, second);
    window_->Timer1_Timer();
}

QString AlertProgramTest::tip() const
{
    return window_->trayIcon().isAdded() ? window_->trayIcon().tip() : QStringLiteral("(no icon)");
}

} // namespace alerttest
