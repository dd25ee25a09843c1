/*
 * Looks sprites up by label with linear scans that stop at the shorter of the two lists, so a set
 * whose labels and frames differ in length is not read past either; Get builds on Find.
 */
#include "art/SpriteSet.h"

#include "engine/Log.h"

SpritePtr SpriteSet::Find(const std::string& label) const {
    for (size_t i = 0; i < labels.size() && i < frames.size(); ++i)
        if (labels[i] == label) return frames[i];
    return nullptr;
}

SpritePtr SpriteSet::Get(const std::string& label) const {
    SpritePtr s = Find(label);
    if (!s) Debug::LogError(Debug::Str("art: sprite set '", name, "' has no picture '", label, "'"));
    return s;
}

std::vector<SpritePtr> SpriteSet::WithPrefix(const std::string& prefix) const {
    std::vector<SpritePtr> out;
    for (size_t i = 0; i < labels.size() && i < frames.size(); ++i)
        if (labels[i].compare(0, prefix.size(), prefix) == 0) out.push_back(frames[i]);
    return out;
}
