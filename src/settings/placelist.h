// The list of named places, loc.txt: one line per place, read line by line
// and rewritten by the location dialog's Add, Modify and Delete.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/fault.h"
#include "records.h"

namespace settings {

// loc.txt holds one record per named place.
inline constexpr size_t kSavedLocationsBytes = size_t(64) << 20;

// loc.txt as its lines. Each line is one place; a line that is not (a blank
// line, or one that is no sound record: another count of fields than 16, a
// text whose quote is not closed or that has more after its closing quote, a
// field that does not read as its kind, a value or a text the location dialog
// would refuse to save, a field that is no UTF-8, a line that starts with a
// byte-order mark, a line beyond kRecordBytes) is kept as the bytes it was read
// as, so that an edit of the list writes it back unchanged. Sound lines keep
// their bytes too, line ends included (CR LF, LF or CR alone, none on a last
// line).
struct SavedLocationLine {
    enum class Kind { Place, Blank, Damaged };
    Kind kind = Kind::Blank;
    std::string bytes;   // the line as in the file, its line end included
    SavedLocation place; // a Place's record
    // A Damaged line: what is wrong with it, naming its line number.
    std::string whyEnglish, whyArabic;
};

struct SavedLocationsFile {
    // The UTF-8 byte-order mark an editor may have put before the first line;
    // it belongs to no line and is written back before them.
    std::string mark;
    std::vector<SavedLocationLine> lines; // lines[i] is line i + 1 of the file
    // The line end the file uses, as read: that of its last line that has
    // one, CR LF when none has. An added line takes it.
    std::string lineEnd = "\r\n";
    // A file that is not UTF-8 is never written: a UTF-8 line added to it
    // would mix two encodings in one file. `wideEncoding` names a file in
    // "UTF-16" or "UTF-32", whose lines are not read at all; `foreignLine`
    // is the first line (from 1) of any other file holding bytes that are no
    // UTF-8 (a file written in a single-byte code page), 0 when none does.
    std::string wideEncoding;
    size_t foreignLine = 0;
    bool isUtf8() const { return wideEncoding.empty() && foreignLine == 0; }

    std::vector<SavedLocation> places() const;
    // The numbers (from 1) of the damaged lines.
    std::vector<size_t> damagedLines() const;
    // Removes the places named `name` (their bytes compared); how many went.
    size_t removePlaces(const std::string& name);
    // Adds `place` as a new last line ending in lineEnd; a last line without
    // a line end gets one first, so that the new place starts a line of its
    // own. False, and nothing added, when the line written would not read
    // back as a place that writes the same line (a text holding a double
    // quote or a line end, a value the reader takes for damage) or when the
    // file is not UTF-8; `why...` then say why.
    bool appendPlace(const SavedLocation& place, std::string& whyEnglish, std::string& whyArabic);
    // The bytes of the file.
    std::string contents() const;
};

// loc.txt line by line; a missing file has no lines. False (and no lines)
// when the file is there but is no plain file, cannot be read, or runs beyond
// kSavedLocationsBytes: such a list must not be taken for empty, or the next
// rewrite would lose it. `why`, when given, then receives the fault (its
// detail says what is wrong with the file).
bool readSavedLocationsFile(SavedLocationsFile& file,
                            std::optional<platform::FileFault>* why = nullptr);
// What tells the user that loc.txt holds damaged lines: how many there are and,
// for the first few, what is wrong with each, naming its line; empty when
// there are none.
std::string damagedLinesMessage(const SavedLocationsFile& file, bool english);
// What tells the user that loc.txt is not UTF-8: what it is, and that the
// dialog cannot change it until it is saved as UTF-8; empty for a UTF-8 file.
std::string encodingMessage(const SavedLocationsFile& file, bool english);

// The places of loc.txt (its sound lines), as readSavedLocationsFile reads it.
bool readSavedLocations(std::vector<SavedLocation>& list,
                        std::optional<platform::FileFault>* why = nullptr);
// The same, giving an empty list on any failure.
std::vector<SavedLocation> readSavedLocations();

// loc.txt as read line by line and edited: each line written as its bytes.
// A file that is not UTF-8 is refused, and nothing written.
SaveResult writeSavedLocationsFile(const SavedLocationsFile& file);

} // namespace settings
