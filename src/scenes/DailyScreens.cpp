/*
 * Builds the come-back pages and pop-ups of the menu as trees of named objects, and wires them to
 * the components that run them. Each builder that makes a page, pop-up or banner adds the
 * controlling component first, then creates pictures, texts and buttons, storing in the
 * component's fields those that change later. Buttons answer through lambdas that hold the
 * component's plain pointer, so a component must live as long as its buttons. Positions are
 * relative to the parent object, and siblings made later are drawn on top, so the order of
 * creation matters.
 */
#include "scenes/DailyScreens.h"

#include <string>

#include "art/LogoArt.h"
#include "art/UiArt.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "modes/ChallengeCode.h"
#include "modes/ChallengeShare.h"
#include "modes/ManagerScreenChallengeEnd.h"
#include "modes/ManagerScreenDaily.h"
#include "modes/ManagerScreenMilestones.h"
#include "modes/MilestoneBanner.h"
#include "modes/PlayCodeEntry.h"
#include "monetization/ZindleLogger.h"
#include "scenes/LoadingScreenParts.h"
#include "scenes/MenuWidgets.h"

namespace {

using P = LoadingScreenParts;
using W = MenuWidgets;

const Color kGold = Color::rgb(255, 222, 110);
const Color kPale = Color::rgb(235, 240, 250);

// The box is the most room the logo may take: preserveAspect keeps the picture's proportions
// inside it. Logo 0 is only a starting picture, and the returned Image is what the caller keeps to
// change it.
Image* TeamLogo(const std::string& name, GameObject* parent, Vector2 pos, Vector2 box) {
    auto* logo = W::Node(name, parent, pos)->AddComponent<Image>();
    logo->SetSprite(LogoArt::For(0));
    logo->size = box;
    logo->preserveAspect = true;
    return logo;
}

// A page's title in the ribbon at the top, with the back button at its left.
void Header(GameObject* page, const std::string& title, std::function<void()> onBack) {
    P::Picture("Ribbon", page, "header_ribbon", {0, 424});
    P::Label("Title", page, title, {0, 428}, {360, 56}, 32, true, Color::white());
    W::UiButton("BackButton", page, "icon_back", {-226, 424}, std::move(onBack), 0.8f);
}

// A figure of the streak block: its caption over its value.
Text* Figure(const std::string& name, GameObject* parent, const std::string& caption, float x, float y) {
    // With y = -10 the caption is centred at -10 and the value at -48. The value's box is 50 high
    // and so ends at -73, just above the freeze help line, whose box starts at -74.
    W::Ink(name + "Caption", parent, caption, {x, y}, {150, 26}, 18, true);
    Text* value = P::Label(name, parent, "0", {x, y - 38}, {150, 50}, 38, true, kGold);
    // Replaces the thinner dark outline that Label gives every text, so it has to come after the
    // call.
    value->outlineColor = Color::rgb(90, 40, 10, 230);
    value->outline = 3;
    return value;
}

}  // namespace

// The component is added before anything else because the back, play and share buttons capture it.
// The page is returned inactive, with its date, names and status still empty and its figures at 0.
ManagerScreenDaily* DailyScreens::BuildDaily(GameObject* parent) {
    GameObject* page = W::Node("DailyScreen", parent);
    auto* daily = page->AddComponent<ManagerScreenDaily>();
    Header(page, "DAILY CHALLENGE", [daily] { daily->OnBack(); });
    daily->DateText = P::Label("DailyDate", page, "", {0, 366}, {400, 36}, 26, true, Color::white());

    // Picture gives the panel its native size, so the wanted size is set afterwards. Centred at 60
    // and 540 high, it covers page y from 330 down to -210, which leaves the play and share
    // buttons below it on the page itself.
    Image* panel = P::Picture("DailyPanel", page, "panel_large", {0, 60});
    panel->size = {500, 540};
    GameObject* c = panel->gameObject;
    // The frames come before the logos at the same spots; made later, they would be drawn over
    // them.
    P::Picture("DailyUserFrame", c, "logo_frame", {-130, 220})->transform().localScale = {0.75f, 0.75f, 1};
    P::Picture("DailyOppFrame", c, "logo_frame", {130, 220})->transform().localScale = {0.75f, 0.75f, 1};
    daily->UserLogo = TeamLogo("DailyUserLogo", c, {-130, 220}, {72, 84});
    daily->OppLogo = TeamLogo("DailyOppLogo", c, {130, 220}, {72, 84});
    P::Picture("DailyVs", c, "vs_badge", {0, 220})->transform().localScale = {0.7f, 0.7f, 1};
    daily->UserName = W::Ink("DailyUserName", c, "", {-130, 146}, {210, 44}, 17, true);
    daily->OppName = W::Ink("DailyOppName", c, "", {130, 146}, {210, 44}, 17, true);
    daily->ChallengeText = W::Ink("DailyChallengeText", c, "", {0, 106}, {460, 30}, 22, true);
    daily->ChallengeText->color = Color::rgb(170, 60, 30);
    daily->RulesText = W::Ink("DailyRules", c, "", {0, 76}, {460, 26}, 16);
    daily->RulesText->color = Color::rgb(70, 84, 110);
    daily->StatusText = W::Ink("DailyStatus", c, "", {0, 36}, {450, 50}, 18, true);

    daily->StreakText = Figure("DailyStreak", c, "STREAK", -150, -10);
    daily->BestText = Figure("DailyBest", c, "BEST", 0, -10);
    daily->FreezeText = Figure("DailyFreezes", c, "FREEZES", 150, -10);
    // The 7 is written into the sentence, so this text has to be edited by hand if the rule for
    // earning a freeze changes.
    Text* freezeHelp = W::Ink("DailyFreezeHelp", c, "One freeze for every 7 days in a row forgives a missed day.",
                              {0, -86}, {460, 24}, 15);
    freezeHelp->color = Color::rgb(70, 84, 110);

    W::Ink("DailyRowTitle", c, "LAST 30 DAYS", {0, -114}, {300, 24}, 17, true);
    constexpr int perRow = 15;
    constexpr float step = 29, cell = 26;
    for (int i = 0; i < DailyRecord::ROW_DAYS; ++i) {
        // Columns are centred on the panel: i = 0 gives (0 - 7) * 29 = -203 and i = 14 gives 203.
        // Cells of 26 at a step of 29 leave gaps of 3.
        const float x = (i % perRow - (perRow - 1) / 2.f) * step;
        // Whole-number division picks the row: days 0 to 14 stand at -146 and 15 to 29 at -178. A
        // 31st day would open a third row at -210, on top of the legend at -214.
        const float y = -146 - (i / perRow) * 32.f;
        auto* img = W::Node("DailyDay" + std::to_string(i), c, {x, y})->AddComponent<Image>();
        img->size = {cell, cell};
        daily->DayCells[size_t(i)] = img;
        // The letter is a child of its cell, so {0, 0} centres it there, and both arrays share the
        // index i.
        daily->DayLetters[size_t(i)] =
            P::Label("DailyDayLetter" + std::to_string(i), img->gameObject, "", {0, 0}, {cell, cell}, 16, true, Color::white());
    }
    Text* legend = W::Ink("DailyLegend", c, "W won   L lost   - missed   F forgiven (freeze)", {0, -214}, {460, 24}, 15);
    legend->color = Color::rgb(70, 84, 110);

    Button* play = W::UiButton("DailyPlayButton", page, "btn_green", {0, -290}, [daily] { daily->OnPlay(); });
    daily->PlayCaption = P::Label("DailyPlayCaption", play->gameObject, "PLAY", {0, 2}, {280, 60}, 32, true, Color::white());
    daily->ShareButton =
        W::UiButton("ShareButton", page, "btn_share", {0, -384}, [daily] { daily->OnShare(); }, 0.8f)->gameObject;
    daily->ShareNote = P::Label("DailyShareNote", page, "", {0, -440}, {500, 44}, 17, true, kPale);
    page->SetActive(false);
    return daily;
}

// Rows are indexed by milestone id, so Rows[id] always belongs to InfoOf(id). Both badge sprites
// are looked up once and kept on the component, and every row starts with the open one and empty
// texts.
ManagerScreenMilestones* DailyScreens::BuildMilestones(GameObject* parent) {
    const SpriteSet& ui = UiArt::Get();
    GameObject* page = W::Node("MilestonesScreen", parent);
    auto* ms = page->AddComponent<ManagerScreenMilestones>();
    Header(page, "MILESTONES", [ms] { ms->OnBack(); });
    ms->EarnedBadge = ui.Get("star");
    ms->OpenBadge = ui.Get("star_grey");
    ms->Summary = P::Label("MilestonesSummary", page, "", {0, 368}, {400, 34}, 24, true, Color::white());

    Image* panel = P::Picture("MilestonesPanel", page, "panel_large", {0, -44});
    panel->size = {516, 770};
    GameObject* c = panel->gameObject;
    for (int id = 0; id < Milestones::COUNT; ++id) {
        // Plates 52 high at a step of 56 leave gaps of 4. The panel reaches 385 below its centre,
        // so 13 rows fit (the last is at -334, ending at -360); a 14th at -390 would hang over the
        // edge.
        const float y = 338 - id * 56.f;
        GameObject* rowObj = W::Node(std::string("Milestone_") + Milestones::InfoOf(id).key, c, {0, y});
        P::Picture("Plate", rowObj, id % 2 ? "row_plate_alt" : "row_plate", {0, 0})->size = {484, 52};
        ManagerScreenMilestones::Row& row = ms->Rows[size_t(id)];
        row.Badge = W::Node("Badge", rowObj, {-214, 0})->AddComponent<Image>();
        row.Badge->SetSprite(ms->OpenBadge, true);
        // The columns are set by their boxes: 250 wide around -55 spans -180 to 70, clear of the
        // badge at -214 and of the state text, which starts at 80.
        row.Name = W::Ink("Name", rowObj, "", {-55, 10}, {250, 26}, 19, true, Text::Align::LEFT);
        row.Description = W::Ink("Description", rowObj, "", {-55, -12}, {250, 20}, 14, false, Text::Align::LEFT);
        row.Description->color = Color::rgb(70, 84, 110);
        row.State = W::Ink("State", rowObj, "", {160, 0}, {160, 40}, 15, true);
    }
    page->SetActive(false);
    return ms;
}

// Changes a page that already exists: its PLAY button is narrowed and moved aside, then the new
// button and the hidden pop-up are added. The pop-up's root carries the component and is what gets
// switched on to open it.
PlayCodeEntry* DailyScreens::AddPlayCode(GameObject* qcPage) {
    // PLAY stands beside PLAY A CODE at the foot of the page.
    constexpr float pairedX = 118, pairedScale = 0.74f;
    // Only x and the scale change, so PLAY keeps its height on the page. If no such child is
    // found, the page is left alone and the new button still takes its place on the right.
    if (GameObject* play = qcPage->FindChild("PlayButton")) {
        play->transform.localPosition.x = -pairedX;
        play->transform.localScale = {pairedScale, pairedScale, 1};
    }
    // Made before the button that opens it, because that button's lambda captures root. This
    // leaves root behind the button among the siblings until it is moved last at the end.
    GameObject* root = W::Node("PlayCodePopup", qcPage);
    auto* entry = root->AddComponent<PlayCodeEntry>();
    W::UiButton("PlayCodeButton", qcPage, "btn_play_code", {pairedX, -412},
                [root] { root->SetActive(true); }, pairedScale);

    auto* dim = W::Node("PlayCodeDim", root)->AddComponent<Image>();
    dim->size = {Canvas::WIDTH, Canvas::HEIGHT};
    dim->color = Color{0.02f, 0.03f, 0.06f, 0.8f};
    // Lets the dim catch touches, so they do not reach the page's buttons under the open pop-up.
    dim->raycastTarget = true;
    Image* panel = P::Picture("PlayCodePanel", root, "panel_large", {0, 10});
    panel->size = {510, 650};
    GameObject* c = panel->gameObject;
    P::Picture("PlayCodeRibbon", c, "header_ribbon", {0, 300});
    P::Label("PlayCodeTitle", c, "PLAY A CODE", {0, 304}, {360, 56}, 30, true, Color::white());
    W::UiButton("CodeCloseButton", c, "icon_close_small", {226, 300}, [entry] { entry->OnClose(); });
    P::Picture("CodeBox", c, "textbox", {0, 214});
    entry->CodeText = W::Ink("CodeText", c, "", {0, 216}, {410, 50}, 27, true);
    entry->MessageText = W::Ink("CodeMessage", c, PlayCodeEntry::HINT, {0, 150}, {460, 56}, 17, true);
    entry->MessageText->color = Color::rgb(170, 60, 30);

    // The keypad follows the alphabet's own order and length. Four rows of 8 hold 32 keys; a fifth
    // would stand at -148, only 28 above CLEAR and DELETE.
    const std::string keys = ChallengeCode::ALPHABET;
    constexpr int perRow = 8;
    for (size_t i = 0; i < keys.size(); ++i) {
        const float x = (float(i % perRow) - (perRow - 1) / 2.f) * 57;
        // The row is cast to float before the subtraction because i is unsigned: row 2 gives 80 -
        // 114 = -34, which would wrap to a huge number in unsigned arithmetic.
        const float y = 80 - float(i / perRow) * 57;
        const char k = keys[i];
        // k is captured by value, so each key keeps its own character after the loop has moved on.
        Button* b = W::UiButton(std::string("CodeKey_") + k, c, "btn_key", {x, y}, [entry, k] { entry->OnKey(k); }, 0.82f);
        P::Label(std::string("CodeKeyText_") + k, b->gameObject, std::string(1, k), {0, 2}, {60, 56}, 30, true,
                 Color::white());
    }
    Button* clear = W::UiButton("CodeClearButton", c, "btn_small_grey", {-104, -176}, [entry] { entry->OnClear(); }, 0.8f);
    P::Label("CodeClearText", clear->gameObject, "CLEAR", {0, 3}, {160, 50}, 28, true, Color::white());
    Button* del = W::UiButton("CodeDeleteButton", c, "btn_small_orange", {104, -176}, [entry] { entry->OnDelete(); }, 0.8f);
    P::Label("CodeDeleteText", del->gameObject, "DELETE", {0, 3}, {160, 50}, 28, true, Color::white());
    W::UiButton("CodePlayButton", c, "btn_play", {0, -256}, [entry] { entry->OnPlay(); }, 0.8f);
    root->SetAsLastSibling();  // over the page's buttons, which it covers while open
    root->SetActive(false);
    return entry;
}

// Adds to the page that ce sits on, so ce must already be attached to its object.
void DailyScreens::AddShare(ManagerScreenChallengeEnd* ce) {
    GameObject* page = ce->gameObject;
    Button* share = W::UiButton("ShareButton", page, "icon_share", {206, 372}, [ce] { ce->OnShare(); }, 0.9f);
    // As a child of the button, the caption shrinks with it: -62 at a scale of 0.9 puts it about
    // 56 page units below the button's centre.
    P::Label("ShareButtonCaption", share->gameObject, "Share", {0, -62}, {130, 30}, 18, true, kPale);
    ce->ShareButton = share->gameObject;
    // The daily's line sits between the heading and the panel (the panel holds the ball row).
    // Kept inside the panel's floodlights; a long line is set smaller, then on two lines.
    ce->ChallengeNote = P::Label("ChallengeNote", page, "", {0, 272}, {320, 44}, 17, true, kGold);
    ce->ChallengeNote->minFontSize = 14;
    ce->ShareNote = P::Label("ShareNote", page, "", {0, -452}, {520, 40}, 16, true, kPale);
}

// Only the inner panel slides. The root stays in place and, unlike the pages, is left active, with
// the banner out of sight because of its position.
MilestoneBanner* DailyScreens::BuildBanner(GameObject* parent, float shownY) {
    GameObject* root = W::Node("MilestoneBanner", parent);
    auto* banner = root->AddComponent<MilestoneBanner>();
    // It slides in from the top edge to shownY and back.
    banner->ShownY = shownY;
    // Half the plate's height is 40, so 50 beyond the top edge leaves its lower side 10 units off
    // screen. A plate taller than 100 would peek in while hidden.
    banner->HiddenY = Canvas::HEIGHT / 2.f + 50;
    GameObject* panel = W::Node("MilestoneBannerPanel", root, {0, banner->HiddenY});
    auto* plate = panel->AddComponent<Image>();
    plate->size = {520, 80};
    plate->color = Color::rgb(27, 42, 74, 235);
    plate->raycastTarget = false;  // it takes no touches: the swipe goes through
    Image* star = P::Picture("MilestoneBannerStar", panel, "star", {-226, 0});
    star->transform().localScale = {1.2f, 1.2f, 1};
    banner->Title = P::Label("MilestoneBannerTitle", panel, "", {18, 14}, {440, 34}, 24, true, kGold);
    banner->Line = P::Label("MilestoneBannerLine", panel, "", {18, -18}, {440, 28}, 18, false, Color::white());
    banner->Panel = panel;
    return banner;
}

// Installs the hook that tries each way of sharing in turn, going on only when the one before
// returns false. The string returned is the message for the player, empty when Share succeeded.
// The lambda captures nothing, so it does not depend on any page being alive.
void DailyScreens::WireShare() {
    ChallengeShare::ShareHook = [](const std::string& text) -> std::string {
        if (ZindleLogger::Instance()->Share(text)) return "";
        if (Application::SetClipboardText(text)) return "Copied: paste it to a friend.";
        // No clipboard here: the code at least, to read out or write down.
        return "Your code: " + ChallengeShare::CodeIn(text);
    };
}
