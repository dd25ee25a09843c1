// Pictures from outside: only PNG and JPEG, told apart by their first bytes, with the size in
// the header checked before decoding; decoded on a background thread.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PictureDecoder.h"
#include "engine/Texture.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A real picture of this size in this format, made by the same library the game decodes with.
std::vector<uint8_t> Encode(int w, int h, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    std::vector<uint8_t> out(size_t(w) * h * 4 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    const int rc = jpeg ? IMG_SaveJPG_RW(s, rw, 0, 90) : IMG_SavePNG_RW(s, rw, 0);
    out.resize(rc == 0 ? size_t(SDL_RWtell(rw)) : 0);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// A PNG signature and IHDR chunk announcing this size, and nothing after it.
std::vector<uint8_t> PngHeader(uint32_t w, uint32_t h) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(uint8_t(v >> shift));
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

// A JPEG start, a comment segment and a baseline frame header announcing this size.
std::vector<uint8_t> JpegHeader(uint16_t w, uint16_t h) {
    return {0xFF, 0xD8, 0xFF, 0xFE, 0x00, 0x04, 'h', 'i', 0xFF, 0xC0, 0x00, 0x11, 0x08, uint8_t(h >> 8), uint8_t(h),
            uint8_t(w >> 8), uint8_t(w), 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01};
}

TEST(PictureDecode, OnlyPngAndJpegWithinTheSizeCapAreDecoded) {
    const int cap = Texture::MAX_SIDE;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int width;           // 0: refused
        const char* says;    // the reason in the log, when refused
    };
    const Case cases[] = {
        {"a PNG", Encode(3, 2, false), 3, nullptr},
        {"a JPEG", Encode(16, 8, true), 16, nullptr},
        {"a PNG as wide as allowed", Encode(cap, 1, false), cap, nullptr},
        {"a PNG one pixel wider", Encode(cap + 1, 1, false), 0, "size 2049x1 (at most 2048x2048)"},
        {"a JPEG one pixel taller", Encode(1, cap + 1, true), 0, "size 1x2049"},
        {"an SVG icon", Bytes("<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'><rect/></svg>"), 0,
         "not a PNG or JPEG picture"},
        {"a PNM claiming 30000 x 30000", Bytes("P6\n30000 30000\n255\n"), 0, "not a PNG or JPEG picture"},
        {"a BMP claiming 30000 x 30000",
         {'B', 'M', 0x36, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 0x28, 0, 0, 0, 0x30, 0x75, 0, 0, 0x30, 0x75, 0, 0, 1, 0,
          24, 0},
         0, "not a PNG or JPEG picture"},
        {"a GIF", Bytes("GIF89a\x01\x00\x01\x00\x00\x00\x00;"), 0, "not a PNG or JPEG picture"},
        {"a PNG header claiming 30000 x 30000", PngHeader(30000, 30000), 0, "size 30000x30000"},
        {"a PNG header claiming 4 billion wide", PngHeader(0xFFFFFFFFu, 1), 0, "size 4294967295x1"},
        {"a PNG header claiming 0 x 5", PngHeader(0, 5), 0, "size 0x5"},
        {"a JPEG frame claiming 30000 x 30000", JpegHeader(30000, 30000), 0, "size 30000x30000"},
        {"a JPEG frame within the cap but no picture data", JpegHeader(64, 64), 0, "Cannot decode picture"},
        {"a PNG signature alone", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, 0, "no size in its PNG header"},
        {"a JPEG whose scan comes before any frame", {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0x00, 0x00}, 0,
         "no size in its JPEG header"},
        {"a JPEG cut inside its frame header", {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08}, 0,
         "no size in its JPEG header"},
        {"nothing", {}, 0, "no data"},
    };
    Debug::SetQuiet(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.empty() && std::string(c.what) != "nothing") << "the fixture could not be made";
        Debug::ClearCapture();
        auto tex = Texture::Decode(c.bytes, "icon");
        if (c.width) {
            ASSERT_NE(tex, nullptr) << Debug::Captured();
            EXPECT_EQ(tex->width, c.width);
        } else {
            EXPECT_EQ(tex, nullptr);
            EXPECT_NE(Debug::Captured().find(c.says), std::string::npos) << Debug::Captured();
        }
    }
    Debug::SetQuiet(false);
}

// Jobs come back in order, on the frame thread's call; a cancelled one never does; a shut-down
// decoder starts again with the next picture.
TEST(PictureDecode, TheBackgroundDecoderHandsBackEachPictureOnce) {
    Debug::SetQuiet(true);
    const std::vector<uint8_t> png = Encode(5, 4, false);
    auto waitFor = [](uint64_t job, std::shared_ptr<Texture>& out) {
        for (int i = 0; i < 20000; ++i) {
            if (PictureDecoder::Take(job, out)) return true;
            SDL_Delay(1);
        }
        return false;
    };
    const uint64_t a = PictureDecoder::Submit(png, "a");
    const uint64_t bad = PictureDecoder::Submit(Bytes("<svg/>"), "bad");
    const uint64_t dropped = PictureDecoder::Submit(Encode(Texture::MAX_SIDE, Texture::MAX_SIDE, false), "dropped");
    PictureDecoder::Cancel(dropped);
    const uint64_t b = PictureDecoder::Submit(Encode(2, 7, true), "b");
    std::shared_ptr<Texture> out;
    ASSERT_TRUE(waitFor(a, out));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->name, "a");
    EXPECT_EQ(out->height, 4);
    ASSERT_TRUE(waitFor(bad, out));
    EXPECT_EQ(out, nullptr);
    ASSERT_TRUE(waitFor(b, out));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->width, 2);
    EXPECT_FALSE(PictureDecoder::Take(b, out)) << "taken once";
    EXPECT_FALSE(PictureDecoder::Take(dropped, out));
    EXPECT_EQ(PictureDecoder::Pending(), 0);

    // Shut down with work queued and running: nothing is handed back, and it works again after.
    for (int i = 0; i < 3; ++i) PictureDecoder::Submit(Encode(Texture::MAX_SIDE, Texture::MAX_SIDE, false), "busy");
    PictureDecoder::Shutdown();
    EXPECT_EQ(PictureDecoder::Pending(), 0);
    const uint64_t again = PictureDecoder::Submit(png, "again");
    ASSERT_TRUE(waitFor(again, out));
    EXPECT_NE(out, nullptr);
    PictureDecoder::Shutdown();
    Debug::SetQuiet(false);
}

}  // namespace
