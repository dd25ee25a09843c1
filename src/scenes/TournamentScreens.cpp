/*
 * Builds the two tournament pages as trees of scene nodes and ties them to their screen
 * components. Build runs one builder per page; each stores pointers to its widgets in the
 * component's fields and gives the buttons lambdas that hold the component's raw pointer, so the
 * component has to outlive its buttons. Texts and logos that depend on the tournament start empty,
 * as "0" or as NONE, and Fill has them set later through the component and its two tables. With a
 * menu, Build also hands over the pages and a callback to Fill; with or without one, it installs
 * the static hook that carries a match result into the IPLTournament instance.
 */
#include "scenes/TournamentScreens.h"

#include <functional>
#include <string>

#include "art/LogoArt.h"
#include "art/UiArt.h"
#include "audio/SoundHelper.h"
#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "modes/FinalsRow.h"
#include "modes/IPLTournament.h"
#include "modes/LogoIconSelection.h"
#include "modes/ManagerScreenChallengeEnd.h"
#include "modes/ManagerScreenTDetails.h"
#include "modes/ManagerScreenTSelect.h"
#include "modes/TeamStandingRow.h"
#include "modes/TournamentFinalsPanel.h"
#include "modes/TournamentStandingPanel.h"
#include "modes/TournamentTeamSelect.h"
#include "scenes/LoadingScreenParts.h"
#include "scenes/MenuWidgets.h"
#include "shell/MenuController.h"

namespace {

using P = LoadingScreenParts;
using W = MenuWidgets;

const Color kGold = Color::rgb(255, 222, 110);
const Color kPale = Color::rgb(235, 240, 250);
const Color kRed = Color::rgb(170, 60, 30);

// A text button: a plain coloured button with its word written over it.
Button* WordButton(const std::string& name, GameObject* parent, const std::string& plate, const std::string& word,
                   Vector2 pos, std::function<void()> onClick, float scale = 1) {
    Button* b = W::UiButton(name, parent, plate, pos, std::move(onClick), scale);
    // The word is a child of the button's object, so showing, hiding or moving that object takes
    // the word along. BuildDetails relies on this when it keeps just the gameObject of BtnReset.
    P::Label(name + "Text", b->gameObject, word, {0, 3}, {280, 60}, 34, true, Color::white());
    return b;
}

// Makes an image of a team's logo, fitted into `box` without stretching. `team` is a plain int, so
// an id or NONE can be passed; NONE is used for slots whose team is not known at build time. The
// size is set after the sprite, so the box is the size that stays.
Image* TeamLogo(const std::string& name, GameObject* parent, int team, Vector2 pos, Vector2 box) {
    auto* logo = W::Node(name, parent, pos)->AddComponent<Image>();
    logo->SetSprite(LogoArt::For(team));
    logo->size = box;
    logo->preserveAspect = true;
    return logo;
}

// A tab header: its chosen look, and the button shown in its place while the other is chosen.
void Tab(GameObject* parent, const std::string& name, const std::string& caption, Vector2 pos, GameObject*& active,
         GameObject*& button, std::function<void()> onClick) {
    Image* on = P::Picture(name + "Active", parent, "tab_selected", pos);
    P::Label(name + "ActiveText", on->gameObject, caption, {0, 2}, {220, 50}, 24, true, Color::white());
    // `active` and `button` are references to the caller's pointers, so these assignments fill the
    // page component's own fields. Both looks stand at the same spot and neither is hidden here:
    // showing one and hiding the other is left to the component.
    active = on->gameObject;
    // No handler is passed because onClick is assigned just below. That one plays the tab sound
    // first and then runs the page's handler.
    Button* off = W::UiButton(name + "Btn", parent, "tab_unselected", pos, nullptr);
    off->onClick = [handler = std::move(onClick)] {
        SoundHelper::GetInstance()->PlaySFX(SoundHelper::SFX_TAB_CLICK);
        handler();
    };
    P::Label(name + "BtnText", off->gameObject, caption, {0, 2}, {220, 50}, 24, true, Color::rgb(210, 218, 230));
    button = off->gameObject;
}

// The header shared by both pages. Positions count from the middle of the page with y upwards, so
// 424 is near the top and the play buttons' -412 near the bottom.
void PageTitle(GameObject* page, const std::string& title, std::function<void()> onBack) {
    P::Picture("Ribbon", page, "header_ribbon", {0, 424});
    P::Label("Title", page, title, {0, 428}, {360, 56}, 32, true, Color::white());
    W::UiButton("BackButton", page, "icon_back", {-226, 424}, std::move(onBack), 0.8f);
}

// ---- Team selection ----------------------------------------------------------------------------

// One tab: the eight teams of a tournament in two rows of four, in slot order.
TournamentTeamSelect* TeamTab(const std::string& name, GameObject* parent, int firstTeam) {
    const SpriteSet& ui = UiArt::Get();
    GameObject* obj = W::Node(name, parent);
    auto* tab = obj->AddComponent<TournamentTeamSelect>();
    tab->userList = W::Node("UserList", obj, {0, 196});
    for (int k = 0; k < IPLTournament::TEAM_COUNT; ++k) {
        // Needs the tournament's teams to have consecutive ids starting at `firstTeam`. The same
        // id picks the logo and indexes TeamShortNameList, so reordering the ids changes which
        // teams a tab offers and the names of its buttons.
        const auto team = static_cast<TeamData::TEAM_IDS>(firstTeam + k);
        // k % 4 is the column, and the 1.5 centres the four of them: x is -168, -56, 56 or 168. k
        // / 4 is an integer division, so slots 0 to 3 get y 0 and slots 4 to 7 get y -112. Slot 6,
        // for example, stands at (56, -112).
        const Vector2 pos{(k % 4 - 1.5f) * 112.f, -(k / 4) * 112.f};
        // The logo is the button: "Tour_KKR", "Tour_IND" (scripts press them by name).
        const std::string tag = std::string("Tour_") + TeamData::TeamShortNameList[team];
        GameObject* iconObj = W::Node(tag + "_Icon", tab->userList, pos);
        auto* icon = iconObj->AddComponent<LogoIconSelection>();
        icon->ThisTeam = team;
        // The glow is made before the logo so that it lies behind it, just as plates are made
        // before the texts on them.
        Image* glow = W::Node("Glow", iconObj)->AddComponent<Image>();
        glow->SetSprite(ui.Get("logo_selected"), true);
        glow->transform().localScale = {0.76f, 0.76f, 1};
        icon->SelectionGlow = glow->gameObject;
        icon->LogoBtn = TeamLogo(tag, iconObj, team, {}, {80, 94});
        auto* b = icon->LogoBtn->gameObject->AddComponent<Button>();
        b->targetGraphic = icon->LogoBtn;
        // Passes the slot k, counted from 0 within this tab, and not the team id. Both captures
        // are copies, since the loop variable is gone by the time of a press. The button is added
        // directly and not through UiButton, so the handler plays the click itself.
        b->onClick = [tab, k] {
            SoundHelper::GetInstance()->PlaySFX(SoundHelper::SFX_BUTTON_CLICK);
            tab->OnUserTeamSelect(k);
        };
    }
    return tab;
}

// A strength bar with its icon and caption; returns the fill.
Image* StrengthBar(const std::string& name, GameObject* parent, const std::string& icon, const std::string& caption,
                   float y) {
    P::Picture(name + "Icon", parent, icon, {-196, y});
    W::Ink(name + "Caption", parent, caption, {-116, y}, {110, 30}, 20, true, Text::Align::LEFT);
    Image* frame = P::Picture(name + "Frame", parent, "bar_frame_small", {80, y});
    Image* fill = P::Picture(name, frame->gameObject, "bar_fill_small", {0, 0});
    // With a horizontal fill, fillAmount from 0 to 1 is the share of the bar's width that shows.
    // It starts empty, and the caller sets the strength through the returned image.
    fill->fillMethod = Image::FillMethod::HORIZONTAL;
    fill->fillAmount = 0;
    return fill;
}

ManagerScreenTSelect* BuildSelect(GameObject* parent) {
    GameObject* page = W::Node("TournamentSelectScreen", parent);
    auto* ts = page->AddComponent<ManagerScreenTSelect>();
    PageTitle(page, "TOURNAMENT", [ts] { ts->OnBack(); });
    Tab(page, "InternationalHead", "INTERNATIONAL", {-122, 342}, ts->InternationalHeadActive, ts->InternationalHeadBtn,
        [ts] { ts->OnInternationalHead(); });
    Tab(page, "IPLHead", "LEAGUE", {122, 342}, ts->IPLHeadActive, ts->IPLHeadBtn, [ts] { ts->OnIPLHead(); });

    Image* panel = P::Picture("TeamPanel", page, "panel_large", {0, -8});
    panel->size = {510, 632};
    GameObject* c = panel->gameObject;
    W::Ink("ChooseHeading", c, "CHOOSE YOUR TEAM", {0, 276}, {360, 34}, 24, true);
    // Both tabs fill the same area of the panel, and the component shows the one that is chosen.
    // INDIA and KKR have to be the first ids of their groups, because TeamTab counts up from them.
    ts->InternationalPanel = TeamTab("InternationalPanel", c, TeamData::INDIA);
    ts->IPLPanel = TeamTab("IPLPanel", c, TeamData::KKR);

    // The picked team: logo in its socket, full name, and how strong it bats and bowls.
    P::Picture("SummaryPlate", c, "row_highlight", {0, -150})->size = {480, 270};
    P::Picture("SelectedFrame", c, "logo_frame", {0, -82});
    // INDIA is just the starting picture; the name below starts empty and both bars at 0. All four
    // are kept in `ts` so that they can be set together for the picked team.
    ts->SelectedUserLogo = TeamLogo("SelectedUserLogo", c, TeamData::INDIA, {0, -82}, {96, 112});
    ts->SelectedUserName = W::Ink("SelectedUserName", c, "", {0, -166}, {440, 36}, 28, true);
    ts->BarBat = StrengthBar("BarBat", c, "icon_bat_small", "Batting", -212);
    ts->BarBowl = StrengthBar("BarBowl", c, "icon_ball_small", "Bowling", -260);

    W::UiButton("TournamentPlayButton", page, "btn_play", {0, -412}, [ts] { ts->OnPlay(); }, 1.05f);
    // Hidden only after the whole tree is made and the fields of `ts` are set, so the first time
    // the page is shown it is complete.
    page->SetActive(false);
    return ts;
}

// ---- Tournament page -----------------------------------------------------------------------------

// Column centres of the points table.
constexpr float kColName = -108, kColP = 14, kColW = 54, kColL = 94, kColPts = 142, kColRR = 202;

TournamentStandingPanel* BuildPointTable(GameObject* parent) {
    GameObject* obj = W::Node("PointTable", parent);
    auto* table = obj->AddComponent<TournamentStandingPanel>();
    const float top = 268;
    Image* head = P::Picture("HeaderPlate", obj, "row_highlight", {0, top});
    head->size = {480, 36};
    struct Col { const char* name; const char* text; float x; float w; };
    // Headings and row cells take their x from the same kCol constants, so a column moves as a
    // whole when its constant changes; the widths are repeated in both places and have to be kept
    // equal by hand. The exact float comparison below is sound because col.x is a plain copy of
    // kColName.
    for (Col col : {Col{"HeadTeam", "TEAM", kColName, 204}, Col{"HeadP", "P", kColP, 40}, Col{"HeadW", "W", kColW, 40},
                    Col{"HeadL", "L", kColL, 40}, Col{"HeadPts", "PTS", kColPts, 52}, Col{"HeadRR", "NRR", kColRR, 64}})
        W::Ink(col.name, obj, col.text, {col.x, top}, {col.w, 28}, 17, true,
            col.x == kColName ? Text::Align::LEFT : Text::Align::CENTER);
    for (int i = 0; i < IPLTournament::TEAM_COUNT; ++i) {
        // Rows are 40 apart with plates 36 high, which leaves a gap of 4. The first row stands at
        // 268 - 40 = 228 and the eighth at 228 - 280 = -52.
        const float y = top - 40 - i * 40.f;
        GameObject* rowObj = W::Node("Row_" + std::to_string(i + 1), obj, {0, y});
        auto* row = rowObj->AddComponent<TeamStandingRow>();
        // The four places that go through to the playoffs stand out.
        P::Picture("Plate", rowObj, i < 4 ? "row_plate" : "row_plate_alt", {0, 0})->size = {480, 36};
        // The player's own team: a gold band over its plate, a star by its place.
        Image* mark = P::Picture("UserHighlight", rowObj, "row_highlight", {0, 0});
        mark->size = {480, 36};
        // The star is a child of the gold band, so switching UserHighlight shows or hides both.
        // Its centre at -250 is just outside the 480 wide plate, whose left edge is at -240, which
        // leaves the place number at -224 readable.
        P::Picture("UserStar", mark->gameObject, "star", {-250, 0})->transform().localScale = {0.6f, 0.6f, 1};
        row->UserHighlight = mark->gameObject;
        mark->gameObject->SetActive(false);
        W::Ink("Place", rowObj, std::to_string(i + 1), {-224, 0}, {24, 28}, 16, true);
        row->TeamName = W::Ink("TeamName", rowObj, "", {kColName, 0}, {204, 28}, 16, true, Text::Align::LEFT);
        row->TeamName->minFontSize = 11;  // long names stay on their row
        row->MatchPlayed = W::Ink("MatchPlayed", rowObj, "0", {kColP, 0}, {40, 28}, 18);
        row->MatchWon = W::Ink("MatchWon", rowObj, "0", {kColW, 0}, {40, 28}, 18);
        row->MatchLost = W::Ink("MatchLost", rowObj, "0", {kColL, 0}, {40, 28}, 18);
        row->TotalPoint = W::Ink("TotalPoint", rowObj, "0", {kColPts, 0}, {52, 28}, 18, true);
        row->RunRate = W::Ink("RunRate", rowObj, "0", {kColRR, 0}, {64, 28}, 16);
        // Rows go in from top to bottom, so pointRow[0] is the row numbered 1. The place number is
        // fixed text that the row keeps no pointer to: when standings change, teams move between
        // rows and the rows stay put.
        table->pointRow.push_back(row);
    }
    // The y works out as 268 - 40 - 320 + 10 = -82. With a height of 24 the note starts at -70,
    // exactly where the last row's plate ends. The 8 here has to follow TEAM_COUNT.
    W::Ink("QualifyNote", obj, "Top four go through to the playoffs", {0, top - 40 - 8 * 40.f + 10}, {440, 24}, 15);
    return table;
}

TournamentFinalsPanel* BuildKnockOutTable(GameObject* parent) {
    GameObject* obj = W::Node("KnockOutTable", parent);
    auto* ko = obj->AddComponent<TournamentFinalsPanel>();
    // The order of the stages is the order of DisplayRows, with the final at index 3, where it
    // gets its own plate and colour. The rows stand at y 226, 134, 42 and -50.
    const char* const stages[] = {"QUALIFIER 1", "ELIMINATOR", "QUALIFIER 2", "FINAL"};
    for (int i = 0; i < 4; ++i) {
        const float y = 226 - i * 92.f;
        GameObject* rowObj = W::Node(std::string("Finals_") + std::to_string(i + 1), obj, {0, y});
        auto* row = rowObj->AddComponent<FinalsRow>();
        P::Picture("Plate", rowObj, i == 3 ? "row_highlight" : "row_plate", {0, -8})->size = {480, 74};
        P::Label("Stage", rowObj, stages[i], {0, 38}, {240, 26}, 18, true, i == 3 ? kGold : kPale);
        row->Team1Logo = TeamLogo("Team1Logo", rowObj, TeamData::NONE, {-206, -8}, {52, 62});
        row->Team2Logo = TeamLogo("Team2Logo", rowObj, TeamData::NONE, {206, -8}, {52, 62});
        row->Team1Name = W::Ink("Team1Name", rowObj, FinalsRow::UNDECIDED_TEXT, {-98, -8}, {160, 52}, 17, true);
        row->Team2Name = W::Ink("Team2Name", rowObj, FinalsRow::UNDECIDED_TEXT, {98, -8}, {160, 52}, 17, true);
        W::Ink("Vs", rowObj, "vs", {0, -8}, {40, 30}, 18, true)->color = kRed;
        // Each row starts as an undecided pairing: the names read UNDECIDED_TEXT and the NONE
        // logos are hidden. Setting a team therefore means activating its logo object as well as
        // changing the sprite.
        row->Team1Logo->gameObject->SetActive(false);
        row->Team2Logo->gameObject->SetActive(false);
        ko->DisplayRows.push_back(row);
    }
    return ko;
}

GameObject* BuildResetConfirmation(GameObject* parent, ManagerScreenTDetails* td) {
    GameObject* root = W::Node("ResetConfirmation", parent);
    // Back is its "no".
    root->AddComponent<BackKey>()->onBack = [td] { td->OnResetCancel(); };
    auto* dim = W::Node("ResetDim", root)->AddComponent<Image>();
    dim->size = {Canvas::WIDTH, Canvas::HEIGHT};
    dim->color = Color{0, 0, 0, 0.6f};
    dim->raycastTarget = true;  // the page behind takes no presses
    Image* panel = P::Picture("ResetPanel", root, "popup", {0, 20});
    // Half the panel's height is its top edge as seen from its centre, so the title stays 32 below
    // that edge whatever the height of the art. A panel 300 high would give top 150 and the title
    // at 118. The body and buttons have fixed offsets and do not follow.
    const float top = panel->size.y / 2;
    P::Label("ResetTitle", panel->gameObject, "Reset Tournament", {0, top - 32}, {400, 56}, 30, true, Color::white());
    W::Ink("ResetBody", panel->gameObject, "Start this tournament again from its first match? Its table and results will be lost.",
        {0, 34}, {390, 110}, 23);
    W::UiButton("ResetConfirmButton", panel->gameObject, "btn_yes", {-100, -84}, [td] { td->OnResetConfirm(); });
    W::UiButton("ResetCancelButton", panel->gameObject, "btn_no", {100, -84}, [td] { td->OnResetCancel(); });
    return root;
}

ManagerScreenTDetails* BuildDetails(GameObject* parent) {
    GameObject* page = W::Node("TournamentDetailScreen", parent);
    auto* td = page->AddComponent<ManagerScreenTDetails>();
    PageTitle(page, "TOURNAMENT", [td] { td->OnBack(); });
    Tab(page, "PointsHead", "POINTS TABLE", {-122, 342}, td->PointsActive, td->PointsBtn, [td] { td->OnPointTable(); });
    Tab(page, "KOStageHead", "PLAYOFFS", {122, 342}, td->KOStageActive, td->KOStageBtn, [td] { td->OnKOState(); });

    Image* tables = P::Picture("TablePanel", page, "panel_large", {0, 100});
    tables->size = {510, 400};
    // The panel is centred at y 100, and this node's -100 cancels that, so the tables are laid out
    // in page coordinates. If the panel moves, this offset has to change with it. Both tables
    // share the space, and the tabs decide which one shows.
    GameObject* tc = W::Node("Tables", tables->gameObject, {0, -100});
    td->PointTable = BuildPointTable(tc);
    td->KnockOutTable = BuildKnockOutTable(tc);

    Image* info = P::Picture("InfoPanel", page, "panel_medium", {0, -226});
    info->size = {510, 232};
    GameObject* ic = info->gameObject;

    // While the tournament goes on: the next match.
    GameObject* next = W::Node("NextMatchInfo", ic);
    // This group and TournamentComplete below lie over the same area of the info panel. Each hangs
    // under one node, so the component can swap them by switching two objects.
    td->NextMatchInfo = next;
    W::Ink("NextCaption", next, "NEXT MATCH", {-96, 90}, {220, 30}, 22, true);
    td->MatchStage = W::Ink("MatchStage", next, "", {110, 90}, {200, 30}, 22, true);
    td->MatchStage->color = kRed;
    // The logos are siblings of their frames and not children, so the 0.7 scale shrinks just the
    // frame and the logo keeps its 66 by 78 box.
    P::Picture("UserFrame", next, "logo_frame", {-150, 20})->transform().localScale = {0.7f, 0.7f, 1};
    P::Picture("OppFrame", next, "logo_frame", {150, 20})->transform().localScale = {0.7f, 0.7f, 1};
    td->UserTeamLogo = TeamLogo("UserTeamLogo", next, TeamData::NONE, {-150, 20}, {66, 78});
    td->OppTeamLogo = TeamLogo("OppTeamLogo", next, TeamData::NONE, {150, 20}, {66, 78});
    P::Picture("VsBadge", next, "vs_badge", {0, 20})->transform().localScale = {0.62f, 0.62f, 1};
    // Wide enough for the longest name on one line.
    td->UserTeamName = W::Ink("UserTeamName", next, "", {-132, -42}, {232, 28}, 17, true);
    td->OppTeamName = W::Ink("OppTeamName", next, "", {132, -42}, {232, 28}, 17, true);
    // Lets a long name shrink from 17 down to 12. The name boxes span -248 to -16 and 16 to 248,
    // so the two names cannot meet in the middle and both stay inside the 510 wide panel.
    td->UserTeamName->minFontSize = td->OppTeamName->minFontSize = 12;
    td->ChallengeString = W::Ink("ChallengeString", next, "", {0, -84}, {470, 34}, 24, true);
    td->ChallengeString->color = kRed;

    // Once it is finished: the champion and how far the player came.
    GameObject* done = W::Node("TournamentComplete", ic);
    td->TournamentComplete = done;
    W::Ink("ChampionCaption", done, "CHAMPION", {0, 90}, {300, 30}, 22, true);
    P::Picture("TrophyLeft", done, "icon_trophy", {-150, 24})->transform().localScale = {0.8f, 0.8f, 1};
    P::Picture("TrophyRight", done, "icon_trophy", {150, 24})->transform().localScale = {0.8f, 0.8f, 1};
    P::Picture("WinnerFrame", done, "logo_frame", {0, 24})->transform().localScale = {0.7f, 0.7f, 1};
    td->WinnerTeamLogo = TeamLogo("WinnerTeamLogo", done, TeamData::NONE, {0, 24}, {66, 78});
    td->WinnerTeamName = W::Ink("WinnerTeamName", done, "", {0, -40}, {400, 30}, 22, true);
    td->UserFinishState = P::Label("UserFinishState", done, "", {0, -82}, {480, 34}, 22, true, kGold);
    td->UserFinishState->outlineColor = Color::rgb(90, 40, 10, 230);

    // BtnEnter and BtnReset stand at the same spot, as alternatives. Their objects are stored, not
    // the Button components, so that a whole button can be shown or hidden.
    td->BtnEnter = W::UiButton("BtnEnter", page, "btn_play", {0, -412}, [td] { td->OnPlay(); }, 1.05f)->gameObject;
    td->BtnReset = WordButton("BtnReset", page, "btn_red", "RESET", {0, -412}, [td] { td->OnReset(); })->gameObject;
    // Made last of the page's children so that its dim and panel lie over the tables and buttons
    // made before it.
    td->ResetConfirmation = BuildResetConfirmation(page, td);
    page->SetActive(false);
    return td;
}

}  // namespace

void TournamentScreens::Fill(ManagerScreenTDetails* details) {
    if (!details) return;
    // The team is read from the tournament instance on every call, so the table follows whichever
    // tournament is open at that moment. A missing table is skipped, while SetNextChallenge runs
    // for any details that are not null.
    if (details->PointTable) details->PointTable->SetPointTable(IPLTournament::GetInstance()->UserTeam());
    details->SetNextChallenge();
    if (details->KnockOutTable) details->KnockOutTable->SetFinalsData();
}

TournamentScreens::Pages TournamentScreens::Build(GameObject* parent, MenuController* menu) {
    Pages pages;
    pages.select = BuildSelect(parent);
    pages.details = BuildDetails(parent);
    // Without a menu the pages are still made and returned, but nothing calls Fill for them; the
    // caller then has to do so before showing the tournament page.
    if (menu) {
        menu->TournamentSelect = pages.select;
        menu->TournamentDetail = pages.details;
        // Copied into a local so that the lambda holds the component's pointer itself; `pages` is
        // gone once Build returns.
        ManagerScreenTDetails* details = pages.details;
        menu->FillTournamentStatus = [details] { Fill(details); };
    }
    // The result page hands a finished tournament match on to the tournament.
    ManagerScreenChallengeEnd::TournamentResultHook = [](TeamData::TEAM_IDS team, bool won) {
        // The hook captures nothing and looks up the tournament when a result arrives, so it does
        // not depend on these pages still existing. It is a static member: calling Build again
        // simply replaces it with the same function.
        IPLTournament::GetInstance()->UpdateResult(team, won);
    };
    return pages;
}
