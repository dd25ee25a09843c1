#pragma once
// Turns Text components into pictures with SDL2_ttf. The picture is kept on the component
// (Text::cache) and made again only when what it shows changes. Without an outline the picture
// is white, so the renderer tints it with the text's colour for free; with an outline both
// colours are baked in.
//
// One font face is opened per weight and set to the size each text asks for. Every size used to
// be a face of its own, and each held about a quarter of a megabyte once it had drawn (FreeType's
// hinting data and HarfBuzz's tables are kept per face) for the twenty-odd sizes the game uses.
// Setting a face to another size drops its glyph cache, so a text drawn after one of another
// size costs some tens of microseconds more; only a text whose words or look changed is drawn
// at all (a frame that changes none touches no font), and the glyphs come out the same.
#include <memory>
#include <string>
#include <utility>

class Text;
class Texture;
typedef struct _TTF_Font TTF_Font;

class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Brings text.cache up to date; null when there is nothing to draw (empty text, no font).
    std::shared_ptr<Texture> Prepare(Text& text);
    // Whether the picture made for this text is already tinted (outlined texts are).
    static bool ColoursBakedIn(const Text& text);

    // Width and height in pixels of one unwrapped line (0, 0 without a font).
    std::pair<int, int> Measure(const std::string& s, int size, bool bold);

private:
    // The face of this weight, set to this size; null without a font.
    TTF_Font* Font(int size, bool bold);
    struct Face {
        TTF_Font* font = nullptr;
        int size = 0;        // the size it is set to
        bool opened = false;  // tried already (a missing font is not tried again every frame)
    };
    Face faces_[2];  // regular, bold
    bool ttfReady_ = false;
};
