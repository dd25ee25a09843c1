#pragma once
// Where the game's own files (fonts/, Sounds/) are and how they are read. Every read goes
// through SDL's file streams, which on a phone read straight out of the app's package.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_RWops;

namespace Resources {
// Sets the folder holding fonts/ and Sounds/ for the rest of the run ("" goes back to looking
// it up). Otherwise the folder is, in this order: $CREASE_ASSETS; the one installed beside the
// game (found from the program's own location, so the game runs from any folder and any
// prefix); and, for a game run from its build tree, the source tree's assets/.
void SetAssetsDir(const std::string& dir);
// The folder in use ("" where files are read from the app's package, as on Android).
const std::string& AssetsDir();
// Whether a path names a file inside the assets folder: relative, no "..", no drive letters.
bool SafeResourcePath(const std::string& path);
// The full name of an asset for SDL's file streams ("fonts/DejaVuSans.ttf").
std::string AssetPath(const std::string& path);
// Opens an asset for reading (null where it is missing or the path is refused). Only a regular
// file is opened, never waited on: a FIFO, a device or a folder where an asset belongs is
// refused with an error line (once a file), and `why` (when given) says so ("is not a regular
// file ..."); it stays empty for an asset that is simply not there.
SDL_RWops* OpenAsset(const std::string& path, std::string* why = nullptr);
// Reads a whole asset; false where it is missing, refused or unreadable (`why` as above).
bool ReadAsset(const std::string& path, std::vector<uint8_t>& out, std::string* why = nullptr);
// The shipped font, as an asset path: every word the game shows is set in it.
std::string FontAsset(bool bold);
// The full name of the shipped font file (for libraries that open a file by name).
std::string FontPath(bool bold);
}  // namespace Resources
