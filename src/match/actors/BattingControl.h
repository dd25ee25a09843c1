#pragma once
// The batting HUD: holds the selected shot type and shows it on a button that cycles
// LOFTED -> DEFENSIVE -> GROUNDED -> LOFTED, owns the swipe input, the movement handle and the
// run controls, and resets them between deliveries. The selected type survives from ball to
// ball.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Texture.h"
#include "match/core/MatchActor.h"
#include "match/core/MatchContext.h"

class Button;
class SwipeControl;
class MovementControl;
class RBTWControl;

class BattingControl : public Component, public MatchActor {
public:
    using SHOT_TYPE = MatchContext::SHOT_TYPE;
    using enum MatchContext::SHOT_TYPE;

    SHOT_TYPE curShotType = LOFTED;

    // Set in the scene.
    Button* ShotTypeButton = nullptr;  // its image shows the selected type; click bound to SetShotButtonStateSwitch
    SpritePtr LoftSprite;
    SpritePtr GroundSprite;
    SpritePtr DefenseSprite;
    SwipeControl* SwipwBatting = nullptr;
    MovementControl* MoveBatsman = nullptr;
    RBTWControl* Rbtw = nullptr;

    SHOT_TYPE ShotTypeSelection() const { return curShotType; }

    void SetShotButtonStateSwitch();
    void SetUIControlState(bool visible);
    void PlayShot(float degree);
    void Reset();

    // The button picture of a shot type.
    SpritePtr SpriteFor(SHOT_TYPE type) const;

    void Awake() override;
    void Start() override;

private:
    void ShowSelectedType();
};
