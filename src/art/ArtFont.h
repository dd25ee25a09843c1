#pragma once
// The faces every word in the art is set in: the font files the game ships, read once and
// handed to cairo through its FreeType face. The system's font configuration is never asked
// (a phone has none), so a picture with words comes out the same on every machine.
#include <cairo.h>

#include <mutex>

namespace ArtFont {
// Sets the shipped regular or bold face on a cairo context. Where the font file cannot be
// read (logged once) cairo's own "DejaVu Sans" stands in, so the words still show.
void Use(cairo_t* cr, bool bold);

// Held by whoever sets words, from before the cairo_save around them to after its restore.
// Every drawing thread shares the same two faces, and cairo's glyph caches of one face must not
// be used and released on two threads at once (it aborts in cairo_scaled_font_destroy).
[[nodiscard]] std::unique_lock<std::recursive_mutex> LockText();
}  // namespace ArtFont
