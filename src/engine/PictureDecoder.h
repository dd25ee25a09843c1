#pragma once
// Decoding downloaded pictures away from the frame thread. A picture is handed over with
// Submit(), decoded on one background thread (Texture::Decode: PNG or JPEG only, size checked
// before any pixel), and collected on the frame thread with Take(), so a large or slow picture
// never holds up a frame. Jobs are done in the order they came.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"

class PictureDecoder {
public:
    // Queues the bytes; the number names the job for Take() and Cancel().
    static uint64_t Submit(std::vector<uint8_t> bytes, std::string name);
    // True once the job is over (and forgets it); `out` is the picture, or null when the bytes
    // were not one the game decodes.
    static bool Take(uint64_t job, std::shared_ptr<Texture>& out);
    // Drops a job: a queued one is never decoded, a running one's result is thrown away.
    static void Cancel(uint64_t job);
    // Jobs submitted and not yet taken or cancelled.
    static int Pending();
    // Drops every job and stops the thread (it starts again with the next Submit).
    static void Shutdown();
};
