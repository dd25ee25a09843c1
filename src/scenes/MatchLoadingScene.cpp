/*
 * Builds the screen shown while a match or a practice-nets session loads. Definition hands the
 * scene system two callbacks: PrepareJobs, which lists the art to make ready, and Build, which
 * lays out the screen. Build chooses between match and nets wording, makes sure a challenge
 * exists, then shows its two teams and a tip. Last it adds a Loadinggameplay component and gives
 * it the bar to drive, so the ads objects and the challenge must be in place before that point.
 */
#include "scenes/MatchLoadingScene.h"

#include "art/ArtCatalog.h"
#include "art/LogoArt.h"
#include "art/UiArt.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "modes/ChallengeManager.h"
#include "modes/PracticeNets.h"
#include "modes/TeamData.h"
#include "monetization/AdsController.h"
#include "monetization/BannerController.h"
#include "scenes/LoadingScreenParts.h"
#include "scenes/MatchScene.h"
#include "shell/Loadinggameplay.h"

using P = LoadingScreenParts;

namespace {

// One side of the match: its logo in a socket with the short name under it.
void Side(GameObject* parent, const std::string& name, int team, float x) {
    P::Picture(name + "Frame", parent, "logo_frame", {x, 0});
    auto* logo = GameObject::Create(name + "Logo", parent)->AddComponent<Image>();
    SpritePtr picture = TeamData::GetLogo(static_cast<TeamData::TEAM_IDS>(team));
    // A team without a registered logo picture falls back to the one LogoArt has for it.
    logo->SetSprite(picture ? picture : LogoArt::For(team));
    logo->size = {96, 112};
    logo->preserveAspect = true;
    logo->transform().localPosition = {x, 0, 0};
    // The name list is indexed with no range check, so the team id must already have passed
    // TeamData::IsValid, as hasMatch ensures in Build.
    Text* label = P::Label(name + "Name", parent, TeamData::TeamFullNameList[size_t(team)], {x, -92}, {230, 40}, 22,
                           true, Color::rgb(34, 44, 70));
    label->outline = 0;
    label->minFontSize = 14;  // the longest names stay on their line
}

}  // namespace

const std::vector<std::string>& MatchLoadingScene::Tips() {
    static const std::vector<std::string> tips{
        "Swipe the way you want the ball to go.",
        "A longer swipe hits the ball harder.",
        "Lift your finger just as the ball reaches the bat.",
        "Drag the handle to move across the crease.",
        "Lofted shots clear the fielders, or find them.",
        "Power-ups picked before the first ball last the whole match.",
    };
    return tips;
}

std::vector<std::function<void()>> MatchLoadingScene::PrepareJobs() {
    // The UI set and its backdrop share one job and so run in that order; the logos are a separate
    // job.
    return ArtCatalog::SceneJobs({[] { UiArt::Get(); UiArt::Backdrop(); }, [] { LogoArt::Get(); }});
}

void MatchLoadingScene::Build() {
    // The ads objects first: the loading screen asks for ads as soon as it is made. The nets
    // show none.
    const bool nets = PracticeNets::GetInstance()->Active();
    if (!nets) {
        AdsController::CreateSceneObject();
        BannerController::CreateSceneObject();
    }
    GameObject* root = GameObject::Create("MatchLoadingScreen");
    P::Backdrop(root, 0.5f);

    Image* panel = P::Picture("MatchPanel", root, "panel_medium", {0, 150});
    GameObject* p = panel->gameObject;
    P::Picture("HeaderRibbon", p, "header_ribbon", {0, 206});
    P::Label("Header", p, nets ? "PRACTICE NETS" : "MATCH DAY", {0, 210}, {400, 56}, 34, true, Color::white());

    // Come straight here (the development shortcut) and the match plays its default challenge:
    // show that one.
    MatchScene::EnsureChallenge();
    // Read after EnsureChallenge, which may just have created and activated the default challenge;
    // an earlier copy would still hold the invalid id and lead to the emblem.
    const ChallengeManager::ChallengeDataBundle c = ChallengeManager::GetInstance()->CurrentChallenge();
    const bool hasMatch = c.challengeID != ChallengeManager::INVALID_CHALLENGE && TeamData::IsValid(c.battingTeamId) &&
                          TeamData::IsValid(c.bowlingTeamId);
    GameObject* sides = GameObject::Create("Sides", p);
    // Positions add up through the parents: the panel at y 150 plus 50 here puts the logos at 200
    // on the root, and the names, 92 lower, at 108.
    sides->transform.localPosition = {0, 50, 0};
    if (hasMatch) {
        Side(sides, "Team1", c.battingTeamId, -130);
        Side(sides, "Team2", c.bowlingTeamId, 130);
        P::Picture("VsBadge", sides, "vs_badge", {0, 0});
        const std::string goalText = nets ? "Facing: " + PracticeNets::ChoiceName(PracticeNets::GetInstance()->Choice())
                                          : ChallengeManager::GetChallengeString(c);
        Text* goal = P::Label("Challenge", p, goalText, {0, -120}, {420, 48}, 26, true, Color::rgb(120, 40, 20));
        goal->outline = 0;
    } else {
        Image* emblem = P::Picture("Emblem", sides, "splash_logo", {0, -20});
        emblem->transform().localScale = {0.7f, 0.7f, 1};
    }

    // A tip per load, in turn.
    static size_t nextTip = 0;
    // The counter outlives the scene, so with six tips the first load shows index 0, the sixth
    // index 5 and the seventh 6 % 6 = 0 again. The list must not be empty, or the remainder
    // divides by zero.
    const std::string& tip = Tips()[nextTip++ % Tips().size()];
    P::Label("TipHeading", root, "TIP", {0, -150}, {200, 36}, 22, true, Color::rgb(255, 214, 90));
    P::Label("Tip", root, tip, {0, -190}, {480, 64}, 22, false, Color::rgb(240, 240, 230));

    LoadingScreenParts::Bar bar = P::ProgressBar(root, {0, -300});
    P::Spinner(root, {0, -372}, "Loading");

    auto* loader = root->AddComponent<Loadinggameplay>();
    loader->slider = bar.fill;
    loader->progressText = bar.percent;
}

SceneDefinition MatchLoadingScene::Definition() {
    return SceneDefinition{NAME, BUILD_INDEX, &MatchLoadingScene::PrepareJobs, &MatchLoadingScene::Build};
}
