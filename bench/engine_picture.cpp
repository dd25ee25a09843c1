// Downloaded pictures: what decoding the largest one the game takes costs (on the background
// thread), next to what the frame thread itself pays for it (handing the bytes over and asking
// once a frame whether it is ready).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Log.h"
#include "engine/PictureDecoder.h"
#include "engine/Texture.h"

namespace {

// A noisy picture of the largest size allowed, as PNG (arg 0) or JPEG (arg 1).
std::vector<uint8_t> Largest(bool jpeg) {
    Debug::SetQuiet(true);  // the benchmarks' own output only
    const int side = Texture::MAX_SIDE;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    uint32_t seed = 12345;
    for (int i = 0; i < side * side; ++i) {
        seed = seed * 1664525u + 1013904223u;
        px[i] = 0xFF000000u | (seed >> 8);
    }
    std::vector<uint8_t> out(size_t(side) * side * 5);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    if ((jpeg ? IMG_SaveJPG_RW(s, rw, 0, 90) : IMG_SavePNG_RW(s, rw, 0)) == 0) out.resize(size_t(SDL_RWtell(rw)));
    else out.clear();
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

void BM_DecodeLargestPicture(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Largest(state.range(0) == 1);
    for (auto _ : state) benchmark::DoNotOptimize(Texture::Decode(bytes, "largest"));
    state.SetLabel(state.range(0) == 1 ? "JPEG" : "PNG");
}
BENCHMARK(BM_DecodeLargestPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The frame thread's share: one Submit, then one Take a frame until the picture is back; the
// longest single call is reported as max_call_us.
void BM_FrameSideOfLargestPicture(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Largest(state.range(0) == 1);
    double longest = 0;
    for (auto _ : state) {
        auto t0 = SDL_GetPerformanceCounter();
        const uint64_t job = PictureDecoder::Submit(bytes, "largest");
        longest = std::max(longest, double(SDL_GetPerformanceCounter() - t0));
        std::shared_ptr<Texture> out;
        for (;;) {
            t0 = SDL_GetPerformanceCounter();
            const bool done = PictureDecoder::Take(job, out);
            longest = std::max(longest, double(SDL_GetPerformanceCounter() - t0));
            if (done) break;
            SDL_Delay(1);  // the rest of a frame
        }
    }
    PictureDecoder::Shutdown();
    state.counters["max_call_us"] = longest * 1e6 / double(SDL_GetPerformanceFrequency());
    state.SetLabel(state.range(0) == 1 ? "JPEG" : "PNG");
}
BENCHMARK(BM_FrameSideOfLargestPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
