/*
 * Checks the two readers that set up a run: the script parser and loader, and the command-line
 * parser. Good input is compared field by field. Bad input has to return false with a message, and
 * a refused script must also leave no commands behind. Parsing works on strings in memory, while
 * loading uses real paths, among them devices, a folder, an oversized file and a pipe.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "app/CommandLine.h"
#include "app/Script.h"

namespace {

// The text mixes comments, a blank line, indentation, a signed time and a Windows line end, so one
// parse covers the layout rules along with the commands.
TEST(ScriptParse, ReadsEveryCommandAndSortsStablyByTime) {
    const char* text =
        "# a demo\n"
        "\n"
        "at 2 screenshot out/shot one.png   # spaces in the path\n"
        "at 2 greyshot grey.png\n"
        "at 0.5 tap 10 -20\n"
        "  at 1 swipe -100 -300 50 200 0.25\n"
        "at 0.5 key back\n"
        "at 1.5 press PlayButton\n"
        "at 2.5 background\n"
        "at +3 quit\r\n";
    Script s;
    std::string err;
    ASSERT_TRUE(Script::Parse(text, "demo.txt", s, err)) << err;
    // Ten lines, less the comment and the blank one, leave eight commands.
    ASSERT_EQ(s.commands.size(), 8u);
    using K = ScriptCommand::Kind;
    // Same time keeps the file's order: the tap (line 5) before the key (line 7).
    EXPECT_EQ(s.commands[0].kind, K::TAP);
    // Line numbers count comments and blank lines too, so they match what an editor shows.
    EXPECT_EQ(s.commands[0].line, 5);
    EXPECT_EQ(s.commands[0].from, (Vector2{10, -20}));
    EXPECT_EQ(s.commands[1].kind, K::KEY_BACK);
    EXPECT_EQ(s.commands[2].kind, K::SWIPE);
    EXPECT_EQ(s.commands[2].to, (Vector2{50, 200}));
    EXPECT_DOUBLE_EQ(s.commands[2].duration, 0.25);
    EXPECT_EQ(s.commands[3].kind, K::PRESS);
    EXPECT_EQ(s.commands[3].argument, "PlayButton");
    EXPECT_EQ(s.commands[4].kind, K::SCREENSHOT);
    // The space inside the path is kept, while the trailing comment and the spaces before it are
    // cut off.
    EXPECT_EQ(s.commands[4].argument, "out/shot one.png");
    EXPECT_FALSE(s.commands[4].grey);
    EXPECT_EQ(s.commands[5].kind, K::SCREENSHOT);
    EXPECT_EQ(s.commands[5].argument, "grey.png");
    // Both picture commands share one kind; only this flag tells them apart.
    EXPECT_TRUE(s.commands[5].grey);
    EXPECT_EQ(s.commands[6].kind, K::BACKGROUND);
    EXPECT_EQ(s.commands[7].kind, K::QUIT);
    EXPECT_DOUBLE_EQ(s.EndTime(), 3.0);
    EXPECT_TRUE(s.HasQuit());
}

TEST(ScriptParse, EndTimeCountsASwipeToItsEnd) {
    Script s;
    std::string err;
    ASSERT_TRUE(Script::Parse("at 1 swipe 0 0 1 1 2.5\nat 2 tap 0 0\n", "s", s, err)) << err;
    // The swipe ends at 1 + 2.5 = 3.5, later than the tap at 2, although the tap starts last.
    EXPECT_DOUBLE_EQ(s.EndTime(), 3.5);
    EXPECT_FALSE(s.HasQuit());
    // The same Script is parsed into again, so this also shows that old commands are replaced, not
    // added to.
    ASSERT_TRUE(Script::Parse("# nothing\n\n", "s", s, err));
    EXPECT_TRUE(s.commands.empty());
    EXPECT_DOUBLE_EQ(s.EndTime(), 0.0);
}

TEST(ScriptParse, EachMalformedLineNamesFileAndLine) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Each entry pairs a bad line with a fragment of its message. The times cover both sides of
    // the limit: 86400.5 starts too late, while the swipe at 86000 starts in time but its length
    // carries it over.
    const Case cases[] = {
        {"tap 1 2", "expected \"at T"},
        {"at", "missing time"},
        {"at soon tap 1 2", "bad time"},
        {"at -1 tap 1 2", "bad time"},
        {"at nan tap 1 2", "bad time"},
        {"at 1e300 tap 1 2", "past the end"},
        {"at 86400.5 quit", "past the end"},
        {"at 86000 swipe 0 0 1 1 1e9", "ends past"},
        {"at 1", "missing command"},
        {"at 1 jump", "unknown command"},
        {"at 1 tap 1", "takes X Y"},
        {"at 1 tap 1 2 3", "takes X Y"},
        {"at 1 tap 1 two", "bad number"},
        {"at 1 tap 1 inf", "bad number"},
        {"at 1 swipe 0 0 1 1", "X1 Y1 X2 Y2 DURATION"},
        {"at 1 swipe 0 0 1 1 0", "more than 0"},
        {"at 1 key", "key back"},
        {"at 1 key home", "key back"},
        {"at 1 press", "button name"},
        {"at 1 screenshot", "file path"},
        {"at 1 quit now", "nothing after"},
        {"at 1 background now", "nothing after"},
    };
    for (const Case& c : cases) {
        Script s;
        std::string err;
        // The bad line is always third, after a good command and a comment and before another good
        // command, hence the fixed 3 in the expected prefix.
        std::string text = std::string("at 0 tap 0 0\n# fine so far\n") + c.line + "\nat 5 quit\n";
        EXPECT_FALSE(Script::Parse(text, "script.txt", s, err)) << c.line;
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test.
        EXPECT_EQ(err.rfind("script.txt:3: ", 0), 0u) << c.line << " -> " << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.line << " -> " << err;
        // The good lines at 0 and 5 must be dropped as well.
        EXPECT_TRUE(s.commands.empty()) << "a broken script runs nothing";
    }
}

TEST(ScriptParse, ReportsEveryBrokenLine) {
    Script s;
    std::string err;
    EXPECT_FALSE(Script::Parse("at x tap 0 0\nat 1 tap 0 0\nat 2 fly\n", "f", s, err));
    // The whole text is compared: one line per error in file order, no newline at the end, and
    // nothing about the good second line.
    EXPECT_EQ(err, "f:1: bad time \"x\" (game seconds, 0 or more)\nf:3: unknown command \"fly\" "
                   "(tap, swipe, key, press, screenshot, greyshot, quit)");
}

// Whatever the path holds, loading ends at once with one line naming it, or reads the script.
TEST(ScriptLoad, WhatCannotBeReadWholeIsAnError) {
    char tmpl[] = "/tmp/crease-script-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string bigLine = dir + "/big.script";
    {
        // The inner block closes the stream, so all 20 MB are in the file before Load opens it.
        std::ofstream out(bigLine, std::ios::binary);
        out << "at 1 press " << std::string(20 * 1024 * 1024, 'x') << "\n";
    }
    struct Case { std::string path; const char* says; };
    // /dev/zero never ends, so this case can only finish if the reader stops at a size limit.
    const Case cases[] = {
        {"/nonexistent/script.txt", "does not exist"},
        {"/tmp", "folder"},
        {"/dev/zero", "larger than"},
        {bigLine, "more than"},
        {"/proc/self/mem", "could not be read"},  // a read error, not an empty script
    };
    for (const Case& c : cases) {
        Script s;
        std::string err;
        EXPECT_FALSE(Script::Load(c.path, s, err)) << c.path;
        EXPECT_EQ(err.rfind(c.path + ": cannot read the script", 0), 0u) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_TRUE(s.commands.empty());
    }
    // A pipe is read to its end.
    const std::string fifo = dir + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe for writing waits until someone opens it for reading, so the writer needs its
    // own thread. Closing the stream then gives Load its end of file.
    std::thread writer([&] { std::ofstream(fifo) << "at 1 quit\n"; });
    Script s;
    std::string err;
    // EXPECT rather than ASSERT, so a failure still reaches the join; destroying a thread that was
    // not joined ends the program.
    EXPECT_TRUE(Script::Load(fifo, s, err)) << err;
    writer.join();
    EXPECT_TRUE(s.HasQuit());
    std::filesystem::remove_all(dir);
}

TEST(CommandLineParse, AcceptsEveryOption) {
    CommandLine c;
    std::string err;
    // 4294967295 is the largest 32-bit unsigned value, the top of the seed's range.
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--data-dir", "/tmp/d", "--seed", "4294967295", "--fps", "30",
                                    "--script", "s.txt", "--start-scene", "Menu"},
                                   c, err))
        << err;
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.dataDir, "/tmp/d");
    EXPECT_EQ(c.seed, 4294967295u);
    EXPECT_EQ(c.fps, 30);
    EXPECT_EQ(c.scriptPath, "s.txt");
    EXPECT_EQ(c.startScene, "Menu");
    // Parsing an empty list into the used object must bring the defaults back, with no seed and 60
    // fps, instead of keeping the earlier options.
    ASSERT_TRUE(CommandLine::Parse({}, c, err));
    EXPECT_FALSE(c.headless);
    EXPECT_FALSE(c.seed.has_value());
    EXPECT_EQ(c.fps, 60);
}

TEST(CommandLineParse, RejectsWhatItDoesNotKnow) {
    // Covers unknown words, a missing or empty value, numbers just out of range (4294967296 is one
    // past the largest seed), trailing letters, and options given twice.
    const std::vector<std::vector<std::string>> bad = {
        {"--window"},           {"sim"},          {"--seed"},          {"--seed", "-1"},
        {"--seed", "4294967296"}, {"--seed", "12x"}, {"--fps", "0"},     {"--fps", "1001"},
        {"--fps", "fast"},      {"--data-dir", ""}, {"--headless", "--headless"},
        {"--seed", "1", "--seed", "2"},
    };
    for (const auto& args : bad) {
        CommandLine c;
        std::string err;
        EXPECT_FALSE(CommandLine::Parse(args, c, err)) << args[0];
        EXPECT_FALSE(err.empty());
    }
}

}  // namespace
