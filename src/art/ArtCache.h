#pragma once
// ArtCache: the process-wide store of built sprite sets.
//
// Drawing is done once: the first Get for a key runs make() (or loads what an earlier run drew,
// when a disk folder is set) and keeps its SpriteSet until the set is released or Clear() is
// called, so a scene that loads twice does not draw again. Safe to
// call from several threads; make() runs without the lock held, and if two threads build the
// same key at once the first result is kept.
//
//   const SpriteSet& hud = ArtCache::Get("hud", [] { return BuildHud(); });
//
// Rounds of use: a scene keeps only the pictures it needs. Loading a scene starts a round
// (BeginRound); every Get or Touch from then on marks its set as used in that round; once the
// scene's sets are all there, ReleaseUnused(round) drops every set nobody asked for since, that
// is what only the scenes before used. Sprites still held by objects stay alive until those
// objects go (the pixels are freed with the last holder); the next Get for a dropped key draws
// it again. The reference Get returns stays valid until its set is released or the cache cleared.
#include <functional>
#include <string>
#include <vector>

#include "art/SpriteSet.h"

class ArtCache {
public:
    // How the sets are made, for the whole program:
    //   DRAWN     drawn when first asked for (or loaded from the disk folder), as always.
    //   SKETCHED  only their geometry is made when first asked for (see ArtCanvas::Pass): every
    //             picture's size, pivot and place in its atlas, as sizes, hit areas and layout
    //             need them; no pixel is drawn. A set is drawn, whole, when something first
    //             reads the pixels of one of its pictures (make() runs again then, so it must
    //             own what it uses). A figure frame keeps its pose's whole bounds (the same
    //             ground point) instead of being cut down to what it covers. Nothing is read
    //             from or kept in the disk folder. For a run that shows nothing: a sim, a
    //             headless run that takes no screenshot.
    //   WHEN_SHOWN  as DRAWN, but a figure set's frames are each drawn when first shown (see
    //             FigureAnimation::DrawSet): at first a frame is its pose's whole frame, and the
    //             renderer settles it (draws it, cuts it down) before it draws it; the frame
    //             after it in its animation is drawn ahead on a drawing thread, and the first
    //             frame of what a figure stands in when play starts is drawn with the set (see
    //             FigureAnimation::shownAtStart). A set drawn so
    //             is never whole, so it is not kept in the disk folder. For a run that shows
    //             pictures: a window, screenshots.
    //
    // A set that comes out whole (every picture drawn and final: DRAWN, and WHEN_SHOWN but for
    // figure sets) can be drawn again: its textures' memory copies may be let go once they are
    // on a graphics device (Texture::LetGoOfPixels), and reading one draws the set again with
    // the same maker, as the set was made at first, the same pixels (see Texture::SetRedraw).
    enum class Pictures { DRAWN, WHEN_SHOWN, SKETCHED };
    static void SetPictures(Pictures pictures);
    // How sets are made now (on a thread that draws a set again: as that set was made).
    static Pictures GetPictures();

    static const SpriteSet& Get(const std::string& key, const std::function<SpriteSet()>& make);
    // A kept file lacking any picture the set's drawing makes is not loaded: the set is drawn
    // again. What the drawing makes is known from a sketch of it (no pixels drawn), or, where
    // that is dearer than listing them, from `labels`.
    static const SpriteSet& Get(const std::string& key, const std::function<SpriteSet()>& make,
                                const std::vector<std::string>& labels);
    // Pictures of a set that its scene does not show at once (the HUD's badges for how a ball
    // went): where figure frames are drawn when shown (WHEN_SHOWN) and there are drawing threads,
    // only their geometry is made now (as SKETCHED makes it), and they are drawn behind the
    // frame loop (DrawingBehind, after the frames it draws ahead) once the preparation of the
    // scene has finished (DrawPutOff), or when one of them is first read, whichever comes first. Otherwise make() runs at once.
    // `key` is the set they belong to: it is kept in the disk folder once they are drawn.
    //   SpriteSet later = ArtCache::PutOff("hud", BuildHudInPlay);
    static SpriteSet PutOff(const std::string& key, const std::function<SpriteSet()>& make);
    // Starts drawing what has been put off (a scene's preparation calls it when it finishes).
    static void DrawPutOff();
    // Draws whatever is put off and waits until it, and all else behind the frame loop, is
    // drawn (benchmarks, tests).
    static void WaitForPutOff();

    // Whether the set is cached (marks nothing).
    static bool Has(const std::string& key);
    // Marks a cached set as used in the current round; false if it is not cached.
    static bool Touch(const std::string& key);

    // Starts a new round of use and returns its number.
    static unsigned BeginRound();
    // Drops every set not used in `round` or a later one and tells the release listeners;
    // returns the number of sets dropped.
    static size_t ReleaseUnused(unsigned round);
    // While set, ReleaseUnused drops nothing: for a run that goes back and forth between the
    // same scenes hundreds of times (the autoplay sim), where drawing the match's pictures again
    // after every menu visit would be most of its time and memory is not what it is measured by.
    static void SetKeepAll(bool keep);
    // Called with the key of each set ReleaseUnused drops (the figure caches forget their
    // animations of it). Returns an id for RemoveReleaseListener.
    static int AddReleaseListener(std::function<void(const std::string&)> onRelease);
    static void RemoveReleaseListener(int id);

    // Drops every set (tests and benchmarks; sprites still held elsewhere stay alive, and the
    // release listeners are not called).
    static void Clear();
    static size_t Count();
    // Cached keys, sorted.
    static std::vector<std::string> Keys();
    // Bytes of pixels held in memory by the cached sets, each texture counted once (pictures not
    // drawn yet, and those let go once on a graphics device, hold none).
    static size_t PixelBytes();
    // How many sets Get has drawn since the program started (cache misses).
    static size_t Builds();

    // Drawn sets are also kept as files in this folder (empty: not kept; see ArtDiskCache): a
    // set not in memory is loaded from its file when that checks out, otherwise drawn and its
    // file written anew. Loads from disk are not counted as Builds. Setting a folder tidies it
    // (what earlier runs left half written, links, the folder over its size).
    static void SetDiskFolder(const std::string& folder);
    static std::string DiskFolder();
    static size_t DiskLoads();
};
