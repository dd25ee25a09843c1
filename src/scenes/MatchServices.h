#pragma once
// What a match asks of the game around it (match/core/MatchContext.h: its sound and the record
// it is played for), filled in with the game's own: the sound player, the commentator, the
// current challenge and the milestones. The match scene does it for every match it builds.
#include "match/core/MatchContext.h"

void UseGameServices(MatchContext& match);
