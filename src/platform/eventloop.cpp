/*
 * Keeps the hooks that the windows' layer and tests install, each in a function-local static: an
 * event processor, a waiter, a clock and a raw clock reading, plus a counter of hand-overs.
 * processEvents and waitForEvents call the installed hook when there is one and then increase the
 * counter that fileChangeCount reports. now() prefers an installed clock over Clock::now, and
 * Clock::now prefers an installed reading over clock_gettime.
 */
#include "eventloop.h"

#include <algorithm>
#include <thread>

#include <time.h>

namespace platform {

namespace {

std::function<void()>& processorSlot()
{
    static std::function<void()> processor;
    return processor;
}

std::function<void(std::chrono::milliseconds)>& waiterSlot()
{
    static std::function<void(std::chrono::milliseconds)> waiter;
    return waiter;
}

std::function<Clock::time_point()>& clockSlot()
{
    static std::function<Clock::time_point()> clock;
    return clock;
}

std::function<timespec()>& readingSlot()
{
    static std::function<timespec()> reading;
    return reading;
}

unsigned long& changeCount()
{
    static unsigned long count = 0;
    return count;
}

} // namespace

void filesMayHaveChanged()
{
    // Wraps to 0 after its maximum, as unsigned arithmetic does; readers look for a change, not
    // for a larger value.
    ++changeCount();
}

unsigned long fileChangeCount()
{
    return changeCount();
}

void processEvents()
{
    if (processorSlot())
        processorSlot()();
    // Counted even when no processor is installed.
    filesMayHaveChanged();
}

void setEventProcessor(std::function<void()> processor)
{
    processorSlot() = std::move(processor);
}

void waitForEvents(std::chrono::milliseconds most)
{
    if (waiterSlot()) {
        waiterSlot()(most);
        filesMayHaveChanged();
        return;
    }
    // Without a waiter there is one hand-over, which increases the counter itself, then a sleep of
    // at most 10 ms: most = 500 ms sleeps 10 ms, most = 3 ms sleeps 3 ms.
    processEvents();
    std::this_thread::sleep_for(std::min(most, std::chrono::milliseconds(10)));
}

void setEventWaiter(std::function<void(std::chrono::milliseconds)> waiter)
{
    waiterSlot() = std::move(waiter);
}

Clock::time_point Clock::now() noexcept
{
    // Read as the system keeps it (seconds in 64 bits), not through
    // system_clock::now(), whose nanoseconds would wrap beyond 2262.
    timespec ts{};
    if (readingSlot())
        ts = readingSlot()();
    else
        clock_gettime(CLOCK_REALTIME, &ts);
    return fromReading(ts);
}

Clock::time_point Clock::fromReading(const timespec& reading) noexcept
{
    // The seconds go in whole; only the part below a second is nanoseconds.
    return time_point(
        std::chrono::seconds(reading.tv_sec) +
        std::chrono::duration_cast<duration>(std::chrono::nanoseconds(reading.tv_nsec)));
}

std::time_t Clock::to_time_t(time_point t) noexcept
{
    // Uses floor, not truncation, so a time before 1970 rounds down: -0.5 s gives -1, not 0.
    return static_cast<std::time_t>(
        std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count());
}

Clock::time_point Clock::from_time_t(std::time_t t) noexcept
{
    return time_point(std::chrono::seconds(t));
}

Clock::time_point now()
{
    // An installed clock replaces Clock::now entirely, so a reading installed with setClockReading
    // then has no effect here.
    return clockSlot() ? clockSlot()() : Clock::now();
}

void setClock(std::function<Clock::time_point()> clock)
{
    clockSlot() = std::move(clock);
}

void setClockReading(std::function<timespec()> reading)
{
    readingSlot() = std::move(reading);
}

} // namespace platform
