// Pictures whose pixels are drawn when first read: the size is there at once, the painter runs
// once whoever asks first (several threads at once too), and a painter that fails leaves a
// transparent picture of the right size rather than a short buffer.
#include <gtest/gtest.h>

#include <atomic>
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

}  // namespace
