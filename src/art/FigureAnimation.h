#pragma once
// FigureAnimation: an animation of a cricketer written as poses — a list of frames, each a Pose
// seen at a heading, with its stay time and an optional event key — and drawn into sprites.
//
// Animations are usually written as a few key poses at chosen frame indices (FromKeys); the
// frames between two keys are blended poses, so a shot of 12 frames needs five or six keys
// (stance, back-lift, down-swing, contact, follow-through, finish).
//
// Drawing: DrawSet renders every frame of a list of animations with one FigureRenderer into an
// Atlas and returns its SpriteSet (labels "<animation>_<frame>", two digits). A frame whose
// picture would be the same as one drawn before (the same solved pose at the same heading) is
// drawn once and shared. Collect turns the set back into FigureAnims with stay times and
// events; Cached does both through ArtCache, so a second scene load does not draw again.
//
// Every frame picture contains its pivot, the ground point under the figure (see
// FigureRenderer), and is trimmed to what the frame covers.
#include <string>
#include <vector>

#include "art/FigureAnim.h"
#include "art/FigureRenderer.h"
#include "art/Pose.h"
#include "art/SpriteSet.h"

class FigureAnimation {
public:
    struct Frame {
        Pose pose;
        float heading = 0;
        float stay = 0.1f;
        std::string event;
    };
    struct Key {
        int frame;
        Pose pose;
    };

    explicit FigureAnimation(std::string name);
    std::string name;
    std::vector<Frame> frames;
    // What the figure stands in when play starts: while frames are drawn when first shown, this
    // animation's first frame is drawn with the set (so the first frames of play draw none).
    bool shownAtStart = false;

    FigureAnimation& Add(const Pose& pose, float heading, float stay, std::string event = "");
    // `count` frames blended from key poses (keys sorted by frame; frames before the first key
    // or after the last take that key's pose), all seen at `heading`, each staying `stay` s.
    static FigureAnimation FromKeys(std::string name, std::vector<Key> keys, int count, float heading, float stay);
    FigureAnimation& SetStay(int frame, float stay);
    FigureAnimation& SetEvent(int frame, std::string key);
    // The same frames seen from another heading.
    FigureAnimation Turned(std::string newName, float heading) const;

    int FrameCount() const { return int(frames.size()); }

    // The sprite label of each frame, per animation; repeated pictures share the label of the
    // first. Working them out solves and compares every pose: a list that never changes keeps
    // them (see Fixed) and hands them to DrawSet and Collect.
    using FrameLabels = std::vector<std::vector<std::string>>;
    static FrameLabels Labels(const std::vector<FigureAnimation>& anims);
    // Every label DrawSet draws a picture for, once each: what a kept copy of the set must hold.
    static std::vector<std::string> DrawnLabels(const std::vector<FigureAnimation>& anims);
    static std::vector<std::string> DrawnLabels(const std::vector<FigureAnimation>& anims, const FrameLabels& labels);
    // While ArtCache draws WHEN_SHOWN, DrawSet draws nothing: each frame is drawn when first
    // shown (see ArtCache::Pictures), and the frame after it in its animation ahead of time,
    // behind the frame loop (DrawingBehind). Where there are no drawing threads (the web build)
    // every frame of such a set waits there instead, drawn by DrawingBehind::Step between frames.
    static SpriteSet DrawSet(const std::string& setName, const std::vector<FigureAnimation>& anims,
                             const FigureRenderer& renderer);
    // The same with the animations' labels already worked out (Labels(anims)).
    static SpriteSet DrawSet(const std::string& setName, const std::vector<FigureAnimation>& anims,
                             const FrameLabels& labels, const FigureRenderer& renderer);
    static std::vector<FigureAnim> Collect(const SpriteSet& set, const std::vector<FigureAnimation>& anims);
    static std::vector<FigureAnim> Collect(const SpriteSet& set, const std::vector<FigureAnimation>& anims,
                                           const FrameLabels& labels);
    // The animations a function of a figure's makes (they never change), their labels and the
    // pictures they draw, each worked out once for the program, and a team's set drawn and
    // collected with them:
    //   using Defs = FigureAnimation::Fixed<&BatsmanArt::Definitions>;
    //   Defs::Anims(), Defs::Drawn(), Defs::DrawSet(key, renderer), Defs::Collect(set)
    template <std::vector<FigureAnimation> (*Make)()>
    struct Fixed {
        static const std::vector<FigureAnimation>& Anims() {
            static const std::vector<FigureAnimation> anims = Make();
            return anims;
        }
        static const FrameLabels& Labels() {
            static const FrameLabels labels = FigureAnimation::Labels(Anims());
            return labels;
        }
        static const std::vector<std::string>& Drawn() {
            static const std::vector<std::string> labels = DrawnLabels(Anims(), Labels());
            return labels;
        }
        static SpriteSet DrawSet(const std::string& setName, const FigureRenderer& renderer) {
            return FigureAnimation::DrawSet(setName, Anims(), Labels(), renderer);
        }
        static std::vector<FigureAnim> Collect(const SpriteSet& set) {
            return FigureAnimation::Collect(set, Anims(), Labels());
        }
    };
    // DrawSet through ArtCache under `cacheKey`, then Collect.
    static std::vector<FigureAnim> Cached(const std::string& cacheKey, const std::vector<FigureAnimation>& anims,
                                          const FigureRenderer& renderer);
};
