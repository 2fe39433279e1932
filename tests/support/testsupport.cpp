/*
 * Helpers shared by the tests: paths fixed by the build, reading and writing whole files,
 * replacing one field of a comma-separated record, and a fixture that gives each test its own
 * temporary program folder. ProgramFolderTest::SetUp creates the folder, points the program at it
 * and installs a stop handler that throws the FileFault, so tests can catch a fault that would
 * otherwise stop the program; TearDown restores the handler and removes the folder. ScopedMode
 * changes a path's permissions for its lifetime. compareWithGolden checks text against a stored
 * golden file, or rewrites that file when MIQATIX_UPDATE_GOLDEN is 1.
 */
#include "testsupport.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <unistd.h>

#include "platform/programfolder.h"

namespace testsupport {

std::filesystem::path seriesDir()
{
    return MIQATIX_SERIES_DIR;
}

std::filesystem::path dataDir()
{
    return MIQATIX_DATA_DIR;
}

// Splits at every comma, including any inside quotes, and counts fields from 1; at() throws past
// the last field. Example: withField("a,b,c", 2, "x") gives "a,x,c".
std::string withField(const std::string& line, int field, const std::string& value)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(line.substr(start, comma - start));
    fields.push_back(line.substr(start));
    fields.at(field - 1) = value;
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i)
        out += (i ? "," : "") + fields[i];
    return out;
}

// Returns an empty string when the file cannot be opened and records no failure; readCheckoutFile
// records one.
std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::ifstream openCheckoutFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        // errno is saved first because the stream output below may overwrite it.
        const int error = errno;
        ADD_FAILURE() << "cannot open " << file.string() << ": " << std::strerror(error);
    }
    return in;
}

std::string readCheckoutFile(const std::filesystem::path& file)
{
    std::ifstream in = openCheckoutFile(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& file, const std::string& contents)
{
    std::ofstream out(file, std::ios::binary);
    out << contents;
}

void ProgramFolderTest::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "miqatix-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so pattern must be a writable buffer, and it returns
    // null on failure.
    const char* made = ::mkdtemp(pattern.data());
    ASSERT_NE(made, nullptr);
    folder_ = made;
    platform::setProgramFolder(folder_);
    // Throwing the fault unwinds out of the code under test, where the program would otherwise
    // stop.
    oldHandler_ = platform::setStopHandler([](const platform::FileFault& fault) { throw fault; });
}

void ProgramFolderTest::TearDown()
{
    platform::setStopHandler(oldHandler_);
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of TearDown.
    std::filesystem::remove_all(folder_, ec);
}

void ProgramFolderTest::putDefaultSettings()
{
    for (const auto& entry : std::filesystem::directory_iterator(dataDir() / "settings"))
        std::filesystem::copy_file(entry.path(), folder_ / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
}

void ProgramFolderTest::putSeriesFiles()
{
    for (const char* name : {"termfull.zvd", "term.zvd", "mterm.zvd", "elp.zvd"})
        std::filesystem::copy_file(seriesDir() / name, folder_ / name,
                                   std::filesystem::copy_options::overwrite_existing);
}

// old_ is read before the change so the destructor can restore it.
ScopedMode::ScopedMode(std::filesystem::path path, std::filesystem::perms mode)
    : path_(std::move(path)), old_(std::filesystem::status(path_).permissions())
{
    std::filesystem::permissions(path_, mode);
}

ScopedMode::~ScopedMode()
{
    std::error_code ec; // a case may have removed it
    std::filesystem::permissions(path_, old_, ec);
}

bool runAsRoot()
{
    return ::geteuid() == 0;
}

void compareWithGolden(const std::string& text, const std::string& folder, const std::string& name)
{
    const auto golden = std::filesystem::path(MIQATIX_TESTS_DIR) / folder / "golden" / name;
    const char* update = std::getenv("MIQATIX_UPDATE_GOLDEN");
    // Only the exact value 1 rewrites the golden file, after which it is still compared; any other
    // non-empty value fails without comparing.
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(golden.parent_path());
        testsupport::writeFile(golden, text);
    } else if (update && *update) {
        ADD_FAILURE() << "MIQATIX_UPDATE_GOLDEN is \"" << update
                      << "\": 1 rewrites the golden files, unset compares with them";
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << "no golden file " << golden;
    EXPECT_EQ(text, readCheckoutFile(golden)) << "golden file " << name;
}

} // namespace testsupport
