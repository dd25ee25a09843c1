// A picture downloaded for a cross-promotion widget, decoded as the game decodes it: only PNG
// and JPEG, the size in the header checked before any pixel, and what comes back is whole.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Log.h"
#include "engine/Texture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    auto picture = Texture::Decode(bytes, "fuzz");
    if (picture) {
        if (picture->width <= 0 || picture->height <= 0) __builtin_trap();
        if (picture->width > Texture::MAX_SIDE || picture->height > Texture::MAX_SIDE) __builtin_trap();
        if (picture->pixels().size() != size_t(picture->width) * size_t(picture->height)) __builtin_trap();
        // Only what starts like a PNG or a JPEG is ever decoded.
        const bool png = size >= 8 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G';
        const bool jpeg = size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
        if (!png && !jpeg) __builtin_trap();
    }
    Debug::ClearCapture();
    return 0;
}
