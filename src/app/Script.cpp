/*
 * Turns the text of a script into a list of commands in time order. Load reads the file under a
 * size cap and hands the text to Parse, which cuts each line into the word "at", a time, a verb
 * and the rest, and checks the rest by the rules of that verb. A bad line adds a message and
 * parsing goes on, so one run reports every malformed line; the script as a whole is then refused.
 * The helpers share one idea of white space, IsSpace.
 */
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/FileRead.h"
#include "engine/FloatText.h"

namespace {

// No '\n' here: std::getline has already taken it off. '\r' is listed so that a file with Windows
// line ends parses the same.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && IsSpace(s[a])) ++a;
    while (b > a && IsSpace(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// A '#' at the start of the line or after a space begins a comment.
std::string StripComment(const std::string& line) {
    // `press Box#2` keeps its '#', because 'x' stands before it; `quit #end` is cut to `quit ` and
    // trimmed by the caller.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
    return line;
}

// Splits off the first `n` words; `rest` is what follows them, trimmed.
std::vector<std::string> Words(const std::string& s, size_t n, std::string& rest) {
    std::vector<std::string> out;
    size_t i = 0;
    // Stops early when the words run out, so a caller must check the size of the result before
    // indexing; `rest` is empty then.
    while (out.size() < n) {
        while (i < s.size() && IsSpace(s[i])) ++i;
        if (i >= s.size()) break;
        size_t j = i;
        while (j < s.size() && !IsSpace(s[j])) ++j;
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    rest = Trim(s.substr(std::min(i, s.size())));
    return out;
}

// Infinity and NaN are refused here because a NaN time would pass both the `< 0` and the `>
// MAX_SECONDS` test in Parse.
bool Number(const std::string& word, double& v) {
    const char* b = word.data();
    const char* e = b + word.size();
    if (b != e && *b == '+') ++b;  // from_chars takes no plus sign
    return FloatText::Read(std::string_view(b, size_t(e - b)), v) && std::isfinite(v);
}

}  // namespace

bool Script::Parse(const std::string& text, const std::string& fileName, Script& out, std::string& error) {
    out.fileName = fileName;
    out.commands.clear();
    error.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // `error` doubles as the failure flag: the test at the end looks only at whether it is empty.
    // That is why it is cleared first.
    auto fail = [&](const std::string& what) {
        error += fileName + ":" + std::to_string(lineNo) + ": " + what + "\n";
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = Trim(StripComment(raw));
        if (line.empty()) continue;
        std::string rest;
        std::vector<std::string> head = Words(line, 3, rest);
        if (head[0] != "at") {
            fail("expected \"at T <command>\", found \"" + head[0] + "\"");
            continue;
        }
        if (head.size() < 2) {
            fail("missing time after \"at\"");
            continue;
        }
        ScriptCommand cmd;
        cmd.line = lineNo;
        if (!Number(head[1], cmd.time) || cmd.time < 0) {
            fail("bad time \"" + head[1] + "\" (game seconds, 0 or more)");
            continue;
        }
        if (cmd.time > MAX_SECONDS) {
            fail("time \"" + head[1] + "\" is past the end of what a script can run (" +
                 std::to_string(static_cast<long>(MAX_SECONDS)) + " game seconds)");
            continue;
        }
        if (head.size() < 3) {
            fail("missing command after the time");
            continue;
        }
        const std::string& verb = head[2];
        std::string unused;
        // The cap of 64 is far above the five numbers a swipe takes, so surplus words still show
        // in the count: `tap 1 2 3` gives three arguments and is refused.
        std::vector<std::string> args = Words(rest, 64, unused);
        auto numbers = [&](size_t n, std::vector<double>& v, const char* form) {
            if (args.size() != n) {
                fail(std::string("\"") + verb + "\" takes " + form);
                return false;
            }
            v.resize(n);
            for (size_t i = 0; i < n; ++i)
                if (!Number(args[i], v[i])) {
                    fail("bad number \"" + args[i] + "\" in \"" + verb + "\"");
                    return false;
                }
            return true;
        };
        std::vector<double> v;
        if (verb == "tap") {
            if (!numbers(2, v, "X Y")) continue;
            cmd.kind = ScriptCommand::Kind::TAP;
            cmd.from = {float(v[0]), float(v[1])};
        } else if (verb == "swipe") {
            if (!numbers(5, v, "X1 Y1 X2 Y2 DURATION")) continue;
            if (v[4] <= 0) {
                fail("swipe duration must be more than 0 seconds");
                continue;
            }
            // A swipe at 86399 lasting 2 seconds would end at 86401 and is refused, although its
            // start is in range.
            if (cmd.time + v[4] > MAX_SECONDS) {
                fail("the swipe ends past what a script can run (" + std::to_string(static_cast<long>(MAX_SECONDS)) +
                     " game seconds)");
                continue;
            }
            cmd.kind = ScriptCommand::Kind::SWIPE;
            cmd.from = {float(v[0]), float(v[1])};
            cmd.to = {float(v[2]), float(v[3])};
            cmd.duration = v[4];
        } else if (verb == "key") {
            if (args.size() != 1 || args[0] != "back") {
                fail("the only key is \"key back\"");
                continue;
            }
            cmd.kind = ScriptCommand::Kind::KEY_BACK;
        } else if (verb == "background") {
            if (!rest.empty()) {
                fail("\"background\" takes nothing after it");
                continue;
            }
            cmd.kind = ScriptCommand::Kind::BACKGROUND;
        } else if (verb == "press" || verb == "screenshot" || verb == "greyshot") {
            if (rest.empty()) {
                fail("\"" + verb + "\" needs " + (verb == "press" ? "a button name" : "a file path"));
                continue;
            }
            cmd.kind = verb == "press" ? ScriptCommand::Kind::PRESS : ScriptCommand::Kind::SCREENSHOT;
            cmd.grey = verb == "greyshot";
            // `rest`, not `args`, becomes the argument, so a name or path may hold spaces: `press
            // Play Again` looks for "Play Again".
            cmd.argument = rest;
        } else if (verb == "quit") {
            if (!rest.empty()) {
                fail("\"quit\" takes nothing after it");
                continue;
            }
            cmd.kind = ScriptCommand::Kind::QUIT;
        } else {
            fail("unknown command \"" + verb + "\" (tap, swipe, key, press, screenshot, greyshot, quit)");
            continue;
        }
        out.commands.push_back(std::move(cmd));
    }
    // Stable, because a script relies on file order within one time, for instance a screenshot
    // written just before a quit at the same second.
    std::stable_sort(out.commands.begin(), out.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    // One bad line also drops the commands of the good ones, so a caller never holds half a
    // script.
    if (!error.empty()) {
        error.pop_back();  // the last line break
        out.commands.clear();
        return false;
    }
    return true;
}

bool Script::Load(const std::string& path, Script& out, std::string& error) {
    std::string text, why;
    // A pipe is fine (`--script <(...)`); a device or a huge file stops at the cap, at once.
    if (FileRead::Stream(path, MAX_BYTES, text, why) != FileRead::Result::OK) {
        error = path + ": cannot read the script: it " + why;
        return false;
    }
    return Parse(text, path, out, error);
}

// Looks at every command, not just the last: a swipe at 3 s lasting 2 s ends at 5 s, after a tap
// at 4 s.
double Script::EndTime() const {
    double end = 0;
    for (const auto& c : commands) end = std::max(end, c.time + (c.kind == ScriptCommand::Kind::SWIPE ? c.duration : 0));
    return end;
}

bool Script::HasQuit() const {
    return std::any_of(commands.begin(), commands.end(),
                       [](const ScriptCommand& c) { return c.kind == ScriptCommand::Kind::QUIT; });
}
