// The picture cache across scenes: rounds of use, letting go of what the next scene does not use,
// the figure caches forgetting with it, and a scene's preparation jobs drawing on threads.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/ArtCache.h"
#include "art/ArtCatalog.h"
#include "art/Atlas.h"
#include "art/FigureCache.h"
#include "engine/Log.h"

namespace {
// A small set whose one picture is w x h, counting how often it is drawn.
SpriteSet Small(const std::string& name, int w, int h, std::atomic<int>* draws = nullptr) {
    if (draws) ++*draws;
    Atlas a(name);
    ArtCanvas c(w, h);
    c.RoundedRect(0, 0, w, h, 2);
    c.Fill(Color::white());
    a.Add("x", c);
    return a.Build();
}

class ArtCacheRounds : public ::testing::Test {
protected:
    void SetUp() override {
        ArtCache::Clear();
        Debug::ClearCapture();
    }
    void TearDown() override {
        ArtCache::SetKeepAll(false);
        ArtCache::Clear();
    }
};

TEST_F(ArtCacheRounds, ARoundKeepsWhatItUsedAndLetsTheRestGo) {
    std::atomic<int> drawsA{0}, drawsB{0};
    auto a = [&] { return Small("a", 8, 8, &drawsA); };
    auto b = [&] { return Small("b", 16, 4, &drawsB); };
    ArtCache::Get("a", a);
    ArtCache::Get("b", b);
    ArtCache::Get("c", [] { return Small("c", 4, 4); });
    SpritePtr held = ArtCache::Get("b", b).Get("x");
    ASSERT_TRUE(held && held->texture);
    const size_t allBytes = ArtCache::PixelBytes(), bBytes = held->texture->pixels().size() * 4;
    EXPECT_GE(bBytes, size_t(16 * 4 * 4));

    std::vector<std::string> told;
    const int id = ArtCache::AddReleaseListener([&](const std::string& k) { told.push_back(k); });
    const unsigned round = ArtCache::BeginRound();
    ArtCache::Get("a", a);                // fetched: used, not drawn again
    EXPECT_TRUE(ArtCache::Touch("c"));    // marked without fetching
    EXPECT_FALSE(ArtCache::Touch("none"));
    EXPECT_EQ(ArtCache::ReleaseUnused(round), 1u);
    ArtCache::RemoveReleaseListener(id);

    EXPECT_EQ(ArtCache::Keys(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(told, std::vector<std::string>{"b"});
    EXPECT_EQ(drawsA, 1);
    EXPECT_EQ(ArtCache::PixelBytes(), allBytes - bBytes);
    // A sprite an object still shows outlives the set; the set is drawn again when asked for.
    EXPECT_EQ(held->texture->pixels().size() * 4, bBytes);
    EXPECT_NE(ArtCache::Get("b", b).Get("x"), held);
    EXPECT_EQ(drawsB, 2);
    // The round is over for what was used in it only once a later round lets it go.
    EXPECT_EQ(ArtCache::ReleaseUnused(round), 0u);
    EXPECT_EQ(ArtCache::ReleaseUnused(ArtCache::BeginRound()), 3u);
    EXPECT_EQ(ArtCache::Count(), 0u);
    EXPECT_EQ(ArtCache::PixelBytes(), 0u);
}

// The sim keeps every set for its whole run; once it lets go, rounds drop sets again.
TEST_F(ArtCacheRounds, KeepAllHoldsEverySetUntilSwitchedOff) {
    ArtCache::Get("a", [] { return Small("a", 8, 8); });
    ArtCache::SetKeepAll(true);
    EXPECT_EQ(ArtCache::ReleaseUnused(ArtCache::BeginRound()), 0u);
    EXPECT_EQ(ArtCache::Count(), 1u);
    ArtCache::SetKeepAll(false);
    EXPECT_EQ(ArtCache::ReleaseUnused(ArtCache::BeginRound()), 1u);
    EXPECT_EQ(ArtCache::Count(), 0u);
}

TEST_F(ArtCacheRounds, AFigureCacheForgetsAReleasedKeyAndKeepsWhatItHandedOutBeforeAClear) {
    FigureCache<std::vector<SpritePtr>> figures;
    int assembled = 0;
    auto make = [&] {
        ++assembled;
        return ArtCache::Get("runner_1", [] { return Small("runner_1", 6, 6); }).frames;
    };
    const auto& first = figures.Get("runner_1", make);
    EXPECT_EQ(&figures.Get("runner_1", make), &first);
    EXPECT_EQ(assembled, 1);

    // Cleared (tests, benchmarks): assembled again, the old one still readable.
    ArtCache::Clear();
    const auto& second = figures.Get("runner_1", make);
    EXPECT_EQ(assembled, 2);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_NE(first[0], second[0]);

    // Used in a round through the figure cache alone: kept.
    unsigned round = ArtCache::BeginRound();
    EXPECT_EQ(&figures.Get("runner_1", make), &second);
    EXPECT_EQ(ArtCache::ReleaseUnused(round), 0u);
    // Not used: let go, and the figure cache forgets it too, so nothing holds its pixels.
    std::weak_ptr<Texture> pixels = second[0]->texture;
    round = ArtCache::BeginRound();
    EXPECT_EQ(ArtCache::ReleaseUnused(round), 1u);
    EXPECT_TRUE(pixels.expired());
    figures.Get("runner_1", make);
    EXPECT_EQ(assembled, 3);
}

TEST_F(ArtCacheRounds, SceneJobsDrawOnThreadsStepByStepAndLetGoWhatTheSceneDoesNotUse) {
    ArtCache::Get("from_before", [] { return Small("from_before", 4, 4); });
    ArtCache::Get("shared", [] { return Small("shared", 4, 4); });
    std::atomic<int> made{0};
    std::vector<std::function<void()>> makers;
    for (int i = 0; i < 6; ++i) {
        makers.push_back([i, &made] {
            const std::string key = "set_" + std::to_string(i);
            ArtCache::Get(key, [&] { return Small(key, 10 + i, 10); });
            ++made;
        });
    }
    makers.push_back([] { throw std::runtime_error("out of paint"); });
    makers.push_back([] { ArtCache::Get("shared", nullptr); });

    std::vector<std::function<void()>> jobs = ArtCatalog::SceneJobs(makers, 3);
    ASSERT_EQ(jobs.size(), makers.size() + 2);
    jobs[0]();  // starts the drawing and returns
    for (size_t k = 1; k <= makers.size(); ++k) {
        jobs[k]();
        // Job k waits until k makers are done (two of them do not count in `made`).
        EXPECT_GE(made.load(), int(k) - 2) << "job " << k;
    }
    EXPECT_EQ(made.load(), 6);
    EXPECT_TRUE(ArtCache::Has("from_before")) << "nothing is let go before the last job";
    jobs.back()();
    EXPECT_FALSE(ArtCache::Has("from_before"));
    EXPECT_TRUE(ArtCache::Has("shared"));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(ArtCache::Has("set_" + std::to_string(i)));
    EXPECT_NE(Debug::Captured().find("out of paint"), std::string::npos) << Debug::Captured();
}

TEST_F(ArtCacheRounds, SceneJobsDroppedHalfWayStillFinishTheirDrawing) {
    std::atomic<int> made{0};
    std::vector<std::function<void()>> makers;
    for (int i = 0; i < 4; ++i)
        makers.push_back([i, &made] {
            const std::string key = "half_" + std::to_string(i);
            ArtCache::Get(key, [&] { return Small(key, 40, 40); });
            ++made;
        });
    {
        std::vector<std::function<void()>> jobs = ArtCatalog::SceneJobs(makers, 2);
        jobs[0]();
        jobs[1]();
    }  // another load took over: the threads are joined here
    EXPECT_EQ(made.load(), 4);
    EXPECT_EQ(ArtCache::Count(), 4u) << "nothing let go without the last job";
}

TEST(AtlasPages, PagesStayWithinAQuarterOfTheOldSizeSoACopyOfOneIsSmall) {
    Atlas a("pages");
    for (int i = 0; i < 120; ++i) {
        ArtCanvas c(150, 150);
        c.Circle(75, 75, 70);
        c.Fill(Color::white());
        a.Add("p" + std::to_string(i), c);
    }
    SpriteSet set = a.Build();
    ASSERT_EQ(set.size(), 120u);
    std::set<const Texture*> pages;
    for (const SpritePtr& s : set.frames) pages.insert(s->texture.get());
    EXPECT_GE(pages.size(), 3u);
    for (const Texture* t : pages) {
        EXPECT_LE(t->width, 1024);
        EXPECT_LE(t->height, 1024);
    }
    // Every picture came through its packing whole.
    for (const SpritePtr& s : set.frames) {
        const uint32_t centre = s->texture->pixels()[size_t(s->rect.y + 75) * size_t(s->texture->width) +
                                                     size_t(s->rect.x + 75)];
        EXPECT_EQ(centre >> 24, 0xFFu);
    }
}
}  // namespace
