#pragma once
// What a match asks of the game around it (match/core/MatchContext.h: its sound, the record
// it is played for and the power-up stock), filled in with the game's own: the sound player,
// the commentator, the current challenge, the milestones and the power-ups. The match scene
// does it for every match it builds.
#include "match/core/MatchContext.h"

void UseGameServices(MatchContext& match);
