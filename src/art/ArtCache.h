#pragma once
// ArtCache: the process-wide store of built sprite sets.
//
// Drawing is done once: the first Get for a key runs make() and keeps its SpriteSet for the life
// of the process (or until Clear), so a scene that loads twice does not draw again. The returned
// reference stays valid until Clear(). Safe to call from several threads; make() runs without
// the lock held, and if two threads build the same key at once the first result is kept.
//
//   const SpriteSet& hud = ArtCache::Get("hud", [] { return BuildHud(); });
#include <functional>
#include <string>

#include "art/SpriteSet.h"

class ArtCache {
public:
    static const SpriteSet& Get(const std::string& key, const std::function<SpriteSet()>& make);
    static bool Has(const std::string& key);
    // Drops every set (tests and benchmarks; sprites still held elsewhere stay alive).
    static void Clear();
    static size_t Count();
};
