#pragma once
// Turns Text components into pictures with SDL2_ttf. The picture is kept on the component
// (Text::cache) and made again only when what it shows changes. Without an outline the picture
// is white, so the renderer tints it with the text's colour for free; with an outline both
// colours are baked in. Fonts are opened once per size and weight.
#include <map>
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
    TTF_Font* Font(int size, bool bold);
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<bool, bool> missingLogged_;
    bool ttfReady_ = false;
};
