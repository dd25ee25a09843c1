/*
 * Shows one of five pictures from the row for the bowler's type, picked by movement and tinted by
 * speed. Both rows are hidden first, so a picture from an earlier delivery does not stay up beside
 * the new one.
 */
#include "match/PitchPoint.h"

#include "engine/GameObject.h"
#include "engine/UI.h"

namespace {
void Show(Image* img, bool shown) {
    if (img) img->gameObject->SetActive(shown);
}
}  // namespace

// Each bound belongs to the band below it: 0.3 gives 2, while -0.3 gives 3.
int PitchPoint::IndicatorIndex(float movement) {
    if (movement > 0.75f) return 0;
    if (movement > 0.3f) return 1;
    if (movement > -0.3f) return 2;
    if (movement > -0.75f) return 3;
    return 4;
}

Color PitchPoint::IndicatorColor(float speed, BowlerAttribute::BOWLER_TYPE type) {
    if (type == BowlerAttribute::FAST) {
        if (speed > 0.8f) return {0, 1, 1, 0.5f};
        if (speed > 0.5f) return {1, 0.5f, 0.5f, 0.5f};
        return {1, 0, 0, 0.5f};
    }
    if (speed > 0.8f) return {1, 1, 0, 0.5f};
    if (speed > 0.5f) return {1, 0.5f, 0, 0.5f};
    return {1, 0, 0, 0.5f};
}

void PitchPoint::SetIndicator(float movement, float speed, BowlerAttribute::BOWLER_TYPE type) {
    Reset();
    // Types other than OFF_SPIN use the swing row.
    Image* img = (type == BowlerAttribute::OFF_SPIN ? SpinIndecators : SwingIndecators)[IndicatorIndex(movement)];
    if (!img) return;
    Show(img, true);
    img->color = IndicatorColor(speed, type);
}

void PitchPoint::Reset() {
    for (Image* img : SpinIndecators) Show(img, false);
    for (Image* img : SwingIndecators) Show(img, false);
}
