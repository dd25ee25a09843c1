#pragma once
// SpriteSet: a named, ordered list of sprites, each with a label.
//
// Flip-book animations are sets whose frames are in play order (labels like "run_00",
// "run_01", ...); picture collections (HUD badges, icons) are sets looked up by label.
// frames[i] has the label labels[i]; labels are unique within a set.
//
// Placing a sprite: an engine Image draws its rectangle around its own `pivot` field, not the
// sprite's. For pictures whose pivot is not the centre (swipe arrows, pitch indicators, every
// figure frame) copy it over: image.pivot = sprite->pivot; and size the image with
// SetNativeSize() (the size then honours the sprite's pixelsPerUnit).
#include <string>
#include <vector>

#include "engine/Texture.h"

struct SpriteSet {
    std::string name;
    std::vector<SpritePtr> frames;
    std::vector<std::string> labels;

    // The sprite with this label, or null (and a log line) if the set has none.
    SpritePtr Get(const std::string& label) const;
    // The same without the log line: for optional pictures.
    SpritePtr Find(const std::string& label) const;
    // Every frame whose label starts with prefix, in set order ("run_" gives the run cycle).
    std::vector<SpritePtr> WithPrefix(const std::string& prefix) const;
    bool empty() const { return frames.empty(); }
    size_t size() const { return frames.size(); }
};
