// The preferences store: typed keys, defaults, the file on disk, broken files and crashes.
#include <fcntl.h>
#include <sys/stat.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the store is opened. Binary mode keeps the bytes exact for later comparison.
void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// rfind with position 0 can match only at the start of the name, so this is a prefix test. The
// folder must exist, or the iterator throws. Entries come in no fixed order.
std::vector<std::string> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().filename().string());
    return out;
}

class PrefsTest : public ::testing::Test {
protected:
    // The store's folder, one level below the unique temporary folder, so that Open has a missing
    // folder to create.
    fs::path dir;

    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
        char tmpl[] = "/tmp/crease-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = fs::path(tmpl) / "data";  // Open creates the last level itself
        PlayerPrefs::ResetForTests();
        // The capture outlives a single test; without this a search could match an older warning.
        Debug::ClearCapture();
    }
    void TearDown() override {
        PlayerPrefs::ResetForTests();
        std::error_code ec;
        // Deletes the parent, which is the folder mkdtemp made. The error code keeps a failed
        // deletion from throwing.
        fs::remove_all(dir.parent_path(), ec);
    }
    fs::path file() const { return dir / "prefs.json"; }
    // The reset empties the store in memory, so whatever is read afterwards came from the file.
    void Reopen() {
        PlayerPrefs::ResetForTests();
        PlayerPrefs::Open(dir.string());
    }
};

TEST_F(PrefsTest, TypedValuesDefaultsAndOneSectionPerKey) {
    PlayerPrefs::Open(dir.string());
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 0.25f), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "dflt"), "dflt");
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));

    PlayerPrefs::SetInt("k", 3);
    EXPECT_TRUE(PlayerPrefs::HasKey("k"));
    EXPECT_EQ(PlayerPrefs::GetInt("k", 9), 3);
    // Asking for another type than the stored one gives the default.
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "x"), "x");

    // Setting with another type moves the key.
    PlayerPrefs::SetString("k", "three");
    EXPECT_EQ(PlayerPrefs::GetString("k"), "three");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::Ints().count("k"), 0u);
    PlayerPrefs::SetFloat("k", 2.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("k"), 2.5f);
    EXPECT_EQ(PlayerPrefs::Strings().count("k"), 0u);
    // One key set as int, string and float in turn must leave a single entry across the three
    // maps.
    EXPECT_EQ(PlayerPrefs::Ints().size() + PlayerPrefs::Floats().size() + PlayerPrefs::Strings().size(), 1u);

    PlayerPrefs::DeleteKey("k");
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_EQ(PlayerPrefs::GetFloat("k", -2.f), -2.f);
    PlayerPrefs::DeleteKey("never-there");  // harmless

    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "2");
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));

    // Not a number: refused, the old value stays.
    PlayerPrefs::SetFloat("speed", 4.f);
    Debug::SetQuiet(true);
    PlayerPrefs::SetFloat("speed", std::nanf(""));
    // Infinity is refused like NaN; JSON has no number for either.
    PlayerPrefs::SetFloat("speed", INFINITY);
    Debug::SetQuiet(false);
    EXPECT_EQ(PlayerPrefs::GetFloat("speed"), 4.f);
    EXPECT_NE(Debug::Captured().find("speed"), std::string::npos);
}

TEST_F(PrefsTest, SavedValuesComeBackExactlyAndTheFileHasItsShape) {
    PlayerPrefs::Open(dir.string());
    PlayerPrefs::SetInt("min", INT_MIN);
    PlayerPrefs::SetInt("max", INT_MAX);
    PlayerPrefs::SetInt("data_4", 57);
    PlayerPrefs::SetFloat("tenth", 0.1f);
    // The smallest normal float in size, with a minus sign: the edge of the range must survive the
    // trip through text.
    PlayerPrefs::SetFloat("tiny", -1.17549435e-38f);
    PlayerPrefs::SetFloat("whole", 3.f);
    PlayerPrefs::SetString("quote", "say \"hi\"\n\ttab\\");
    PlayerPrefs::SetString("utf8", "Mumbai \xE2\x80\x94 caf\xC3\xA9");
    // An empty key is a key like any other and must come back too.
    PlayerPrefs::SetString("", "empty key");
    ASSERT_TRUE(PlayerPrefs::Save());

    auto j = nlohmann::json::parse(ReadText(file()));
    EXPECT_EQ(j["version"], 1);
    EXPECT_TRUE(j["ints"]["max"].is_number_integer());
    EXPECT_TRUE(j["floats"]["whole"].is_number());
    // 0.1f widened to double would print as 0.10000000149011612.
    EXPECT_EQ(j["floats"]["tenth"].dump(), "0.1");  // shortest text, not the double expansion
    EXPECT_EQ(j["strings"]["quote"], "say \"hi\"\n\ttab\\");

    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt("data_4"), 57);
    EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), -1.17549435e-38f);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 3.f);
    EXPECT_EQ(PlayerPrefs::GetString("quote"), "say \"hi\"\n\ttab\\");
    EXPECT_EQ(PlayerPrefs::GetString("utf8"), "Mumbai \xE2\x80\x94 caf\xC3\xA9");
    EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
    // The three are min, max and data_4.
    EXPECT_EQ(PlayerPrefs::Ints().size(), 3u);
}

TEST_F(PrefsTest, SaveWritesOnlyWhenSomethingChanged) {
    PlayerPrefs::Open(dir.string());
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(file()));  // nothing to write yet
    PlayerPrefs::SetInt("sound_state", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(fs::exists(file()));

    // With the file deleted, its absence after Save proves that nothing was written, even though
    // Save returns true.
    fs::remove(file());
    PlayerPrefs::SetInt("sound_state", 1);  // same value: no change
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(file()));
    PlayerPrefs::DeleteKey("nothing");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(file()));

    // 0 is also what GetInt gives for a missing key, but against the stored 1 it is a change and
    // must be written.
    PlayerPrefs::SetInt("sound_state", 0);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::exists(file()));
    fs::remove(file());
    // Removing an existing key counts as a change, unlike the missing key above, and the section
    // is written out empty.
    PlayerPrefs::DeleteKey("sound_state");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(nlohmann::json::parse(ReadText(file()))["ints"].size(), 0u);
}

TEST_F(PrefsTest, FailedSaveLeavesTheOldFileAndTriesAgainLater) {
    PlayerPrefs::Open(dir.string());
    PlayerPrefs::SetInt("TotalCash", 100);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = ReadText(file());

    // Something in the way of the temporary file (a folder of the same name).
    fs::path blocker = dir / ("prefs.json.tmp-" + std::to_string(getpid()));
    // The temporary name ends in the process id, so the folder takes exactly the name this process
    // will try to write.
    fs::create_directory(blocker);
    PlayerPrefs::SetInt("TotalCash", 250);
    Debug::SetQuiet(true);
    EXPECT_FALSE(PlayerPrefs::Save());
    Debug::SetQuiet(false);
    EXPECT_NE(Debug::Captured().find("save failed"), std::string::npos);
    EXPECT_EQ(ReadText(file()), before);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 250);  // still in memory

    fs::remove(blocker);
    // No value is set after the failure, so this Save writes only if the failed one left the
    // change marked as unsaved. Reopen then proves that 250 reached the disk.
    EXPECT_TRUE(PlayerPrefs::Save());  // still counted as unsaved
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 250);
}

TEST_F(PrefsTest, SaveWithoutAFolderReportsFailure) {
    Debug::SetQuiet(true);
    PlayerPrefs::SetInt("x", 1);
    // Open is not called in this test, so there is no folder to save into; values still work in
    // memory.
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_FALSE(PlayerPrefs::Save());
    Debug::SetQuiet(false);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
}

TEST_F(PrefsTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // The cases cover broken JSON, valid JSON of the wrong shape, and extremes of depth and size.
    // The binary text is given its length, 10, because it ends in zero bytes that would otherwise
    // be cut off. The deep ones would exhaust the stack of a reader that recurses per level. The
    // last exceeds the limit because the string alone is already MAX_FILE_BYTES long.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not json", "{\"ints\": {\"a\": 1"},
        {"empty file", ""},
        {"an array", "[1, 2, 3]"},
        {"a section of the wrong kind", "{\"version\": 1, \"ints\": [1], \"floats\": {}, \"strings\": {}}"},
        {"binary junk", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"none of the sections", "{\"version\": 1, \"teams\": {\"a\": 1}}"},
        {"nested 100,000 deep", std::string(100000, '[') + std::string(100000, ']')},
        {"an object nested 100,000 deep", [] {
             std::string t;
             // As many objects are closed as opened, so the text is well formed and only its depth
             // is unusual.
             for (int i = 0; i < 100000; ++i) t += "{\"a\":";
             return t + "1" + std::string(100000, '}');
         }()},
        {"larger than allowed", "{\"strings\": {\"a\": \"" + std::string(PlayerPrefs::MAX_FILE_BYTES, 'x') + "\"}}"},
    };
    for (auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        // A fresh folder per case, so that the count of kept files below is exactly one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteText(file(), text);
        Debug::ClearCapture();
        Debug::SetQuiet(true);
        Reopen();
        Debug::SetQuiet(false);
        EXPECT_TRUE(PlayerPrefs::Ints().empty() && PlayerPrefs::Floats().empty() && PlayerPrefs::Strings().empty());
        // The file is moved, not copied, which leaves the name free for the next save.
        EXPECT_FALSE(fs::exists(file()));
        auto aside = FilesStartingWith(dir, "prefs.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadText(dir / aside[0]), text);  // kept byte for byte
        // The warning must name the kept file so that it can be found again.
        EXPECT_NE(Debug::Captured().find(aside[0]), std::string::npos);

        // The game goes on and saves a fresh file beside the kept one.
        PlayerPrefs::SetInt("OldPrefChecked", 1);
        EXPECT_TRUE(PlayerPrefs::Save());
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("OldPrefChecked"), 1);
        // Still one: the second start read the fresh file and set nothing more aside.
        EXPECT_EQ(FilesStartingWith(dir, "prefs.json.corrupt-").size(), 1u);
    }
}

// What is at the path is not a file to read: the start neither hangs nor reads without end, the
// thing is moved out of the way and the game saves a fresh file.
TEST_F(PrefsTest, OnlyARegularFileIsRead) {
    // make puts something other than a regular file at the path it is given.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    // Opening a FIFO for reading normally blocks until a writer comes, /dev/zero never reaches an
    // end, and a folder cannot be read as a file. The device is reached through a symbolic link,
    // so clean-up removes the link only.
    const Case cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(file());
        Debug::ClearCapture();
        Debug::SetQuiet(true);
        Reopen();
        Debug::SetQuiet(false);
        EXPECT_TRUE(PlayerPrefs::Ints().empty() && PlayerPrefs::Strings().empty());
        // The message about the kept item is required in these cases too, not just for files with
        // bad content.
        EXPECT_NE(Debug::Captured().find("kept as"), std::string::npos) << Debug::Captured();
        EXPECT_EQ(FilesStartingWith(dir, "prefs.json.corrupt-").size(), 1u);
        PlayerPrefs::SetInt("TotalCash", 40);
        EXPECT_TRUE(PlayerPrefs::Save());
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 40);
    }
}

// A value of any depth or size inside a section is skipped on its own, with a warning that
// says what it is, not what it holds; the other keys are read.
TEST_F(PrefsTest, DeepAndLargeValuesAreSkippedWithAShortWarning) {
    // The file has to be there before the store is first opened, so the folder is made by hand.
    fs::create_directories(dir);
    std::string list = "[";
    // Builds 20,000 strings of ten letters, with a comma before each but the first.
    for (int i = 0; i < 20000; ++i) list += (i ? ",\"" : "\"") + std::string(10, 'z') + "\"";
    list += "]";
    WriteText(file(), "{\"version\": 1, \"ints\": {\"deep\": " + std::string(100000, '[') + std::string(100000, ']') +
                          ", \"good\": 5}, \"floats\": {}, \"strings\": {\"big\": " + list +
                          ", \"" + std::string(5000, 'k') + "\": 1, \"name\": \"KKR\"}}");
    Debug::SetQuiet(true);
    Reopen();
    Debug::SetQuiet(false);
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "KKR");
    EXPECT_FALSE(PlayerPrefs::HasKey("deep"));
    // The outermost array holds just one element, the next array, hence "1 values" despite the
    // depth.
    EXPECT_NE(Debug::Captured().find("\"deep\" in \"ints\": unexpected value, an array of 1 values"), std::string::npos);
    EXPECT_NE(Debug::Captured().find("\"big\" in \"strings\": unexpected value, an array of 20000 values"),
              std::string::npos);
    // A warning that quoted the 5000-character key in full would break this limit by itself.
    EXPECT_LT(Debug::Captured().size(), 2000u) << "the values are not printed";
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PrefsTest, AFailedSaveIsCountedAndLeavesNoTemporaryFile) {
    PlayerPrefs::Open(dir.string());
    PlayerPrefs::SetInt("TotalCash", 100);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::FailedSaves(), 0);
    // A folder where the file goes: the temporary file is written, the rename fails.
    fs::remove(file());
    fs::create_directories(file() / "inside");
    PlayerPrefs::SetInt("TotalCash", 250);
    Debug::SetQuiet(true);
    // Each attempt counts, even with no change in between: two calls, two failures.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Save());
    Debug::SetQuiet(false);
    EXPECT_EQ(PlayerPrefs::FailedSaves(), 2);
    EXPECT_NE(PlayerPrefs::LastSaveError().find("rename"), std::string::npos) << PlayerPrefs::LastSaveError();
    EXPECT_TRUE(FilesStartingWith(dir, "prefs.json.tmp-").empty());
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 250);  // still in memory

    // A full disk: the write itself fails (here: a file size limit). The file saved before is
    // left whole and no part-written temporary file stays.
    fs::remove_all(file());
    // With the folder gone, the value 250 still waiting is written. The success does not reset the
    // failure count, which goes from 2 to 3 below.
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string saved = ReadText(file());
    PlayerPrefs::SetString("long", std::string(4096, 'x'));
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that Save can report.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    // Only the soft limit is lowered, so it can be raised again without privileges. The
    // 4096-character string cannot fit in 1024 bytes.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Debug::SetQuiet(true);
    // The result is kept and checked only after the limit and the signal are restored; a failed
    // assertion here would return and leave both in force for later tests.
    const bool ok = PlayerPrefs::Save();
    Debug::SetQuiet(false);
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(ok);
    EXPECT_EQ(PlayerPrefs::FailedSaves(), 3);
    EXPECT_NE(PlayerPrefs::LastSaveError().find("write"), std::string::npos) << PlayerPrefs::LastSaveError();
    EXPECT_EQ(ReadText(file()), saved);
    EXPECT_TRUE(FilesStartingWith(dir, "prefs.json.tmp-").empty());
}

TEST_F(PrefsTest, ValuesOfTheWrongKindAreSkippedOneByOne) {
    fs::create_directories(dir);
    // Among the bad values are 1.5 and 99999999999, which do not fit an int, and 1e300, which is
    // beyond float. A whole number among the floats is accepted: 2 is read as 2.0.
    WriteText(file(), R"({"version": 1,
        "ints": {"good": 5, "text": "5", "fraction": 1.5, "huge": 99999999999, "negative": -3, "nothing": null},
        "floats": {"whole": 2, "rate": 6.25, "list": [1], "overflow": 1e300},
        "strings": {"name": "KKR", "number": 7, "nested": {"a": 1}},
        "extra": "ignored"})");
    Debug::SetQuiet(true);
    Reopen();
    Debug::SetQuiet(false);
    EXPECT_TRUE(fs::exists(file()));  // not moved aside
    EXPECT_EQ(PlayerPrefs::Ints(), (std::map<std::string, int>{{"good", 5}, {"negative", -3}}));
    EXPECT_EQ(PlayerPrefs::Floats(), (std::map<std::string, float>{{"whole", 2.f}, {"rate", 6.25f}}));
    EXPECT_EQ(PlayerPrefs::Strings(), (std::map<std::string, std::string>{{"name", "KKR"}}));
    // Each skipped key must be named in a warning, in quotes.
    for (const char* key : {"text", "fraction", "huge", "nothing", "list", "overflow", "number", "nested"})
        EXPECT_NE(Debug::Captured().find(std::string("\"") + key + "\""), std::string::npos) << key;
}

// A writer process saves generation after generation and is killed at random moments. After
// every kill the file must hold one whole generation, at least the last one it reported saved.
constexpr int kKeysPerType = 60;

// Runs in the forked child and never returns. It leaves through _exit, which skips the exit
// handlers and stream buffers copied from the parent: 3 means a save failed, 4 that the report
// could not be sent.
[[noreturn]] void WriterLoop(const std::string& dir, int reportFd) {
    // Should the test process die first, the kernel kills this writer, which would otherwise loop
    // on.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    Debug::SetQuiet(true);
    // The fork copied the parent's store; the reset makes the writer start from the file, as a new
    // run would.
    PlayerPrefs::ResetForTests();
    PlayerPrefs::Open(dir);
    // Carries on from the generation on disk, so numbers keep rising from one killed writer to the
    // next. The first finds no key and begins at 1.
    int gen = PlayerPrefs::GetInt("gen", 0);
    for (;;) {
        ++gen;
        for (int i = 0; i < kKeysPerType; ++i) {
            std::string n = std::to_string(i);
            PlayerPrefs::SetInt("i" + n, gen);
            // A half is exact in binary, so the checker can compare with == as long as gen stays
            // below 2^23.
            PlayerPrefs::SetFloat("f" + n, gen + 0.5f);
            PlayerPrefs::SetString("s" + n, "generation " + std::to_string(gen));
        }
        // One key changes type every generation.
        if (gen % 2) PlayerPrefs::SetString("moving", std::to_string(gen));
        else PlayerPrefs::SetInt("moving", gen);
        PlayerPrefs::SetInt("gen", gen);
        if (!PlayerPrefs::Save()) _exit(3);
        // Sent only after Save returned true, so a number in the pipe means a finished save. An
        // int is small enough for the pipe to take in one piece.
        if (write(reportFd, &gen, sizeof gen) != sizeof gen) _exit(4);
    }
}

// Checks one whole generation and returns it (0 when the file is wrong).
int CheckOneGeneration(const fs::path& file) {
    // The last argument turns exceptions off; a file that does not parse gives a discarded value
    // instead.
    nlohmann::json j = nlohmann::json::parse(ReadText(file), nullptr, false);
    if (j.is_discarded()) {
        ADD_FAILURE() << "prefs.json does not parse";
        return 0;
    }
    // The rest is judged against this one number. Generation 7 must have 61 ints and 61 strings,
    // generation 8 has 62 and 60, because the moving key sits with the strings in odd generations
    // and with the ints in even ones.
    int gen = j["ints"]["gen"].get<int>();
    bool ok = j["ints"].size() == size_t(kKeysPerType + 1 + (gen % 2 == 0)) &&
              j["floats"].size() == size_t(kKeysPerType) && j["strings"].size() == size_t(kKeysPerType + gen % 2);
    // The loop stops at the first mismatch, as ok is part of its condition.
    for (int i = 0; ok && i < kKeysPerType; ++i) {
        std::string n = std::to_string(i);
        ok = j["ints"]["i" + n] == gen && j["floats"]["f" + n] == gen + 0.5 &&
             j["strings"]["s" + n] == "generation " + std::to_string(gen);
    }
    if (ok) ok = gen % 2 ? j["strings"]["moving"] == std::to_string(gen) : j["ints"]["moving"] == gen;
    if (!ok) {
        ADD_FAILURE() << "prefs.json mixes generations around " << gen;
        return 0;
    }
    return gen;
}

TEST_F(PrefsTest, KilledWhileSavingLeavesOneWholeGeneration) {
    fs::create_directories(dir);
    // The fixed seed repeats the same draws, but where a kill lands still depends on timing.
    std::mt19937 rng(20240611);
    const int kKills = 200;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    // lastReported carries over from one writer to the next, since generations continue through
    // the file.
    int lastReported = 0, leftTemp = 0;

    for (int k = 0; k < kKills; ++k) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "gave up after " << k << " kills";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriterLoop(dir.string(), fds[1]);
        }
        // The parent must drop its copy of the writing end, or the reading loop after the kill
        // would never see the end of the pipe and would hang.
        close(fds[1]);

        // Wait for 1 to 3 finished saves, then let the next one run for a random moment.
        int wantReports = 1 + static_cast<int>(rng() % 3);
        bool childFailed = false;
        for (int got = 0; got < wantReports && !childFailed;) {
            pollfd p{fds[0], POLLIN, 0};
            int gen = 0;
            // Waits up to 20 seconds for a report. If the writer has exited, the pipe is closed
            // and the read returns 0 bytes, which also counts as failure.
            if (poll(&p, 1, 20000) != 1 || read(fds[0], &gen, sizeof gen) != sizeof gen) {
                childFailed = true;
                break;
            }
            lastReported = gen;
            ++got;
        }
        // Up to 3999 microseconds, spent spinning because a sleep can overrun such a short time.
        auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(rng() % 4000);
        while (std::chrono::steady_clock::now() < until) {
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // Checked after waitpid, so a failed assertion leaves no child process behind.
        ASSERT_FALSE(childFailed) << "writer stopped on its own, status " << status;
        // The writer must have died from the signal, not left through one of its own exits.
        ASSERT_TRUE(WIFSIGNALED(status));
        // Reports written between our last read and the kill.
        int gen = 0;
        // Ends when the pipe is empty, since the dead child held the last writing end.
        while (read(fds[0], &gen, sizeof gen) == sizeof gen) {
            lastReported = gen;
        }
        close(fds[0]);
        // A temporary file with the child's process id shows that the kill hit a save in progress.
        // It is counted for the summary, not treated as a failure.
        if (fs::exists(dir / ("prefs.json.tmp-" + std::to_string(pid)))) ++leftTemp;

        int onDisk = CheckOneGeneration(file());
        ASSERT_NE(onDisk, 0) << "after kill " << k;
        // Everything reported saved is on disk; at most the one save after it got through.
        ASSERT_GE(onDisk, lastReported) << "after kill " << k;
        // A kill can fall after the file is in place but before the report is sent: with 12
        // reported, the disk may hold 12 or 13.
        ASSERT_LE(onDisk, lastReported + 1) << "after kill " << k;
    }
    // The next start clears what the killed saves left behind and reads the last generation.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("gen"), CheckOneGeneration(file()));
    // These files carry the ids of dead writers, so Open must clear temporary files other than its
    // own process's.
    EXPECT_TRUE(FilesStartingWith(dir, "prefs.json.tmp-").empty());
    EXPECT_TRUE(FilesStartingWith(dir, "prefs.json.corrupt-").empty());
    std::cout << "[ kill test ] " << kKills << " kills, " << lastReported << " generations saved, " << leftTemp
              << " kills landed inside a save\n";
}

}  // namespace
