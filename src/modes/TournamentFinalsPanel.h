#pragma once
// The tournament's playoffs: qualifier 1, eliminator, qualifier 2 and final, in that order.
#include <vector>

#include "engine/Component.h"

class FinalsRow;

class TournamentFinalsPanel : public Component {
public:
    // Set in the scene: the four rows in playoff order.
    std::vector<FinalsRow*> DisplayRows;

    // Fills the rows from the open tournament's pairings.
    void SetFinalsData();
};
