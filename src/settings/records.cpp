/*
 * Converts the program's fixed settings records (preferences, current location, date selection,
 * alerts and saved places) between typed structs and lists of fields, and reads and writes the
 * files that hold them. readLeadingFields reads a bounded start of a file, drops a byte-order mark
 * and parses fields; readRecordStrict stops the program on any read fault, short record or field
 * that misfits its kind letter, while readRecordTolerant drops a faulty record and empties
 * misfitting fields. The *From functions map field index to member and toFields maps back, so each
 * pair must list members in the same order. Fault texts are built in English and Arabic, quoting
 * field bytes through quotedField.
 */
#include "records.h"

#include "fieldrules.h"
#include "platform/fault.h"
#include "platform/filewriter.h"
#include "platform/programfolder.h"
#include "platform/systemreason.h"

#include <algorithm>
#include <cmath>

namespace settings {

namespace {

using F = SettingsField;

// Field i (0-based) of a read record, empty past its end.
const SettingsField& at(const std::vector<SettingsField>& f, size_t i)
{
    // A static empty field lets callers read past the end of a short record without a branch; the
    // returned reference stays valid because the object is static.
    static const SettingsField none;
    return i < f.size() ? f[i] : none;
}

// num, txt and tru convert field i; a field past the end converts as an empty field does.
double num(const std::vector<SettingsField>& f, size_t i)
{
    return at(f, i).asNumber();
}
std::string txt(const std::vector<SettingsField>& f, size_t i)
{
    return at(f, i).asText();
}
bool tru(const std::vector<SettingsField>& f, size_t i)
{
    return at(f, i).asTruth();
}

// Keeps an empty field apart from a zero: it gives nullopt, and optField writes nullopt back as an
// empty field, so an absent value survives a read and a rewrite.
std::optional<double> optNum(const std::vector<SettingsField>& f, size_t i)
{
    if (at(f, i).isEmpty())
        return std::nullopt;
    return at(f, i).asNumber();
}

F optField(const std::optional<double>& v)
{
    return v ? F::number(*v) : F::empty();
}

} // namespace

// Members not set here (subfaj, subsho, adddoh, addmag) keep the values Preferences itself gives
// them.
Preferences Preferences::defaults()
{
    Preferences p;
    p.fajang = 18;
    p.ishang = 18;
    p.smf = 4;
    p.sdf = 1;
    p.smt = 10;
    p.sdt = 1;
    p.summ = "0";
    p.elefaj = "0";
    p.sha = "1";
    p.min = "1";
    p.eng = true;
    p.eleset = "1";
    p.opttwi = "1";
    p.addasr = 0;
    p.hilat = 0;
    p.hour24 = 1;
    return p;
}

bool isTimeZone(double zon)
{
    // Both bounds are inclusive.
    return zon >= kFirstZone && zon <= kLastZone;
}

bool isElevation(double metres)
{
    return metres >= kLowestElevation && metres <= kHighestElevation;
}

bool isLatitude(double degrees, double minutes, double seconds)
{
    // Degrees, minutes and seconds are summed into decimal degrees before the magnitude is
    // compared: 45, 30, 36 gives 45 + 0.5 + 0.01 = 45.51, and -10, 30, 0 gives -9.5, since the
    // parts are not made to share a sign.
    return std::fabs(degrees + minutes / 60 + seconds / 3600) <= kLastLatitude;
}

bool isTwilightAngle(double degrees)
{
    return degrees >= 0;
}

bool isAirPressure(double mb)
{
    return mb >= 0;
}

bool isAirTemperature(double celsius)
{
    // Strictly above, so kAbsoluteZero itself is refused.
    return celsius > kAbsoluteZero;
}

// A comma is taken as the decimal point by turning every comma into a point first, so "-0,65"
// reads as -0.65.
bool lapseRate(std::string_view text, double& value, bool* overflow)
{
    std::string pointed(text);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    return leadingNumber(pointed, value, nullptr, overflow);
}

bool isLapseRate(std::string_view text)
{
    double value = 0;
    bool overflow = false;
    // A lapse rate must parse without overflow and be nonzero: "0,0" parses but fails the last
    // test.
    return lapseRate(text, value, &overflow) && !overflow && value != 0;
}

std::string signedHours(double hours)
{
    // A positive value gets an explicit "+", so 3 shows as "+3"; zero and negative values are left
    // to formatNumber.
    return (hours > 0 ? "+" : "") + formatNumber(hours);
}

double CurrentLocation::longitude() const
{
    // Degrees, minutes and seconds summed, then negated when east is false; the west flag is not
    // consulted. 30, 15, 0 with east false gives -30.25.
    const double v = longid + longim / 60 + longis / 3600;
    return east ? v : -v;
}

double CurrentLocation::latitude() const
{
    // As longitude, but signed by north alone: 10, 30, 0 with north false gives -10.5.
    const double v = latid + latim / 60 + latis / 3600;
    return north ? v : -v;
}

std::vector<SettingsField> toFields(const Preferences& r)
{
    // This order is the order of the fields on disk: 20 fields, index for index the same as
    // preferencesFrom.
    return {F::number(r.fajang), F::number(r.ishang), F::number(r.smf),    F::number(r.sdf),
            F::number(r.smt),    F::number(r.sdt),    F::number(r.subfaj), F::number(r.subsho),
            F::number(r.adddoh), F::number(r.addmag), F::text(r.summ),     F::text(r.elefaj),
            F::text(r.sha),      F::text(r.min),      F::truth(r.eng),     F::text(r.eleset),
            F::text(r.opttwi),   F::number(r.addasr), F::number(r.hilat),  F::number(r.hour24)};
}

std::vector<SettingsField> toFields(const CurrentLocation& r)
{
    // 18 fields; longitude comes before latitude here, the reverse of a SavedLocation.
    return {F::text(r.locname), F::number(r.longid), F::number(r.longim), F::number(r.longis),
            F::number(r.latid), F::number(r.latim),  F::number(r.latis),  F::number(r.ele),
            F::number(r.zon),   F::truth(r.east),    F::truth(r.north),   F::truth(r.west),
            F::truth(r.south),  F::number(r.city),   F::number(r.pres),   F::number(r.temp),
            F::number(r.hum),   F::text(r.alpha)};
}

std::vector<SettingsField> toFields(const DateSelection& r)
{
    // 18 fields, in the order dateSelectionFrom reads them.
    return {F::truth(r.oneday),  F::number(r.year1),  F::number(r.month1), F::number(r.day1),
            F::number(r.year2),  F::number(r.month2), F::number(r.day2),   F::number(r.fyear),
            F::number(r.fmonth), F::number(r.fday),   F::number(r.tyear),  F::number(r.tmonth),
            F::number(r.tday),   F::number(r.oyear),  F::number(r.omonth), F::number(r.oday),
            F::truth(r.period),  F::truth(r.sysdate)};
}

std::vector<SettingsField> toFields(const AlertSettings& r)
{
    // 8 fields: four numbers, then four truths.
    return {F::number(r.beep),    F::number(r.beepmin), F::number(r.adhan),   F::number(r.popup),
            F::truth(r.dhrmecca), F::truth(r.asrmecca), F::truth(r.magmecca), F::truth(r.ishmecca)};
}

std::vector<SettingsField> toFields(const SavedLocation& r)
{
    // 16 fields with latitude first; ns and ew are written as empty fields when they hold no
    // value.
    return {F::text(r.locname),  F::number(r.latid),  F::number(r.latim),  F::number(r.latis),
            F::number(r.longid), F::number(r.longim), F::number(r.longis), optField(r.ns),
            optField(r.ew),      F::number(r.zon),    F::number(r.ele),    F::number(r.city),
            F::number(r.pres),   F::number(r.temp),   F::number(r.hum),    F::text(r.alpha)};
}

Preferences preferencesFrom(const std::vector<SettingsField>& f)
{
    // Field i goes to the member toFields puts at i; a short record leaves the trailing members
    // with the conversion of an empty field.
    Preferences r;
    r.fajang = num(f, 0);
    r.ishang = num(f, 1);
    r.smf = num(f, 2);
    r.sdf = num(f, 3);
    r.smt = num(f, 4);
    r.sdt = num(f, 5);
    r.subfaj = num(f, 6);
    r.subsho = num(f, 7);
    r.adddoh = num(f, 8);
    r.addmag = num(f, 9);
    r.summ = txt(f, 10);
    r.elefaj = txt(f, 11);
    r.sha = txt(f, 12);
    r.min = txt(f, 13);
    r.eng = tru(f, 14);
    r.eleset = txt(f, 15);
    r.opttwi = txt(f, 16);
    r.addasr = num(f, 17);
    r.hilat = num(f, 18);
    r.hour24 = num(f, 19);
    return r;
}

CurrentLocation currentLocationFrom(const std::vector<SettingsField>& f)
{
    CurrentLocation r;
    r.locname = txt(f, 0);
    r.longid = num(f, 1);
    r.longim = num(f, 2);
    r.longis = num(f, 3);
    r.latid = num(f, 4);
    r.latim = num(f, 5);
    r.latis = num(f, 6);
    r.ele = num(f, 7);
    r.zon = num(f, 8);
    r.east = tru(f, 9);
    r.north = tru(f, 10);
    r.west = tru(f, 11);
    r.south = tru(f, 12);
    r.city = num(f, 13);
    r.pres = num(f, 14);
    r.temp = num(f, 15);
    r.hum = num(f, 16);
    r.alpha = txt(f, 17);
    return r;
}

DateSelection dateSelectionFrom(const std::vector<SettingsField>& f)
{
    DateSelection r;
    r.oneday = tru(f, 0);
    r.year1 = num(f, 1);
    r.month1 = num(f, 2);
    r.day1 = num(f, 3);
    r.year2 = num(f, 4);
    r.month2 = num(f, 5);
    r.day2 = num(f, 6);
    r.fyear = num(f, 7);
    r.fmonth = num(f, 8);
    r.fday = num(f, 9);
    r.tyear = num(f, 10);
    r.tmonth = num(f, 11);
    r.tday = num(f, 12);
    r.oyear = num(f, 13);
    r.omonth = num(f, 14);
    r.oday = num(f, 15);
    r.period = tru(f, 16);
    r.sysdate = tru(f, 17);
    return r;
}

AlertSettings alertSettingsFrom(const std::vector<SettingsField>& f)
{
    AlertSettings r;
    r.beep = num(f, 0);
    r.beepmin = num(f, 1);
    r.adhan = num(f, 2);
    r.popup = num(f, 3);
    r.dhrmecca = tru(f, 4);
    r.asrmecca = tru(f, 5);
    r.magmecca = tru(f, 6);
    r.ishmecca = tru(f, 7);
    return r;
}

SavedLocation savedLocationFrom(const std::vector<SettingsField>& f)
{
    // Latitude is read from fields 1 to 3 and longitude from 4 to 6, the reverse of
    // currentLocationFrom; 7 and 8 are optional.
    SavedLocation r;
    r.locname = txt(f, 0);
    r.latid = num(f, 1);
    r.latim = num(f, 2);
    r.latis = num(f, 3);
    r.longid = num(f, 4);
    r.longim = num(f, 5);
    r.longis = num(f, 6);
    r.ns = optNum(f, 7);
    r.ew = optNum(f, 8);
    r.zon = num(f, 9);
    r.ele = num(f, 10);
    r.city = num(f, 11);
    r.pres = num(f, 12);
    r.temp = num(f, 13);
    r.hum = num(f, 14);
    r.alpha = txt(f, 15);
    return r;
}

namespace {

// The first `count` fields of the file `name`, read from at most kRecordBytes
// of it. `fault` is set when the file cannot be read or the record does not
// end within the bound; a short file is no fault here.
std::vector<SettingsField> readLeadingFields(const std::string& name, size_t count,
                                             std::optional<platform::FileFault>& fault)
{
    std::string contents;
    bool truncated = false;
    std::vector<SettingsField> fields;
    // At most kRecordBytes are read; truncated tells whether the file goes on past them.
    const platform::ReadStatus status =
        platform::readFileStart(platform::programFile(name), contents, kRecordBytes, truncated);
    // A read failure yields no fields, with the fault set.
    if (status != platform::ReadStatus::Ok) {
        fault = platform::readFault(status, name);
        return fields;
    }
    // An editor may put a byte-order mark before the record.
    std::string_view text(contents);
    // The mark is dropped only at the very start of the file.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    SettingsLineReader reader(text);
    // Parsing stops after count fields, so bytes beyond the record are not looked at.
    reader.read(fields, count);
    // Truncation matters only when the bound cut the wanted record: if all count fields were read
    // and the last one closed, the bytes past the bound are ignored.
    if (truncated && (fields.size() < count || !reader.fieldClosed()))
        fault = tooLarge(name);
    return fields;
}

} // namespace

// Whether `f` reads as the kind letter `kind` of a record's kind list.
bool fitsKind(const SettingsField& f, char kind)
{
    // Each letter joins a parse test with a range test; 'a' goes through the text because a lapse
    // rate may use a comma, and any letter not listed accepts every field.
    switch (kind) {
    case 'n':
        return f.readsAsNumber();
    case 'z':
        return f.readsAsNumber() && isTimeZone(f.asNumber());
    case 'e':
        return f.readsAsNumber() && isElevation(f.asNumber());
    case 'p':
        return f.readsAsNumber() && isAirPressure(f.asNumber());
    case 'c':
        return f.readsAsNumber() && isAirTemperature(f.asNumber());
    case 'g':
        return f.readsAsNumber() && isTwilightAngle(f.asNumber());
    case 'a':
        return isLapseRate(f.asText());
    case 'b':
        return f.readsAsTruth();
    default:
        return true;
    }
}

namespace {

// The length of the UTF-8 sequence that starts at `text[at]`; 0 where the
// bytes there are none (a stray continuation byte, a sequence cut short or
// written too long, a surrogate, a code beyond U+10FFFF).
size_t utf8SequenceLength(std::string_view text, size_t at)
{
    // Reads past the end give 0, which is no continuation byte, so a sequence cut off by the end
    // of the text fails.
    const auto byte = [&text](size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    const unsigned c = byte(at);
    if (c < 0x80)
        return 1;
    // The lead byte fixes the length; C0, C1 and F5 to FF lead no valid sequence, C0 and C1 only
    // overlong two-byte forms and F5 up only codes beyond U+10FFFF.
    const size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                          : c >= 0xE0 && c <= 0xEF ? 3
                          : c >= 0xF0 && c <= 0xF4 ? 4
                                                   : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k)
        if ((byte(at + k) & 0xC0) != 0x80)
            return 0;
    const unsigned second = byte(at + 1);
    // The second byte narrows four lead bytes: after E0 below A0 and after F0 below 90 the form is
    // overlong, after ED from A0 it is a surrogate, and after F4 from 90 it lies beyond U+10FFFF.
    if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second >= 0xA0) ||
        (c == 0xF0 && second < 0x90) || (c == 0xF4 && second >= 0x90))
        return 0;
    return length;
}

// Whether the character at `text[at]` would reorder, break or hide the text
// around it in a message: a control character (C0, DEL, C1), the line and
// paragraph separators, a mark that sets the direction of the text (LRM, RLM,
// ALM, the embeddings, overrides and isolates), or a byte that is no UTF-8
// (a message would show it as a replacement mark). Its length in bytes, 0
// for any other character.
size_t unsafeCharacter(std::string_view text, size_t at)
{
    const auto byte = [&text](size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    // Bytes that are no UTF-8 are caught before the specific tests, so the tests below see only
    // well-formed sequences; each returns the whole sequence length so every byte of it gets
    // escaped.
    const unsigned c = byte(at);
    if (c < 0x20 || c == 0x7F)
        return 1;
    if (c >= 0x80 && utf8SequenceLength(text, at) == 0)
        return 1;
    if (c == 0xC2 && byte(at + 1) >= 0x80 && byte(at + 1) <= 0x9F)
        return 2;
    if (c == 0xD8 && byte(at + 1) == 0x9C) // ALM
        return 2;
    if (c == 0xE2 && byte(at + 1) == 0x80 &&
        (byte(at + 2) == 0x8E || byte(at + 2) == 0x8F ||
         (byte(at + 2) >= 0xA8 && byte(at + 2) <= 0xAE)))
        return 3;
    if (c == 0xE2 && byte(at + 1) == 0x81 && byte(at + 2) >= 0xA6 && byte(at + 2) <= 0xA9)
        return 3;
    return 0;
}

} // namespace

bool isUtf8(std::string_view text)
{
    // Walks sequence by sequence and fails on the first that is not one; an empty text counts as
    // UTF-8.
    for (size_t i = 0; i < text.size();) {
        const size_t length = utf8SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// A field as a message quotes it, in double quotes. A damaged field may be
// long or hold anything: only its first `shownBytes` are shown, cut between
// two characters and followed by "..." where the cut is, and each byte of a
// character that would reorder or hide the message around it is written
// \xNN. An Arabic message holds the quoted piece as one left-to-right run, so
// that it reads as an English one does: its start on the left, the "..." and
// the closing quote after its end, a sign before its digits.
std::string quotedField(std::string_view raw, size_t shownBytes, bool english)
{
    // The cut backs off over up to three continuation bytes so a character is never split. With
    // shownBytes 40 and a two-byte character at bytes 39 and 40 (from 0), raw[40] continues it, so
    // cut becomes 39, the character is left out whole and "..." follows.
    size_t cut = std::min(raw.size(), shownBytes);
    // Back to the start of a UTF-8 sequence (at most three bytes continue one).
    for (int back = 0; back < 3 && cut > 0 && cut < raw.size() &&
                       (static_cast<unsigned char>(raw[cut]) & 0xC0) == 0x80;
         ++back)
        --cut;
    std::string shown = "\"";
    // Any character before the cut ends at or before it, because the cut sits at a character's
    // start.
    for (size_t i = 0; i < cut;) {
        const size_t unsafe = unsafeCharacter(raw, i);
        if (unsafe == 0) {
            // A character of several bytes goes whole: its continuation
            // bytes alone would read as bytes that are no UTF-8.
            const size_t length = std::max<size_t>(1, utf8SequenceLength(raw, i));
            shown.append(raw.substr(i, length));
            i += length;
            continue;
        }
        // Each byte is written as \x and two uppercase hex digits, so a tab becomes \x09.
        for (size_t k = 0; k < unsafe && i < raw.size(); ++k, ++i) {
            static const char kHex[] = "0123456789ABCDEF";
            const auto b = static_cast<unsigned char>(raw[i]);
            shown += "\\x";
            shown += kHex[b >> 4];
            shown += kHex[b & 0xF];
        }
    }
    // The "..." appears only when bytes were left out.
    if (cut < raw.size())
        shown += "...";
    shown += "\"";
    // Isolated as a path is isolated.
    return platform::leftToRightInMessage(shown, english);
}

// How many bytes of a field the fault message of a settings file shows.
constexpr size_t kFaultShownBytes = 40;

std::string fieldWanted(char kind, bool english)
{
    // Describes what a kind letter expects, for a fault text; 'n' and any letter not listed get "a
    // number".
    if (kind == 'b')
        return english ? "a truth value (#TRUE# or #FALSE#)" : "قيمة منطقية (#TRUE# أو #FALSE#)";
    if (kind == 'z') {
        // Both zone bounds go through signedHours, so a positive bound shows its "+", and each is
        // held left to right.
        const std::string first = platform::leftToRightInMessage(signedHours(kFirstZone), english);
        const std::string last = platform::leftToRightInMessage(signedHours(kLastZone), english);
        return english ? "a number that is a time zone between " + first + " and " + last + " hours"
                       : "عدداً يمثل نطاقاً زمنياً بين " + first + " و " + last + " ساعة";
    }
    if (kind == 'e') {
        // Only the lower bound is wrapped to read left to right.
        const std::string lowest =
            platform::leftToRightInMessage(formatNumber(kLowestElevation), english);
        const std::string highest = formatNumber(kHighestElevation);
        return english ? "a number that is an elevation between " + lowest + " and " + highest +
                             " metres"
                       : "عدداً يمثل ارتفاعاً بين " + lowest + " و " + highest + " متر";
    }
    // Short: a damaged line's reason must fit a line of a message box.
    if (kind == 'p')
        return english ? "a pressure of 0 mb or more" : "ضغطاً لا يقل عن 0 مل بار";
    if (kind == 'c') {
        const std::string zero =
            platform::leftToRightInMessage(formatNumber(kAbsoluteZero), english);
        return english ? "a temperature above " + zero + " °C" : "حرارة أعلى من " + zero + " م";
    }
    if (kind == 'a')
        return english ? "a lapse rate other than 0" : "تغيراً للحرارة غير الصفر";
    if (kind == 'g')
        return english ? "an angle of 0 degrees or more" : "زاوية لا تقل عن 0 درجة";
    return english ? "a number" : "عدداً";
}

platform::FileFault tooLarge(const std::string& name)
{
    // The bound is shown in whole megabytes by shifting out 20 bits, rounding down: a bound of 3
    // << 20 bytes shows as 3.
    const std::string limit = std::to_string(kRecordBytes >> 20);
    return platform::FileFault(platform::FileFaultKind::TooLarge, name,
                               "A record runs beyond " + limit + " MB without ending.",
                               "يمتد أحد سجلاته إلى أكثر من " + limit + " ميغابايت دون أن ينتهي.");
}

void requireFieldKinds(const std::string& name, const std::vector<SettingsField>& fields,
                       std::string_view kinds, size_t record)
{
    // Checks only as many fields as both the record and the kinds reach, and stops the program at
    // the first field that misfits.
    for (size_t i = 0; i < fields.size() && i < kinds.size(); ++i) {
        if (!fitsKind(fields[i], kinds[i]))
            platform::stopProgram(malformedField(name, fields[i], kinds[i], i + 1, record));
    }
}

platform::FileFault malformedField(const std::string& name, const SettingsField& f, char kind,
                                   size_t field, size_t record)
{
    // Field numbers count from 1; a record of 0 leaves the "of record" part out of both texts.
    const std::string n = std::to_string(field);
    const std::string r = std::to_string(record);
    return platform::FileFault(platform::FileFaultKind::BadData, name,
                               "Field " + n + (record > 0 ? " of record " + r : "") + " holds " +
                                   quotedField(f.raw(), kFaultShownBytes, true) +
                                   ", which is not " + fieldWanted(kind, true) + ".",
                               "الحقل " + n + (record > 0 ? " من السجل " + r : "") + " يحوي " +
                                   quotedField(f.raw(), kFaultShownBytes, false) + " وهو ليس " +
                                   fieldWanted(kind, false) + ".");
}

platform::FileFault latitudeBeyondPole(const std::string& name,
                                       const std::vector<SettingsField>& fields, size_t first,
                                       size_t record)
{
    // n counts from 1; a field the record lacks is quoted as an empty field, through at().
    const auto shown = [&fields](size_t n, bool english) {
        return quotedField(at(fields, n - 1).raw(), kFaultShownBytes, english);
    };
    // first is the 1-based number of the first of the three fields: 5 names fields 5 to 7.
    const std::string from = std::to_string(first), to = std::to_string(first + 2);
    const std::string r = std::to_string(record);
    const std::string limit = formatNumber(kLastLatitude);
    return platform::FileFault(
        platform::FileFaultKind::BadData, name,
        "Fields " + from + " to " + to + (record > 0 ? " of record " + r : "") + " hold " +
            shown(first, true) + ", " + shown(first + 1, true) + " and " + shown(first + 2, true) +
            ": the latitude they give lies beyond " + limit + " degrees.",
        "الحقول " + from + " إلى " + to + (record > 0 ? " من السجل " + r : "") + " تحوي " +
            shown(first, false) + " و " + shown(first + 1, false) + " و " +
            shown(first + 2, false) + " وخط العرض الذي تعطيه يتجاوز " + limit + " درجة.");
}

std::vector<SettingsField> readRecordTolerant(const std::string& name, size_t count)
{
    // Any fault, a failed read or a record cut by the bound, drops the whole record; a record that
    // is merely short keeps the fields it has.
    std::optional<platform::FileFault> fault;
    std::vector<SettingsField> fields = readLeadingFields(name, count, fault);
    // A record cut short by the bound is damaged: none of it is taken.
    if (fault)
        fields.clear();
    return fields;
}

std::vector<SettingsField> readRecordTolerant(const std::string& name, std::string_view kinds)
{
    std::vector<SettingsField> fields = readRecordTolerant(name, kinds.size());
    // A field that misfits its kind becomes empty, so the *From conversion sees an empty field
    // rather than a bad value.
    for (size_t i = 0; i < fields.size(); ++i)
        if (!fitsKind(fields[i], kinds[i]))
            fields[i] = SettingsField::empty();
    return fields;
}

void peekFaultLanguage()
{
    // Reads the preferences tolerantly only to set the language of fault messages; field 14 is
    // eng, as in preferencesFrom, and only a field that holds a truth changes the language.
    const auto fields = readRecordTolerant("pref.zvd", kPreferencesFields);
    if (fields.size() >= 15 && fields[14].kind() == SettingsField::Kind::Truth)
        platform::setFaultLanguage(fields[14].asTruth());
}

std::vector<SettingsField> readRecordStrict(const std::string& name, size_t count)
{
    std::optional<platform::FileFault> fault;
    std::vector<SettingsField> fields = readLeadingFields(name, count, fault);
    // A read fault, or a record cut by the bound, goes to stopProgram.
    if (fault)
        platform::stopProgram(*fault);
    // Fewer fields than count is a fault too: a file with 12 of 20 fields is reported as holding
    // 12 of the 20.
    if (fields.size() < count)
        platform::stopProgram(
            platform::FileFault(platform::FileFaultKind::Short, name,
                                "It holds " + std::to_string(fields.size()) + " of the " +
                                    std::to_string(count) + " fields of its record.",
                                "يحوي " + std::to_string(fields.size()) + " من حقول سجله البالغة " +
                                    std::to_string(count) + "."));
    return fields;
}

std::vector<SettingsField> readRecordStrict(const std::string& name, std::string_view kinds)
{
    // The record must have as many fields as there are kind letters.
    std::vector<SettingsField> fields = readRecordStrict(name, kinds.size());
    requireFieldKinds(name, fields, kinds);
    return fields;
}

Preferences readPreferences(size_t fieldCount)
{
    // Only the first fieldCount kinds are read and checked, capped at their length; with 15,
    // fields 1 to 15 are checked and the members from field 16 on take empty-field values.
    return preferencesFrom(readRecordStrict(
        "pref.zvd", kPreferencesKinds.substr(0, std::min(fieldCount, kPreferencesKinds.size()))));
}

CurrentLocation readCurrentLocation()
{
    const std::vector<SettingsField> fields = readRecordStrict("loc.zvd", kCurrentLocationKinds);
    CurrentLocation r = currentLocationFrom(fields);
    // Each field may pass its own kind test while the sum still lies beyond the pole, so the
    // combined latitude is checked after; the fault names fields 5 to 7, which hold latid to
    // latis.
    if (!isLatitude(r.latid, r.latim, r.latis))
        platform::stopProgram(latitudeBeyondPole("loc.zvd", fields, 5));
    return r;
}

DateSelection readDateSelection()
{
    return dateSelectionFrom(readRecordStrict("date.zvd", kDateSelectionKinds));
}

AlertSettings readAlertSettings()
{
    return alertSettingsFrom(readRecordStrict("alert.zvd", kAlertSettingsKinds));
}

Preferences readPreferencesTolerant()
{
    // The tolerant readers never stop the program: a missing, faulty or cut-off record gives an
    // all-empty conversion, and a misfitting field gives an empty value.
    return preferencesFrom(readRecordTolerant("pref.zvd", kPreferencesKinds));
}

CurrentLocation readCurrentLocationTolerant()
{
    return currentLocationFrom(readRecordTolerant("loc.zvd", kCurrentLocationKinds));
}

SaveResult writeRecord(const std::string& name, const std::vector<SettingsField>& fields)
{
    std::string line;
    // writeSettingsLine throws UnwritableText for fields it cannot write; that becomes a failed
    // result with its message, and the file is not touched.
    try {
        line = writeSettingsLine(fields);
    } catch (const UnwritableText& e) {
        return {false, e.what()};
    }
    SaveResult result;
    // replaceFile fills result.error on failure; ok is set false only then.
    if (!platform::fileWriter().replaceFile(platform::programFile(name), line, result.error))
        result.ok = false;
    return result;
}

SaveResult writePreferences(const Preferences& r)
{
    // Each writer uses the same file name as its reader, so a written record reads back through
    // the matching kinds.
    return writeRecord("pref.zvd", toFields(r));
}

SaveResult writeCurrentLocation(const CurrentLocation& r)
{
    return writeRecord("loc.zvd", toFields(r));
}

SaveResult writeDateSelection(const DateSelection& r)
{
    return writeRecord("date.zvd", toFields(r));
}

SaveResult writeAlertSettings(const AlertSettings& r)
{
    return writeRecord("alert.zvd", toFields(r));
}

} // namespace settings
