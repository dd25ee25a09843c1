// Log lines: one per entry, with their level, in the capture and in the log file.
#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "support/EngineFixture.h"

namespace {
// Writes entries through Debug and checks them in the capture and in the log file. Quiet mode does
// not keep lines out of either, so the tests can use it throughout.
class LogTest : public EngineTest {};

// A file that cannot be opened gives an empty string, so a missing log fails the search for the
// expected line.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST_F(LogTest, EachEntryIsOneLineWithItsLevel) {
    Debug::SetQuiet(true);
    Debug::Log(Debug::Str("Ball connect offset: ", 0.25));
    Debug::LogWarning("two\nlines");
    Debug::LogError("bad");
    EXPECT_EQ(Debug::Captured(), "[info] Ball connect offset: 0.25\n[warn] two lines\n[error] bad\n");
    Debug::ClearCapture();
    EXPECT_EQ(Debug::Captured(), "");
}

TEST_F(LogTest, LogFileInTheDataFolderWhenAsked) {
    // The file setting is handed over in Init, so the engine has to restart to take it up.
    Engine::Shutdown();
    config.logToFile = true;
    Engine::Init(config);
    Debug::SetQuiet(true);
    Debug::Log("into the file");
    Engine::Shutdown();
    Debug::Log("after shutdown: not in the file");
    std::string text = ReadAll(dataDir + "/crease.log");
    EXPECT_NE(text.find("[info] into the file\n"), std::string::npos);
    EXPECT_EQ(text.find("after shutdown"), std::string::npos);
    config.logToFile = false;
    Engine::Init(config);
}

TEST_F(LogTest, CaptureKeepsTheLatestLinesOfALongRun) {
    Debug::SetQuiet(true);
    std::string line(1000, 'x');
    // Each entry takes 1008 bytes with its level and newline, so 6000 make about 6 MB, more than
    // the 5 MiB checked below.
    for (int i = 0; i < 6000; ++i) Debug::Log(line);
    Debug::Log("last");
    EXPECT_LT(Debug::Captured().size(), 5u << 20);
    // 12 is the length of "[info] last\n", so the newest entry must be the very end.
    EXPECT_EQ(Debug::Captured().rfind("[info] last\n"), Debug::Captured().size() - 12);
    EXPECT_EQ(Debug::Captured().compare(0, 7, "[info] "), 0) << "trimmed at a line start";
}
