// Which renderer a run gets: the SDL one for a window or the off-screen canvas, and the null
// one when nothing is to be drawn or no SDL renderer could be made.
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Renderer.h"
#include "engine/SdlRenderer.h"

std::unique_ptr<Renderer> Renderer::Create(Kind kind, const std::string& title) {
    if (kind == Kind::NONE) return std::make_unique<NullRenderer>();
    auto r = std::make_unique<SdlRenderer>(kind, title);
    if (r->ok()) return r;
    if (kind == Kind::WINDOW) {
        // No display: keep running on the off-screen canvas, so scripts and screenshots still work.
        Debug::LogError("No window could be opened; drawing off screen instead");
        auto off = std::make_unique<SdlRenderer>(Kind::OFFSCREEN, title);
        if (off->ok()) return off;
    }
    Debug::LogError("Nothing will be drawn: no renderer could be made");
    return std::make_unique<NullRenderer>();
}
