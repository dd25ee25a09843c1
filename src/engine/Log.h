#pragma once
// The game's log: one line per entry on standard error, and also in a file when asked.
#include <sstream>
#include <string>

namespace Debug {
enum class Level { INFO, WARNING, ERROR };
void Log(const std::string& line);
void LogWarning(const std::string& line);
void LogError(const std::string& line);
void Write(Level level, const std::string& line);

// Also append every line to this file (empty path: stop writing a file).
void SetLogFile(const std::string& path);
// Silence standard error (tests that expect many error lines); the capture still sees them.
void SetQuiet(bool quiet);

// Tests can look at what was logged since the last ClearCapture(). The capture keeps the
// latest 4 MiB or so (older lines are dropped), so a long run does not grow without end.
const std::string& Captured();
void ClearCapture();

// Outside text for a log line: as it is when short, else its start and its length
// ("abc... (20000 bytes)"), so a hostile file cannot flood the log.
std::string Clip(const std::string& text, size_t max = 80);

// Joins any streamable values into one line: Debug::Log(Debug::Str("Ball connect offset: ", d)).
template <class... T>
std::string Str(const T&... parts) {
    std::ostringstream s;
    (s << ... << parts);
    return s.str();
}
}  // namespace Debug
