// What the records and the list of places (loc.txt) share: the kinds of the
// fields and the way a message quotes a damaged field.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "settingsline.h"

namespace settings {

// The UTF-8 byte-order mark that some editors write at the start of a file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether `text` is UTF-8 throughout: the dialogs write nothing else.
bool isUtf8(std::string_view text);

// Whether `f` reads as the kind letter `kind` of a record's kind list.
bool fitsKind(const SettingsField& f, char kind);

// A field as a message quotes it: at most its first `shownBytes`, in double
// quotes, with the characters that would reorder or hide the message escaped.
std::string quotedField(std::string_view raw, size_t shownBytes, bool english);

// What a field of the kind letter `kind` must be, as a message says it.
std::string fieldWanted(char kind, bool english);

} // namespace settings
