#pragma once
// The menu's pages for coming back: the daily challenge's page (today's challenge, the streak,
// the last 30 days), the milestones page, the PLAY A CODE pop-up of the quick-challenge page,
// the SHARE button of the result page, and the milestone banner. Each Build makes its part
// under `parent`, hidden where it is a page, and the menu scene hands the pages to the menu.
class GameObject;
class ManagerScreenChallengeEnd;
class ManagerScreenDaily;
class ManagerScreenMilestones;
class MilestoneBanner;
class PlayCodeEntry;

class DailyScreens {
public:
    static ManagerScreenDaily* BuildDaily(GameObject* parent);
    static ManagerScreenMilestones* BuildMilestones(GameObject* parent);
    // The PLAY A CODE button on the quick-challenge page and its pop-up with the keyboard.
    static PlayCodeEntry* AddPlayCode(GameObject* quickChallengePage);
    // SHARE on the result page, with the lines about a daily and about what sharing did.
    static void AddShare(ManagerScreenChallengeEnd* result);
    // The banner that says a milestone was earned, a band whose middle rests at shownY.
    static MilestoneBanner* BuildBanner(GameObject* parent, float shownY);
    // The share mechanism: the phone's share sheet; elsewhere the clipboard.
    static void WireShare();
};
