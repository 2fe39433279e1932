#include "computableyears.h"

#include <cmath>

#include "moddeltat.h"
#include "modjul.h"

namespace {

double firstInstant()
{
    double JD = 0;
    jul(kFirstComputableYear, 1, 1, 0, JD);
    return JD;
}

double afterLast()
{
    double JD = 0;
    jul(kLastComputableYear + 1, 1, 1, 0, JD);
    return JD;
}

} // namespace

bool instantComputable(double JD)
{
    return JD >= firstInstant() && JD <= afterLast();
}

bool yearComputable(double year)
{
    return year >= kFirstComputableYear && year <= kLastComputableYear;
}

SpanVerdict judgeClockSpan(ClockReading first, ClockReading last, double zone, bool terrestrial,
                           bool instants)
{
    struct Chain {
        double standard, civil, ut, dT;
    };
    const auto chain = [&](double reading, double summer) {
        Chain c{reading - zone / 24, 0, 0, 0};
        c.civil = c.standard - summer / 24;
        if (terrestrial)
            deltat(c.civil, c.dT);
        c.ut = c.civil - c.dT;
        return c;
    };
    const ClockReading ends[2] = {first, last};
    for (int i = 0; i < 2; ++i) {
        const ClockReading& end = ends[i];
        const Chain c = chain(end.JD, end.summer);
        if (instantComputable(c.ut))
            continue;
        SpanVerdict v;
        v.lastEnd = i == 1;
        v.ut = c.ut;
        v.summer = end.summer;
        v.terrestrial = terrestrial;
        v.deltaT = c.dT;
        if (!instantComputable(end.JD)) {
            // A time typed within a day whose other hours compute at this
            // clock is carried out by the offsets, not by its date; the
            // stretches of whole days and years have no other hours.
            const double dayStart = std::floor(end.JD - 0.5) + 0.5;
            const bool after = end.JD > afterLast();
            const double nearest = after ? dayStart : dayStart + 1;
            const double nearestUt = chain(nearest, end.summer).ut;
            const bool dayReaches = instants && std::isfinite(nearestUt) &&
                                    (after ? nearestUt < afterLast() : nearestUt > firstInstant());
            if (!dayReaches)
                v.cause = SpanCause::Year;
            else if (terrestrial)
                v.cause = SpanCause::DeltaT;
            else if (end.summer != 0)
                v.cause = SpanCause::SummerHour;
            else
                v.cause = SpanCause::Zone;
        } else if (!instantComputable(c.standard))
            v.cause = SpanCause::Zone;
        else if (!instantComputable(c.civil))
            v.cause = SpanCause::SummerHour;
        else
            v.cause = SpanCause::DeltaT;
        return v;
    }
    return {};
}

SpanVerdict judgeLocalDays(double JD1, double JD2, double zone, double firstSummer,
                           double lastSummer)
{
    return judgeClockSpan({JD1, firstSummer}, {JD2 + 1, lastSummer}, zone);
}
