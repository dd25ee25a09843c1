/*
 * Turns each message into one prefixed line and passes it to the in-memory capture, to standard
 * error unless quiet, and to the log file when one is open. Log, LogWarning and LogError go
 * through Write, which builds the entry before taking the lock and delivers it while holding it,
 * so entries from several threads do not mix. The shared state is a function-local static, so it
 * is built on first use, even by code that runs before main.
 */
#include "engine/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace {
constexpr size_t kCaptureLimit = 4u << 20;

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    std::string filePath;
    bool quiet = false;
    std::string captured;
};

LogState& State() {
    static LogState s;
    return s;
}

const char* Prefix(Debug::Level level) {
    switch (level) {
        case Debug::Level::INFO: return "[info] ";
        case Debug::Level::WARNING: return "[warn] ";
        case Debug::Level::ERROR: return "[error] ";
    }
    return "[info] ";
}
}  // namespace

namespace Debug {

void Write(Level level, const std::string& line) {
    LogState& s = State();
    std::string entry = Prefix(level);
    // One entry is one line: embedded line breaks would split it in the file and the capture.
    for (char c : line) entry += (c == '\n' || c == '\r') ? ' ' : c;
    entry += '\n';
    std::lock_guard lock(s.mutex);
    s.captured += entry;
    if (s.captured.size() > kCaptureLimit) {
        // Trims to about half the limit, so the costly erase is rare: past 4 MiB, the search
        // starts 2 MiB from the end and the cut falls after the next line break, which keeps the
        // first remaining entry whole.
        size_t cut = s.captured.find('\n', s.captured.size() - kCaptureLimit / 2);
        s.captured.erase(0, cut == std::string::npos ? s.captured.size() : cut + 1);
    }
    if (!s.quiet) {
        std::fwrite(entry.data(), 1, entry.size(), stderr);
        std::fflush(stderr);
    }
    if (s.file.is_open()) {
        s.file << entry;
        s.file.flush();
    }
}

void Log(const std::string& line) { Write(Level::INFO, line); }
void LogWarning(const std::string& line) { Write(Level::WARNING, line); }
void LogError(const std::string& line) { Write(Level::ERROR, line); }

void SetLogFile(const std::string& path) {
    LogState& s = State();
    bool failed = false;
    {
        std::lock_guard lock(s.mutex);
        if (s.file.is_open()) s.file.close();
        s.filePath.clear();
        if (!path.empty()) {
            s.file.open(path, std::ios::app);
            if (s.file.is_open()) s.filePath = path;
            else failed = true;
        }
    }
    // Reported only after the block has released the lock: Write takes the same mutex, which is
    // not recursive.
    if (failed) Write(Level::ERROR, "Cannot open log file " + path);
}

void SetQuiet(bool quiet) {
    std::lock_guard lock(State().mutex);
    State().quiet = quiet;
}

const std::string& Captured() { return State().captured; }

void ClearCapture() {
    std::lock_guard lock(State().mutex);
    State().captured.clear();
}

std::string Clip(const std::string& text, size_t max) {
    if (text.size() <= max) return text;
    // With max 4, "abcé" (5 bytes) would be cut inside the two-byte é; stepping back to 3 gives
    // "abc... (5 bytes)".
    size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace Debug
