/*
 * Counts the lines the text is expected to wrap to, then sizes text and strip from that count.
 */
#include "scenes/DebugTextDock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/UI.h"

int DebugTextDock::EstimatedLines(const std::string& s, float boxWidth, int fontSize) {
    if (s.empty()) return 0;
    // The game font's average glyph is a little over half its size wide.
    const float perLine = std::max(1.f, boxWidth / (0.56f * static_cast<float>(fontSize)));
    int lines = 0;
    size_t start = 0;
    for (;;) {
        size_t end = s.find('\n', start);
        const size_t len = (end == std::string::npos ? s.size() : end) - start;
        // A blank line still counts as one. At width 520 and size 13, perLine is about 71.4, so
        // 100 characters take ceil(1.4) = 2 lines.
        lines += std::max(1, static_cast<int>(std::ceil(static_cast<float>(len) / perLine)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

void DebugTextDock::Update() {
    if (!text) return;
    const int lines = EstimatedLines(text->text, text->size.x, text->fontSize);
    const float h = static_cast<float>(lines) * lineHeight;
    // For an empty text h is 0: the box keeps one line's height while the strip is hidden.
    text->size.y = std::max(h, lineHeight);
    text->transform().localPosition.y = bottom + h / 2;
    if (strip) {
        strip->gameObject->SetActive(lines > 0);
        strip->size.y = h + 2 * padding;
        strip->transform().localPosition.y = bottom + h / 2;
    }
}
