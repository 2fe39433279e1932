/*
 * Works out where to point a telescope at the Sun, the Moon and the midpoint of the Moon's bright
 * limb: the local clock time becomes a UT Julian day, the engine's Sun and Moon routines give
 * apparent places that altazm turns into altitude and azimuth, and the limb's orientation comes
 * from the Moon's parallactic angle and the bright limb's position angle. The limb point is offset
 * from the Moon's centre by the semidiameter, altitudes are refracted on request, and all three
 * points go back to right ascension and declination, of date or J2000. The same code formats the
 * window's texts, picks the orientation picture and reads and writes tele.zvd.
 */
#include "telescope.h"

#include <cmath>
#include <cstdint>

#include "engine/computableyears.h"
#include "engine/meridian.h"
#include "engine/modaltazm.h"
#include "engine/modaltazmequa.h"
#include "engine/modcormm.h"
#include "engine/modcorsm.h"
#include "engine/moddegree.h"
#include "engine/moddegree3.h"
#include "engine/modequinox2000.h"
#include "engine/modgeneral.h"
#include "engine/modjul.h"
#include "engine/modrefraction.h"
#include "engine/modsiderial.h"
#include "engine/modsummer.h"
#include "reports/reportpieces.h"
#include "settings/liveread.h"
#include "span/yearspan.h"

namespace tools {

namespace {

// Adds the parts unsigned and applies the sign once, e.g. 21, 25, 30 with positive false gives
// -21.425.
double degreesOf(double d, double m, double s, bool positive)
{
    const double v = d + m / 60 + s / 3600;
    return positive ? v : -v;
}

} // namespace

// The altitude offset is sT cos crsang; the azimuth offset is divided by cos h because a degree of
// azimuth spans only cos h degrees of sky, e.g. sT 0.25, crsang 90, h 60 gives hc = h and Ac = A -
// 0.5.
void crescentPoint(double h, double A, double sT, double crsang, double& hc, double& Ac)
{
    const double rad = pi / 180;
    hc = h + sT * std::cos(crsang * rad);
    const double cosh = std::cos(h * rad);
    Ac = std::fabs(cosh) > 1e-12 ? A - sT * std::sin(crsang * rad) / cosh : A;
}

namespace {

// The engine's summer flag becomes hours: 1 gives one hour, anything else none.
double summerHours(const TelescopeInput& in)
{
    std::int16_t summerFlag = 0;
    summer(in.day, in.month, in.year, summerFlag);
    return summerFlag == 1 ? 1 : 0;
}

// The typed clock reading as a Julian day with no zone or summer hour taken off, used only to
// judge the typed instant in telescopeRefusal.
double localInstant(const TelescopeInput& in)
{
    double JD = 0;
    jul(in.year, in.month, in.day, in.hour + in.minute / 60, JD);
    return JD;
}

} // namespace

double telescopeInstant(const TelescopeInput& in, const settings::CurrentLocation& loc)
{
    // UT hours of the clock reading, e.g. 18:30 at zone 3 in summer gives 14.5.
    const double u = in.hour + in.minute / 60 - (loc.zon + summerHours(in));
    double JD = 0;
    jul(in.year, in.month, in.day, u, JD);
    return JD;
}

std::string telescopeRefusal(const TelescopeInput& in, const settings::CurrentLocation& loc,
                             bool english)
{
    // The clock of the pointing: the zone as printed and pref.zvd's summer
    // window, read as the engine's summer reads it.
    const settings::Preferences& pref = settings::livePreferences();
    // The summer preference is tested as the exact text "1", and the live preferences are used
    // rather than a fresh read.
    const yearspan::Clock clock = yearspan::placeClock(loc, pref, pref.summ == "1");
    const yearspan::TypedInstant at{
        localInstant(in),
        in.year,
        {"The date and time in the boxes lie", "التاريخ و الوقت في الخانات"},
        {"The year %1 in the Year box lies", "السنة %1 في خانة السنة"}};
    // Both ends of the span are the same instant, so only one date is judged.
    const yearspan::TypedInstants pointing{at,
                                           at,
                                           {{"the date and time", "التاريخ و الوقت"}, false},
                                           {"the telescope can be pointed for", "توجيه التلسكوب"},
                                           {"a date", "تاريخ"}};
    return yearspan::refuse(pointing, clock, english).text;
}

bool telescopePointing(const TelescopeInput& in, TelescopePointing& out)
{
    return telescopePointing(in, settings::readCurrentLocation(), out);
}

bool telescopePointing(const TelescopeInput& in, const settings::CurrentLocation& loc,
                       TelescopePointing& out)
{
    // Set before any engine call, as every routine below reads the global pi.
    pi = kPi15;
    const double longitude =
        meridianLongitude(degreesOf(loc.longid, loc.longim, loc.longis, loc.east));
    const double latitude = degreesOf(loc.latid, loc.latim, loc.latis, loc.north);
    settings::readPreferences(); // the file must be there, as at every calculation

    const double JD = telescopeInstant(in, loc);

    double a0, d0, a0T, d0T, l, b, lT, bT, R, E;
    // The T outputs feed altazm for the Sun's place in the sky; a0 and d0 feed the position-angle
    // formula below.
    corsm(pi, JD, a0, d0, a0T, d0T, l, b, lT, bT, R, E);
    double h0, A0;
    altazm(JD, a0T, d0T, h0, A0);

    double a, d, aT, dT, parallax, s, sT, distance;
    // cormm overwrites l, b, lT and bT left by corsm; its sT is the semidiameter used for the limb
    // offset.
    cormm(pi, JD, a, d, aT, dT, l, b, lT, bT, parallax, s, sT, distance);
    double h, A;
    altazm(JD, aT, dT, h, A);
    // Returns before out is touched, so a caller's previous pointing stays intact.
    if (h < kLowestMoonAltitude)
        return false;

    const double rad = pi / 180;
    double theta = 0;
    siderial(JD, theta);
    // Local hour angle of the Moon from sidereal time, east longitude and its topocentric right
    // ascension.
    double H = theta + longitude - aT;
    modgeneral::rangeh(H);

    // Parallactic angle of the Moon (Meeus, Astronomical Algorithms, eq. 14.1).
    const double q = modgeneral::atn2(std::tan(latitude * rad) * std::cos(dT * rad) -
                                          std::sin(dT * rad) * std::cos(H * rad),
                                      std::sin(H * rad)) /
                     rad;
    // Position angle of the bright limb (Meeus, eq. 48.5), geocentric.
    const double chi =
        modgeneral::atn2(std::sin(d0 * rad) * std::cos(d * rad) -
                             std::cos(d0 * rad) * std::sin(d * rad) * std::cos((a0 - a) * rad),
                         std::cos(d0 * rad) * std::sin((a0 - a) * rad)) /
        rad;
    // Limb angle relative to the zenith rather than to north, e.g. chi 250 and q 30 give 220.
    double crsang = chi - q;
    modgeneral::range(crsang);

    double hc = 0, Ac = 0;
    crescentPoint(h, A, sT, crsang, hc, Ac);

    // Refraction comes after crescentPoint, so the limb offset is worked on geometric altitudes;
    // azimuths are left alone.
    if (in.refracted) {
        for (double* alt : {&h0, &h, &hc}) {
            double refracted = 0;
            refraction(*alt, refracted);
            *alt = refracted;
        }
    }

    TelescopePointing p;
    p.JD = JD;
    p.crsang = crsang;
    p.sun.alt = h0;
    p.sun.azm = A0;
    p.moon.alt = h;
    p.moon.azm = A;
    p.crescent.alt = hc;
    p.crescent.azm = Ac;
    // Each point's right ascension and declination is taken from its final altitude and azimuth,
    // so a refracted altitude carries into them.
    for (SkyPoint* point : {&p.sun, &p.moon, &p.crescent}) {
        altazmequa(JD, point->alt, point->azm, point->ra, point->dec);
        if (in.j2000) {
            double ra2000 = 0, dec2000 = 0;
            equinox2000(JD, point->ra, point->dec, ra2000, dec2000);
            point->ra = ra2000;
            point->dec = dec2000;
        }
    }
    out = p;
    return true;
}

PointingTexts pointingTexts(const SkyPoint& p)
{
    PointingTexts t;
    // Non-finite values get the fixed NA text instead of being passed to the formatter.
    const auto orNA = [](double value, std::string& text, const char* na, auto format) {
        if (std::isfinite(value))
            format(value, text);
        else
            text = na;
    };
    // Right ascension is held in degrees; dividing by 15 gives hours for the formatter.
    orNA(p.ra, t.ra, "NA:NA:NA", [](double v, std::string& s) { degree3(0, "h", v / 15, s); });
    orNA(p.dec, t.dec, "+NA:NA:NA", [](double v, std::string& s) { degree(0, "d", v, s); });
    orNA(p.alt, t.alt, "NA:NA:NA", [](double v, std::string& s) { degree(0, "d", v, s); });
    orNA(p.azm, t.azm, "NA:NA:NA", [](double v, std::string& s) { degree3(0, "d", v, s); });
    return t;
}

std::string crescentPictureName(double crsang, bool flipHorizontal, bool flipVertical)
{
    // The first k with k - 5 <= crsang < k + 5; from 355 on the step is 0.
    int k = 0;
    // E.g. 4.9 gives 0, 5 gives 10, 356 gives 360, which the next test turns back into 0; a
    // non-finite or out-of-range angle stays 0.
    if (std::isfinite(crsang) && crsang >= 0 && crsang < 360)
        k = 10 * static_cast<int>(std::floor((crsang + 5) / 10));
    if (k >= 360)
        k = 0;
    std::string name = k == 0 ? "00" : std::to_string(k);
    if (flipHorizontal)
        name += 'h';
    if (flipVertical)
        name += 'v';
    return name;
}

TelescopeSettings readTelescopeSettings()
{
    // Fields are read by position, in the order writeTelescopeSettings writes them.
    const auto f = settings::readRecordStrict(kTelescopeSettingsFile, kTelescopeSettingsKinds);
    TelescopeSettings s;
    s.year = f[0].asNumber();
    s.month = f[1].asNumber();
    s.day = f[2].asNumber();
    s.hour = f[3].asNumber();
    s.minute = f[4].asNumber();
    s.airless = f[5].asTruth();
    s.refracted = f[6].asTruth();
    s.jnow = f[7].asTruth();
    s.j2000 = f[8].asTruth();
    // Any number other than 1 reads as clear, so the flips always hold 0 or 1.
    s.flipVertical = f[9].asNumber() == 1 ? 1 : 0;
    s.flipHorizontal = f[10].asNumber() == 1 ? 1 : 0;
    return s;
}

settings::SaveResult writeTelescopeSettings(const TelescopeSettings& s)
{
    using settings::SettingsField;
    // Field order and kinds must match kTelescopeSettingsKinds, or the strict read will fail on
    // the next start.
    return settings::writeRecord(kTelescopeSettingsFile,
                                 {SettingsField::number(s.year), SettingsField::number(s.month),
                                  SettingsField::number(s.day), SettingsField::number(s.hour),
                                  SettingsField::number(s.minute), SettingsField::truth(s.airless),
                                  SettingsField::truth(s.refracted), SettingsField::truth(s.jnow),
                                  SettingsField::truth(s.j2000),
                                  SettingsField::number(s.flipVertical),
                                  SettingsField::number(s.flipHorizontal)});
}

} // namespace tools
