#pragma once
// The game in a browser's page: the browser calls for each frame (it cannot be held in a loop),
// and the page's script (web/crease-page.js) tells the game of the back button, of the page being
// hidden or shown, and of saves that reached the browser's storage.
#include <memory>

class ScriptPlayer;

namespace WebPage {
// Plays until the game quits, one frame per call of the browser (a script's fixed frames when one
// is given), then saves, shuts the engine down and tells the page (its "thanks for playing" screen).
// In a browser this never returns (the frames follow); elsewhere it does nothing.
void Run(std::unique_ptr<ScriptPlayer> script);
}  // namespace WebPage
