/*
 * Builds the whole menu scene in code: the home page, the quick match picker, the result page and
 * the pop-ups, all under one root that carries the MenuController. Each builder makes its nodes,
 * adds the controller component, fills in that component's fields and gives the buttons lambdas
 * that call it. Those lambdas hold raw pointers, so a controller has to live as long as its
 * buttons. Build runs the builders in a fixed order, because later steps use what earlier ones
 * made: the reward offer needs a home page button, and the ad wiring needs the offer and the
 * result page. Code elsewhere reaches the menu through the MenuLinks functions set here.
 */
#include "scenes/MenuScene.h"

#include <algorithm>
#include <string>

#include "art/ArtCatalog.h"
#include "art/LogoArt.h"
#include "art/PowerUpArt.h"
#include "art/UiArt.h"
#include "audio/SoundHelper.h"
#include "effects/PopupTransform.h"
#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "match/LoadingScreen.h"
#include "modes/LogoIconSelection.h"
#include "modes/ManagerScreenChallengeEnd.h"
#include "modes/ManagerScreenDaily.h"
#include "modes/ManagerScreenMilestones.h"
#include "modes/ManagerScreenPractice.h"
#include "modes/ManagerScreenQcSelect.h"
#include "modes/MenuLinks.h"
#include "modes/PowerUpData.h"
#include "modes/PowerUpRow.h"
#include "modes/QC_SelectionTeams.h"
#include "monetization/AdsController.h"
#include "monetization/BannerController.h"
#include "monetization/VexaRewardedVideoCalling.h"
#include "platform/DemoAdOverlay.h"
#include "scenes/BannerClearance.h"
#include "scenes/DailyScreens.h"
#include "scenes/LoadingScreenParts.h"
#include "scenes/MatchSceneValues.h"
#include "scenes/MenuWidgets.h"
#include "scenes/SettingsScreen.h"
#include "scenes/StoreScreens.h"
#include "scenes/TournamentScreens.h"
#include "shell/CoachHintsSwitch.h"
#include "shell/ManagerScreenHome.h"
#include "shell/MenuController.h"
#include "shell/RewardAdPopUp.h"
#include "shell/SettingsPage.h"

namespace {

using P = LoadingScreenParts;
using W = MenuWidgets;

const Color kGold = Color::rgb(255, 222, 110);
const Color kPale = Color::rgb(235, 240, 250);

Image* UiPicture(const std::string& name, GameObject* parent, const std::string& label, Vector2 pos = {}) {
    return P::Picture(name, parent, label, pos);
}

// A pop-up that rises into place over a darkening patch: root (with the motion) > patch, content.
struct Popup {
    PopupTransform* motion = nullptr;
    GameObject* root = nullptr;
    GameObject* content = nullptr;
};
// The resting position goes to the content and not to the root, so the patch stays centred and
// covers the whole canvas wherever the panel rests. The pop-up is returned active; callers fill it
// first and then switch it off where it has to start hidden.
Popup MakePopup(const std::string& name, GameObject* parent, Vector2 restingPos) {
    Popup p;
    p.root = W::Node(name, parent);
    auto* patch = W::Node(name + "Patch", p.root)->AddComponent<Image>();
    patch->size = {Canvas::WIDTH, Canvas::HEIGHT};
    // The alpha starts at 0, so nothing is darkened yet; the motion is handed this patch below as
    // its BgPatch.
    patch->color = Color{0.02f, 0.03f, 0.06f, 0};
    patch->raycastTarget = true;  // what is behind the pop-up takes no presses
    p.content = W::Node(name + "Content", p.root, restingPos);
    p.motion = p.root->AddComponent<PopupTransform>();
    p.motion->ContentPanel = p.content;
    p.motion->BgPatch = patch;
    return p;
}

// The small pop-up panel with a title in its header band and a message under it.
Image* PopupPanel(const std::string& name, GameObject* parent, const std::string& title, const std::string& body,
                  Text** bodyOut = nullptr) {
    Image* panel = UiPicture(name + "Panel", parent, "popup");
    // Positions count from the panel's centre, so half its height is the top edge and the title
    // follows the size of the picture. A panel 300 high would have its top at 150 and its title at
    // 118.
    const float top = panel->size.y / 2;
    P::Label(name + "Title", panel->gameObject, title, {0, top - 32}, {400, 56}, 30, true, Color::white());
    Text* text = W::Ink(name + "Body", panel->gameObject, body, {0, 34}, {390, 110}, 24);
    // Callers that change the message later ask for the text through bodyOut; the others leave it
    // null.
    if (bodyOut) *bodyOut = text;
    return panel;
}

// A team logo in a picker or a result: the shield scaled to fit a box.
Image* TeamLogo(const std::string& name, GameObject* parent, int team, Vector2 pos, Vector2 box) {
    // The aspect is preserved, so the box is a limit and not a stretch. Passing TeamData::NONE
    // makes a logo whose team is chosen later, as the picker's summary, the result and the loading
    // overlay do.
    auto* logo = W::Node(name, parent, pos)->AddComponent<Image>();
    logo->SetSprite(LogoArt::For(team));
    logo->size = box;
    logo->preserveAspect = true;
    return logo;
}

// ---- Home ------------------------------------------------------------------------------------

struct Home {
    // The reward button travels with the page because the offer pop-up, built later under another
    // parent, has to be given it.
    ManagerScreenHome* page = nullptr;
    GameObject* rewardButton = nullptr;
};

// The OK button, the cross and the back key all go through OnInfoClose, so there is one way of
// closing to maintain. The box is built hidden.
GameObject* BuildInfoBox(GameObject* parent, ManagerScreenHome* home) {
    Popup p = MakePopup("InfoBox", parent, {0, 10});
    Image* panel = UiPicture("InfoPanel", p.content, "panel_medium");
    GameObject* c = panel->gameObject;
    UiPicture("InfoRibbon", c, "header_ribbon", {0, 206});
    P::Label("InfoTitle", c, "HOW TO PLAY", {0, 210}, {400, 56}, 30, true, Color::white());
    W::Ink("InfoText", c,
        "Pick your team and an opponent, then chase the challenge: score the runs in the balls given "
        "before your tenth wicket falls.\n\nSwipe the way you want the ball to go, just as it reaches "
        "the bat. A longer swipe hits harder.\n\nPower-ups picked before the first ball last the whole match.",
        {0, 44}, {420, 250}, 19);
    // The first match's coaching notes: on for a new player, back on from here.
    W::Ink("CoachHintsCaption", c, "Coaching hints", {-60, -106}, {240, 34}, 22, true, Text::Align::LEFT);
    const SpriteSet& ui = UiArt::Get();
    // The switch and its button need each other: the press calls the switch, and the switch holds
    // the button's plate and word. So the switch is made first, captured by the handler, and given
    // Plate and Word once the button exists.
    auto* hints = W::Node("CoachHintsSwitch", c)->AddComponent<CoachHintsSwitch>();
    hints->OnSprite = ui.Get("btn_small_green");
    hints->OffSprite = ui.Get("btn_small_grey");
    Button* hintsButton = W::UiButton("CoachHintsButton", c, "btn_small_green", {130, -106}, [hints] { hints->OnToggle(); },
                                      0.7f);
    hints->Plate = hintsButton->gameObject->GetComponent<Image>();
    hints->Word = P::Label("CoachHintsWord", hintsButton->gameObject, "ON", {0, 3}, {160, 50}, 30, true, Color::white());
    W::UiButton("InfoOkButton", c, "btn_ok", {0, -172}, [home] { home->OnInfoClose(); });
    W::UiButton("InfoCloseButton", c, "icon_close_small", {222, 204}, [home] { home->OnInfoClose(); });
    p.motion->OnBack = [home] { home->OnInfoClose(); };
    p.root->SetActive(false);
    return p.root;
}

// The nets: who bowls (remembered), then off to practise; and the timing calibration.
GameObject* BuildPracticeBox(GameObject* parent) {
    Popup p = MakePopup("PracticeBox", parent, {0, 0});
    // The controller sits on the pop-up's root, so it is switched on and off together with the
    // box.
    auto* practice = p.root->AddComponent<ManagerScreenPractice>();
    Image* panel = UiPicture("PracticePanel", p.content, "panel_large");
    GameObject* c = panel->gameObject;
    UiPicture("PracticeRibbon", c, "header_ribbon", {0, 326});
    P::Label("PracticeTitle", c, "PRACTICE NETS", {0, 330}, {400, 56}, 30, true, Color::white());
    W::UiButton("PracticeCloseButton", c, "icon_close", {214, 316}, [practice] { practice->OnClose(); }, 0.8f);
    W::Ink("PracticeText", c, "Ball after ball with no target, for as long as you like. Who bowls to you?", {0, 226},
           {420, 80}, 22);
    const SpriteSet& ui = UiArt::Get();
    practice->ChosenSprite = ui.Get("btn_small_orange");
    practice->OtherSprite = ui.Get("btn_small_grey");
    const char* const words[3] = {"FAST", "SPIN", "BOTH"};
    const char* const names[3] = {"PracticeFastButton", "PracticeSpinButton", "PracticeBothButton"};
    // The index i does four jobs: it places the button (x is -140, 0 and 140), picks its word,
    // fills its slot in ChoiceButtons and is cast to PracticeNets::BOWLING for the caption. The
    // two arrays above therefore have to keep the order of that enum, or a button would be
    // labelled with one kind of bowling and choose another.
    for (int i = 0; i < 3; ++i) {
        const float x = (i - 1) * 140.f;
        Button* b = W::UiButton(names[i], c, "btn_small_grey", {x, 138}, [practice, i] { practice->OnChoice(i); }, 0.74f);
        P::Label(std::string(names[i]) + "Text", b->gameObject, words[i], {0, 3}, {160, 50}, 30, true, Color::white());
        // All three plates start grey. The controller gets them here, along with the chosen and
        // the other sprite, so that it can mark the current choice.
        practice->ChoiceButtons[size_t(i)] = b->gameObject->GetComponent<Image>();
        W::Ink(std::string(names[i]) + "Caption", c,
               PracticeNets::ChoiceName(static_cast<PracticeNets::BOWLING>(i)), {x, 86}, {140, 28}, 17);
    }
    W::UiButton("PracticeStartButton", c, "btn_start", {0, -6}, [practice] { practice->OnStart(); });

    // The timing calibration: what it is, the offset found, and the two buttons.
    W::Ink("CalibrateText", c,
           "Swipes read late on this phone? CALIBRATE: ten balls, each swiped so the bat meets the ball as it "
           "reaches you. Every timing then allows for your offset.",
           {0, -118}, {430, 80}, 19);
    // Made empty and handed to the controller, which has the offset to show.
    practice->OffsetText = W::Ink("CalibrateOffset", c, "", {0, -184}, {430, 30}, 22, true);
    Button* calibrate = W::UiButton("CalibrateButton", c, "btn_small_blue", {-100, -260},
                                    [practice] { practice->OnCalibrate(); });
    P::Label("CalibrateButtonText", calibrate->gameObject, "CALIBRATE", {0, 3}, {170, 50}, 24, true, Color::white());
    Button* reset = W::UiButton("CalibrateResetButton", c, "btn_small_grey", {100, -260},
                                [practice] { practice->OnResetOffset(); });
    P::Label("CalibrateResetButtonText", reset->gameObject, "RESET", {0, 3}, {170, 50}, 24, true, Color::white());
    p.motion->OnBack = [practice] { practice->OnClose(); };
    p.root->SetActive(false);
    return p.root;
}

GameObject* BuildExitBox(GameObject* parent, ManagerScreenHome* home) {
    GameObject* root = W::Node("ExitBox", parent);
    // This box does without the pop-up motion: its dim layer has a fixed opacity of 0.6 and takes
    // the presses meant for the page behind it.
    auto* dim = W::Node("ExitDim", root)->AddComponent<Image>();
    dim->size = {Canvas::WIDTH, Canvas::HEIGHT};
    dim->color = Color{0, 0, 0, 0.6f};
    dim->raycastTarget = true;
    Image* panel = PopupPanel("Exit", root, "Exit Game", "Do you want to leave the game?");
    W::UiButton("ExitConfirmButton", panel->gameObject, "btn_yes", {-100, -84}, [home] { home->OnExitConfirm(); });
    W::UiButton("ExitBackButton", panel->gameObject, "btn_no", {100, -84}, [home] { home->OnExitBack(); });
    return root;
}

// A round icon button with a caption under it (shown and hidden with it).
Button* IconButton(const std::string& name, GameObject* parent, const std::string& icon, const std::string& caption,
                   Vector2 pos, std::function<void()> onClick) {
    Button* b = W::UiButton(name, parent, icon, pos, std::move(onClick));
    // The caption is a child of the button, which is what makes it show and hide with it. Its
    // name, the button's name plus "Caption", is also a key: BuildHome finds the no-ads caption by
    // it.
    P::Label(name + "Caption", b->gameObject, caption, {0, -62}, {130, 30}, 17, true, kPale);
    return b;
}

// Makes the page and its controller first, since nearly every button captures the controller, and
// the info, exit, practice and settings boxes last. Two top buttons call the menu directly,
// because the inventory and the offer are not part of this page.
Home BuildHome(GameObject* parent, MenuController* menu) {
    Home h;
    GameObject* page = W::Node("HomeScreen", parent);
    h.page = page->AddComponent<ManagerScreenHome>();
    ManagerScreenHome* home = h.page;

    Image* emblem = UiPicture("Emblem", page, "splash_logo", {0, 264});
    emblem->transform().localScale = {0.8f, 0.8f, 1};

    // The four ways to play, the day's challenge first; under it whether today's is done.
    constexpr float kPlayScale = 0.92f;
    // The four play buttons stand 86 apart, at 84, -2, -88 and -174. Another one would have to fit
    // above the icon row at -268.
    W::UiButton("DailyButton", page, "btn_daily", {0, 84}, [home] { home->OnDaily(); }, kPlayScale);
    home->DailyState = P::Label("DailyState", page, "", {0, 134}, {420, 28}, 19, true, kGold);
    home->DailyState->outlineColor = Color::rgb(40, 20, 60, 230);
    W::UiButton("QuickChallengeButton", page, "btn_quick_match", {0, -2}, [home] { home->OnQuickChallenge(); },
                kPlayScale);
    W::UiButton("TournamentButton", page, "btn_tournament", {0, -88}, [home] { home->OnTournament(); }, kPlayScale);
    W::UiButton("PracticeButton", page, "btn_practice", {0, -174}, [home] { home->OnPractice(); }, kPlayScale);

    // The switch shows the music's state as the page is made; afterwards it follows the presses.
    const SpriteSet& ui = UiArt::Get();
    home->SoundOn = ui.Get("icon_music_on");
    home->SoundOff = ui.Get("icon_music_off");
    Button* music = IconButton("MusicButton", page, "icon_music_on", "Music", {-212, -268}, [home] { home->OnSound(); });
    home->ButtonSound = music->gameObject->GetComponent<Image>();
    if (!SoundHelper::GetInstance()->MusicEnabled()) home->ButtonSound->SetSprite(home->SoundOff);
    IconButton("SettingsButton", page, "icon_settings", "Settings", {-106, -268}, [home] { home->OnSettings(); });
    IconButton("InfoButton", page, "icon_info", "How to play", {0, -268}, [home] { home->OnInfo(); });
    Button* noAds = IconButton("RemoveAdsButton", page, "icon_remove_ads", "No ads", {106, -268}, [home] { home->OnRemoveAd(); });
    // The lookup goes by the name IconButton gives the caption, and its result is used at once, so
    // renaming the button means changing this string too.
    home->RemoveAdsCaption = noAds->gameObject->FindChild("RemoveAdsButtonCaption")->GetComponent<Text>();
    // Once the ads are bought away a tick on the button says so (with its caption).
    home->RemoveAdsOwned = UiPicture("RemoveAdsOwnedTick", noAds->gameObject, "tick", {30, 30})->gameObject;
    home->RemoveAdsOwned->SetActive(false);
    IconButton("RateButton", page, "icon_rate", "Rate us", {212, -268}, [home] { home->OnRateUs(); });

    // Top corners: the power-up inventory and the free power-up offer.
    IconButton("InventoryButton", page, "icon_store", "Power-ups", {-206, 412}, [menu] { menu->OpenInventory(); });
    // Under it, beside the emblem: what the player has reached.
    IconButton("MilestonesButton", page, "icon_trophy", "Milestones", {-206, 290}, [home] { home->OnMilestones(); });
    h.rewardButton = IconButton("RewardOfferButton", page, "icon_video", "Free", {206, 412},
                                [menu] { menu->OpenRewardAdPopUp(); })->gameObject;

    home->Version = P::Label("Version", page, MenuScene::VERSION_TEXT, {0, -452}, {300, 28}, 16, false,
                             Color::rgb(200, 210, 225, 200));
    home->InfoBox = BuildInfoBox(page, home);
    home->ExitBox = BuildExitBox(page, home);
    home->PracticeBox = BuildPracticeBox(page);
    SettingsPage* settings = SettingsScreen::Build(page);
    // Refreshes the home page's sound display when the settings close, so that its music button
    // does not keep showing an earlier state.
    settings->onClosed = [home] { home->ShowSoundState(); };
    home->SettingsBox = settings->gameObject;
    return h;
}

// ---- Quick challenge ---------------------------------------------------------------------------

// One side of a picker: the icons in rows of at most five.
void BuildPickerSide(GameObject* list, QC_SelectionTeams* panel, const std::vector<TeamData::TEAM_IDS>& teams,
                     bool userSide) {
    const SpriteSet& ui = UiArt::Get();
    const int n = static_cast<int>(teams.size());
    // Nine teams make rows of five and four, eight make two rows of four. The count for the second
    // row, n - perRow, is right only while there are no more than two rows, so a list can hold ten
    // teams at most.
    const int perRow = n > 8 ? 5 : 4;
    for (int i = 0; i < n; ++i) {
        const int row = i / perRow;
        const int inRow = row == 0 ? std::min(n, perRow) : n - perRow;
        const int col = i % perRow;
        // Each row is centred on its own count. With nine teams the first row stands at x = -192,
        // -96, 0, 96 and 192, and the second, of four, at -144, -48, 48 and 144, 88 lower.
        const Vector2 pos{(col - (inRow - 1) / 2.f) * 96.f, -row * 88.f};
        const TeamData::TEAM_IDS team = teams[size_t(i)];
        // The logo is the button: "User_IND", "Opp_AUS" (scripts press them by name).
        const std::string tag = std::string(userSide ? "User_" : "Opp_") + TeamData::TeamShortNameList[team];
        GameObject* iconObj = W::Node(tag + "_Icon", list, pos);
        auto* icon = iconObj->AddComponent<LogoIconSelection>();
        icon->ThisTeam = team;
        // The glow is made before the logo, so it lies behind it.
        Image* glow = W::Node("Glow", iconObj)->AddComponent<Image>();
        glow->SetSprite(ui.Get("logo_selected"), true);
        glow->transform().localScale = {0.66f, 0.66f, 1};
        icon->SelectionGlow = glow->gameObject;
        icon->LogoBtn = TeamLogo(tag, iconObj, team, {}, {68, 80});
        auto* b = icon->LogoBtn->gameObject->AddComponent<Button>();
        b->targetGraphic = icon->LogoBtn;
        // The press hands over the position in the list, not the team's id, so the panel has to
        // read it against a list in the same order as the one passed here.
        b->onClick = [panel, i, userSide] {
            if (userSide)
                panel->OnUserTeamSelect(i);
            else
                panel->OnOppTeamSelect(i);
        };
    }
}

// Both lists grow downwards from their node in steps of 88. The user's rows stand at 214 and 126
// and the opponents' at 6 and -82, which leaves room for the "OPPONENT" heading at 64 that
// BuildQuickChallenge puts between them.
QC_SelectionTeams* BuildPicker(const std::string& name, GameObject* parent, const std::vector<TeamData::TEAM_IDS>& user,
                               const std::vector<TeamData::TEAM_IDS>& opp) {
    GameObject* obj = W::Node(name, parent);
    auto* panel = obj->AddComponent<QC_SelectionTeams>();
    panel->userList = W::Node("UserList", obj, {0, 214});
    panel->oppList = W::Node("OppList", obj, {0, 6});
    BuildPickerSide(panel->userList, panel, user, true);
    BuildPickerSide(panel->oppList, panel, opp, false);
    return panel;
}

// A tab: its selected look, and the button shown in its place while the other tab is chosen.
void BuildTab(GameObject* parent, const std::string& name, const std::string& caption, float x, GameObject*& active,
              GameObject*& button, std::function<void()> onClick) {
    // Both looks are made at the same spot, and the caller's fields receive them through the two
    // reference parameters. The page's controller can then show one and hide the other.
    Image* on = UiPicture(name + "HeadActive", parent, "tab_selected", {x, 342});
    P::Label(name + "HeadActiveText", on->gameObject, caption, {0, 2}, {220, 50}, 24, true, Color::white());
    active = on->gameObject;
    Button* off = W::UiButton(name + "HeadBtn", parent, "tab_unselected", {x, 342}, nullptr);
    // The button is made without a handler and gets this wrapper, which plays the tab sound before
    // it passes the press on. The handler is moved into the closure because onClick itself is gone
    // once this function returns.
    off->onClick = [handler = std::move(onClick)] {
        SoundHelper::GetInstance()->PlaySFX(SoundHelper::SFX_TAB_CLICK);
        handler();
    };
    P::Label(name + "HeadBtnText", off->gameObject, caption, {0, 2}, {220, 50}, 24, true, Color::rgb(210, 218, 230));
    button = off->gameObject;
}

// Builds the page with both pickers in place from the start, one per tab, over a single shared
// summary of the match. The controller gets the tabs, pickers, logos and texts as fields; the page
// starts hidden.
ManagerScreenQcSelect* BuildQuickChallenge(GameObject* parent) {
    GameObject* page = W::Node("QuickChallengeScreen", parent);
    auto* qc = page->AddComponent<ManagerScreenQcSelect>();

    UiPicture("Ribbon", page, "header_ribbon", {0, 424});
    P::Label("Title", page, "QUICK MATCH", {0, 428}, {360, 56}, 32, true, Color::white());
    W::UiButton("BackButton", page, "icon_back", {-226, 424}, [qc] { qc->OnBack(); }, 0.8f);

    BuildTab(page, "International", "INTERNATIONAL", -122, qc->InternationalHeadActive, qc->InternationalHeadBtn,
             [qc] { qc->OnInternationalHead(); });
    BuildTab(page, "IPL", "LEAGUE", 122, qc->IPLHeadActive, qc->IPLHeadBtn, [qc] { qc->OnIPLHead(); });

    Image* panel = UiPicture("PickerPanel", page, "panel_large", {0, -8});
    panel->size = {510, 632};
    GameObject* c = panel->gameObject;
    W::Ink("UserHeading", c, "YOUR TEAM", {0, 272}, {300, 34}, 24, true);
    W::Ink("OppHeading", c, "OPPONENT", {0, 64}, {300, 34}, 24, true);
    qc->InternationalPanel = BuildPicker("InternationalPanel", c, MenuScene::NationalUserTeams(), MenuScene::NationalOppTeams());
    qc->IPLPanel = BuildPicker("IPLPanel", c, MenuScene::LeagueUserTeams(), MenuScene::LeagueOppTeams());

    // The match as picked: both logos face to face and the challenge under them.
    UiPicture("SummaryPlate", c, "row_highlight", {0, -200})->size = {480, 130};
    UiPicture("UserFrame", c, "logo_frame", {-160, -188})->transform().localScale = {0.8f, 0.8f, 1};
    UiPicture("OppFrame", c, "logo_frame", {160, -188})->transform().localScale = {0.8f, 0.8f, 1};
    // The summary starts with no team and empty names. The frames are made before the logos, so
    // that each logo lies on top of its frame.
    qc->SelectedUserLogo = TeamLogo("SelectedUserLogo", c, TeamData::NONE, {-160, -188}, {76, 88});
    qc->SelectedOppLogo = TeamLogo("SelectedOppLogo", c, TeamData::NONE, {160, -188}, {76, 88});
    UiPicture("VsBadge", c, "vs_badge", {0, -188})->transform().localScale = {0.7f, 0.7f, 1};
    qc->SelectedUserName = W::Ink("SelectedUserName", c, "", {-160, -246}, {176, 28}, 18, true);
    qc->SelectedOppName = W::Ink("SelectedOppName", c, "", {160, -246}, {176, 28}, 18, true);
    qc->SelectedUserName->minFontSize = qc->SelectedOppName->minFontSize = 11;  // long names fit their box
    qc->ChallengeText = W::Ink("ChallengeText", c, "", {0, -290}, {460, 36}, 24, true);
    qc->ChallengeText->color = Color::rgb(170, 60, 30);

    W::UiButton("PlayButton", page, "btn_play", {0, -412}, [qc] { qc->OnPlay(); }, 1.05f);
    DailyScreens::AddPlayCode(page);
    page->SetActive(false);
    return qc;
}

// ---- Result ----------------------------------------------------------------------------------

// One line of the result's figures: a caption on the left, the number on the right.
Text* StatRow(const std::string& name, GameObject* parent, const std::string& caption, float y) {
    // The plate is 440 wide, from -220 to 220. The caption's box runs from -200 to 60 and the
    // number's from 90 to 210, so the two cannot meet as long as each keeps to its box.
    UiPicture(name + "Plate", parent, "row_plate", {0, y})->size = {440, 58};
    W::Ink(name + "Caption", parent, caption, {-70, y}, {260, 40}, 24, true)->align = Text::Align::LEFT;
    Text* value = P::Label(name, parent, "0", {150, y}, {120, 44}, 32, true, Color::white());
    value->outlineColor = Color::rgb(40, 30, 20, 220);
    return value;
}

// Builds the result page once, empty, with its controller's fields pointing at the parts that
// change from match to match. It holds the buttons for each way a match can end, and the video
// question as a pop-up of its own.
ManagerScreenChallengeEnd* BuildChallengeEnd(GameObject* parent) {
    const SpriteSet& ui = UiArt::Get();
    GameObject* page = W::Node("ChallengeEndScreen", parent);
    auto* ce = page->AddComponent<ManagerScreenChallengeEnd>();
    // The controller is given both headings so it can swap them; the losing one is only what the
    // picture starts with.
    ce->WinSprite = ui.Get("heading_win");
    ce->LoseSprite = ui.Get("heading_lose");
    ce->ResultHead = UiPicture("ResultHead", page, "heading_lose", {0, 372});

    Image* panel = UiPicture("ResultPanel", page, "panel_large", {0, -34});
    panel->size = {500, 560};
    GameObject* c = panel->gameObject;
    W::Ink("WinnerCaption", c, "WINNER", {-130, 242}, {200, 30}, 20, true);
    W::Ink("LoserCaption", c, "LOSER", {130, 242}, {200, 30}, 20, true);
    UiPicture("WinnerFrame", c, "logo_frame", {-130, 160});
    UiPicture("LoserFrame", c, "logo_frame", {130, 160});
    ce->WinnerLogo = TeamLogo("WinnerLogo", c, TeamData::NONE, {-130, 160}, {96, 112});
    ce->LoserLogo = TeamLogo("LoserLogo", c, TeamData::NONE, {130, 160}, {96, 112});
    // Between the two logos: the match's wagon wheel, with what its colours and end marks mean
    // under it.
    ce->WagonWheelPicture = W::Node("WagonWheel", c, {0, 168})->AddComponent<Image>();
    ce->WagonWheelPicture->size = {140, 120};
    // The wheel takes the ground size and the striker's place from the match scene's own values,
    // so the strokes it draws are on the same scale as the ground they were played on.
    ce->Wheel.groundSize = MatchSceneValues::GroundSize;
    ce->Wheel.striker = {0, MatchSceneValues::StrikerWicketPos};
    // The key asks WagonWheel for its colours, so it changes along with the lines. The colour for
    // one run stands for the whole group of one to three.
    const struct {
        const char* text;
        uint32_t argb;
        float x;
    } key[] = {{"1-3", WagonWheel::LineColour(1), -44}, {"\u25CB4", WagonWheel::LineColour(4), 0},
               {"\u25CF6", WagonWheel::LineColour(6), 40}};  // a four's line ends in a ring, a six's in a disc
    for (const auto& k : key) {
        Text* t = W::Ink("WheelKey", c, k.text, {k.x, 96}, {44, 20}, 15, true);
        // Takes the three colour bytes out of the packed value and leaves the alpha out. For
        // 0xFFAA3C1E, shifting by 16 gives 0xFFAA and the mask keeps 0xAA, so red is 170; green is
        // 0x3C, 60, and blue 0x1E, 30.
        t->color = Color::rgb(int(k.argb >> 16 & 0xFF), int(k.argb >> 8 & 0xFF), int(k.argb & 0xFF));
        t->outline = 2;
        t->outlineColor = Color::rgb(40, 40, 40);
    }
    // Each name inside the panel's inner edge and clear of the wheel's key (a long one is set smaller).
    ce->WinnerName = W::Ink("WinnerName", c, "", {-128, 70}, {176, 30}, 20, true);
    ce->LoserName = W::Ink("LoserName", c, "", {128, 70}, {176, 30}, 20, true);
    ce->WinnerName->minFontSize = ce->LoserName->minFontSize = 13;
    ce->MatchResult = P::Label("MatchResult", c, "", {0, 22}, {440, 56}, 38, true, kGold);
    ce->MatchResult->outlineColor = Color::rgb(90, 40, 10, 230);
    ce->MatchResult->outline = 3;

    // The three rows are 68 apart and their plates 58 high, which leaves a gap of 10 between them.
    ce->RunsMade = StatRow("RunsMade", c, "Runs made", -56);
    ce->BallsFaced = StatRow("BallsFaced", c, "Balls faced", -124);
    ce->Wickets = StatRow("Wickets", c, "Wickets lost", -192);
    ce->BallByBallRow = W::Ink("BallByBallRow", c, "", {0, -246}, {444, 44}, 16, true);

    ce->ContinueButton = W::UiButton("ContinueButton", page, "btn_continue", {0, -392}, [ce] { ce->OnContinue(); })->gameObject;
    // Place and scale come from the controller's own constants, so the layout here and the
    // controller share the same numbers for the paired buttons. Continue starts centred and at
    // full size.
    ce->PlayAgainButton = W::UiButton("PlayAgainButton", page, "btn_play_again", {-ManagerScreenChallengeEnd::PAIRED_X, -392},
                                      [ce] { ce->OnPlayAgain(); }, ManagerScreenChallengeEnd::PAIRED_SCALE)->gameObject;
    // After a lost tournament match: replay it for a video, or take the loss and go on.
    GameObject* retry = W::Node("RetrySet", page);
    W::UiButton("RetryButton", retry, "btn_retry", {-118, -392}, [ce] { ce->OnRetry(); }, 0.74f);
    W::UiButton("SkipRetryButton", retry, "btn_next", {118, -392}, [ce] { ce->OnContinue(); }, 0.74f);
    ce->RetrySet = retry;

    // The pop-up is a child of the result page and not of the pop-up layer, so it goes out of
    // sight whenever the page does.
    Popup p = MakePopup("RetryConfirmAdPopup", page, {0, 20});
    Image* ask = PopupPanel("RetryAsk", p.content, "Play Again?", "Watch a short video to replay this match from its first ball.");
    PopupTransform* motion = p.motion;
    // The controller hears of the choice before the video is asked for. This builder is not given
    // the menu, so the press looks it up; the false marks the video as one for a retry, where the
    // power-up offer passes true.
    ce->BtnConfirmAd = W::UiButton("BtnConfirmAd", ask->gameObject, "btn_watch", {-100, -84}, [ce] {
        ce->OnRetryAdConfirm();
        if (MenuController* m = MenuController::Instance()) m->RequestRewardedVideo(false);
    }, 0.62f);
    W::UiButton("RetryCancelButton", ask->gameObject, "btn_cancel", {100, -84}, [motion] { motion->OnClosePopUp(); }, 0.62f);
    ce->RetryConfirmAdPopup = p.root;

    DailyScreens::AddShare(ce);
    page->SetActive(false);  // the controller shows it when a match was just played
    return ce;
}

// ---- Pop-ups over the pages -----------------------------------------------------------------

PopupTransform* BuildInventory(GameObject* parent, MenuController* menu) {
    Popup p = MakePopup("PowerUpInventory", parent, {0, -10});
    Image* panel = UiPicture("InventoryPanel", p.content, "panel_large");
    GameObject* c = panel->gameObject;
    UiPicture("InventoryRibbon", c, "header_ribbon", {0, 336});
    P::Label("InventoryTitle", c, "POWER-UPS", {0, 340}, {360, 56}, 30, true, Color::white());
    // Whatever its name suggests, OpenStoreScreen is what this panel's cross calls, and the add
    // buttons below call it too before they open the offer.
    W::UiButton("InventoryCloseButton", c, "icon_close_small", {226, 334}, [menu] { menu->OpenStoreScreen(); });

    // Every kind gets a row, 56 apart from 262 downwards: id 0 stands at 262, id 1 at 206 and id 3
    // at 94. A new kind needs no change here, as long as the panel has room for one more row below
    // the last.
    for (int id = 0; id < PowerUpData::TOTAL_PW; ++id) {
        const float y = 262 - id * 56.f;
        GameObject* rowObj = W::Node(std::string("Row_") + PowerUpArt::Name(id), c, {0, y});
        auto* row = rowObj->AddComponent<PowerUpRow>();
        row->PowerId = static_cast<PowerUpData::PW_ID>(id);
        UiPicture("Plate", rowObj, id % 2 ? "row_plate_alt" : "row_plate")->size = {456, 52};
        row->PowerUpIcon = W::Node("Icon", rowObj, {-196, 0})->AddComponent<Image>();
        row->PowerUpIcon->SetSprite(PowerUpArt::For(id), true);
        row->PowerUpIcon->transform().localScale = {0.48f, 0.48f, 1};
        // The kind's name, and under it what it does.
        W::Ink("Name", rowObj, PowerUpData::DisplayName(id), {-40, 9}, {240, 26}, 19, true)->align = Text::Align::LEFT;
        Text* effect = W::Ink("Effect", rowObj, PowerUpData::EffectText(id), {-40, -12}, {240, 20}, 13);
        effect->align = Text::Align::LEFT;
        effect->color = Color::rgb(70, 84, 110);
        W::Ink("Owned", rowObj, "owned", {92, 0}, {80, 30}, 16);
        // Starts at "0" and belongs to the row component, which knows from PowerId whose count it
        // shows.
        row->CountText = W::Ink("Count", rowObj, "0", {138, 0}, {60, 34}, 26, true);
        // More of a kind: the way to earn them is the free power-up offer.
        // (The row keeps no video counter: the offer grants one power-up per video.)
        W::UiButton("AddMore", rowObj, "icon_add", {198, 0}, [row, menu] {
            row->OnAddMore();
            menu->OpenStoreScreen();
            menu->OpenRewardAdPopUp();
        }, 0.48f);
    }
    p.root->SetActive(false);
    return p.motion;
}

// Builds the offer hidden and ties it to the home page button passed in as showButton. The offer
// belongs to the pop-up layer, which is why that button has to come from outside.
RewardAdPopUp* BuildRewardOffer(GameObject* parent, GameObject* showButton) {
    Popup p = MakePopup("RewardAdPopUp", parent, {0, 20});
    auto* offer = p.root->AddComponent<RewardAdPopUp>();
    // The panel is made with an empty message only to get its text back. The offer is given that
    // text first and then its words through SetContentString.
    Text* body = nullptr;
    Image* panel = PopupPanel("RewardOffer", p.content, "Free Power-up", "", &body);
    offer->TextContent = body;
    offer->SetContentString("Watch a short video and win a power-up for your next match!");
    // The offer reacts first, then the video is requested; the true asks for a power-up as the
    // reward. The same flag comes back to the menu through videoRewardReceiver when the video has
    // been watched.
    offer->BtnShowAd = W::UiButton("BtnShowAd", panel->gameObject, "btn_watch", {0, -84}, [offer] {
        offer->OnShowAd();
        if (MenuController* m = MenuController::Instance()) m->RequestRewardedVideo(true);
    }, 0.8f);
    offer->BtnShowPop = showButton;
    PopupTransform* motion = p.motion;
    // The handler has to be set before the cross is made, since the cross takes its own from it.
    // Both ways out then close the pop-up and tell the offer.
    motion->OnBack = [offer, motion] {
        motion->OnClosePopUp();
        offer->OnClose();
    };
    W::UiButton("RewardOfferClose", panel->gameObject, "icon_close_small", {200, 122}, motion->OnBack);
    p.root->SetActive(false);
    return offer;
}

// The prize of a watched video: rises, shows the power-up won, and goes by itself.
Image* BuildRewardResult(GameObject* parent, Text** textOut) {
    Popup p = MakePopup("RewardResult", parent, {0, 20});
    p.motion->AutoClose = true;
    p.motion->CloseDelay = 2.5f;  // long enough to read the prize
    Image* panel = PopupPanel("RewardResultPanel", p.content, "You Won!", "");
    // The icon is put on the content after the panel, so it lies over it. Super shot is only the
    // picture it starts with: the icon is returned, and Build keeps it in the menu so that the
    // power-up won can be shown.
    Image* icon = W::Node("RewardResultIcon", p.content, {0, 40})->AddComponent<Image>();
    icon->SetSprite(PowerUpArt::For(PowerUpData::SUPER_SHOT), true);
    icon->transform().localScale = {0.7f, 0.7f, 1};
    // What was won: its name and what it does, under the icon.
    if (textOut) *textOut = W::Ink("RewardResultText", panel->gameObject, "", {0, -26}, {420, 56}, 20, true);
    PopupTransform* motion = p.motion;
    // The player may close the pop-up before the delay has run out.
    W::UiButton("RewardResultOk", panel->gameObject, "btn_ok", {0, -88}, [motion] { motion->OnClosePopUp(); }, 0.8f);
    p.root->SetActive(false);
    return icon;
}

// The two sides and the challenge, over the menu while the match is being made.
LoadingScreen* BuildLoadingOverlay(GameObject* parent) {
    GameObject* root = W::Node("LoadingOverlay", parent);
    auto* ls = root->AddComponent<LoadingScreen>();
    root->AddComponent<BackKey>();  // the match is on its way: back waits for it
    // The overlay starts as not done, with no teams and empty texts, because the match is not
    // known when the menu is built. All that changes is handed to the LoadingScreen component.
    ls->LoadingDone = false;
    auto* dim = W::Node("OverlayDim", root)->AddComponent<Image>();
    dim->size = {Canvas::WIDTH, Canvas::HEIGHT};
    dim->color = Color{0, 0, 0, 0.75f};
    dim->raycastTarget = true;
    Image* panel = UiPicture("OverlayPanel", root, "panel_medium", {0, 40});
    GameObject* c = panel->gameObject;
    UiPicture("T1Frame", c, "logo_frame", {-130, 110});
    UiPicture("T2Frame", c, "logo_frame", {130, 110});
    ls->T1Logo = TeamLogo("T1Logo", c, TeamData::NONE, {-130, 110}, {96, 112});
    ls->T2Logo = TeamLogo("T2Logo", c, TeamData::NONE, {130, 110}, {96, 112});
    UiPicture("VsBadge", c, "vs_badge", {0, 110});
    ls->T1Name = W::Ink("T1Name", c, "", {-130, 30}, {220, 32}, 20, true);
    ls->T2Name = W::Ink("T2Name", c, "", {130, 30}, {220, 32}, 20, true);
    ls->T1Name->minFontSize = ls->T2Name->minFontSize = 13;
    ls->T1Score = W::Ink("T1Score", c, "", {-130, -2}, {220, 30}, 18);
    ls->T2Score = W::Ink("T2Score", c, "", {130, -2}, {220, 30}, 18);
    ls->ChallengeText = W::Ink("ChallengeText", c, "", {0, -86}, {420, 80}, 24, true);
    // The spinner and its text hang on the root and not on the panel, so they stand below the
    // panel whatever is in it.
    Image* spinner = UiPicture("LoadingCircle", root, "spinner", {0, -300});
    ls->LoadingCircle = spinner;
    ls->LoadingText = P::Label("LoadingText", root, "Loading", {0, -372}, {300, 44}, 30, true, Color::white());
    return ls;
}

// The menu's ads: the waterfall and banner objects, the watch buttons of the power-up offer and
// of the retry (pressable while a video is ready), and a watched video's reward back to the menu.
void WireRewardedVideos(MenuController* menu) {
    // The ads object has to exist first, as the video component is taken from it. The two watch
    // buttons are added only if their pages have been built, which is why Build calls this after
    // them.
    GameObject* ads = AdsController::CreateSceneObject();
    BannerController::CreateSceneObject();
    auto* videos = ads->GetComponent<VexaRewardedVideoCalling>();
    if (menu->RewardAdPop) videos->watchButtons.push_back(menu->RewardAdPop->BtnShowAd);
    if (menu->ChallengeResult) videos->watchButtons.push_back(menu->ChallengeResult->BtnConfirmAd);
    videos->videoRewardReceiver = [menu](bool forPowerUp) { menu->RewardPowerUpReceived(forPowerUp); };
    // The prize panel shows the won power-up's icon.
    PowerUpData* data = PowerUpData::GetInstance();
    // Only empty slots are filled, so a sprite that is already there is kept.
    for (int id = 0; id < PowerUpData::TOTAL_PW; ++id)
        if (!data->PW_Sprites[size_t(id)]) data->PW_Sprites[size_t(id)] = PowerUpArt::For(id);
    // The hook captures nothing and looks the ads object up by name at each request, so it holds
    // no pointer into a scene that may be gone; without the object the request does nothing. The
    // kind of video is set before the ad is shown, because ShowRewardedAd is not told what the
    // reward is for.
    MenuController::RewardedVideoHook = [](bool forPowerUp) {
        GameObject* go = GameObject::Find("AdsController");
        auto* v = go ? go->GetComponent<VexaRewardedVideoCalling>() : nullptr;
        if (!v) return;
        if (forPowerUp) v->powerUpVideos();
        else v->retryVideos();
        v->ShowRewardedAd();
    };
}

// Moves the first team to the end: A, B, C becomes B, C, A. Equal positions in the two lists then
// hold different teams, provided the list has at least two and no repeats. The list must not be
// empty, as both begin() + 1 and front() need an element.
std::vector<TeamData::TEAM_IDS> Rotated(const std::vector<TeamData::TEAM_IDS>& teams) {
    std::vector<TeamData::TEAM_IDS> out(teams.begin() + 1, teams.end());
    out.push_back(teams.front());
    return out;
}

}  // namespace

// The list is made at the first call and lives as long as the program, so the reference stays
// good. Its order is that of the icons in the picker and of the indexes their presses pass on;
// nine teams fill rows of five and four.
const std::vector<TeamData::TEAM_IDS>& MenuScene::NationalUserTeams() {
    static const std::vector<TeamData::TEAM_IDS> teams{
        TeamData::INDIA,      TeamData::AUSTRALIA,  TeamData::PAKISTAN,   TeamData::SOUTHAFRICA, TeamData::SRILANKA,
        TeamData::ENGLAND,    TeamData::BANGLADESH, TeamData::NEWZEALAND, TeamData::NEPAL};
    return teams;
}
// The opponents start one along, so the first pair is India against Australia.
const std::vector<TeamData::TEAM_IDS>& MenuScene::NationalOppTeams() {
    static const std::vector<TeamData::TEAM_IDS> teams = Rotated(NationalUserTeams());
    return teams;
}
// Eight teams, so the picker sets them in two rows of four.
const std::vector<TeamData::TEAM_IDS>& MenuScene::LeagueUserTeams() {
    static const std::vector<TeamData::TEAM_IDS> teams{TeamData::KKR,  TeamData::MI, TeamData::CSK, TeamData::RCB,
                                                       TeamData::DD,   TeamData::KXIP, TeamData::RR, TeamData::SRH};
    return teams;
}
// Shifted by one like the national list, so the first pair is KKR against MI.
const std::vector<TeamData::TEAM_IDS>& MenuScene::LeagueOppTeams() {
    static const std::vector<TeamData::TEAM_IDS> teams = Rotated(LeagueUserTeams());
    return teams;
}

// The jobs call the art getters whose pictures the builders use, so that work can be done before
// Build runs. Each set is a job of its own, which lets the loading be split between them.
std::vector<std::function<void()>> MenuScene::PrepareJobs() {
    return ArtCatalog::SceneJobs({[] { UiArt::Get(); UiArt::Backdrop(); }, [] { LogoArt::Get(); }, [] { PowerUpArt::Get(); }});
}

// Gives other code a way to the menu without a pointer to it. Each link asks for the menu's
// instance at the time of the call, so it can be called when no menu exists: the two actions then
// return false and the two getters null.
void MenuScene::WireMenuLinks() {
    MenuLinks::ChangeScreen = [](MenuLinks::Page page) {
        MenuController* m = MenuController::Instance();
        if (m) m->ChangeScreen(page);
        return m != nullptr;
    };
    MenuLinks::InitiateLoadingGame = [] {
        MenuController* m = MenuController::Instance();
        if (m) m->InitiateLoadingGame();
        return m != nullptr;
    };
    MenuLinks::TournamentSelect = []() -> Component* {
        MenuController* m = MenuController::Instance();
        return m ? m->TournamentSelect : nullptr;
    };
    MenuLinks::QuickChallenge = []() -> ManagerScreenQcSelect* {
        MenuController* m = MenuController::Instance();
        return m ? m->QuickChallenge : nullptr;
    };
}

void MenuScene::Build() {
    WireMenuLinks();
    SoundHelper::GetInstance();
    GameObject* root = W::Node("Menu", nullptr);
    // The controller comes before the pages because their buttons capture it. Its own fields are
    // filled in step by step below, so a handler must not be run until Build is through.
    auto* menu = root->AddComponent<MenuController>();
    P::Backdrop(root, 0.3f);

    // Pages are made before pop-ups, so the whole pop-up layer lies over the whole page layer.
    GameObject* pages = W::Node("Pages", root);
    Home home = BuildHome(pages, menu);
    menu->HomeScreen = home.page;
    menu->QuickChallenge = BuildQuickChallenge(pages);
    menu->ChallengeResult = BuildChallengeEnd(pages);
    TournamentScreens::Build(pages, menu);
    menu->DailyScreen = DailyScreens::BuildDaily(pages);
    menu->MilestonesScreen = DailyScreens::BuildMilestones(pages);
    DailyScreens::WireShare();

    GameObject* popups = W::Node("Popups", root);
    menu->PW_Inventory = BuildInventory(popups, menu);
    menu->RewardAdPop = BuildRewardOffer(popups, home.rewardButton);
    menu->RewardResultIcon = BuildRewardResult(popups, &menu->RewardResultText);
    // Comes after the offer and the result page are stored in the menu, since it takes their watch
    // buttons from there.
    WireRewardedVideos(menu);
    StoreScreens::AddToMenu(home.page->gameObject, popups);
    // The home page's boxes go over everything the page holds, the store button and the
    // cross-promotion icon added just now included: their dark veil covers them and takes
    // their presses.
    home.page->InfoBox->SetAsLastSibling();
    home.page->ExitBox->SetAsLastSibling();
    menu->LoadingTimeInfo = BuildLoadingOverlay(popups);
    // Pages and pop-ups step below the banner while one is shown (the backdrop stays whole).
    for (GameObject* layer : {pages, popups}) {
        auto* clear = layer->AddComponent<BannerClearance>();
        clear->StripHeight = DemoAdOverlay::BANNER_HEIGHT;
        // A function and not a copied flag, so the current state can be read each time it is asked
        // for.
        clear->BannerShown = [] { return BannerController::showingbanner; };
    }
    // Heights count from the middle of the canvas, so this puts the banner 46 below the top edge.
    DailyScreens::BuildBanner(popups, Canvas::HEIGHT / 2.f - 46);
}

// Only the addresses of the two functions are handed over: nothing is built until the scene is
// loaded, when the jobs are meant to come before Build.
SceneDefinition MenuScene::Definition() {
    return SceneDefinition{NAME, BUILD_INDEX, &MenuScene::PrepareJobs, &MenuScene::Build};
}
