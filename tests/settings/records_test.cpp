/*
 * Checks that the settings records are written as exact bytes and read back as written, each test
 * in its own temporary program folder. A test either writes through the settings writers or plants
 * a file with put, then compares the bytes with get or reads the fields back. Strict readers raise
 * a FileFault, which the fixture's stop handler throws as an exception, so faultOf can catch it
 * and return its kind; tolerant readers fill in whatever fields are present. A FailingWriter
 * installed with setFileWriter makes every write fail, and the previous writer is put back
 * straight after the one write under test.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/filewriter.h"
#include "settings/placelist.h"
#include "settings/records.h"
#include "support/testsupport.h"

using namespace settings;
using platform::FileFault;
using platform::FileFaultKind;

namespace {

// ProgramFolderTest gives each test a fresh temporary folder as the program folder and a stop
// handler that throws instead of stopping.
class RecordsTest : public testsupport::ProgramFolderTest {};

// A writer that fails every write, as a full disk or a read-only folder would.
class FailingWriter : public platform::FileWriter {
public:
    // Counts each call and fails with a disk-full error text without touching the file, so the
    // test can check that the text is passed through and that the old file survives.
    bool replaceFile(const std::filesystem::path&, const std::string&, std::string& error) override
    {
        ++calls;
        error = "No space left on device";
        return false;
    }
    int calls = 0;
};

// Runs a read that is expected to stop and returns the kind of FileFault it threw; a read that
// returns normally is recorded as a failure, and BadData is returned only so the function has a
// value.
FileFaultKind faultOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const FileFault& f) {
        return f.kind();
    }
    ADD_FAILURE() << "the read did not stop";
    return FileFaultKind::BadData;
}

} // namespace

TEST_F(RecordsTest, ExactBytesOfEachRecord)
{
    CurrentLocation loc;
    loc.locname = "Makkah, KSA";
    loc.longid = 39;
    loc.longim = 49;
    loc.longis = 34.5;
    loc.latid = 21;
    loc.latim = 25;
    loc.latis = 21;
    loc.ele = 277;
    loc.zon = -5;
    loc.east = true;
    loc.north = true;
    loc.city = -1.5;
    loc.pres = 1010;
    loc.temp = 10;
    loc.hum = 0;
    loc.alpha = "0.0065";

    DateSelection date;
    date.sysdate = true;
    date.year1 = date.fyear = date.oyear = 2026;
    date.year2 = date.tyear = 2026;
    date.month1 = date.day1 = date.fmonth = date.fday = date.omonth = date.oday = 1;
    date.month2 = date.tmonth = 12;
    date.day2 = date.tday = 31;

    AlertSettings alert;
    alert.beepmin = 10;
    alert.dhrmecca = alert.asrmecca = alert.magmecca = alert.ishmecca = true;

    SavedLocation saved;
    saved.locname = "Cairo";
    saved.latid = 30;
    saved.latim = 2;
    saved.longid = 31;
    saved.longim = 14;
    saved.ns = 1; // ew left unset: neither option chosen
    saved.zon = 2;
    saved.ele = 23;
    saved.pres = 1010;
    saved.temp = 10;
    saved.alpha = "0.0065";

    // Written through the writers rather than planted, so the bytes compared below are what the
    // writers themselves produce.
    ASSERT_TRUE(writePreferences(Preferences::defaults()));
    ASSERT_TRUE(writeCurrentLocation(loc));
    ASSERT_TRUE(writeDateSelection(date));
    ASSERT_TRUE(writeAlertSettings(alert));
    // loc.txt as the location dialog writes it: one line added per place.
    SavedLocationsFile places;
    // The folder is fresh, so the two appends below make loc.txt exactly two lines.
    ASSERT_TRUE(readSavedLocationsFile(places));
    // The same place twice: appendPlace accepts a repeated name, and both lines appear in the
    // file.
    for (int i = 0; i < 2; ++i) {
        std::string english, arabic;
        ASSERT_TRUE(places.appendPlace(saved, english, arabic)) << english;
    }
    ASSERT_TRUE(writeSavedLocationsFile(places));

    // Booleans are written as #TRUE# and #FALSE#, strings in double quotes, and every record ends
    // in CR LF.
    EXPECT_EQ(get("pref.zvd"),
              "18,18,4,1,10,1,0,0,0,0,\"0\",\"0\",\"1\",\"1\",#TRUE#,\"1\",\"1\",0,0,1\r\n");
    EXPECT_EQ(
        get("loc.zvd"),
        "\"Makkah, KSA\",39,49,34.5,21,25,21,277,-5,#TRUE#,#TRUE#,#FALSE#,#FALSE#,-1.5,1010,10,0,"
        "\"0.0065\"\r\n");
    EXPECT_EQ(get("date.zvd"),
              "#FALSE#,2026,1,1,2026,12,31,2026,1,1,2026,12,31,2026,1,1,#FALSE#,#TRUE#\r\n");
    EXPECT_EQ(get("alert.zvd"), "0,10,0,0,#TRUE#,#TRUE#,#TRUE#,#TRUE#\r\n");
    // The empty field between 1 and 2 is the unset ew, written as nothing rather than as 0.
    const std::string line = "\"Cairo\",30,2,0,31,14,0,1,,2,23,0,1010,10,0,\"0.0065\"\r\n";
    EXPECT_EQ(get("loc.txt"), line + line);

    // And they read back as written.
    const CurrentLocation back = readCurrentLocation();
    EXPECT_EQ(back.locname, "Makkah, KSA");
    // longitude() combines degrees, minutes and seconds as 39 + 49/60 + 34.5/3600, and the result
    // stays positive because east was written true.
    EXPECT_DOUBLE_EQ(back.longitude(), 39 + 49 / 60.0 + 34.5 / 3600);
    EXPECT_DOUBLE_EQ(back.zon, -5);
    EXPECT_DOUBLE_EQ(back.city, -1.5);
    const Preferences pref = readPreferences();
    EXPECT_TRUE(pref.eng);
    EXPECT_EQ(pref.sha, "1");
    EXPECT_DOUBLE_EQ(pref.hour24, 1);
    const auto list = readSavedLocations();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].ns, 1.0);
    // An empty field reads back as no value, so unset and 0 stay distinct.
    EXPECT_FALSE(list[1].ew.has_value());
}

TEST_F(RecordsTest, CoordinatesFollowTheEastAndNorthFlagsOnly)
{
    put("loc.zvd",
        "\"X\",74,0,36,40,42,46,10,-5,#FALSE#,#TRUE#,#FALSE#,#TRUE#,0,1010,10,0,\"0.0065\"\r\n");
    // Longitude is -(74 + 0/60 + 36/3600) = -74.01 because the east flag is false; latitude is 40
    // + 42/60 + 46/3600 and stays positive even though the fourth flag is true.
    const CurrentLocation loc = readCurrentLocation();
    EXPECT_NEAR(loc.longitude(), -74.01, 1e-12);            // west: east flag false
    EXPECT_NEAR(loc.latitude(), 40.712777777777777, 1e-12); // the south flag is not read
}

TEST_F(RecordsTest, StrictReadersStopOnAMissingOrShortFile)
{
    EXPECT_EQ(faultOf([] { readPreferences(); }), FileFaultKind::Missing);
    // The file exists but holds only five fields, so the read stops as Short rather than Missing.
    put("pref.zvd", "18,18,4,1,10\r\n");
    EXPECT_EQ(faultOf([] { readPreferences(); }), FileFaultKind::Short);
    // The alert program reads only the leading fields it needs.
    put("pref.zvd", "18,18,4,1,10,1,0,0,0,0,\"0\",\"0\",\"1\",\"1\",#TRUE#,\"1\",\"1\"\r\n");
    // The count sets how many leading fields must be present: this file has 17, so a read needing
    // 17 passes and one needing 18 stops.
    EXPECT_NO_THROW(readPreferences(17));
    EXPECT_EQ(faultOf([] { readPreferences(18); }), FileFaultKind::Short);

    try {
        readDateSelection();
        FAIL();
    } catch (const FileFault& f) {
        // The fault names the file, and both languages of its message include that name.
        EXPECT_EQ(f.file(), "date.zvd");
        EXPECT_NE(f.message(true).find("date.zvd"), std::string::npos);
        EXPECT_NE(f.message(false).find("date.zvd"), std::string::npos);
    }
}

TEST_F(RecordsTest, TolerantReadersLeaveMissingFieldsEmpty)
{
    // Missing file: everything empty.
    const Preferences none = readPreferencesTolerant();
    EXPECT_DOUBLE_EQ(none.fajang, 0);
    EXPECT_EQ(none.sha, "");
    EXPECT_FALSE(none.eng);

    // Short file: what is there is read, the rest is empty.
    put("loc.zvd", "\"Short\",39,49\r\n");
    const CurrentLocation loc = readCurrentLocationTolerant();
    EXPECT_EQ(loc.locname, "Short");
    EXPECT_DOUBLE_EQ(loc.longim, 49);
    // Fields after the third are left at zero, false and empty.
    EXPECT_DOUBLE_EQ(loc.longis, 0);
    EXPECT_FALSE(loc.east);
    EXPECT_EQ(loc.alpha, "");
}

TEST_F(RecordsTest, SavedLocationsEdgeCases)
{
    EXPECT_TRUE(readSavedLocations().empty()); // no loc.txt
    put("loc.txt", "");
    EXPECT_TRUE(readSavedLocations().empty());
    // A comma inside quotes stays part of the name, and the empty eighth and ninth fields leave ns
    // and ew unset.
    put("loc.txt", "\"Here, there\",1,2,3,4,5,6,,,7,8,9,10,11,12,\"0.0065\"\r\n"
                   "\"here, there\",1,2,3,4,5,6,1,0,7,8,9,10,11,12,\"0.0065\"\r\n");
    const auto list = readSavedLocations();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].locname, "Here, there");
    EXPECT_FALSE(list[0].ns.has_value()); // reads as south
    EXPECT_DOUBLE_EQ(list[0].ns.value_or(0), 0);
    EXPECT_EQ(list[1].locname, "here, there"); // names are case-sensitive keys
    // Field 15 is hum, which is 12 here.
    EXPECT_DOUBLE_EQ(list[1].hum, 12);
}

TEST_F(RecordsTest, AFailedWriteKeepsTheOldFile)
{
    const std::string old =
        "18,18,4,1,10,1,0,0,0,0,\"0\",\"0\",\"1\",\"1\",#FALSE#,\"1\",\"1\",0,0,1\r\n";
    put("pref.zvd", old);
    FailingWriter failing;
    // setFileWriter returns the writer it replaces, which is put back right after the single write
    // so later writes use the real writer.
    platform::FileWriter* previous = platform::setFileWriter(&failing);
    const SaveResult result = writePreferences(Preferences::defaults());
    platform::setFileWriter(previous);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "No space left on device");
    EXPECT_EQ(failing.calls, 1);
    EXPECT_EQ(get("pref.zvd"), old);
}

TEST_F(RecordsTest, ADoubleQuoteIsRefusedBeforeAnythingIsWritten)
{
    put("loc.zvd", "old\r\n");
    CurrentLocation loc;
    loc.locname = "The \"Old\" City";
    // The quote is refused before any writer is called, so the old bytes remain.
    const SaveResult result = writeCurrentLocation(loc);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(get("loc.zvd"), "old\r\n");
}
