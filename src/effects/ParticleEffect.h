#pragma once
// The boundary confetti burst: a four throws one fountain of ribbons from the bottom centre of
// the screen, a six throws two, from the bottom corners. The pieces become children of this
// object and remove themselves once they have fallen off the screen.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"

class ParticleEffect : public Component {
public:
    Template PF_Ribbon;                  // one piece: an image with a Ribbon on it
    std::vector<SpritePtr> RibbonSprtes; // pictures the pieces choose from
    int ParticlaCount = 0;               // pieces per fountain

    void StartEfect(bool isDouble);

private:
    void SpawnRibbon(float x);
};
