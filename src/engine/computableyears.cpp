/*
 * Tests an instant or a year against the computable span; the instant bounds are Julian Days that
 * jul rebuilds on every call, each from 1 January, 0 h.
 */
#include "computableyears.h"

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
