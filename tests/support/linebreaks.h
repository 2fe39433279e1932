// Every character that breaks a line (CR, LF, the pair, VT, FF, NEL and the
// line and paragraph separators), as a pasted text may bring it: a box that
// refuses a line end refuses each of them.
#pragma once

#include <vector>

#include <QString>

namespace testsupport {

struct LineBreak {
    const char* name; // for the trace of a failing case
    QString text;
};

inline const std::vector<LineBreak>& lineBreaks()
{
    static const std::vector<LineBreak> breaks = {
        {"LF", QStringLiteral("\n")},      {"CR", QStringLiteral("\r")},
        {"CR LF", QStringLiteral("\r\n")}, {"VT", QStringLiteral("\v")},
        {"FF", QStringLiteral("\f")},      {"NEL", QStringLiteral("\u0085")},
        {"LS", QStringLiteral("\u2028")},  {"PS", QStringLiteral("\u2029")},
    };
    return breaks;
}

} // namespace testsupport
