// Drawn pictures kept on disk: a kept set comes back exactly as drawn, and a file that is
// missing, damaged, cut short, from another build or of another set is never used: the set is
// drawn again and its file written anew.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "art/ArtCache.h"
#include "art/ArtCanvas.h"
#include "art/ArtDiskCache.h"
#include "art/Atlas.h"
#include "engine/Log.h"
#include "SmallDisk.h"

namespace fs = std::filesystem;

namespace {
// Two pictures on one atlas, a second atlas, and an empty slot: every shape a set comes in.
// `draws` counts the drawings that make pixels (not the sketches that find what a drawing makes).
SpriteSet Drawn(std::atomic<int>* draws = nullptr) {
    if (draws && !ArtCanvas::Sketching()) ++*draws;
    Atlas a("sample");
    ArtCanvas c1(12, 7);
    c1.RoundedRect(1, 1, 10, 5, 2);
    c1.Fill(Color{0.9f, 0.2f, 0.1f, 0.8f});
    a.Add("red", c1, {0.25f, 0.75f}, 50.f);
    ArtCanvas c2(5, 9);
    c2.RoundedRect(0, 0, 5, 9, 1);
    c2.Fill(Color::white());
    a.Add("white", c2);
    SpriteSet set = a.Build();
    Atlas b("second");
    ArtCanvas c3(3, 3);
    c3.RoundedRect(0, 0, 3, 3, 1);
    c3.Fill(Color{0.f, 0.f, 1.f, 1.f});
    b.Add("blue", c3);
    SpriteSet more = b.Build();
    set.frames.push_back(more.frames[0]);
    set.labels.push_back("blue");
    set.frames.push_back(nullptr);
    set.labels.push_back("none");
    return set;
}

void ExpectSame(const SpriteSet& a, const SpriteSet& b) {
    EXPECT_EQ(a.name, b.name);
    ASSERT_EQ(a.frames.size(), b.frames.size());
    EXPECT_EQ(a.labels, b.labels);
    for (size_t i = 0; i < a.frames.size(); ++i) {
        SCOPED_TRACE(a.labels[i]);
        ASSERT_EQ(a.frames[i] == nullptr, b.frames[i] == nullptr);
        if (!a.frames[i]) continue;
        const Sprite &x = *a.frames[i], &y = *b.frames[i];
        EXPECT_EQ(x.rect.x, y.rect.x);
        EXPECT_EQ(x.rect.y, y.rect.y);
        EXPECT_EQ(x.rect.w, y.rect.w);
        EXPECT_EQ(x.rect.h, y.rect.h);
        EXPECT_EQ(x.pivot.x, y.pivot.x);
        EXPECT_EQ(x.pivot.y, y.pivot.y);
        EXPECT_EQ(x.pixelsPerUnit, y.pixelsPerUnit);
        EXPECT_EQ(x.name, y.name);
        ASSERT_TRUE(x.texture && y.texture);
        EXPECT_EQ(x.texture->width, y.texture->width);
        EXPECT_EQ(x.texture->height, y.texture->height);
        EXPECT_EQ(x.texture->pixels(), y.texture->pixels());
    }
    // Sprites that shared a picture still share one.
    EXPECT_EQ(b.frames[0]->texture, b.frames[1]->texture);
    EXPECT_NE(b.frames[0]->texture, b.frames[2]->texture);
}

std::vector<char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

class ArtDiskCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("crease-art-disk-" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
        ArtCache::Clear();
        Debug::ClearCapture();
        StandOnSmallDisk();
    }
    void TearDown() override {
        ArtDiskCache::SetSpaceProbe(nullptr);
        ArtCache::SetDiskFolder("");
        ArtCache::Clear();
        fs::remove_all(dir);
    }
    std::string dir;
};

TEST_F(ArtDiskCacheTest, AKeptSetComesBackAsDrawn) {
    const SpriteSet drawn = Drawn();
    ASSERT_TRUE(ArtDiskCache::Save(dir, "sample", drawn));
    SpriteSet loaded;
    ASSERT_TRUE(ArtDiskCache::Load(dir, "sample", loaded));
    ExpectSame(drawn, loaded);
    // Nothing kept under another key, and no file left half written.
    SpriteSet other;
    EXPECT_FALSE(ArtDiskCache::Load(dir, "other", other));
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().extension(), ".art") << e.path();
}

TEST_F(ArtDiskCacheTest, KeysBecomeSafeFileNames) {
    for (const std::string key : {"../../escape", "a/b", "", "batsman_3"}) {
        const fs::path p = ArtDiskCache::PathFor(dir, key);
        EXPECT_EQ(p.parent_path(), fs::path(dir)) << key;
    }
    EXPECT_NE(ArtDiskCache::PathFor(dir, "a/b"), ArtDiskCache::PathFor(dir, "a%2Fb"));
}

// The cache draws once, loads on the next start, and draws again whenever the file is bad.
TEST_F(ArtDiskCacheTest, TheCacheDrawsOnlyWhenNoKeptFileChecksOut) {
    std::atomic<int> draws{0};
    auto make = [&] { return Drawn(&draws); };
    const std::string path = ArtDiskCache::PathFor(dir, "sample");
    ArtCache::SetDiskFolder(dir);

    const SpriteSet first = ArtCache::Get("sample", make);
    EXPECT_EQ(draws, 1);
    ASSERT_TRUE(fs::exists(path));
    const std::vector<char> good = Bytes(path);

    const size_t loadsBefore = ArtCache::DiskLoads();
    ArtCache::Clear();  // as at the next start
    ExpectSame(first, ArtCache::Get("sample", make));
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(ArtCache::DiskLoads(), loadsBefore + 1);

    struct Damage {
        const char* what;
        std::function<void(std::vector<char>&)> apply;
    };
    const Damage cases[] = {
        {"missing", nullptr},
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"cut short", [](std::vector<char>& b) { b.resize(b.size() - 5); }},
        {"a byte more", [](std::vector<char>& b) { b.push_back(0); }},
        {"a flipped pixel", [](std::vector<char>& b) { b[b.size() - 40] ^= 0x10; }},
        {"not a picture file", [](std::vector<char>& b) { b[0] = 'X'; }},
        {"another build", [](std::vector<char>& b) { b[12] ^= 0x01; }},  // inside the fingerprint
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        std::vector<char> bytes = good;
        if (d.apply) {
            d.apply(bytes);
            Write(path, bytes);
        } else {
            fs::remove(path);
        }
        ArtCache::Clear();
        const int before = draws;
        ExpectSame(first, ArtCache::Get("sample", make));
        EXPECT_EQ(draws, before + 1);
        EXPECT_EQ(Bytes(path), good);  // written anew
    }
    EXPECT_NE(Debug::Captured().find("drawing them again"), std::string::npos);
}

TEST_F(ArtDiskCacheTest, AFileOfAnotherSetIsNotTaken) {
    ASSERT_TRUE(ArtDiskCache::Save(dir, "sample", Drawn()));
    fs::copy_file(ArtDiskCache::PathFor(dir, "sample"), ArtDiskCache::PathFor(dir, "other"));
    SpriteSet loaded;
    EXPECT_FALSE(ArtDiskCache::Load(dir, "other", loaded));
    EXPECT_TRUE(loaded.empty());
}

TEST_F(ArtDiskCacheTest, AFolderThatCannotBeWrittenStillDraws) {
    Write(dir, {'x'});  // a file where the folder should be
    ArtCache::SetDiskFolder(dir);
    std::atomic<int> draws{0};
    EXPECT_EQ(ArtCache::Get("sample", [&] { return Drawn(&draws); }).size(), 4u);
    EXPECT_EQ(draws, 1);
    EXPECT_NE(Debug::Captured().find("could not keep"), std::string::npos);
    fs::remove(dir);
}
TEST_F(ArtDiskCacheTest, TrimmingLetsGoOfTheSetsUsedLongestAgo) {
    const SpriteSet set = Drawn();
    const auto now = fs::file_time_type::clock::now();
    std::vector<std::string> keys{"old", "older", "new", "oldest"};
    for (const std::string& k : keys) ASSERT_TRUE(ArtDiskCache::Save(dir, k, set));
    const uintmax_t each = fs::file_size(ArtDiskCache::PathFor(dir, "old"));
    fs::last_write_time(ArtDiskCache::PathFor(dir, "oldest"), now - std::chrono::hours(3));
    fs::last_write_time(ArtDiskCache::PathFor(dir, "older"), now - std::chrono::hours(2));
    fs::last_write_time(ArtDiskCache::PathFor(dir, "old"), now - std::chrono::hours(1));
    // A load counts as a use: "oldest" is now the newest.
    SpriteSet loaded;
    ASSERT_TRUE(ArtDiskCache::Load(dir, "oldest", loaded));
    // Left by a write that never finished, and an unrelated file that is not ours to remove.
    Write(dir + "/new.art.tmp123", {'x'});
    fs::last_write_time(dir + "/new.art.tmp123", now - std::chrono::hours(1));
    Write(dir + "/notes.txt", {'x'});

    ArtDiskCache::Trim(dir, 2 * each + each / 2);
    EXPECT_FALSE(fs::exists(ArtDiskCache::PathFor(dir, "older")));
    EXPECT_FALSE(fs::exists(ArtDiskCache::PathFor(dir, "old")));
    EXPECT_TRUE(fs::exists(ArtDiskCache::PathFor(dir, "new")));
    EXPECT_TRUE(fs::exists(ArtDiskCache::PathFor(dir, "oldest")));
    EXPECT_FALSE(fs::exists(dir + "/new.art.tmp123"));
    EXPECT_TRUE(fs::exists(dir + "/notes.txt"));
    // The set just kept stays even when the folder is over.
    ArtDiskCache::Trim(dir, 0, ArtDiskCache::PathFor(dir, "new"));
    EXPECT_TRUE(fs::exists(ArtDiskCache::PathFor(dir, "new")));
    EXPECT_FALSE(fs::exists(ArtDiskCache::PathFor(dir, "oldest")));
}
}  // namespace

namespace {
// Files a hand could make with a good checksum: whole, but not what the game draws. Each is
// refused and the set drawn again and kept anew.
TEST_F(ArtDiskCacheTest, AKeptSetWithoutItsPicturesIsDrawnAgain) {
    const std::vector<std::string> labels{"red", "white", "blue"};
    struct Case {
        const char* what;
        std::function<SpriteSet()> kept;
    };
    const Case cases[] = {
        {"no sprites at all", [] { return SpriteSet{"sample", {}, {}}; }},
        {"only empty slots", [] { return SpriteSet{"sample", {nullptr, nullptr}, {"red", "white"}}; }},
        {"fewer than drawn",
         [] {
             SpriteSet s = Drawn();
             s.frames.resize(1);
             s.labels.resize(1);
             return s;
         }},
    };
    ArtCache::SetDiskFolder(dir);
    // What the drawing makes is told by the caller, or found from a sketch of the drawing.
    for (const std::vector<std::string>& told : {labels, std::vector<std::string>{}})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (told.empty() ? ", sketched" : ", told"));
            ASSERT_TRUE(ArtDiskCache::Save(dir, "sample", c.kept()));
            ArtCache::Clear();
            Debug::ClearCapture();
            std::atomic<int> draws{0};
            const SpriteSet& got = ArtCache::Get("sample", [&] { return Drawn(&draws); }, told);
            EXPECT_EQ(draws, 1);
            EXPECT_EQ(got.size(), 4u);
            EXPECT_NE(Debug::Captured().find("drawing them again"), std::string::npos);
            // Kept anew: the next start loads the whole set and draws nothing.
            ArtCache::Clear();
            EXPECT_EQ(ArtCache::Get("sample", [&] { return Drawn(&draws); }, told).size(), 4u);
            EXPECT_EQ(draws, 1);
        }
}

// A link in the folder is never read through, nor is what it points at touched; it is removed.
TEST_F(ArtDiskCacheTest, ALinkInTheFolderIsRemovedAndWhatItPointsAtIsLeftAlone) {
    const std::string outside = dir + "-outside";
    fs::remove_all(outside);
    fs::create_directories(outside);
    // A good kept file of the very set, outside the folder, and a folder of someone's own.
    ASSERT_TRUE(ArtDiskCache::Save(outside, "sample", Drawn()));
    const std::string target = ArtDiskCache::PathFor(outside, "sample");
    const std::vector<char> targetBytes = Bytes(target);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(5);
    fs::last_write_time(target, old);
    fs::create_directories(outside + "/mine");
    Write(outside + "/mine/keep.art", {'k'});
    fs::last_write_time(outside + "/mine/keep.art", old);

    fs::create_directories(dir);
    const std::string link = ArtDiskCache::PathFor(dir, "sample");
    fs::create_symlink(target, link);
    fs::create_symlink(outside + "/mine", dir + "/folder.art");
    fs::create_symlink(outside + "/mine/keep.art", dir + "/other.art.tmp1");

    // Loading: the link is not followed, the set is drawn and kept in a file of its own.
    ArtCache::SetDiskFolder(dir);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir + "/folder.art")));  // tidied at start
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir + "/other.art.tmp1")));
    std::atomic<int> draws{0};
    ArtCache::Get("sample", [&] { return Drawn(&draws); });
    EXPECT_EQ(draws, 1);
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(link)));

    // A link made after the start is refused at load and by trimming.
    fs::remove(link);
    fs::create_symlink(target, link);
    SpriteSet loaded;
    EXPECT_FALSE(ArtDiskCache::Load(dir, "sample", loaded));
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    fs::create_symlink(target, link);
    ArtDiskCache::Trim(dir, 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));

    EXPECT_EQ(Bytes(target), targetBytes);
    EXPECT_EQ(fs::last_write_time(target), old);
    EXPECT_EQ(fs::last_write_time(outside + "/mine/keep.art"), old);
    EXPECT_TRUE(fs::exists(outside + "/mine/keep.art"));
    fs::remove_all(outside);
}

// The kept pictures never take the disk's last room: the sets used longest ago make way, and
// on a disk without room to spare nothing is kept (said once).
TEST_F(ArtDiskCacheTest, KeepingLeavesTheDiskRoomForSaves) {
    EXPECT_EQ(ArtDiskCache::RoomToLeave(uintmax_t(1) << 30), uintmax_t(64) << 20);   // 1 GB: 64 MB
    EXPECT_EQ(ArtDiskCache::RoomToLeave(uintmax_t(10) << 30), uintmax_t(512) << 20);  // 10 GB: 5 %
    const SpriteSet set = Drawn();
    ASSERT_TRUE(ArtDiskCache::Save(dir, "probe", set));
    const uintmax_t each = fs::file_size(ArtDiskCache::PathFor(dir, "probe"));
    fs::remove(ArtDiskCache::PathFor(dir, "probe"));
    const uintmax_t capacity = uintmax_t(1) << 30, leave = uintmax_t(64) << 20;

    struct Case {
        const char* what;
        uintmax_t available;
        bool kept;
        std::vector<std::string> left;  // of the kept "a" (oldest), "b", "c"
    };
    const Case cases[] = {
        {"plenty of room", leave + 10 * each, true, {"a", "b", "c"}},
        {"room for one more once the oldest goes", leave + each / 2, true, {"b", "c"}},
        {"room once two have gone", leave - each / 2, true, {"c"}},
        {"below the room to leave", leave - 10 * each, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        StandOnSmallDisk();
        const auto now = fs::file_time_type::clock::now();
        int age = 3;
        for (const char* k : {"a", "b", "c"}) {
            ASSERT_TRUE(ArtDiskCache::Save(dir, k, set));
            fs::last_write_time(ArtDiskCache::PathFor(dir, k), now - std::chrono::hours(age--));
        }
        ArtDiskCache::SetSpaceProbe([&](const std::string&) {
            return fs::space_info{capacity, c.available, c.available};
        });
        Debug::ClearCapture();
        EXPECT_EQ(ArtDiskCache::Save(dir, "new", set), c.kept);
        EXPECT_EQ(fs::exists(ArtDiskCache::PathFor(dir, "new")), c.kept);
        for (const char* k : {"a", "b", "c"}) {
            const bool want = std::find(c.left.begin(), c.left.end(), k) != c.left.end();
            EXPECT_EQ(fs::exists(ArtDiskCache::PathFor(dir, k)), want) << k;
        }
        // A second set on a full disk is not said again.
        ArtDiskCache::Save(dir, "newer", set);
        const std::string log = Debug::Captured();
        const size_t first = log.find("no pictures are kept");
        EXPECT_EQ(first != std::string::npos, !c.kept);
        if (first != std::string::npos) EXPECT_EQ(log.find("no pictures are kept", first + 1), std::string::npos);
    }
    ArtDiskCache::SetSpaceProbe(nullptr);
}

// What writes of earlier runs left behind goes at start; a write begun a moment ago (another
// run drawing into the same folder) is left to finish.
TEST_F(ArtDiskCacheTest, StaleTemporaryFilesAreTidiedAtStart) {
    fs::create_directories(dir);
    const auto now = fs::file_time_type::clock::now();
    Write(dir + "/hud.art.tmp42", {'x'});
    fs::last_write_time(dir + "/hud.art.tmp42", now - std::chrono::minutes(10));
    Write(dir + "/ui.art.tmp7", {'x'});
    ArtCache::SetDiskFolder(dir);
    EXPECT_FALSE(fs::exists(dir + "/hud.art.tmp42"));
    EXPECT_TRUE(fs::exists(dir + "/ui.art.tmp7"));
}
}  // namespace
