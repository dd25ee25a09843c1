// Runs the built `crease` program headless, as a developer or CI would.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "art/ArtDiskCache.h"

namespace fs = std::filesystem;

namespace {

class CreaseProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array and
        // not a pointer to a string literal.
        char tmpl[] = "/tmp/crease-program-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        // The error_code overload reports trouble through `ec` instead of throwing, so a failed
        // clean-up does not turn into a test failure.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string Write(const std::string& name, const std::string& text) {
        std::string path = dir_ + "/" + name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before any child process is started to read it.
        std::ofstream(path) << text;
        return path;
    }

    // Runs crease with these arguments (and these extra environment settings); returns its exit
    // code, standard error in `err`.
    int Run(std::vector<std::string> args, std::string& err,
            const std::vector<std::pair<std::string, std::string>>& env = {}) {
        std::string errPath = dir_ + "/stderr.txt";
        pid_t pid = fork();
        if (pid == 0) {
            int fd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 2);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            alarm(300);  // a run that hangs ends as one that failed
            for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
            std::vector<char*> argv;
            std::string bin = CREASE_BINARY;
            argv.push_back(bin.data());
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(bin.c_str(), argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        std::ifstream f(errPath);
        std::stringstream s;
        s << f.rdbuf();
        err = s.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::string dir_;
};

TEST_F(CreaseProgram, ScriptedHeadlessRunWritesAScreenshotAndQuitsCleanly) {
    std::string shot = dir_ + "/shots/first.png";  // the folder does not exist yet
    std::string grey = dir_ + "/shots/grey.png";
    std::string script = Write("run.txt",
                               "# take one picture of the title card, and the same in grey\n"
                               "at 0.1 tap 0 0\n"
                               "at 0.5 screenshot " + shot + "\n"
                               "at 0.5 greyshot " + grey + "\n"
                               "at 0.6 quit\n");
    std::string err;
    int code = Run({"--headless", "--seed", "7", "--data-dir", dir_ + "/data", "--script", script}, err);
    ASSERT_EQ(code, 0) << err;
    ASSERT_TRUE(fs::is_regular_file(shot)) << err;

    SDL_Surface* raw = IMG_Load(shot.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* png = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    // Something was drawn: the top-left corner is not the empty clear colour everywhere.
    auto px = [&](int x, int y) { return static_cast<uint32_t*>(png->pixels)[y * (png->pitch / 4) + x]; };
    bool varied = false;
    for (int y = 0; y < 960 && !varied; y += 40)
        for (int x = 0; x < 540 && !varied; x += 20) varied = px(x, y) != px(0, 0);
    EXPECT_TRUE(varied) << "the screenshot is one flat colour";

    // The grey one: every pixel the luminance of the same pixel in colour.
    SDL_Surface* rawGrey = IMG_Load(grey.c_str());
    ASSERT_NE(rawGrey, nullptr) << IMG_GetError();
    SDL_Surface* g = SDL_ConvertSurfaceFormat(rawGrey, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rawGrey);
    ASSERT_NE(g, nullptr);
    int checked = 0;
    for (int y = 0; y < 960; y += 37)
        for (int x = 0; x < 540; x += 23) {
            const uint32_t c = px(x, y), k = static_cast<uint32_t*>(g->pixels)[y * (g->pitch / 4) + x];
            const int r = (c >> 16) & 0xFF, gr = (c >> 8) & 0xFF, b = c & 0xFF;
            const int luma = (299 * r + 587 * gr + 114 * b + 500) / 1000;
            ASSERT_EQ((k >> 16) & 0xFF, (k >> 8) & 0xFF);
            ASSERT_EQ(k & 0xFF, (k >> 8) & 0xFF);
            ASSERT_EQ(int(k & 0xFF), luma) << x << "," << y;
            ++checked;
        }
    EXPECT_GT(checked, 0);
    SDL_FreeSurface(g);
    SDL_FreeSurface(png);
}

// Pictures kept in a data folder's art cache.
size_t KeptSets(const std::string& dataDir) {
    std::error_code ec;
    size_t n = 0;
    for (fs::directory_iterator it(dataDir + "/art-cache", ec), end; !ec && it != end; it.increment(ec))
        n += it->path().extension() == ".art";
    return n;
}

TEST_F(CreaseProgram, AHeadlessRunDrawsPicturesOnlyForItsScreenshots) {
    // The game keeps no pictures on a disk short of the room it leaves for saves.
    std::error_code ec;
    const fs::space_info disk = fs::space(dir_, ec);
    if (!ec && disk.available < ArtDiskCache::RoomToLeave(disk.capacity) + (uintmax_t(256) << 20))
        GTEST_SKIP() << "this disk has " << (disk.available >> 20) << " MB free, too little for the game to keep pictures";
    std::string err;
    const std::string blind = Write("blind.txt", "at 0.5 tap 0 0\nat 2.0 quit\n");
    ASSERT_EQ(Run({"--headless", "--start-scene", "Menu", "--data-dir", dir_ + "/blind", "--script", blind}, err), 0)
        << err;
    EXPECT_EQ(KeptSets(dir_ + "/blind"), 0u) << "nothing shown, nothing drawn";

    const std::string seen = Write("seen.txt", "at 1.5 screenshot " + dir_ + "/menu.png\nat 2.0 quit\n");
    ASSERT_EQ(Run({"--headless", "--start-scene", "Menu", "--data-dir", dir_ + "/seen", "--script", seen}, err), 0)
        << err;
    EXPECT_TRUE(fs::is_regular_file(dir_ + "/menu.png"));
    EXPECT_GT(KeptSets(dir_ + "/seen"), 0u) << "what the screenshot shows was drawn and kept";
}

TEST_F(CreaseProgram, BrokenScriptStopsBeforeRunningAndNamesTheLine) {
    std::string shot = dir_ + "/never.png";
    std::string script = Write("broken.txt", "at 0 screenshot " + shot + "\n\nat 1 tap 10\nat 2 quit\n");
    std::string err;
    int code = Run({"--headless", "--data-dir", dir_ + "/data", "--script", script}, err);
    EXPECT_NE(code, 0);
    EXPECT_NE(err.find("broken.txt:3:"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(shot)) << "nothing may run from a broken script";
}

TEST_F(CreaseProgram, PressingAMissingButtonFailsTheRunAtTheEnd) {
    std::string shot = dir_ + "/after.png";
    // The screenshot is due after the failing press, so its file proves that the run went on. With
    // no quit command, the player ends the run by itself.
    std::string script = Write("press.txt", "at 0.1 press NoSuchButton\nat 0.2 screenshot " + shot + "\n");
    std::string err;
    int code = Run({"--headless", "--data-dir", dir_ + "/data", "--script", script}, err);
    EXPECT_NE(code, 0);
    EXPECT_NE(err.find("press.txt:1:"), std::string::npos) << err;
    EXPECT_NE(err.find("NoSuchButton"), std::string::npos) << err;
    EXPECT_TRUE(fs::exists(shot)) << "the run goes on after a failed press";
}

TEST_F(CreaseProgram, ScreenshotsOnlyReplaceRegularFiles) {
    // A folder already occupies the screenshot's path. The command must fail and leave that folder
    // in place.
    fs::create_directories(dir_ + "/taken.png");
    std::string script = Write("dir.txt", "at 0 screenshot " + dir_ + "/taken.png\nat 0.1 quit\n");
    std::string err;
    EXPECT_NE(Run({"--headless", "--data-dir", dir_ + "/data", "--script", script}, err), 0);
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_directory(dir_ + "/taken.png"));
}

// Reads a whole file (empty where it is missing).
std::string Slurp(const fs::path& p) {
    // A missing file and an empty one both give an empty string, so two missing files would
    // compare equal. Callers therefore also check that one side is not empty.
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST_F(CreaseProgram, WordsComeOutTheSameWithoutTheSystemsFonts) {
    // A phone has no font configuration: with an empty one every sprite set (badges, buttons,
    // titles) and the screens built from them must be the very same pixels as with the
    // desktop's fonts.
    const std::string noFonts = Write("fonts.conf", "<fontconfig></fontconfig>\n");
    const std::vector<std::string> shots = {"home.png", "quick.png", "intro.png"};
    // One call covers one environment, with two program runs: first the art sheets, then the
    // scripted screens. `tag` keeps the outputs of the two environments in separate folders. A
    // failed ASSERT leaves only this lambda, and the test body carries on with its comparisons.
    auto runBoth = [&](const std::string& tag, const std::vector<std::pair<std::string, std::string>>& env) {
        const std::string out = dir_ + "/" + tag;
        std::string err;
        ASSERT_EQ(Run({"--art-sheet", out + "/sheets"}, err, env), 0) << err;
        const std::string script = Write(tag + ".txt", "at 9.0 screenshot " + out + "/home.png\n"
                                                       "at 9.1 press QuickChallengeButton\n"
                                                       "at 10.0 screenshot " + out + "/quick.png\n"
                                                       "at 10.5 press PlayButton\n"
                                                       "at 28.2 press DemoAdClose\n"
                                                       "at 28.5 screenshot " + out + "/intro.png\n"
                                                       "at 28.6 quit\n");
        // The seed and the command times are the same for both environments, so the font settings
        // are the intended difference between the two sets of pictures.
        ASSERT_EQ(Run({"--headless", "--seed", "1", "--data-dir", out + "/data", "--script", script}, err, env), 0)
            << err;
        EXPECT_EQ(err.find("cannot read the font"), std::string::npos) << err;
    };
    runBoth("desktop", {});
    // FONTCONFIG_FILE makes fontconfig load this file in place of the system's configuration, and
    // the file lists no font folders.
    runBoth("phone", {{"FONTCONFIG_FILE", noFonts}});
    int sheets = 0;
    for (const auto& e : fs::directory_iterator(dir_ + "/desktop/sheets")) {
        ++sheets;
        // Sheets are paired by file name. One that is absent from the phone folder reads as empty
        // and so fails the comparison.
        const std::string a = Slurp(e.path()), b = Slurp(dir_ + "/phone/sheets/" + e.path().filename().string());
        EXPECT_FALSE(a.empty());
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing the raw bytes of both
        // images, as EXPECT_EQ would.
        EXPECT_TRUE(a == b) << e.path().filename() << " differs without the system's fonts";
    }
    // Without this count, an empty sheet folder would pass, since the loop would have compared
    // nothing.
    EXPECT_GT(sheets, 0);
    for (const std::string& shot : shots) {
        const std::string a = Slurp(dir_ + "/desktop/" + shot), b = Slurp(dir_ + "/phone/" + shot);
        EXPECT_FALSE(a.empty()) << shot;
        EXPECT_TRUE(a == b) << shot << " differs without the system's fonts";
    }
}

// Screenshots are files in ordinary folders: never a kernel or device control, whatever the
// path says, and never a half-written file left behind.
TEST_F(CreaseProgram, ScreenshotsGoOnlyIntoOrdinaryFolders) {
    std::string comm;
    std::ifstream("/proc/self/comm") >> comm;
    const std::string good = dir_ + "/shots/good.png";
    // The first two targets exist but are not ordinary files, and the third would be a new file in
    // a device folder. The good path comes last, to show that refusals do not stop later commands.
    std::string script = Write("odd.txt", "at 0 screenshot /proc/self/comm\n"
                                          "at 0 screenshot /dev/null\n"
                                          "at 0 screenshot /dev/crease-shot.png\n"
                                          "at 0 screenshot " + good + "\n"
                                          "at 0.1 quit\n");
    std::string err;
    // Refusals happen while the script runs, so the code is 1 and not the 2 given for a script
    // that is rejected up front.
    EXPECT_EQ(Run({"--headless", "--data-dir", dir_ + "/data", "--script", script}, err), 1);
    EXPECT_NE(err.find("odd.txt:1: will not write a screenshot into /proc/self: not an ordinary file system"),
              std::string::npos) << err;
    EXPECT_NE(err.find("odd.txt:2: will not write a screenshot into /dev: a device folder"), std::string::npos) << err;
    EXPECT_NE(err.find("odd.txt:3: will not write a screenshot into /dev"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists("/dev/crease-shot.png"));
    EXPECT_TRUE(fs::is_regular_file(good)) << err;
    // Any other name in the folder, such as a leftover temporary file, fails here.
    for (auto& e : fs::directory_iterator(dir_ + "/shots")) EXPECT_EQ(e.path().filename(), "good.png");
}

// A script that cannot be read whole, or asks for a time no run can reach, stops the program
// at once with exit code 2, as a bad option does.
TEST_F(CreaseProgram, UnreadableScriptsAndTimesNoRunReachesExitTwo) {
    const std::string big = dir_ + "/big.txt";
    {
        // The inner scope closes the stream, so all 20,971,520 bytes are written before the
        // program opens the file.
        std::ofstream out(big, std::ios::binary);
        out << std::string(20 * 1024 * 1024, 'a');
    }
    struct Case { std::string script, says; };
    // /dev/zero never ends, so its message can only say "larger than", while the ordinary file is
    // reported with its size. 1e12 is a well-formed number, and it is refused for being too late.
    const Case cases[] = {
        {"/dev/zero", "/dev/zero: cannot read the script: it is larger than"},
        {big, big + ": cannot read the script: it is 20.0 MB, more than"},
        {dir_, dir_ + ": cannot read the script: it is a folder"},
        {Write("late.txt", "at 1 tap 0 0\nat 1e12 quit\n"), "late.txt:2: time \"1e12\" is past the end"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(Run({"--headless", "--data-dir", dir_ + "/data", "--script", c.script}, err), 2) << c.script;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

// Saves that cannot reach the disk: the player is told once, the log says why, and the
// scripted run fails.
TEST_F(CreaseProgram, AFailedSaveIsShownOnceAndFailsTheRun) {
    std::string script = Write("save.txt", "at 6 quit\n");
    std::string err;
    // /proc/self/task exists as a folder, but procfs lets nobody create files in it. The save
    // therefore fails even when the tests run as root.
    EXPECT_EQ(Run({"--headless", "--data-dir", "/proc/self/task", "--script", script}, err), 1);
    EXPECT_NE(err.find("Preferences: save failed (could not create /proc/self/task/prefs.json.tmp-"), std::string::npos)
        << err;
    const std::string shown = "Shown to the player: Progress could not be saved";
    ASSERT_NE(err.find(shown), std::string::npos) << err;
    // The second search starts one character after the first hit, so finding nothing means a
    // single message. The ASSERT above matters here, because npos + 1 would wrap round to 0.
    EXPECT_EQ(err.find(shown, err.find(shown) + 1), std::string::npos) << "shown once";
    EXPECT_NE(err.find("Progress could not be saved ("), std::string::npos) << err;
}

// Something that is no file where a font or a sound belongs (a FIFO, a folder) is refused, never
// waited on: one error line each, and the game runs with what it has.
TEST_F(CreaseProgram, AFifoWhereAnAssetBelongsIsRefusedAndTheGameStarts) {
    const std::string assets = dir_ + "/assets";
    fs::copy(CREASE_ASSETS_DIR, assets, fs::copy_options::recursive);
    struct Case {
        const char* path;
        bool fifo;  // else a folder
        const char* line;
    };
    const Case cases[] = {
        {"fonts/DejaVuSans.ttf", true, "fonts/DejaVuSans.ttf is not a regular file"},
        {"fonts/DejaVuSans-Bold.ttf", false, "fonts/DejaVuSans-Bold.ttf is a folder"},
        {"Sounds/button_click.ogg", true, "Sounds/button_click.ogg is not a regular file"},
    };
    for (const Case& c : cases) {
        const std::string path = assets + "/" + c.path;
        fs::remove(path);
        if (c.fifo) ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        else fs::create_directory(path);
    }
    const std::string script = Write("run.txt", "at 6.0 screenshot " + dir_ + "/home.png\n"
                                                "at 6.2 press StoreButton\n"
                                                "at 7.0 quit\n");
    std::string err;
    EXPECT_EQ(Run({"--headless", "--data-dir", dir_ + "/data", "--script", script}, err, {{"CREASE_ASSETS", assets}}), 0)
        << err;
    EXPECT_TRUE(fs::exists(dir_ + "/home.png"));
    for (const Case& c : cases) {
        // One line for each, however often the game asks for it.
        const size_t at = err.find(c.line);
        EXPECT_NE(err.find("[error] Assets: " + assets + "/" + c.line), std::string::npos) << err;
        EXPECT_NE(at, std::string::npos) << c.path << "\n" << err;
        if (at != std::string::npos) EXPECT_EQ(err.find(c.line, at + 1), std::string::npos) << c.path << "\n" << err;
    }
}

// Two games on one data folder would overwrite each other's saves: while one runs, a second
// game or a sim on its folder says so in one line and exits with 3, and nothing of the first
// one's is touched.
TEST_F(CreaseProgram, ASecondGameOnTheSameDataFolderIsTurnedAway) {
    const std::string data = dir_ + "/data";
    const pid_t first = fork();
    if (first == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        alarm(300);
        execl(CREASE_BINARY, CREASE_BINARY, "--headless", "--data-dir", data.c_str(), (char*)nullptr);
        _exit(127);
    }
    // The first game is up once its preferences are on disk.
    for (int i = 0; i < 3000 && !fs::exists(data + "/prefs.json"); ++i) usleep(10000);
    ASSERT_TRUE(fs::exists(data + "/prefs.json"));
    const std::string before = Slurp(data + "/prefs.json");
    const std::string script = Write("run.txt", "at 0.5 quit\n");
    const std::vector<std::vector<std::string>> seconds = {
        {"--headless", "--data-dir", data, "--script", script},
        {"sim", "--mode", "quick", "--matches", "1", "--data-dir", data},
    };
    for (const auto& args : seconds) {
        std::string err;
        EXPECT_EQ(Run(args, err), 3) << err;
        EXPECT_NE(err.find("another game is already using the data folder " + data + " (process " +
                           std::to_string(first) + ")"),
                  std::string::npos)
            << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    EXPECT_EQ(Slurp(data + "/prefs.json"), before);
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    // Once it is gone, the folder is free again.
    std::string err;
    EXPECT_EQ(Run({"--headless", "--data-dir", data, "--script", script}, err), 0) << err;
}

TEST_F(CreaseProgram, BadCommandLineShowsUsageAndExitsTwo) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--bogus"}, {"--fps", "zero"},
                                          {"--headless", "--start-scene", "Nowhere"},
                                          {"--headless", "--challenge", "2E8C6V-AGA6MR-SFQB81"},
                                          {"--headless", "--today", "03/01/2027"}}) {
        std::string err;
        EXPECT_EQ(Run(args, err), 2) << args[1];
        EXPECT_NE(err.find("usage:"), std::string::npos) << err;
    }
    // The player is told what is wrong with a code, and the program stops before any window.
    std::string err;
    EXPECT_EQ(Run({"--headless", "--challenge", "2E8C6V"}, err), 2);
    EXPECT_NE(err.find("A challenge code has 18 letters and digits"), std::string::npos) << err;
}

}  // namespace
