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
#include "art/ArtDiskCache.h"
#include "art/Atlas.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {
// Two pictures on one atlas, a second atlas, and an empty slot: every shape a set comes in.
SpriteSet Drawn(std::atomic<int>* draws = nullptr) {
    if (draws) ++*draws;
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
    }
    void TearDown() override {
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
