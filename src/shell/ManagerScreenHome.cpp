/*
 * Runs the home page's buttons, pop-up boxes and back key. Each time the page is enabled it writes
 * the daily challenge's line, joins the back-key stack and brings the ad-removal caption up to
 * date; disabling it leaves the stack again. Buttons that lead to another page go through the
 * MenuController instance and do nothing when no menu is loaded, while the boxes are just switched
 * on and off over the page.
 */
#include "shell/ManagerScreenHome.h"

#include "audio/SoundHelper.h"
#include "engine/Application.h"
#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "monetization/StorePurchases.h"
#include "modes/DailyChallenge.h"
#include "modes/DailyRecord.h"
#include "shell/MenuController.h"

namespace {
// A box counts as open only if its parents are active too; a missing one counts as closed, so the
// back key moves on to the next case.
bool IsOpen(const GameObject* go) { return go && go->activeInHierarchy(); }
void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void ManagerScreenHome::Start() { Show(ExitBox, false); }

std::string ManagerScreenHome::DailyStateText() {
    const int today = DailyChallenge::Today();
    const DailyRecord record = DailyRecord::Load();
    // With a streak of 3 and today's match won the line reads "Today's done: won - streak 3"; a
    // streak of 0 adds no tail.
    const int streak = record.StreakAsOf(today).current;
    const std::string tail = streak > 0 ? " - streak " + std::to_string(streak) : std::string();
    if (const DailyRecord::Entry* e = record.ResultOf(today))
        return std::string("Today's done: ") + (e->won ? "won" : "lost") + tail;
    return "Today's challenge is waiting" + tail;
}

void ManagerScreenHome::OnEnable() {
    if (DailyState) DailyState->text = DailyStateText();
    BackKey::Join(this, [this] { OnBackKey(); });
    // Run at once so that an owned ad removal shows as soon as the page does, not a frame later.
    Update();
}

void ManagerScreenHome::Update() {
    if (!StorePurchases::Owns(IapItems::REMOVE_ADS)) return;
    // This runs every frame, so the text and the badge are only touched while they still differ
    // from the owned state.
    if (RemoveAdsCaption && RemoveAdsCaption->text != REMOVE_ADS_OWNED) RemoveAdsCaption->text = REMOVE_ADS_OWNED;
    if (RemoveAdsOwned && !RemoveAdsOwned->activeSelf()) RemoveAdsOwned->SetActive(true);
}

void ManagerScreenHome::OnDisable() { BackKey::Leave(this); }

void ManagerScreenHome::OnBackKey() {
    // The information box is tested first, so with both boxes open one press closes it and a
    // second closes the exit box.
    if (IsOpen(InfoBox))
        Show(InfoBox, false);
    else if (IsOpen(ExitBox))
        Show(ExitBox, false);
    else
        Show(ExitBox, true);
}

void ManagerScreenHome::OnQuickChallenge() {
    if (MenuController* m = MenuController::Instance()) m->ChangeScreen(MenuController::QC_SELECT);
}

void ManagerScreenHome::OnTournament() {
    if (MenuController* m = MenuController::Instance()) m->ChangeScreen(MenuController::TOURNAMENT_SELECT);
}

void ManagerScreenHome::OnDaily() {
    if (MenuController* m = MenuController::Instance()) m->ChangeScreen(MenuController::DAILY);
}

void ManagerScreenHome::OnMilestones() {
    if (MenuController* m = MenuController::Instance()) m->ChangeScreen(MenuController::MILESTONES);
}

void ManagerScreenHome::OnPractice() { Show(PracticeBox, true); }

void ManagerScreenHome::OnSound() {
    SoundHelper* sh = SoundHelper::GetInstance();
    sh->SetEnableBgMusic(!sh->MusicEnabled());
    ShowSoundState();
}

void ManagerScreenHome::ShowSoundState() {
    if (ButtonSound) ButtonSound->SetSprite(SoundHelper::GetInstance()->MusicEnabled() ? SoundOn : SoundOff);
}

void ManagerScreenHome::OnSettings() { Show(SettingsBox, true); }

void ManagerScreenHome::OnInfo() { Show(InfoBox, true); }
void ManagerScreenHome::OnInfoClose() { Show(InfoBox, false); }

void ManagerScreenHome::OnRemoveAd() {
    if (StorePurchases::Owns(IapItems::REMOVE_ADS)) {
        Debug::Log("Home: the ads are removed already");
        return;
    }
    if (MenuController* m = MenuController::Instance()) m->RequestRemoveAdsPurchase();
}

void ManagerScreenHome::OnZindleLink() {}

void ManagerScreenHome::OnRateUs() { Application::OpenURL(RATE_URL_PREFIX + Application::identifier()); }

void ManagerScreenHome::OnExitConfirm() { Application::Quit(); }

void ManagerScreenHome::OnExitBack() { Show(ExitBox, false); }
