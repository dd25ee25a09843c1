/*
 * Passes a vibration pattern to the browser in an Emscripten build; in other builds Open returns
 * null and Play does nothing.
 */
#include "platform/BrowserVibrator.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

std::unique_ptr<BrowserVibrator> BrowserVibrator::Open() {
#ifdef __EMSCRIPTEN__
    const bool can = EM_ASM_INT({ return typeof navigator === 'object' && typeof navigator.vibrate === 'function' ? 1 : 0; });
    if (can) return std::make_unique<BrowserVibrator>();
#endif
    return nullptr;
}

void BrowserVibrator::Play(const std::string& name, const VibrationPattern& pattern) {
#ifdef __EMSCRIPTEN__
    // At most a few parts, each a few hundred milliseconds: handed over as one array.
    int parts[8] = {};
    const int n = int(pattern.size() < 8 ? pattern.size() : 8);
    // Entries alternate between on and off, so a negative one becomes 0 instead of being removed,
    // which would swap the later ones.
    for (int i = 0; i < n; ++i) parts[i] = pattern[size_t(i)] < 0 ? 0 : pattern[size_t(i)];
    // HEAP32 is indexed in 4-byte steps, so the byte address is divided by 4.
    EM_ASM({
        const p = [];
        for (let i = 0; i < $1; i++) p.push(HEAP32[($0 >> 2) + i]);
        try { navigator.vibrate(p); } catch (e) {}
    }, parts, n);
#else
    (void)pattern;
#endif
    (void)name;
}
