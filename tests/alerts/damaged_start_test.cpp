// The alert program's start with a damaged settings or series file: a
// message naming the file and the reason, never an abort, within seconds.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "alertfixture.h"
#include "platform/fault.h"
#include "platform/qt/trayicon.h"

using namespace alerttest;
using platform::FileFault;
using platform::FileFaultKind;

namespace {

using DamagedStart = AlertProgramTest;

} // namespace

// Each case rebuilds a clean set of files, damages one file, and starts at 13:00. The start must
// throw a FileFault that names that file with the expected kind and whose message text contains
// the file name. It must also return well within the time bound and leave no tray icon.
TEST_F(DamagedStart, EachDamagedFileIsNamedWithItsReason)
{
    // The damage callback gets the fixture, the file's full path and its bare name, so a case can
    // either replace the file on disk or edit one field through the fixture by name.
    struct Case {
        const char* file;
        const char* what;
        std::function<void(DamagedStart&, const std::filesystem::path&, const std::string&)> damage;
        FileFaultKind kind;
    };
    using Path = std::filesystem::path;
    // Removes the file and puts an empty folder under the same name, so the program finds a
    // directory where it expects a file; the case expects NotAFile.
    const auto folderInPlace = [](DamagedStart&, const Path& p, const std::string&) {
        std::filesystem::remove(p);
        std::filesystem::create_directory(p);
    };
    // A link to /dev/zero opens as an endless stream of zero bytes; the case expects NotAFile, and
    // the time bound below catches a read that never ends.
    const auto linkToZero = [](DamagedStart&, const Path& p, const std::string&) {
        std::filesystem::remove(p);
        std::filesystem::create_symlink("/dev/zero", p);
    };
    // Overwrites the file with 4u << 20 = 4,194,304 copies of '7' and no line break, so one line
    // exceeds any bound; the case expects TooLarge.
    const auto hugeLine = [](DamagedStart&, const Path& p, const std::string&) {
        testsupport::writeFile(p, std::string(4u << 20, '7'));
    };
    // A file can appear in several cases: each iteration rewrites every file first, so only the
    // current case's damage is present at the start.
    const Case cases[] = {
        {"termfull.zvd", "a folder", folderInPlace, FileFaultKind::NotAFile},
        {"term.zvd", "a link to /dev/zero", linkToZero, FileFaultKind::NotAFile},
        {"mterm.zvd", "a huge line", hugeLine, FileFaultKind::TooLarge},
        {"alert.zvd", "a folder", folderInPlace, FileFaultKind::NotAFile},
        {"alert.zvd", "NaN minutes",
         [](DamagedStart& t, const Path&, const std::string& f) { t.setField(f, 2, "NaN"); },
         FileFaultKind::BadData},
        {"alert.zvd", "a bare word for the Dhuhr recording",
         [](DamagedStart& t, const Path&, const std::string& f) { t.setField(f, 5, "maybe"); },
         FileFaultKind::BadData},
        {"pref.zvd", "a huge line", hugeLine, FileFaultKind::TooLarge},
        {"pref.zvd", "an overflowing Fajr angle",
         [](DamagedStart& t, const Path&, const std::string& f) { t.setField(f, 1, "1e309"); },
         FileFaultKind::BadData},
        {"loc.zvd", "a folder", folderInPlace, FileFaultKind::NotAFile},
        {"loc.zvd", "letters in the zone",
         [](DamagedStart& t, const Path&, const std::string& f) { t.setField(f, 9, "three"); },
         FileFaultKind::BadData},
        {"loc.zvd", "a zone of 26 hours",
         [](DamagedStart& t, const Path&, const std::string& f) { t.setField(f, 9, "26"); },
         FileFaultKind::BadData},
        {"loc.zvd", "a latitude beyond the pole",
         [](DamagedStart& t, const Path&, const std::string& f) { t.setField(f, 5, "91"); },
         FileFaultKind::BadData},
        {"loc.zvd", "a temperature below absolute zero",
         [](DamagedStart& t, const Path&, const std::string& f) { t.setField(f, 16, "-300"); },
         FileFaultKind::BadData},
        {"loc.zvd", "a lapse rate of 0",
         [](DamagedStart& t, const Path&, const std::string& f) { t.setField(f, 18, "\"0\""); },
         FileFaultKind::BadData},
        {"pref.zvd", "a Fajr angle below the horizon",
         [](DamagedStart& t, const Path&, const std::string& f) { t.setField(f, 1, "-5"); },
         FileFaultKind::BadData},
    };
    for (const Case& c : cases) {
        // The trace names the file and the damage, so a failed expectation points at its case.
        SCOPED_TRACE(std::string(c.file) + ": " + c.what);
        putDefaultSettings();
        putSeriesFiles();
        putAlerts({});
        // Damage comes after all the put calls, since putting the files again would undo it.
        c.damage(*this, file(c.file), c.file);
        makeWindow();
        // The clock starts after makeWindow, so only the start itself is timed.
        const auto start = std::chrono::steady_clock::now();
        try {
            startAt(13, 0);
            // Reached only if startAt returned, meaning the damaged file was accepted.
            ADD_FAILURE() << "the start went on";
        } catch (const FileFault& fault) {
            // The fault carries the bare file name, not the full path, so it compares equal to
            // c.file.
            EXPECT_EQ(fault.file(), c.file);
            EXPECT_EQ(fault.kind(), c.kind);
            EXPECT_NE(fault.message(false).find(c.file), std::string::npos);
        }
        // A stall, not a slow machine: the damaged file is read up to its bound
        // (a few megabytes at most), which takes far less than this on any load.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
        // The icon must not be shown when the start stops at the fault.
        EXPECT_FALSE(window_->trayIcon().isAdded());
        // The window is dropped before the file is removed, and remove_all also clears a folder
        // left by folderInPlace so the next iteration can write the file again.
        window_.reset();
        std::filesystem::remove_all(file(c.file));
    }
}

// The stop message speaks the interface language of pref.zvd, at the start
// (a fault found before the preferences are read) and at a tick (after the
// language was changed while the program ran).
TEST_F(DamagedStart, TheMessageFollowsTheInterfaceLanguage)
{
    putDefaultSettings();
    putSeriesFiles();
    putAlerts({});
    setField("pref.zvd", 15, "#FALSE#");
    setField("alert.zvd", 2, "NaN");
    // The global language is set to true first, so a false value after the start can only come
    // from the start reading pref.zvd, even though the fault lies in alert.zvd.
    platform::setFaultLanguage(true);
    makeWindow();
    EXPECT_THROW(startAt(13, 0), FileFault);
    EXPECT_FALSE(platform::faultLanguage()) << "a start in Arabic";
    window_.reset();

    // alert.zvd is rewritten to undo its NaN damage; the same window setup then gets a clean
    // start, which must succeed.
    putAlerts({});
    setField("pref.zvd", 15, "#TRUE#");
    makeWindow();
    startAt(13, 0);
    EXPECT_TRUE(platform::faultLanguage());
    // Both edits are made while the program runs: the tick must read the new language before it
    // stops at the damaged zone in loc.zvd.
    setField("pref.zvd", 15, "#FALSE#");
    setField("loc.zvd", 9, "three");
    EXPECT_THROW(tickAt(13, 1), FileFault);
    EXPECT_FALSE(platform::faultLanguage()) << "a tick after the switch to Arabic";
    // The language is a process-wide setting, so it is put back to true for the tests that follow.
    platform::setFaultLanguage(true);
}
