/*
 * Holds the team colours as a fixed table and hands out references into it. Make turns hex values
 * into a palette, Table builds the 17 palettes once on first use, and For picks one by team id or
 * falls back to Neutral. The references point to function-local statics, so callers may keep them
 * while the program runs.
 */
#include "art/TeamPalette.h"

#include <array>

#include "art/ArtCanvas.h"

namespace {
// The nine colours are plain unsigned values in a row, so two swapped by mistake still compile;
// keep them in the column order of the table's heading. Pads and grill are not set here and keep
// the defaults of the struct.
TeamPalette Make(int id, const char* shortName, unsigned shirt, unsigned sleeve, unsigned trousers, unsigned trim,
                 unsigned helmet, unsigned logoField, unsigned logoSecond, unsigned logoRim, unsigned logoText) {
    TeamPalette p;
    p.teamId = id;
    p.shortName = shortName;
    p.shirt = ArtCanvas::Hex(shirt);
    p.sleeve = ArtCanvas::Hex(sleeve);
    p.trousers = ArtCanvas::Hex(trousers);
    p.trim = ArtCanvas::Hex(trim);
    p.helmet = ArtCanvas::Hex(helmet);
    p.logoField = ArtCanvas::Hex(logoField);
    p.logoSecond = ArtCanvas::Hex(logoSecond);
    p.logoRim = ArtCanvas::Hex(logoRim);
    p.logoText = ArtCanvas::Hex(logoText);
    return p;
}

// For uses the team id as the index, so row n must be the team with id n. A row too many does not
// compile, but a missing one leaves a default palette with teamId -1 at the end.
const std::array<TeamPalette, TeamPalette::kTeamCount>& Table() {
    //                        shirt     sleeve    trousers  trim      helmet    field     second    rim       text
    static const std::array<TeamPalette, TeamPalette::kTeamCount> t = {
        Make(0, "KKR",   0x4A2A7A, 0x3A1F63, 0x2E1850, 0xE2B33C, 0x3A1F63, 0x3E2168, 0xE2B33C, 0xF4D27A, 0xFFE9A8),
        Make(1, "MI",    0x0B4EA2, 0x083C7E, 0x0A3470, 0xD9AE45, 0x0A3470, 0x0B4EA2, 0xD9AE45, 0xF0CC6E, 0xFFFFFF),
        Make(2, "CSK",   0xF8CB16, 0xF0B90A, 0x1D3F8C, 0x1D3F8C, 0xF0B90A, 0xF8CB16, 0x1D3F8C, 0x1D3F8C, 0x1D3F8C),
        Make(3, "RCB",   0xC8161D, 0x1C1C1E, 0x1C1C1E, 0xD9AE45, 0xC8161D, 0x1C1C1E, 0xC8161D, 0xD9AE45, 0xFFD36B),
        Make(4, "DD",    0x1F4FB0, 0xE3262E, 0x163A84, 0xE3262E, 0xE3262E, 0x1F4FB0, 0xE3262E, 0xFFFFFF, 0xFFFFFF),
        Make(5, "KXIP",  0xD7202E, 0xB0B6BF, 0xB0B6BF, 0xF2F2F2, 0xD7202E, 0xD7202E, 0xB0B6BF, 0xE8E8E8, 0xFFFFFF),
        Make(6, "RR",    0xE8418F, 0x24479E, 0x24479E, 0xF7C94B, 0x24479E, 0xE8418F, 0x24479E, 0x24479E, 0xFFFFFF),
        Make(7, "SRH",   0xF0652A, 0x1E1E1E, 0x1E1E1E, 0xFFC53D, 0xF0652A, 0xF0652A, 0x1E1E1E, 0x1E1E1E, 0xFFFFFF),
        Make(8, "IND",   0x2A7BD8, 0x1756A8, 0x1756A8, 0xFF9933, 0x14407E, 0x2A7BD8, 0xFF9933, 0xFF9933, 0xFFFFFF),
        Make(9, "AUS",   0xFFCB1F, 0x0F7A3F, 0x0F7A3F, 0x0F7A3F, 0x0F6634, 0x0F7A3F, 0xFFCB1F, 0xFFCB1F, 0xFFE27A),
        Make(10, "PAK",  0x0E6B34, 0x0A5428, 0x0A5428, 0xFFFFFF, 0x0A5428, 0x0E6B34, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF),
        Make(11, "SA",   0x0B7A4B, 0xF3B21B, 0x0A5E3A, 0xF3B21B, 0x0A5E3A, 0x0B7A4B, 0xF3B21B, 0xF3B21B, 0xFFE08A),
        Make(12, "SL",   0x173E8C, 0xF7BE2C, 0x102D68, 0xF7BE2C, 0x102D68, 0x173E8C, 0xF7BE2C, 0xF7BE2C, 0xFFD65C),
        Make(13, "ENG",  0x23396E, 0xD1202F, 0x1A2A52, 0xD1202F, 0x1A2A52, 0xFFFFFF, 0xD1202F, 0x23396E, 0x23396E),
        Make(14, "BAN",  0x0A6B4F, 0xE62A3F, 0x08543E, 0xE62A3F, 0x08543E, 0x0A6B4F, 0xE62A3F, 0xE62A3F, 0xFFFFFF),
        Make(15, "NZ",   0x1B1B1F, 0x2C2C33, 0x1B1B1F, 0x37C5B0, 0x1B1B1F, 0x1B1B1F, 0xC9CED6, 0xC9CED6, 0xFFFFFF),
        Make(16, "NEPAL", 0xD8213B, 0x1B3D94, 0x1B3D94, 0xFFFFFF, 0x1B3D94, 0xD8213B, 0x1B3D94, 0x1B3D94, 0xFFFFFF),
    };
    return t;
}
}  // namespace

const TeamPalette& TeamPalette::Neutral() {
    // The id -1 lets a caller tell this palette from a team's.
    static const TeamPalette p = Make(-1, "", 0x8A9099, 0x6E747D, 0x5A6068, 0xE6E6E6, 0x5A6068, 0x8A9099,
                                      0x5A6068, 0xD0D4DA, 0xFFFFFF);
    return p;
}

const TeamPalette& TeamPalette::For(int teamId) {
    // The range test must come before the cast to size_t, which would turn -1 into a huge index.
    // An id of 17 is out of range too, as the last row is 16.
    if (teamId < 0 || teamId >= kTeamCount) return Neutral();
    return Table()[size_t(teamId)];
}
