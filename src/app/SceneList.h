#pragma once
// The game's scene list, in build order: 0 "Splash", 1 "Logo", 2 "Menu", 3 "MatchLoading",
// 4 "Match". Registered once at start-up, before the engine starts.
void RegisterScenes();
