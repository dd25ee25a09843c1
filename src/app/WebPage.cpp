#include "app/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <malloc.h>

#include <string>

#include "app/ScriptPlayer.h"
#include "art/DrawingBehind.h"
#include "modes/ChallengeManager.h"
#include "engine/Application.h"
#include "engine/BrowserStorage.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"

namespace {

// Of a 60 Hz frame's 16.7 ms, what the game may spend, drawing ahead included.
constexpr double kFrameBudgetMs = 12;

struct Page {
    std::unique_ptr<ScriptPlayer> script;
    std::string scene;  // the scene the page was last told of
    int ball = -1;      // and the challenge's ball count
    double last = 0;  // emscripten_get_now() of the frame before, milliseconds
    bool ended = false;
};

Page& P() {
    static auto* p = new Page;
    return *p;
}

void End() {
    Page& p = P();
    if (p.ended) return;
    p.ended = true;
    emscripten_cancel_main_loop();
    int code = 0;
    if (p.script) {
        if (p.script->failed()) code = 1;
        Debug::Log(p.script->failed() ? "The script did not run cleanly" : "The script ran cleanly");
    } else {
        Application::OnPause();
    }
    if (!PlayerPrefs::Save() || PlayerPrefs::FailedSaves() > 0) code = code ? code : 1;
    Engine::Shutdown();
    EM_ASM({ if (Module.creaseEnded) Module.creaseEnded($0); }, code);
}

void OneFrame() {
    Page& p = P();
    const double now = emscripten_get_now();
    // A hidden page gets no frames; the first frame after it is one frame long, not the time away.
    double dt = (now - p.last) / 1000.0;
    if (p.last == 0 || dt > 0.25) dt = 1.0 / 60.0;
    p.last = now;
    const bool more = p.script ? p.script->Frame() : Engine::Frame(dt);
    // The figures' frames still to draw are drawn in what is left of this frame's time (a frame
    // shown before its turn is drawn when shown), so loading bars move and play keeps its pace.
    double spent = emscripten_get_now() - now;
    if (more && spent < kFrameBudgetMs - 1) {
        DrawingBehind::Step((kFrameBudgetMs - spent) / 1000.0);
        spent = emscripten_get_now() - now;
    }
    // What the page's tests read: when the first frame was drawn, and the game's own time per frame.
    EM_ASM({
        if (Module.creaseFirstFrame === undefined) Module.creaseFirstFrame = performance.now();
        const c = Module.creaseCpuMs || (Module.creaseCpuMs = []);
        c.push($0);
        if (c.length > 600) c.shift();
    }, spent);
    if (!more) {
        End();
        return;
    }
    // The page marks which scene is up and how many balls the challenge has had
    // (<body data-scene="Match" data-ball="3">), for tests and tools.
    if (const std::string& name = SceneManager::ActiveScene().name; name != p.scene) {
        p.scene = name;
        EM_ASM({ document.body.dataset.scene = UTF8ToString($0); }, name.c_str());
    }
    if (p.scene == "Match") {  // (a match has its challenge manager; nothing is made here)
        if (const int ball = ChallengeManager::GetInstance()->CurrentChallenge().currentBall; ball != p.ball) {
            p.ball = ball;
            EM_ASM({ document.body.dataset.ball = $0; }, ball);
        }
    }
}

}  // namespace

void WebPage::Run(std::unique_ptr<ScriptPlayer> script) {
    P().script = std::move(script);
    // 0: at the browser's own frame rate (requestAnimationFrame); true: main stops here for good
    // (nothing after the call runs) while the runtime stays alive for the frames.
    emscripten_set_main_loop(OneFrame, 0, true);
}

extern "C" {
// The browser's back button, or Escape: the phone's back key, through the same back stack.
EMSCRIPTEN_KEEPALIVE void crease_back_key() { Input::PressBack(); }
// The page was hidden (another tab, the browser sent to the background): as leaving the app.
EMSCRIPTEN_KEEPALIVE void crease_page_hidden() {
    if (!Engine::IsRunning()) return;
    Application::OnPause();
    BrowserStorage::WriteThrough();
}
EMSCRIPTEN_KEEPALIVE void crease_page_shown() { P().last = 0; }
// Where the button named `name` stands (canvas units, origin at the centre, y up), written to
// Module.creaseButtonAt as [x, y], or null when no such button is up: for tests that touch the
// page as a player would, and for tools.
EMSCRIPTEN_KEEPALIVE void crease_find_button(const char* name) {
    Button* b = ScriptPlayer::FindButton(name ? name : "");
    const Graphic* g = b ? (b->targetGraphic ? b->targetGraphic : b->gameObject->GetComponent<Graphic>()) : nullptr;
    if (!g) {
        EM_ASM({ Module.creaseButtonAt = null; });
        return;
    }
    const Rect r = g->WorldRect();
    EM_ASM({ Module.creaseButtonAt = [$0]; Module.creaseButtonAt.push($1); }, r.x + r.w / 2, r.y + r.h / 2);
}
// Bytes the game holds on its heap now (allocated, not the memory reserved for it): for tests
// of the page's memory.
EMSCRIPTEN_KEEPALIVE double crease_heap_in_use() {
    const struct mallinfo m = mallinfo();
    return double(m.uordblks) + double(m.hblkhd);
}
// The browser's storage has the copy of the saves numbered `ticket`.
EMSCRIPTEN_KEEPALIVE void crease_saves_written(double ticket) { BrowserStorage::Confirmed(uint64_t(ticket)); }
}

#else

void WebPage::Run(std::unique_ptr<ScriptPlayer>) {}

#endif
