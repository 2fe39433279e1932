#include "placelist.h"

#include <algorithm>

#include "fieldrules.h"
#include "platform/fault.h"
#include "platform/filewriter.h"
#include "platform/programfolder.h"
#include "platform/systemreason.h"

namespace settings {

namespace {

bool isLineEndByte(char c)
{
    return c == '\r' || c == '\n';
}

// How many bytes of a field a damaged line's reason shows: few, since the
// message box lays out a text of several lines whole only while no line wraps.
constexpr size_t kLineShownBytes = 20;

// Reads one line of loc.txt (`text`, its line end left out) as a place, or
// says in `line` what keeps it from being one.
void readPlaceLine(std::string_view text, size_t number, SavedLocationLine& line)
{
    if (text.find_first_not_of(" \t") == std::string_view::npos) {
        line.kind = SavedLocationLine::Kind::Blank;
        return;
    }
    const std::string n = std::to_string(number);
    const std::string count = std::to_string(kSavedLocationFields);
    const auto damaged = [&line](std::string english, std::string arabic) {
        line.kind = SavedLocationLine::Kind::Damaged;
        line.whyEnglish = std::move(english);
        line.whyArabic = std::move(arabic);
    };
    // A mark belongs before a file's first line, and the dialog starts each
    // line with a quoted name: a mark that starts another line (left where
    // files were joined by hand) is no place, and once the lines above it
    // were deleted it would be taken for the file's own.
    if (text.starts_with(kByteOrderMark))
        return damaged("Line " + n + " starts with a byte-order mark (U+FEFF).",
                       "السطر " + n + " يبدأ بعلامة ترتيب البايتات (" +
                           platform::leftToRightInMessage("U+FEFF", false) + ").");
    SettingsLineReader reader(text);
    std::vector<SettingsField> fields;
    SettingsField f;
    // One field more than a place has is enough to tell that it has too many.
    while (fields.size() <= kSavedLocationFields && reader.next(f)) {
        const std::string k = std::to_string(fields.size() + 1);
        if (reader.flaw() == SettingsLineReader::Flaw::UnclosedQuote)
            return damaged("Line " + n + ": the text of field " + k + " has no closing quote (\").",
                           "السطر " + n + ": نص الحقل " + k + " لا تغلقه علامة التنصيص (\").");
        if (reader.flaw() == SettingsLineReader::Flaw::AfterClosingQuote)
            return damaged("Line " + n + ": field " + k + " goes on after its closing quote (\").",
                           "السطر " + n + ": الحقل " + k +
                               " يستمر بعد علامة التنصيص التي تغلقه (\").");
        fields.push_back(f);
    }
    if (fields.size() > kSavedLocationFields)
        return damaged("Line " + n + " holds more than the " + count + " fields of a location.",
                       "السطر " + n + " يحوي أكثر من حقول الموقع البالغة " + count + ".");
    if (fields.size() < kSavedLocationFields)
        return damaged("Line " + n + " holds " + std::to_string(fields.size()) + " of the " +
                           count + " fields of a location.",
                       "السطر " + n + " يحوي " + std::to_string(fields.size()) +
                           " من حقول الموقع البالغة " + count + ".");
    const auto shown = [&fields](size_t i, bool english) {
        return quotedField(fields[i].raw(), kLineShownBytes, english);
    };
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string k = std::to_string(i + 1);
        // The dialog writes its texts in UTF-8 and in quotes, which cannot
        // hold a double quote: a line holding what it could not have written
        // would be listed as a place that Modify and Delete cannot find.
        if (!isUtf8(fields[i].raw()))
            return damaged(
                "Line " + n + ": field " + k + " is not UTF-8 text: " + shown(i, true) + ".",
                "السطر " + n + ": الحقل " + k + " ليس نصاً بترميز " +
                    platform::leftToRightInMessage("UTF-8", false) + ": " + shown(i, false) + ".");
        const char wanted = kSavedLocationKinds[i];
        if ((wanted == 't' || wanted == 'a') && fields[i].raw().find('"') != std::string::npos)
            return damaged("Line " + n + ": the text of field " + k + " holds a double quote (\").",
                           "السطر " + n + ": نص الحقل " + k + " يحوي علامة التنصيص (\").");
        if (!fitsKind(fields[i], wanted)) {
            // A field that is no number at all is told so, briefly: the
            // reason must fit a line of the message box.
            const char kind = wanted != 'a' && !fields[i].readsAsNumber() ? 'n' : wanted;
            return damaged("Line " + n + ": field " + k + " is not " + fieldWanted(kind, true) +
                               ": " + shown(i, true) + ".",
                           "السطر " + n + ": الحقل " + k + " ليس " + fieldWanted(kind, false) +
                               ": " + shown(i, false) + ".");
        }
    }
    // Fields 2 to 4: the latitude's degrees, minutes and seconds.
    if (!isLatitude(fields[1].asNumber(), fields[2].asNumber(), fields[3].asNumber())) {
        const std::string limit = formatNumber(kLastLatitude);
        return damaged("Line " + n + ": fields 2 to 4 give a latitude beyond " + limit +
                           " degrees: " + shown(1, true) + ", " + shown(2, true) + " and " +
                           shown(3, true) + ".",
                       "السطر " + n + ": الحقول 2 إلى 4 تعطي خط عرض يتجاوز " + limit +
                           " درجة: " + shown(1, false) + " و " + shown(2, false) + " و " +
                           shown(3, false) + ".");
    }
    line.kind = SavedLocationLine::Kind::Place;
    line.place = savedLocationFrom(fields);
}

// "UTF-16" or "UTF-32" for a file written in one of them, "" for any other.
// The byte-order mark tells them; without one, a file is taken for UTF-16
// when most of its pairs of bytes hold a zero byte on one side and hardly any
// on the other: every digit, comma and Latin letter of a place has one, and a
// UTF-8 file holds a zero byte only in a damaged text.
std::string wideEncoding(std::string_view contents)
{
    if (contents.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
        contents.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
        return "UTF-32";
    if (contents.starts_with("\xFF\xFE") || contents.starts_with("\xFE\xFF"))
        return "UTF-16";
    const size_t pairs = contents.size() / 2;
    size_t zeroFirst = 0, zeroSecond = 0;
    for (size_t i = 0; i < pairs; ++i) {
        zeroFirst += contents[2 * i] == '\0';
        zeroSecond += contents[2 * i + 1] == '\0';
    }
    const size_t most = std::max(zeroFirst, zeroSecond), least = std::min(zeroFirst, zeroSecond);
    return pairs > 0 && most * 2 > pairs && least * 8 < most ? "UTF-16" : "";
}

} // namespace

std::vector<SavedLocation> SavedLocationsFile::places() const
{
    std::vector<SavedLocation> list;
    for (const SavedLocationLine& line : lines)
        if (line.kind == SavedLocationLine::Kind::Place)
            list.push_back(line.place);
    return list;
}

std::vector<size_t> SavedLocationsFile::damagedLines() const
{
    std::vector<size_t> numbers;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == SavedLocationLine::Kind::Damaged)
            numbers.push_back(i + 1);
    return numbers;
}

size_t SavedLocationsFile::removePlaces(const std::string& name)
{
    return std::erase_if(lines, [&name](const SavedLocationLine& line) {
        return line.kind == SavedLocationLine::Kind::Place && line.place.locname == name;
    });
}

bool SavedLocationsFile::appendPlace(const SavedLocation& place, std::string& whyEnglish,
                                     std::string& whyArabic)
{
    if (!isUtf8()) {
        whyEnglish = "The file is not UTF-8 text.";
        whyArabic = "الملف ليس نصاً بترميز " + platform::leftToRightInMessage("UTF-8", false) + ".";
        return false;
    }
    std::string text;
    bool writable = true;
    try {
        text = writeSettingsLine(toFields(place));
        text.resize(text.size() - 2); // the CR LF the settings line ends with
    } catch (const UnwritableText&) {
        writable = false;
    }
    if (!writable || text.find_first_of("\r\n") != std::string::npos) {
        whyEnglish = "A text of it holds a double quote or a line break.";
        whyArabic = "أحد نصوصه يحوي علامة التنصيص أو فاصل أسطر.";
        return false;
    }
    SavedLocationLine line;
    readPlaceLine(text, lines.size() + 1, line);
    if (line.kind != SavedLocationLine::Kind::Place) {
        whyEnglish = line.whyEnglish;
        whyArabic = line.whyArabic;
        return false;
    }
    // Read back, the place must write the very same line.
    std::string again = writeSettingsLine(toFields(line.place));
    again.resize(again.size() - 2);
    if (again != text) {
        whyEnglish = "It would not read back as it was written.";
        whyArabic = "لن يُقرأ كما كُتب.";
        return false;
    }
    if (!lines.empty() && !isLineEndByte(lines.back().bytes.back()))
        lines.back().bytes += lineEnd;
    line.bytes = text + lineEnd;
    lines.push_back(std::move(line));
    return true;
}

std::string SavedLocationsFile::contents() const
{
    std::string out = mark;
    for (const SavedLocationLine& line : lines)
        out += line.bytes;
    return out;
}

bool readSavedLocationsFile(SavedLocationsFile& file, std::optional<platform::FileFault>* why)
{
    file = SavedLocationsFile();
    std::string contents;
    bool truncated = false;
    const platform::ReadStatus status = platform::readFileStart(
        platform::programFile("loc.txt"), contents, kSavedLocationsBytes, truncated);
    if (status == platform::ReadStatus::Missing)
        return true;
    auto fail = [why, &file](platform::FileFault fault) {
        file = SavedLocationsFile();
        if (why)
            why->emplace(std::move(fault));
        return false;
    };
    if (status != platform::ReadStatus::Ok)
        return fail(platform::readFault(status, "loc.txt"));
    if (truncated) {
        const std::string limit = std::to_string(kSavedLocationsBytes >> 20);
        return fail(platform::FileFault(platform::FileFaultKind::TooLarge, "loc.txt",
                                        "It runs beyond " + limit + " MB.",
                                        "يمتد إلى أكثر من " + limit + " ميغابايت."));
    }
    file.wideEncoding = wideEncoding(contents);
    if (!file.wideEncoding.empty())
        return true;
    size_t start = 0;
    if (std::string_view(contents).starts_with(kByteOrderMark)) {
        file.mark = kByteOrderMark;
        start = kByteOrderMark.size();
    }
    while (start < contents.size()) {
        size_t end = start;
        while (end < contents.size() && !isLineEndByte(contents[end]))
            ++end;
        size_t next = end;
        if (next < contents.size())
            next +=
                contents[next] == '\r' && next + 1 < contents.size() && contents[next + 1] == '\n'
                    ? 2
                    : 1;
        SavedLocationLine line;
        line.bytes = contents.substr(start, next - start);
        if (next > end)
            file.lineEnd = contents.substr(end, next - end);
        const std::string number = std::to_string(file.lines.size() + 1);
        if (file.foreignLine == 0 &&
            !isUtf8(std::string_view(contents).substr(start, next - start)))
            file.foreignLine = file.lines.size() + 1;
        if (end - start > kRecordBytes) {
            // Far beyond any place the dialog writes: kept, and not read.
            const std::string limit = std::to_string(kRecordBytes >> 20);
            line.kind = SavedLocationLine::Kind::Damaged;
            line.whyEnglish = "Line " + number + " runs beyond " + limit + " MB.";
            line.whyArabic = "السطر " + number + " يمتد إلى أكثر من " + limit + " ميغابايت.";
        } else {
            readPlaceLine(std::string_view(contents).substr(start, end - start),
                          file.lines.size() + 1, line);
        }
        file.lines.push_back(std::move(line));
        start = next;
    }
    return true;
}

std::string damagedLinesMessage(const SavedLocationsFile& file, bool english)
{
    std::vector<const SavedLocationLine*> damaged;
    for (const SavedLocationLine& line : file.lines)
        if (line.kind == SavedLocationLine::Kind::Damaged)
            damaged.push_back(&line);
    if (damaged.empty())
        return {};
    const std::string name = platform::leftToRightInMessage("loc.txt", english);
    const bool one = damaged.size() == 1;
    const std::string count = std::to_string(damaged.size());
    std::string text;
    if (english)
        text = one ? "The file " + name + " holds a line that is not a location:"
                   : "The file " + name + " holds " + count + " lines that are not locations:";
    else
        text = one ? "الملف " + name + " يحوي سطراً ليس موقعاً:"
                   : "الملف " + name + " يحوي أسطراً ليست مواقع، عددها " + count + ":";
    // A file of many damaged lines would make a message beyond the screen.
    constexpr size_t kShown = 5;
    for (size_t i = 0; i < damaged.size() && i < kShown; ++i)
        text += "\n" + (english ? damaged[i]->whyEnglish : damaged[i]->whyArabic);
    if (damaged.size() > kShown) {
        const size_t left = damaged.size() - kShown;
        const std::string more = std::to_string(left);
        if (english)
            text += left == 1 ? "\nAnd 1 more line." : "\nAnd " + more + " more lines.";
        else
            text += left == 1   ? "\nوسطر آخر."
                    : left == 2 ? "\nوسطران آخران."
                                : "\nوأسطر أخرى عددها " + more + ".";
    }
    if (english)
        text += one ? "\nIt is kept in the file as it is, and it is not listed."
                    : "\nThey are kept in the file as they are, and they are not listed.";
    else
        text += one ? "\nسيبقى في الملف كما هو، ولن يظهر في القائمة."
                    : "\nستبقى في الملف كما هي، ولن تظهر في القائمة.";
    return text;
}

std::string encodingMessage(const SavedLocationsFile& file, bool english)
{
    if (file.isUtf8())
        return {};
    const std::string name = platform::leftToRightInMessage("loc.txt", english);
    const std::string utf8 = platform::leftToRightInMessage("UTF-8", english);
    // Short lines: the message box lays out a text whole only while no line
    // wraps.
    std::string text;
    if (!file.wideEncoding.empty()) {
        const std::string wide = platform::leftToRightInMessage(file.wideEncoding, english);
        text = english ? "The file " + name + " is written in " + wide + ", not in " + utf8 +
                             ".\nIts locations are not listed."
                       : "الملف " + name + " مكتوب بترميز " + wide + " وليس " + utf8 +
                             ".\nلن تظهر مواقعه في القائمة.";
    } else {
        const std::string line = std::to_string(file.foreignLine);
        text = english ? "The file " + name + " is not " + utf8 + " text:\nline " + line +
                             " holds bytes of another encoding."
                       : "الملف " + name + " ليس نصاً بترميز " + utf8 + ":\nالسطر " + line +
                             " يحوي بايتات من ترميز آخر.";
    }
    // A line written in UTF-8 would mix two encodings in one file.
    text += english ? "\nUntil it is saved as " + utf8 + ", it can not be changed here."
                    : "\nلا يمكن تغييره هنا حتى يُحفظ بترميز " + utf8 + ".";
    return text;
}

bool readSavedLocations(std::vector<SavedLocation>& list, std::optional<platform::FileFault>* why)
{
    SavedLocationsFile file;
    const bool read = readSavedLocationsFile(file, why);
    list = file.places();
    return read;
}

std::vector<SavedLocation> readSavedLocations()
{
    std::vector<SavedLocation> list;
    readSavedLocations(list);
    return list;
}

SaveResult writeSavedLocationsFile(const SavedLocationsFile& file)
{
    SaveResult result;
    if (!file.isUtf8())
        return {false, "The file is not UTF-8 text."};
    if (!platform::fileWriter().replaceFile(platform::programFile("loc.txt"), file.contents(),
                                            result.error))
        result.ok = false;
    return result;
}

} // namespace settings
