// Pictures whose pixels are drawn when first read: the size is there at once, the painter runs
// once whoever asks first (several threads at once too), and a painter that fails leaves a
// transparent picture of the right size rather than a short buffer. A picture that can be drawn
// again lets go of its pixels and comes back the same when read.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Texture.h"

namespace {

TEST(TexturePaintLater, TheSizeIsThereAtOnceAndThePixelsOnlyWhenRead) {
    std::atomic<int> painted{0};
    auto tex = std::make_shared<Texture>(3, 2, Texture::Painter([&] {
        ++painted;
        return std::vector<uint32_t>(6, 0xFF112233u);
    }), "later");
    EXPECT_EQ(tex->width, 3);
    EXPECT_EQ(tex->height, 2);
    EXPECT_FALSE(tex->painted());
    SpritePtr s = Sprite::Whole(tex);  // cutting a sprite reads no pixel
    EXPECT_EQ(s->rect.w, 3.f);
    EXPECT_EQ(painted.load(), 0);

    std::vector<std::thread> readers;
    std::atomic<int> right{0};
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] { right += tex->pixels().size() == 6 && tex->pixels()[5] == 0xFF112233u; });
    for (auto& t : readers) t.join();
    EXPECT_EQ(right.load(), 4);
    EXPECT_EQ(painted.load(), 1);
    EXPECT_TRUE(tex->painted());
}

TEST(TexturePaintLater, PixelsHandedOverOrMissingNeverLeaveAShortPicture) {
    Debug::ClearCapture();
    // Delivered from elsewhere: the painter never runs; a wrong count is refused.
    bool ran = false;
    Texture given(2, 2, Texture::Painter([&] {
        ran = true;
        return std::vector<uint32_t>{};
    }));
    EXPECT_FALSE(given.Deliver(std::vector<uint32_t>(3, 1u)));
    EXPECT_TRUE(given.Deliver(std::vector<uint32_t>(4, 7u)));
    EXPECT_FALSE(given.Deliver(std::vector<uint32_t>(4, 9u)));
    EXPECT_EQ(given.pixels()[3], 7u);
    EXPECT_FALSE(ran);

    struct Case {
        const char* what;
        Texture::Painter paint;
        bool logged;
    };
    const std::vector<Case> cases = {
        {"no painter", nullptr, false},
        {"too few pixels", [] { return std::vector<uint32_t>(5, 0xFFFFFFFFu); }, true},
        {"none", [] { return std::vector<uint32_t>{}; }, true},
    };
    for (const Case& c : cases) {
        Debug::ClearCapture();
        Texture t(4, 3, c.paint, "broken");
        ASSERT_EQ(t.pixels().size(), 12u) << c.what;
        for (uint32_t p : t.pixels()) EXPECT_EQ(p, 0u) << c.what;
        EXPECT_EQ(Debug::Captured().find("broken") != std::string::npos, c.logged) << c.what;
    }

    // Replacing the pixels of a picture not drawn yet keeps the new ones.
    Texture replaced(1, 1, Texture::Painter([] { return std::vector<uint32_t>{5u}; }));
    replaced.SetPixels({6u});
    EXPECT_EQ(replaced.pixels()[0], 6u);
}

TEST(TexturePaintLater, OnlyAPictureThatCanBeDrawnAgainLetsGoOfItsPixelsAndItComesBackTheSame) {
    const std::vector<uint32_t> art = {0xFF102030u, 0x80405060u, 0x00000000u, 0xFFFFFFFFu};
    std::atomic<int> redraws{0};
    Texture::Painter again = [&] {
        ++redraws;
        return art;
    };
    Texture t(2, 2, art, "art");
    EXPECT_FALSE(t.LetGoOfPixels()) << "nothing can draw it again";
    EXPECT_EQ(t.heldBytes(), 16u);
    t.SetRedraw(again);
    const uint64_t version = t.version();
    ASSERT_TRUE(t.LetGoOfPixels());
    EXPECT_FALSE(t.painted());
    EXPECT_EQ(t.heldBytes(), 0u);
    EXPECT_FALSE(t.LetGoOfPixels()) << "already gone";
    EXPECT_EQ(redraws.load(), 0);
    EXPECT_EQ(t.pixels(), art);
    EXPECT_EQ(t.version(), version) << "the same pixels under the same name";
    EXPECT_EQ(redraws.load(), 1);
    ASSERT_TRUE(t.LetGoOfPixels());  // as often as it is drawn back
    std::vector<std::thread> readers;
    std::atomic<int> right{0};
    for (int i = 0; i < 4; ++i) readers.emplace_back([&] { right += t.pixels() == art; });
    for (auto& r : readers) r.join();
    EXPECT_EQ(right.load(), 4);
    EXPECT_EQ(redraws.load(), 2);

    // New pixels are not what the redraw gives: they are kept, whichever way they came.
    struct Case {
        const char* what;
        std::function<void(Texture&)> change;
        std::vector<uint32_t> after;
    };
    const std::vector<Case> cases = {
        {"replaced", [](Texture& x) { x.SetPixels({1u, 2u, 3u, 4u}); }, {1u, 2u, 3u, 4u}},
        {"replaced while let go", [](Texture& x) { x.LetGoOfPixels(); x.SetPixels({5u, 6u, 7u, 8u}); }, {5u, 6u, 7u, 8u}},
        {"taken", [](Texture& x) { x.TakePixels(); }, {}},
    };
    for (const Case& c : cases) {
        Texture x(2, 2, art, "changed");
        x.SetRedraw(again);
        c.change(x);
        EXPECT_FALSE(x.LetGoOfPixels()) << c.what;
        EXPECT_EQ(x.pixels(), c.after) << c.what;
    }

    // A picture not drawn yet has nothing to let go; a redraw that fails leaves a transparent
    // picture of the right size, logged, and kept from then on.
    Texture later(2, 2, Texture::Painter([&] { return art; }), "later");
    later.SetRedraw(again);
    EXPECT_FALSE(later.LetGoOfPixels());
    Debug::ClearCapture();
    Texture broken(2, 2, art, "broken");
    broken.SetRedraw([] { return std::vector<uint32_t>(3, 1u); });
    ASSERT_TRUE(broken.LetGoOfPixels());
    EXPECT_EQ(broken.pixels(), std::vector<uint32_t>(4, 0u));
    EXPECT_NE(Debug::Captured().find("broken"), std::string::npos);
    EXPECT_FALSE(broken.LetGoOfPixels());
}

}  // namespace
