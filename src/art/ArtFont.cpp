#include "art/ArtFont.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

struct LoadedFace {
    std::vector<uint8_t> bytes;  // FreeType reads the face out of these for as long as it lives
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
};

struct Faces {
    FT_Library library = nullptr;
    LoadedFace regular, bold;
};

cairo_font_face_t* Load(FT_Library library, LoadedFace& f, bool bold) {
    const std::string asset = Resources::FontAsset(bold);
    std::string why;
    if (!Resources::ReadAsset(asset, f.bytes, &why) || f.bytes.empty()) {
        // (A file refused by the reader is said by it.)
        if (why.empty())
            Debug::LogError("art: cannot read the font " + Resources::AssetPath(asset) +
                            ": words are set in the system's font instead");
        return nullptr;
    }
    if (FT_New_Memory_Face(library, f.bytes.data(), FT_Long(f.bytes.size()), 0, &f.face) != 0) {
        Debug::LogError("art: " + Resources::AssetPath(asset) + " is not a font FreeType can read");
        f.bytes.clear();
        return nullptr;
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(f.face, 0);
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
        Debug::LogError("art: cairo cannot use the font " + Resources::AssetPath(asset));
        cairo_font_face_destroy(face);
        return nullptr;
    }
    return face;
}

// Loaded on first use, by whichever picture thread gets there first, and kept for the run:
// cairo holds the FreeType faces for as long as any picture might set a word.
Faces& Loaded() {
    static Faces* faces = [] {
        auto* f = new Faces;
        if (FT_Init_FreeType(&f->library) != 0) {
            Debug::LogError("art: FreeType does not start: words are set in the system's font instead");
            return f;
        }
        f->regular.cairoFace = Load(f->library, f->regular, false);
        f->bold.cairoFace = Load(f->library, f->bold, true);
        return f;
    }();
    return *faces;
}

}  // namespace

namespace ArtFont {

std::unique_lock<std::recursive_mutex> LockText() {
    static std::recursive_mutex textMutex;
    return std::unique_lock<std::recursive_mutex>(textMutex);
}

void Use(cairo_t* cr, bool bold) {
    Faces& faces = Loaded();
    if (cairo_font_face_t* face = bold ? faces.bold.cairoFace : faces.regular.cairoFace) {
        cairo_set_font_face(cr, face);
    } else {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    }
}

}  // namespace ArtFont
