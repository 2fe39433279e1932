// The clock and the hand-over to the message loop, as the plain-C++ engine
// sees them. The windows' layer installs the real message loop; tests may
// install a clock of their own.
#pragma once

#include <chrono>
#include <ctime>
#include <functional>

namespace platform {

// The machine's clock, to the microsecond. std::chrono::system_clock counts
// nanoseconds in 64 bits, which run out on 11 April 2262 (and before
// 21 September 1677): its now() on a clock set beyond wraps round without a
// word, so that 1 June 2300 reads as 11 November 1715. In microseconds the
// same 64 bits hold some 292,000 years either side of 1970. Its time points
// are those of the system clock's time line (sys_time in microseconds).
struct Clock {
    using duration = std::chrono::microseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<std::chrono::system_clock, duration>;
    static constexpr bool is_steady = false;

    static time_point now() noexcept;
    // The time point of a reading of the machine's clock (CLOCK_REALTIME:
    // whole seconds since 1970 and the nanoseconds past them), as now()
    // takes it.
    static time_point fromReading(const timespec& reading) noexcept;
    static std::time_t to_time_t(time_point t) noexcept;
    static time_point from_time_t(std::time_t t) noexcept;
};

// Lets pending window events run (a no-op until a message loop is installed).
void processEvents();
void setEventProcessor(std::function<void()> processor);

// Lets window events run for up to `most`, sleeping while none come: the wait
// of modgeneral::Delay, which must not spin the processor. Without an
// installed waiter it hands over once and then sleeps for at most 10 ms.
void waitForEvents(std::chrono::milliseconds most);
void setEventWaiter(std::function<void(std::chrono::milliseconds)> waiter);

// Where this program may have saved a settings file. A save can come only
// from a handler, and a handler runs only on its entry from the message loop
// or during a hand-over to it; the program's own saves go through the file
// writer too. Each of those points calls filesMayHaveChanged(), so code that
// keeps what it read from a settings file needs to look at the file again
// only when fileChangeCount() has moved since it last looked. (Another
// program writing at any moment is not synchronised with a computation
// either way.)
void filesMayHaveChanged();
unsigned long fileChangeCount();

// The current date and time (the system clock unless a test set another).
Clock::time_point now();
void setClock(std::function<Clock::time_point()> clock);

// What Clock::now() reads in place of the machine's clock, until it is set
// empty again: tests give it a reading the machine cannot be set to, so that
// the way from the reading to a date is the program's own.
void setClockReading(std::function<timespec()> reading);

} // namespace platform
