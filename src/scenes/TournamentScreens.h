#pragma once
// The two tournament pages of the menu scene: team selection (two tabs of logos, the picked
// team's logo, name and strength bars, play) and the tournament page (points table and
// playoffs on two tabs, the next match or the champion, play or reset with its
// confirmation). Build() makes both pages hidden under `parent` and, given the menu's
// controller, hands them to it: the pages, the fill before the tournament page shows, and the
// hand-over of a tournament match's result from the result page.
class GameObject;
class ManagerScreenTDetails;
class ManagerScreenTSelect;
class MenuController;

class TournamentScreens {
public:
    struct Pages {
        ManagerScreenTSelect* select = nullptr;
        ManagerScreenTDetails* details = nullptr;
    };

    static Pages Build(GameObject* parent, MenuController* menu);
    // What the menu runs before it shows the tournament page: the points table of the open
    // tournament, the next match (or the result), then the playoffs.
    static void Fill(ManagerScreenTDetails* details);
};
