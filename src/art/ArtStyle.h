#pragma once
// ArtStyle: the shared pieces of the game's look, so that HUD, menus, icons and badges match:
// glossy plates and buttons, round icon buttons, panels with a header band, ribbons, glyphs.
// Every function draws into an ArtCanvas in its pixel coordinates (origin top-left, y down).
#include <string>

#include "art/ArtCanvas.h"

class ArtStyle {
public:
    // The game's colours.
    static Color Green() { return ArtCanvas::Hex(0x3DBE4B); }
    static Color Orange() { return ArtCanvas::Hex(0xFF8F1F); }
    static Color Blue() { return ArtCanvas::Hex(0x2F7FE0); }
    static Color Red() { return ArtCanvas::Hex(0xE23B3B); }
    static Color Gold() { return ArtCanvas::Hex(0xF7C531); }
    static Color Navy() { return ArtCanvas::Hex(0x1B2A4A); }
    static Color Grey() { return ArtCanvas::Hex(0x8C96A5); }
    static Color Purple() { return ArtCanvas::Hex(0x8E4DE0); }

    // A raised rounded plate: shadow, gradient body, darker bottom lip, glossy top highlight,
    // outline. The plate fills (x, y, w, h) less the shadow's room (4 px at the bottom).
    static void Plate(ArtCanvas& c, double x, double y, double w, double h, double r, Color base,
                      double outline = 3, bool gloss = true);
    // A round raised button of radius r centred at (cx, cy).
    static void RoundPlate(ArtCanvas& c, double cx, double cy, double r, Color base, double outline = 3);
    // A flat translucent dark panel with a lighter rim (HUD backgrounds).
    static void GlassPanel(ArtCanvas& c, double x, double y, double w, double h, double r, float alpha = 0.78f);
    // A pop-up panel: cream body, coloured header band of height headerH (0 = none), outline.
    static void Panel(ArtCanvas& c, double x, double y, double w, double h, Color header, double headerH);
    // A ribbon banner with folded ends across (x, y, w, h).
    static void Ribbon(ArtCanvas& c, double x, double y, double w, double h, Color base);
    // Bold text with a dark outline and a soft drop, centred at (cx, cy).
    static void Title(ArtCanvas& c, const std::string& text, double cx, double cy, double size,
                      Color fill = Color::white(), double maxWidth = 0);
    // Same, filled with a vertical gradient from top to bottom colour.
    static void GradientTitle(ArtCanvas& c, const std::string& text, double cx, double cy, double size, Color top,
                              Color bottom, double maxWidth = 0);
    // Light rays from a centre (behind boundary banners and rewards).
    static void Rays(ArtCanvas& c, double cx, double cy, double r, int count, Color col);

    // Glyphs, white on buttons, fitting in a box of size s centred at (cx, cy).
    enum class Glyph {
        Play, Back, Close, Info, NoAds, Star, Music, Sound, Commentary, Pause, Home, Retry, Share,
        Plus, Cart, Gear, Video, Check, Trophy, Bat, Ball
    };
    static void DrawGlyph(ArtCanvas& c, Glyph g, double cx, double cy, double s, Color col = Color::white());
    // A red diagonal slash across a glyph (the "off" state of a toggle).
    static void Slash(ArtCanvas& c, double cx, double cy, double s);
};
