#include "scenes/MatchScene.h"
#include "scenes/MatchServices.h"

#include <array>
#include <cctype>
#include <string>

#include "animation/AnimationManager.h"
#include "art/ArtCatalog.h"
#include "art/BallArt.h"
#include "art/BatsmanArt.h"
#include "art/BowlerArt.h"
#include "art/EffectsArt.h"
#include "art/FieldArt.h"
#include "art/FielderArt.h"
#include "art/HudArt.h"
#include "art/KeeperArt.h"
#include "art/LogoArt.h"
#include "art/PowerUpArt.h"
#include "art/RunnerArt.h"
#include "art/StumpsArt.h"
#include "art/UiArt.h"
#include "art/UmpireArt.h"
#include "audio/ButtonSound.h"
#include "audio/SoundHelper.h"
#include "audio/Commentry.h"
#include "effects/AutoTween.h"
#include "effects/ParticleEffect.h"
#include "effects/Ribbon.h"
#include "engine/BackKey.h"
#include "engine/Time.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "match/BallDynamics.h"
#include "match/BallResult.h"
#include "match/MatchReplay.h"
#include "match/ShotFeedback.h"
#include "match/BowlerManager.h"
#include "match/GamePlayController.h"
#include "match/HUDFooter.h"
#include "match/HUDManager.h"
#include "match/MatchCoach.h"
#include "match/LoadingScreen.h"
#include "match/NextBallInfo.h"
#include "match/NetsCalibration.h"
#include "match/PauseScreen.h"
#include "match/PitchPoint.h"
#include "match/TrailNode.h"
#include "match/actors/BatsmanManager.h"
#include "match/actors/BattingControl.h"
#include "match/actors/Fielder.h"
#include "match/actors/FielderActionAnim.h"
#include "match/actors/FielderManager.h"
#include "match/actors/FieldingAttribute.h"
#include "match/actors/KeeperManager.h"
#include "match/actors/MiniGround.h"
#include "match/actors/MovementControl.h"
#include "match/actors/RBTWControl.h"
#include "match/actors/SwipeControl.h"
#include "match/actors/UmpireManager.h"
#include "match/actors/WicketManager.h"
#include "modes/ChallengeManager.h"
#include "modes/MatchPowerUpSelect.h"
#include "modes/Milestones.h"
#include "modes/PowerUpData.h"
#include "modes/PowerUpSelectElement.h"
#include "modes/PracticeNets.h"
#include "modes/TimingCalibration.h"
#include "modes/TeamData.h"
#include "monetization/AdsController.h"
#include "monetization/BannerController.h"
#include "platform/DemoAdOverlay.h"
#include "scenes/DailyScreens.h"
#include "scenes/FieldDepthOrder.h"
#include "scenes/FigureDepthScale.h"
#include "scenes/MatchSceneValues.h"
#include "scenes/SettingsScreen.h"
#include "shell/SettingsPage.h"

namespace {

// The top of the screen a banner may cover: the pause button and the mini-map stay below it.
constexpr float kBannerStrip = DemoAdOverlay::BANNER_HEIGHT;

using V = MatchSceneValues;

// The teams of a match started with no challenge: the first pair the quick-challenge screen
// offers on its national tab.
constexpr TeamData::TEAM_IDS kDefaultTeam = TeamData::INDIA;
constexpr TeamData::TEAM_IDS kDefaultOpponent = TeamData::AUSTRALIA;

// The colours of the two sides: the player's batsmen and runners, the opponent's bowler,
// keeper and fielders.
struct Sides {
    int batting = kDefaultTeam;
    int bowling = kDefaultOpponent;
};
// Each side falls back by itself: a challenge with a valid batting team and an invalid bowling
// team keeps the first and meets the default opponent. PrepareJobs and Build both take the teams
// from here, so the art drawn ahead is the art the scene asks for.
Sides CurrentSides() {
    const ChallengeManager::ChallengeDataBundle r = ChallengeManager::GetInstance()->CurrentChallenge();
    Sides s;
    if (TeamData::IsValid(r.battingTeamId)) s.batting = r.battingTeamId;
    if (TeamData::IsValid(r.bowlingTeamId)) s.bowling = r.bowlingTeamId;
    return s;
}

// Linear in the ground y: each 100 units up the field take ScaleFactor100p off the scale, and y =
// 0 gives exactly 1. Were the factor 0.1, y = 200 would give 0.8 and y = -100 would give 1.1.
// Build hands the same constant to the controller, so change it in MatchSceneValues and not here.
float DepthScale(float groundY) { return 1.f - (groundY / 100.f) * V::ScaleFactor100p; }

// ---- Small builders ------------------------------------------------------------------------

GameObject* Node(const std::string& name, GameObject* parent, Vector2 pos = {}) {
    // Top-level objects, such as the HUD and the field ground, are made by passing a null parent;
    // for the others pos is local to the parent.
    GameObject* go = GameObject::Create(name, parent);
    go->transform.localPosition = {pos.x, pos.y, 0};
    return go;
}

// A picture at its native size, keeping the sprite's own pivot.
Image* Picture(const std::string& name, GameObject* parent, const SpritePtr& sprite, Vector2 pos = {}) {
    GameObject* go = Node(name, parent, pos);
    auto* img = go->AddComponent<Image>();
    img->SetSprite(sprite, true);
    // A null sprite is allowed and leaves the image's own pivot alone. There is then no native
    // size to take, so the footer and intro logos set their size themselves after this call.
    if (sprite) img->pivot = sprite->pivot;
    return img;
}

Text* Label(const std::string& name, GameObject* parent, const std::string& text, Vector2 pos, Vector2 box,
            int fontSize, bool bold = false, Color colour = Color::white()) {
    GameObject* go = Node(name, parent, pos);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->size = box;
    t->fontSize = fontSize;
    t->bold = bold;
    t->color = colour;
    // The outline suits light text over the field. Callers that write dark text on a pale panel
    // set it back to 0 on the returned pointer.
    t->outline = 2;
    t->outlineColor = Color::rgb(10, 30, 20, 200);
    return t;
}

// A picture that is a button; the click plays the button sound first.
Button* PictureButton(const std::string& name, GameObject* parent, const SpritePtr& sprite, Vector2 pos,
                      std::function<void()> onClick) {
    Image* img = Picture(name, parent, sprite, pos);
    auto* b = img->gameObject->AddComponent<Button>();
    b->targetGraphic = img;
    // The handler is moved into the click itself, so it lives as long as the button does. With no
    // SoundHelper the sound is skipped and the action still runs; with an empty handler the button
    // only makes its sound.
    b->onClick = [handler = std::move(onClick)] {
        if (SoundHelper* sh = SoundHelper::GetInstance()) sh->PlaySFX(SoundHelper::SFX_BUTTON_CLICK);
        if (handler) handler();
    };
    return b;
}

// A translucent sheet over the whole canvas that swallows presses behind a pop-up.
Image* Dim(const std::string& name, GameObject* parent, float alpha) {
    // Callers make the sheet before the panel it belongs to, so the panel and its buttons, being
    // later, lie over it and still get their presses.
    GameObject* go = Node(name, parent);
    auto* img = go->AddComponent<Image>();
    img->size = {Canvas::WIDTH, Canvas::HEIGHT};
    img->color = Color{0, 0, 0, alpha};
    img->raycastTarget = true;
    return img;
}

// Centre of a rectangle given in a picture's pixels (x from the left, y from the top), in the
// picture's local units (origin at its centre, y up).
Vector2 InPicture(const Rect& r, Vector2 pictureSize) {
    // Takes the rectangle's centre, moves the origin to the picture's centre and turns y round. In
    // a 200 by 100 picture, the rectangle at x 20, y 10, 40 wide and 20 high gives x = 20 + 20 -
    // 100 = -60 and y = 50 - (10 + 10) = 30.
    return {r.x + r.w / 2 - pictureSize.x / 2, pictureSize.y / 2 - (r.y + r.h / 2)};
}

// A flip-book animation from drawn frames, placed on the ground at `pos` and sized for depth.
AnimationManager* Figure(GameObject* parent, const FigureAnim& anim, Vector2 pos, float depthY) {
    AnimationManager* a = AnimationManager::Build(parent, anim);
    // pos is local to the parent but depthY is always a ground y. The two differ when the parent
    // already stands at the actor's place: the umpire's figures have pos zero and are still scaled
    // for UmpirePos.y.
    const float k = DepthScale(depthY);
    a->transform().localPosition = {pos.x, pos.y, 0};
    a->transform().localScale = {k, k, 1};
    return a;
}

// ---- The field -------------------------------------------------------------------------------

struct Field {
    // The pointers are null until their builder has run, and later builders rely on earlier ones.
    // The struct only refers to objects in the scene and is returned by value, so no callback may
    // keep a reference to it; the lambdas below capture the component pointers instead.
    GameObject* ground = nullptr;
    FieldDepthOrder* depth = nullptr;
    BallDynamics* ball = nullptr;
    BowlerManager* bowler = nullptr;
    BatsmanManager* batsman = nullptr;
    KeeperManager* keeper = nullptr;
    FielderManager* fielders = nullptr;
    UmpireManager* umpire = nullptr;
    WicketManager* wickets = nullptr;
    SwipeControl* swipe = nullptr;  // its arrows live with the batsman
    int battingTeam = kDefaultTeam;
};

// These must be the first children of the ground: BuildField counts the children made so far to
// fix how many stay at the back.
void BuildGroundPictures(Field& f) {
    const SpriteSet& field = FieldArt::Get();
    Picture("GroundFar", f.ground, field.Get("ground_far"), FieldArt::FarRect().center());
    Picture("GroundNear", f.ground, field.Get("ground_near"), FieldArt::NearRect().center());
}

// Made straight after the ground pictures so that it is counted among the fixed children and lies
// flat under the figures. Its swing and spin pictures, numbered 0 to 4 in the art, are children of
// the marker, so they move and hide with it and do not add to the ground's own child count.
PitchPoint* BuildPitchMarker(Field& f) {
    const SpriteSet& art = BallArt::Get();
    Image* marker = Picture("PitchMarker", f.ground, art.Get("pitch_marker"));
    auto* pp = marker->gameObject->AddComponent<PitchPoint>();
    for (int i = 0; i < 5; ++i) {
        pp->SwingIndecators[size_t(i)] = Picture("Swing" + std::to_string(i), marker->gameObject,
                                                 art.Get("swing_" + std::to_string(i)));
        pp->SpinIndecators[size_t(i)] = Picture("Spin" + std::to_string(i), marker->gameObject,
                                                art.Get("spin_" + std::to_string(i)));
    }
    pp->Reset();
    marker->gameObject->SetActive(false);  // shown once a pitch point is chosen
    return pp;
}

// The idle and the broken wicket at the striker's end share one parent, so a single registration
// sorts both. The parents themselves stay at the ground's origin and only the figures inside are
// moved up or down. Sorting by the parent's own y would therefore read 0, which is why each is
// registered with its fixed stumps y.
void BuildStumps(Field& f) {
    const StumpsAnims& art = StumpsArt::Get();
    GameObject* wicketsObj = Node("Wickets", f.ground);
    f.wickets = wicketsObj->AddComponent<WicketManager>();
    GameObject* striker = Node("StrikerStumps", f.ground);
    GameObject* nonStriker = Node("NonStrikerStumps", f.ground);
    f.wickets->WicketIdleStrike = Figure(striker, art.WicketIdleStrike, {0, V::StrikerWicketPos}, V::StrikerWicketPos);
    f.wickets->WicketBreakStrike = Figure(striker, art.WicketBreakStrike, {0, V::StrikerWicketPos}, V::StrikerWicketPos);
    f.wickets->WicketIdleNonStrike = Figure(nonStriker, art.WicketIdleNonStrike, {0, FieldArt::kStumpsY}, FieldArt::kStumpsY);
    f.wickets->WicketRect = V::WicketRect;
    f.depth->Register(striker, [] { return V::StrikerWicketPos; });
    f.depth->Register(nonStriker, [] { return FieldArt::kStumpsY; });
}

// Placed the other way round from the stumps: the parent stands at UmpirePos and the figures sit
// at its origin. Its own y is then the right depth, and the plain Register is enough.
void BuildUmpire(Field& f) {
    const UmpireAnims& art = UmpireArt::Get();
    GameObject* obj = Node("Umpire", f.ground, V::UmpirePos);
    f.umpire = obj->AddComponent<UmpireManager>();
    f.umpire->UmPireStand = Figure(obj, art.UmPireStand, {}, V::UmpirePos.y);
    f.umpire->UmPireSignalOut = Figure(obj, art.UmPireSignalOut, {}, V::UmpirePos.y);
    f.depth->Register(obj);
}

void BuildBowler(Field& f, int team) {
    const BowlerAnims& art = BowlerArt::Get(team);
    GameObject* obj = Node("Bowler", f.ground);
    BowlerManager* b = f.bowler = obj->AddComponent<BowlerManager>();
    const float y = V::BowlingCreaseY;
    // One scale serves all four run-ups because each is placed at the bowling crease, whatever its
    // sideways position.
    const float k = DepthScale(y);
    // Each run-up is drawn around the bowler's feet at the release; he starts it where its
    // first frame has him, which is where he stands between balls.
    const Vector2 fastRR{V::BowlerFeetXFast[0], y}, fastRO{V::BowlerFeetXFast[1], y};
    const Vector2 spinRR{V::BowlerFeetXOffSpin[0], y}, spinRO{V::BowlerFeetXOffSpin[1], y};
    b->FastBowler_RR = Figure(obj, art.FastBowler_RR, fastRR, y);
    b->FastBowler_RO = Figure(obj, art.FastBowler_RO, fastRO, y);
    b->OffSpinBowler_RR = Figure(obj, art.OffSpinBowler_RR, spinRR, y);
    b->OffSpinBowler_RO = Figure(obj, art.OffSpinBowler_RO, spinRO, y);
    // RunUpStart gives an offset in the drawing's own units, so it has to be multiplied by the
    // figure's scale before it is added to the feet. With a scale of 0.8, an offset of (10, 50)
    // puts the start (8, 40) from the feet. Leaving k out would make the standing bowler and the
    // first frame of his run-up disagree.
    b->FastPos_RR = fastRR + BowlerArt::RunUpStart(true, false) * k;
    b->FastPos_RO = fastRO + BowlerArt::RunUpStart(true, true) * k;
    b->OffSpinPos_RR = spinRR + BowlerArt::RunUpStart(false, false) * k;
    b->OffSpinPos_RO = spinRO + BowlerArt::RunUpStart(false, true) * k;
    // The standing figure takes its depth scale from the y of the run-up's start and not from the
    // crease. It is placed for the fast RR delivery to begin with.
    b->BowlerStand = Figure(obj, art.BowlerStand, b->FastPos_RR, b->FastPos_RR.y);
    b->PitchLengthStart = V::PitchLengthStart;
    b->PitchLengthEnd = V::PitchLengthEnd;
    b->PitchLineStart = V::PitchLineStart;
    b->PitchLineEndTop = V::PitchLineEndTop;
    b->PitchLineEndBottom = V::PitchLineEndBottom;
    // The parent never leaves the ground's origin, so the depth is read from the animation now
    // playing, every time the field is sorted. With none playing he counts as standing on the
    // crease. The lambda captures b and not f, since f is a local of BuildField and is gone by the
    // time of the first frame.
    f.depth->Register(obj, [b] {
        return b->curBowlerAnim ? b->curBowlerAnim->transform().localPosition.y : V::BowlingCreaseY;
    });
}

void BuildKeeper(Field& f, int team) {
    const KeeperAnims& art = KeeperArt::Get(team);
    GameObject* obj = Node("Keeper", f.ground, V::KeeperPos);
    KeeperManager* k = f.keeper = obj->AddComponent<KeeperManager>();
    // The four poses share the parent's spot, so changing from one to another keeps his place.
    // KeeperPos.y is passed only for the scale; the position comes from the parent.
    k->KeeperIdle = Figure(obj, art.KeeperIdle, {}, V::KeeperPos.y);
    k->KeeperSit = Figure(obj, art.KeeperSit, {}, V::KeeperPos.y);
    k->KeeperKeepNormal = Figure(obj, art.KeeperKeepNormal, {}, V::KeeperPos.y);
    k->KeeperKeepJump = Figure(obj, art.KeeperKeepJump, {}, V::KeeperPos.y);
    f.depth->Register(obj);
}

// The striker, and the swipe arrows drawn from his feet in his own frame.
void BuildBatsman(Field& f, int team) {
    const BatsmanAnims& art = BatsmanArt::Get(team);
    // The batsman's object is moved only sideways, to BatsmanX, and stays at y 0. His height on
    // the pitch is in the figures and arrows, which all use BatsmanY. Anything added under this
    // object needs that y as well.
    GameObject* obj = Node("Batsman", f.ground, {V::BatsmanX, 0});
    BatsmanManager* b = f.batsman = obj->AddComponent<BatsmanManager>();
    const SpriteSet& hud = HudArt::Get();

    // The arrows' ground shadows lie under him; the lofted arrows arc over him.
    Image* normalArrow = Picture("ArrowNormal", obj, hud.Get("arrow_normal"), {0, V::BatsmanY});
    Image* loftedShadow = Picture("ArrowLoftedShadow", obj, hud.Get("arrow_lofted_shadow"), {0, V::BatsmanY});

    const Vector2 at{0, V::BatsmanY};
    // Children are drawn in the order they are made, so the two ground arrows above come before
    // the figures and the three arrows below come after them. Moving either group across these
    // loops would change what covers the batsman.
    for (int i = 0; i < 8; ++i) {
        b->NormalShots[size_t(i)] = Figure(obj, art.NormalShots[size_t(i)], at, V::BatsmanY);
        b->LoftedShots[size_t(i)] = Figure(obj, art.LoftedShots[size_t(i)], at, V::BatsmanY);
    }
    for (int i = 0; i < 3; ++i) b->DefenseShots[size_t(i)] = Figure(obj, art.DefenseShots[size_t(i)], at, V::BatsmanY);
    b->PlayerStand = Figure(obj, art.PlayerStand, at, V::BatsmanY);
    b->GettingReady = Figure(obj, art.GettingReady, at, V::BatsmanY);
    b->Stance = Figure(obj, art.Stance, at, V::BatsmanY);

    Image* d0 = Picture("ArrowD0", obj, hud.Get("arrow_d0"), at);
    Image* d45 = Picture("ArrowD45", obj, hud.Get("arrow_d45"), at);
    Image* d90 = Picture("ArrowD90", obj, hud.Get("arrow_d90"), at);
    // All five start hidden, since there is no swipe to show yet.
    for (Image* a : {normalArrow, loftedShadow, d0, d45, d90}) a->gameObject->SetActive(false);

    // The swipe reader itself sits on the batting HUD; it is made there and given these.
    GameObject* swipeObj = Node("SwipeControl", nullptr);
    // It has no parent for now because the HUD does not exist yet. BuildBattingControls moves it
    // under the batting HUD, so that function needs a field on which this one has already run.
    f.swipe = swipeObj->AddComponent<SwipeControl>();
    f.swipe->normalArrow = normalArrow;
    f.swipe->loftedArrowShadow = loftedShadow;
    f.swipe->arrow_d0 = d0;
    f.swipe->arrow_d45 = d45;
    f.swipe->arrow_d90 = d90;
    // A fixed depth, because the object's own y is 0 and would sort him as if he stood at the
    // middle of the ground's axis.
    f.depth->Register(obj, [] { return V::BatsmanY; });
}

// The nine fielders in the opponent's colours, on the game's standard field settings.
void BuildFielders(Field& f, int team) {
    const FielderAnims& art = FielderArt::Get(team);
    GameObject* obj = Node("Fielders", f.ground);
    auto* field = obj->AddComponent<FieldingAttribute>();
    // The field setting is worked out from the striker's wicket and the ground's origin and size,
    // and is applied before the manager is given it as FieldData.
    field->Apply(FieldingAttribute::StandardField(V::StrikerWicketPos, V::GroundOrigin, V::GroundSize));
    FielderManager* fm = f.fielders = obj->AddComponent<FielderManager>();
    fm->FieldData = field;
    fm->FielderRunSpeed = V::FielderRunSpeed;
    for (int k = 0; k < FieldingAttribute::FIELDER_COUNT; ++k) {
        // Each fielder is made directly under the ground and not under the Fielders object.
        // FieldDepthOrder looks its figures up among the ground's own children and forgets those
        // it does not find there, so a fielder placed one level down would drop out of the
        // sorting.
        Fielder* fielder = Fielder::Build(f.ground, art, "Fielder" + std::to_string(k));
        fielder->ScaleGatherStays(V::FielderGatherStayScale);
        fm->AllFielders.push_back(fielder);
        // The pointer is to the fielder's own transform, so the depth follows him as he runs. The
        // same function serves his action figures below, which keeps them at his depth whichever
        // of them is showing; he must therefore live as long as they do.
        Transform* at = &fielder->transform();
        auto depthY = [at] { return at->localPosition.y; };
        f.depth->Register(fielder->gameObject, depthY);
        // His action animations are drawn where he stands.
        for (FielderActionAnim* action : {fielder->RunAction, fielder->CatchAction, fielder->PickUpAction, fielder->ThrowAction})
            if (action) f.depth->Register(action->gameObject, depthY);
    }
}

void BuildBall(Field& f) {
    const SpriteSet& art = BallArt::Get();
    GameObject* obj = Node("CricketBall", f.ground);
    BallDynamics* ball = f.ball = obj->AddComponent<BallDynamics>();
    // The shadow is made before the ball so that the ball is drawn over it. Both are children of
    // the ball's object, which is what gets sorted.
    ball->Shadow = Picture("Shadow", obj, art.Get("shadow"))->gameObject;
    ball->Ball = Picture("Ball", obj, art.Get("ball"))->gameObject;
    ball->BallScreenRect = V::BallScreenRect;
    ball->GroundRectMin = V::GroundRectMin;
    ball->GroundRectMax = V::GroundRectMax;
    ball->GroundEndScale = V::GroundEndScale;
    ball->BowlingPosFast = {V::BowlingPosFast[0], V::BowlingPosFast[1]};
    ball->BowlingPosOffSpin = {V::BowlingPosOffSpin[0], V::BowlingPosOffSpin[1]};

    // Fetched once here and kept by the template, so making a dot during play needs no look-up by
    // name.
    SpritePtr dot = art.Get("trail");
    // The ball owns the template, so its dots play in the ball's match.
    ball->pf_trail = Template([dot, ball](GameObject* parent) {
        GameObject* go = GameObject::Create("TrailDot", parent);
        auto* img = go->AddComponent<Image>();
        img->SetSprite(dot, true);
        auto* node = go->AddComponent<TrailNode>();
        node->StayTime = V::TrailStayTime;
        // Dots are made while a ball is in play, long after Build has bound the scene's actors, so
        // each one has to be bound as it is made. The match is asked for at that moment, since the
        // ball has none yet when this template is written; without one the dot stays unbound.
        if (MatchContext* match = ball->Match()) node->Bind(*match);
        return go;
    });
    f.depth->Register(obj);
}

// Drawn over everything on the field: the flash where the bat met the ball.
void BuildHitFlash(Field& f) {
    Image* flash = Picture("HitFlash", f.ground, BallArt::Get().Get("hit_flash"));
    flash->gameObject->SetActive(false);
    f.ball->CollissionEffect = flash->gameObject;
    // Larger y is drawn further back, so -1e9 lies below the y of whatever else is registered and
    // puts the flash last among them. Children that are not registered, such as the trail dots,
    // still come after it.
    f.depth->Register(flash->gameObject, [] { return -1e9f; });
}

// The order of the calls matters. The depth component has to exist before the builders that
// register with it, and the ball before the hit flash, which stores itself in the ball. The
// opponent's team dresses the bowler, keeper and fielders, and the player's team the batsman.
Field BuildField(const Sides& sides) {
    Field f;
    f.battingTeam = sides.batting;
    f.ground = Node("FieldGround", nullptr);
    f.depth = f.ground->AddComponent<FieldDepthOrder>();
    BuildGroundPictures(f);
    PitchPoint* marker = BuildPitchMarker(f);
    // Taken at this point on purpose: the ground holds the far picture, the near picture and the
    // pitch marker, so the count is 3 and the sorted figures start at index 3. A flat picture
    // meant to stay under the players must be added above this line, and a figure below it.
    f.depth->fixedCount = f.ground->childCount();
    BuildStumps(f);
    BuildUmpire(f);
    BuildBowler(f, sides.bowling);
    BuildKeeper(f, sides.bowling);
    BuildBatsman(f, sides.batting);
    BuildFielders(f, sides.bowling);
    BuildBall(f);
    f.ball->pitchPoint = marker;
    BuildHitFlash(f);
    // Puts what is registered so far in order before the first frame. The running batsmen come
    // later, with the HUD, and take their places when the component next updates.
    f.depth->Sort();
    return f;
}

// ---- The HUD ---------------------------------------------------------------------------------

struct Hud {
    GameObject* root = nullptr;
    HUDManager* hud = nullptr;
    BattingControl* batting = nullptr;
    NextBallInfo* nextBall = nullptr;
    PauseScreen* pause = nullptr;
    GameObject* pauseButton = nullptr;
    ParticleEffect* boundary = nullptr;
    MatchPowerUpSelect* powerUps = nullptr;
    ShotFeedback* feedback = nullptr;
    MatchReplay* replay = nullptr;
};

// Joins the HUD to the field: the buttons and the handle go under the HUD, while the two runners
// go on the ground. It takes the finished field because it moves the swipe reader, adds the
// runners and registers them for sorting.
void BuildBattingControls(Hud& h, Field& f) {
    const SpriteSet& art = HudArt::Get();
    GameObject* obj = Node("BattingHUD", h.root);
    BattingControl* bc = h.batting = obj->AddComponent<BattingControl>();
    bc->LoftSprite = art.Get("shot_LOFTED");
    bc->GroundSprite = art.Get("shot_GROUNDED");
    bc->DefenseSprite = art.Get("shot_DEFENSIVE");
    bc->ShotTypeButton = PictureButton("ShotTypeButton", obj, bc->LoftSprite, {-196, -292},
                                       [bc] { bc->SetShotButtonStateSwitch(); });

    // The swipe reader was made with the batsman's arrows; it belongs here.
    f.swipe->gameObject->SetParent(obj);
    bc->SwipwBatting = f.swipe;

    // The handle under the batsman: one unit of drag moves him one unit across the crease.
    GameObject* move = Node("MoveControl", obj, {0, -348});
    Picture("DragTrack", move, art.Get("drag_track"));
    Image* handle = Picture("MoveHandle", move, art.Get("drag_handle"));
    auto* mc = move->AddComponent<MovementControl>();
    mc->MoveIndecator = handle;
    auto* drag = handle->gameObject->AddComponent<DragArea>();
    // Both handlers drop the vectors they are given and only tell the MovementControl that the
    // handle moved or was let go.
    drag->onDrag = [mc](Vector2, Vector2) { mc->OnDragBatsman(); };
    drag->onEndDrag = [mc](Vector2) { mc->OnDragEnd(); };
    bc->MoveBatsman = mc;
    // The run button and strip, and the two running batsmen on the field.
    RBTWControl::Layout run;
    run.hudPosition = V::RunControlPos;
    run.stripY = V::RunStripY;
    run.buttonOffset = V::RunButtonOffset;
    run.groundStrikerPosStart = {V::BatsmanX, V::BatsmanY, 0};
    // L and R each stand for one lane between the creases. In both, the Striker field takes the
    // near end and the Runner field the far end, so the L pair is the whole striker's lane and the
    // R pair the whole runner's lane. Mixing the four up would send a batsman diagonally across
    // the pitch.
    run.groundStrikerPosL = V::StrikerLaneNear;
    run.groundRunnerPosL = V::StrikerLaneFar;
    run.groundStrikerPosR = V::RunnerLaneNear;
    run.groundRunnerPosR = V::RunnerLaneFar;
    run.ReachAnimOffset = V::ReachAnimOffset;
    RBTWControl* r = bc->Rbtw = RBTWControl::Build(obj, f.ground, RunnerArt::Get(f.battingTeam), run);
    for (AnimationManager* a : {r->RBTW_RunFront, r->RBTW_RunBack, r->RBTW_ReachFront, r->RBTW_ReachBack, r->RunnerStand}) {
        // An animation that is missing is skipped, and the others are still set up.
        if (!a) continue;
        // Runners are direct children of the ground that change their own y as they run, so the
        // plain registration by local y fits them.
        f.depth->Register(a->gameObject);
        auto* size = a->gameObject->AddComponent<FigureDepthScale>();
        // Both lanes are measured by the striker lane's two ends, so two runners at the same y are
        // always the same size. FigureDepthScale replaces the scale each frame, so one set by hand
        // on these figures would not last.
        size->nearY = V::StrikerLaneNear.y;
        size->farY = V::StrikerLaneFar.y;
        size->nearScale = V::RunnerNearScale;
        size->farScale = V::RunnerFarScale;
    }
}

HUDFooter* BuildFooter(GameObject* parent) {
    const SpriteSet& art = HudArt::Get();
    Image* bar = Picture("Footer", parent, art.Get("footer"), {0, -Canvas::HEIGHT / 2 + 55});
    const Vector2 size = bar->size;
    const HudArt::Layout l = HudArt::FooterLayout();
    auto* footer = bar->gameObject->AddComponent<HUDFooter>();
    footer->Logo = Picture("FooterLogo", bar->gameObject, nullptr, InPicture(l.logo, size));
    footer->Logo->size = {l.logo.w, l.logo.h};
    footer->Logo->preserveAspect = true;
    footer->Score = Label("ScoreText", bar->gameObject, "0/0", InPicture(l.score, size), {l.score.w, l.score.h}, 34, true);
    footer->Score->align = Text::Align::LEFT;
    footer->Over = Label("OverText", bar->gameObject, "0.0", InPicture(l.overs, size), {l.overs.w, l.overs.h}, 30, true,
                         Color::rgb(255, 226, 120));
    footer->Over->align = Text::Align::RIGHT;
    // A chase's required rate, at the left of the overs box (the overs stand at its right).
    footer->RequiredRate =
        Label("RequiredRateText", bar->gameObject, "", InPicture(l.overs, size), {l.overs.w - 16, l.overs.h}, 19, true);
    footer->RequiredRate->align = Text::Align::LEFT;
    footer->InfoString = Label("ChallengeText", bar->gameObject, "", InPicture(l.info, size), {l.info.w, l.info.h}, 20);
    footer->InfoString->align = Text::Align::LEFT;
    return footer;
}

MiniGround* BuildMiniMap(GameObject* parent) {
    const SpriteSet& art = FieldArt::MiniMap();
    // Under the strip a banner takes at the top of the screen.
    Image* map = Picture("MiniMap", parent, art.Get("minimap"),
                         {-Canvas::WIDTH / 2 + 72, Canvas::HEIGHT / 2 - kBannerStrip - 64});
    auto* mg = map->gameObject->AddComponent<MiniGround>();
    mg->MiniGroundSize = V::MiniGroundSize();
    const Vector2 oval = FieldArt::MiniMapSize();
    // Divides by the boundary and multiplies by half the oval, each axis by itself. The ground's
    // origin falls on the middle of the map, a point at x = kBoundary.x on the edge at oval.x / 2,
    // and one half as far out at oval.x / 4. A point beyond the boundary is not clamped and falls
    // outside the oval.
    auto onMap = [&](Vector2 ground) {
        return Vector2{ground.x / FieldArt::kBoundary.x * oval.x / 2, ground.y / FieldArt::kBoundary.y * oval.y / 2};
    };
    // The players who never leave their places: keeper and striker (and the bowler's end).
    Picture("MapKeeper", map->gameObject, art.Get("marker_keeper"), onMap(V::KeeperPos));
    Picture("MapStriker", map->gameObject, art.Get("marker_batsman"), onMap({V::BatsmanX, V::BatsmanY}));
    // The far end of the runner's lane stands for the batsman at the bowler's end. These three
    // markers are placed once and not handed to the MiniGround.
    Picture("MapNonStriker", map->gameObject, art.Get("marker_batsman"), onMap({V::RunnerLaneFar.x, V::RunnerLaneFar.y}));
    // Markers for the fielders, placed by the fielders themselves.
    for (int i = 0; i < 9; ++i) {
        Image* m = Picture("MapFielder" + std::to_string(i), map->gameObject, art.Get("marker_fielder"));
        // Kept in the order made, 0 to 8, so a marker's index is the number in its name. The
        // transforms belong to the map's children and have to stay alive as long as the MiniGround
        // uses them.
        mg->FieldersPoint.push_back(&m->transform());
    }
    Image* ball = Picture("MapBall", map->gameObject, art.Get("marker_ball"));
    ball->gameObject->SetActive(false);  // nothing moves it
    mg->BallPoint = &ball->transform();
    return mg;
}

BallResult* BuildBallResult(GameObject* parent, bool nets) {
    const SpriteSet& art = HudArt::Get();
    // Over the middle of the pitch, clear of the umpire at the far end (his finger goes up
    // for a wicket) and of the batsman.
    GameObject* obj = Node("BallResult", parent, {0, 30});
    auto* br = obj->AddComponent<BallResult>();
    br->NormalBg = Picture("NormalBg", obj, art.Get("bg_normal"));
    br->BoundaryBg = Picture("BoundaryBg", obj, art.Get("bg_boundary"));
    br->ResIcon = Picture("ResultIcon", obj, art.Get("result_0"));
    Image* plate = Picture("SixDistPlate", obj, art.Get("six_dist_plate"), {0, -128});
    // The text is a child of the plate and has the plate's size, so the two show, hide and move as
    // one.
    br->SixDist = Label("SixDistText", plate->gameObject, "", {}, {plate->size.x, plate->size.y}, 30, true,
                        Color::rgb(255, 236, 140));
    // Hung on the parent and not on the BallResult object, so its 290 counts from the middle of
    // the screen, and hiding one of the two objects does not hide the other.
    br->TimingResult = Picture("TimingResult", parent, art.Get("timing_PERFECT"), {0, 290});
    if (nets) {
        // In the nets the pop-up also says how far off the swipe was.
        br->TimingFrames = Label("TimingFrames", br->TimingResult->gameObject, "", {0, -br->TimingResult->size.y / 2 - 18},
                                 {320, 36}, 26, true, Color::rgb(255, 236, 140));
    }
    // The order is the index used in TimingResultSprites: 0 is the earliest, 3 is perfect and 6
    // the latest. Each name must also match a picture called timing_ plus that name. A miss and no
    // swipe at all have fields of their own and are not part of this scale.
    const char* timings[7] = {"TOO_EARLY", "EARLY", "JUST_EARLY", "PERFECT", "JUST_LATE", "LATE", "TOO_LATE"};
    for (int i = 0; i < 7; ++i) br->TimingResultSprites[size_t(i)] = art.Get(std::string("timing_") + timings[i]);
    br->MissedSprite = art.Get("timing_MISSED");
    br->NoSwipeSprite = art.Get("timing_NO_SWIPE");
    br->KeepTimingWithResult = nets;
    // There is no picture for five runs, so six sits at index 5. For 0 to 4 the index equals the
    // runs, but code that picks a picture for a six must not use 6 as the index.
    const char* results[6] = {"result_0", "result_1", "result_2", "result_3", "result_4", "result_6"};
    for (int i = 0; i < 6; ++i) br->AllResultSprite[size_t(i)] = art.Get(results[i]);
    // The order is bowled, caught, run out; code that indexes this array depends on it.
    br->OutSprites = {art.Get("out_BOWLED"), art.Get("out_CAUGHT"), art.Get("out_RUNOUT")};
    br->StayTime = V::ResultStayTime;
    // Called last, when the pictures, sprites and texts it may touch have been assigned.
    br->Reset();
    return br;
}

// A two-button confirmation pop-up over a dimmed screen.
GameObject* BuildPopup(const std::string& name, GameObject* parent, const std::string& title, const std::string& body,
                       const std::string& yesName, std::function<void()> onYes, const std::string& noName,
                       std::function<void()> onNo) {
    // yesName and noName name the button objects and are not shown; the player sees the same yes
    // and no pictures in every pop-up. The returned root holds the dim sheet as well as the panel,
    // so switching it on or off covers both. It comes back active, and hiding it is left to the
    // caller.
    const SpriteSet& ui = UiArt::Get();
    GameObject* root = Node(name, parent);
    Dim(name + "Dim", root, 0.55f);
    Image* panel = Picture(name + "Panel", root, ui.Get("popup"), {0, 20});
    // The panel's upper edge measured from its centre, so the title stays 32 below the edge
    // whatever the picture's height.
    const float top = panel->size.y / 2;
    Label(name + "Title", panel->gameObject, title, {0, top - 32}, {400, 56}, 32, true);
    Text* bodyText = Label(name + "Body", panel->gameObject, body, {0, 30}, {390, 100}, 24);
    bodyText->outline = 0;
    bodyText->color = Color::rgb(60, 50, 40);
    PictureButton(yesName, panel->gameObject, ui.Get("btn_yes"), {-100, -84}, std::move(onYes));
    PictureButton(noName, panel->gameObject, ui.Get("btn_no"), {100, -84}, std::move(onNo));
    return root;
}

void BuildPowerUpButtons(Hud& h) {
    const SpriteSet& art = HudArt::Get();
    // Copied out of h because the click handlers keep it after this function has ended, when a
    // reference to the caller's Hud would no longer be valid.
    HUDManager* hud = h.hud;
    auto make = [&](const std::string& name, const char* picture, PowerUpData::PW_ID id, Vector2 pos,
                    std::function<void()> onClick) {
        Button* b = PictureButton(name, h.root, art.Get(picture), pos, std::move(onClick));
        GameObject* obj = b->gameObject;
        auto* el = obj->AddComponent<PowerUpSelectElement>();
        el->PowerUpID = id;
        // The ring plays the part the tick has in the intro's list: the same PowerUpSelectElement
        // serves both, with a different picture in its Tick field.
        el->Tick = Picture(name + "Ring", obj, art.Get("button_selected_ring"));
        Image* badge = Picture(name + "Badge", obj, art.Get("count_badge"), {34, -36});
        el->CountText = Label(name + "Count", badge->gameObject, "x0", {}, {badge->size.x, badge->size.y}, 20, true);
        return el;
    };
    hud->PwBtn_SuperShot = make("SuperShotButton", "button_super_shot", PowerUpData::SUPER_SHOT, {206, -106},
                                [hud] { hud->OnSuperShot(); });
    hud->PwBtn_ReverseBall = make("ReverseBallButton", "button_reverse_ball", PowerUpData::REVERSE_BALL, {206, -216},
                                  [hud] { hud->OnReverseBall(); });
    // Both stay hidden until the next-ball panel decides what the player may use. They stand
    // clear of that panel (the reverse ball can only be used while it is up).
    hud->PwBtn_SuperShot->gameObject->SetActive(false);
    hud->PwBtn_ReverseBall->gameObject->SetActive(false);
}

void BuildPowerUpBar(Hud& h) {
    GameObject* obj = Node("PowerUpBar", h.root, {-20, Canvas::HEIGHT / 2 - 48});
    // The scale applies to the slots' spacing too: 110 units between slots become 110 * 0.56 =
    // 61.6 on the canvas, so the three stand at x = -20, 41.6 and 103.2.
    obj->transform.localScale = {0.56f, 0.56f, 1};
    auto* sel = h.powerUps = obj->AddComponent<MatchPowerUpSelect>();
    for (int i = 0; i < 3; ++i) {
        // Slots are made without a picture, and their number is the length of PwHudSlots, so a
        // fourth needs only a change to this loop.
        Image* slot = Picture("PowerUpSlot" + std::to_string(i), obj, nullptr, {i * 110.f, 0});
        sel->PwHudSlots.push_back(slot);
    }
    // Indexed by power-up id over the full range, so an id can be used directly to find its icon.
    for (int i = 0; i < PowerUpData::TOTAL_PW; ++i) sel->PW_Icons[size_t(i)] = PowerUpArt::For(i);
    h.hud->PowerUpUI = sel;
}

// After each ball: the shot, its timing and where it went, on a dark strip above the next-ball
// panel (its buttons stay clear) and under the mini-map and the timing pop-up's place.
ShotFeedback* BuildShotFeedback(GameObject* parent) {
    GameObject* root = Node("ShotFeedback", parent);
    auto* fb = root->AddComponent<ShotFeedback>();
    auto* strip = Node("ShotFeedbackPanel", root, {0, 252})->AddComponent<Image>();
    strip->size = {440, 92};
    strip->color = Color{0.05f, 0.08f, 0.16f, 0.62f};
    GameObject* p = strip->gameObject;
    fb->Panel = p;
    fb->ShotLine = Label("ShotName", p, "", {0, 26}, {420, 30}, 23, true, Color::rgb(255, 226, 120));
    fb->TimingLine = Label("ShotTiming", p, "", {0, 0}, {420, 26}, 19, true);
    fb->WhereLine = Label("ShotWhere", p, "", {0, -27}, {420, 26}, 19, true);
    for (Text* t : {fb->ShotLine, fb->TimingLine, fb->WhereLine}) t->minFontSize = 13;
    fb->StayTime = V::FeedbackStayTime;
    return fb;
}

// The replay of a six, a four or a wicket: its button under the next-ball panel (below and left of the
// play button, above the shot-type button, clear of both), and over the whole screen while
// it plays a strip that says so and takes the tap that ends it.
MatchReplay* BuildReplay(GameObject* parent) {
    const SpriteSet& ui = UiArt::Get();
    GameObject* root = Node("MatchReplay", parent);
    auto* replay = root->AddComponent<MatchReplay>();
    Button* button = PictureButton("ReplayButton", root, ui.Get("btn_small_green"), {-190, -192},
                                   [replay] { replay->OnReplay(); });
    button->transform().localScale = {0.78f, 0.78f, 1};
    Label("ReplayText", button->gameObject, "REPLAY", {0, 2}, {150, 40}, 24, true);
    replay->Button = button->gameObject;
    replay->Button->SetActive(false);
    GameObject* overlay = Node("ReplayOverlay", root);
    auto* catcher = overlay->AddComponent<Image>();
    catcher->size = {Canvas::WIDTH, Canvas::HEIGHT};
    catcher->color = Color{0, 0, 0, 0};
    auto* skip = overlay->AddComponent<Button>();
    skip->onClick = [replay] { replay->OnSkip(); };
    auto* strip = Node("ReplayStrip", overlay, {0, Canvas::HEIGHT / 2 - kBannerStrip - 130})->AddComponent<Image>();
    strip->size = {300, 56};
    strip->color = Color{0.55f, 0.08f, 0.1f, 0.85f};
    Label("ReplayStripText", strip->gameObject, "REPLAY  \u00B7  tap to skip", {0, 0}, {290, 44}, 22, true);
    overlay->SetActive(false);
    replay->Overlay = overlay;
    replay->Speed = V::ReplaySpeed;
    replay->OfferSeconds = V::ReplayOfferSeconds;
    return replay;
}

NextBallInfo* BuildNextBallPanel(GameObject* parent) {
    const SpriteSet& art = HudArt::Get();
    Image* panel = Picture("NextBallPanel", parent, art.Get("nextball_panel"), {0, 70});
    auto* nb = panel->gameObject->AddComponent<NextBallInfo>();
    const Vector2 size = panel->size;
    // The two rows are again in the picture's pixels. The texts given below are only there until
    // the panel is filled for a ball.
    const Rect r0 = HudArt::NextBallRow(0), r1 = HudArt::NextBallRow(1);
    nb->BowlInfo = Label("BowlInfo", panel->gameObject, "Right Arm Fast", InPicture(r0, size), {r0.w, r0.h}, 30, true);
    nb->BowlSide = Label("BowlSide", panel->gameObject, "Round the Wicket", InPicture(r1, size), {r1.w, r1.h}, 26);
    // Half the panel's height plus 62 below its centre, so the button's centre is 62 under the
    // lower edge, off the panel picture but still its child: it hides with the panel.
    PictureButton("PlayButton", panel->gameObject, UiArt::Get().Get("btn_play"), {0, -size.y / 2 - 62},
                  [nb] { nb->OnFaceBowler(); });
    panel->gameObject->SetActive(false);  // the controller shows it when the scene starts
    return nb;
}

PauseScreen* BuildPauseMenu(GameObject* parent, bool nets) {
    const SpriteSet& ui = UiArt::Get();
    const SpriteSet& art = HudArt::Get();
    GameObject* root = Node("PauseMenu", parent);
    auto* ps = root->AddComponent<PauseScreen>();
    Dim("PauseDim", root, 0.6f);
    Image* panel = Picture("PausePanel", root, art.Get("pause_panel"), {0, 10});
    GameObject* p = panel->gameObject;
    // Dark on the panel's cream, and without an outline, like every sentence that may wrap.
    ps->ChallengeString = Label("PauseChallengeText", p, "", {0, 178}, {400, 96}, 24, true, Color::rgb(70, 52, 36));
    ps->ChallengeString->outline = 0;

    // Each switch shows the state it is in; pressing it turns it the other way.
    ps->BtnSound = PictureButton("SoundOnButton", p, ui.Get("icon_music_on"), {-140, 50}, [ps] { ps->OnSound(1); })->gameObject;
    ps->BtnNoSound = PictureButton("SoundOffButton", p, ui.Get("icon_music_off"), {-140, 50}, [ps] { ps->OnSound(0); })->gameObject;
    ps->BtnCommentry =
        PictureButton("CommentaryOnButton", p, ui.Get("icon_commentary_on"), {140, 50}, [ps] { ps->OnCommentry(1); })->gameObject;
    ps->BtnNoCommentry =
        PictureButton("CommentaryOffButton", p, ui.Get("icon_commentary_off"), {140, 50}, [ps] { ps->OnCommentry(0); })->gameObject;
    PictureButton("SettingsButton", p, ui.Get("icon_settings"), {0, 50}, [ps] { ps->OnSettings(); });
    // Three captions side by side, each in its own column inside the panel (a long one is set smaller).
    for (Text* t : {Label("SoundLabel", p, "Sound", {-140, -8}, {132, 34}, 22, true, Color::rgb(70, 52, 36)),
                    Label("SettingsLabel", p, "Settings", {0, -8}, {132, 34}, 22, true, Color::rgb(70, 52, 36)),
                    Label("CommentaryLabel", p, "Commentary", {140, -8}, {132, 34}, 22, true, Color::rgb(70, 52, 36))}) {
        t->outline = 0;
        t->minFontSize = 16;
    }

    PictureButton("ResumeButton", p, ui.Get("btn_resume"), {0, -100}, [ps] { ps->OnResume(); });
    PictureButton("QuitButton", p, ui.Get("btn_quit"), {0, -200}, [ps] { ps->OnHome(); });

    // Leaving the nets costs nothing: no match is lost.
    ps->QuitPopup = BuildPopup("QuitPopup", parent, nets ? "Quit Practice?" : "Quit Match?",
                               nets ? "Leave the nets and go home?" : "Leave this match? Quitting counts as a lost match.",
                               "QuitConfirmButton", [ps] { ps->OnQuitContinue(); }, "QuitCancelButton",
                               [ps] { ps->OnQuitPopClose(); });
    // Back on the quit question is its cancel.
    ps->QuitPopup->AddComponent<BackKey>()->onBack = [ps] { ps->OnQuitPopClose(); };
    ps->QuitPopup->SetActive(false);
    SettingsPage* settings = SettingsScreen::Build(parent);
    settings->onClosed = [ps] { ps->OnSettingsClosed(); };
    ps->SettingsPage = settings->gameObject;
    return ps;
}

ParticleEffect* BuildBoundaryEffect(GameObject* parent) {
    GameObject* obj = Node("BoundaryEffect", parent);
    auto* pe = obj->AddComponent<ParticleEffect>();
    // The pictures are looked up with Find and checked, so a label the set does not have is left
    // out and no empty entry gets into the list.
    const SpriteSet& fx = EffectsArt::Get();
    // Pale pieces: each ribbon tints itself in one of the burst's colours.
    for (const char* label : {"ribbon_white", "confetti_white"})
        if (SpritePtr s = fx.Find(label)) pe->RibbonSprtes.push_back(s);
    pe->ParticlaCount = V::BoundaryRibbons;
    // Nothing is made here: the template only holds the steps for making one ribbon when the
    // effect wants it. The image gets no sprite in it; the choice of pictures is in RibbonSprtes.
    pe->PF_Ribbon = Template([](GameObject* p) {
        GameObject* go = GameObject::Create("Ribbon", p);
        go->AddComponent<Image>();
        go->AddComponent<Ribbon>();
        return go;
    });
    return pe;
}

Hud BuildHud(Field& f, bool nets) {
    Hud h;
    h.root = Node("HUD", nullptr);
    h.root->AddComponent<ButtonSound>();
    BuildBattingControls(h, f);

    GameObject* hudObj = Node("HUDManager", h.root);
    h.hud = hudObj->AddComponent<HUDManager>();
    h.hud->FooterManager = BuildFooter(hudObj);
    h.hud->MiniGroundManager = BuildMiniMap(hudObj);
    h.hud->BallCycleFeedBack = BuildBallResult(hudObj, nets);
    // The nets say the timing on the pop-up itself and keep it up with the result.
    if (!nets) h.feedback = BuildShotFeedback(hudObj);
    BuildPowerUpBar(h);
    if (!nets) BuildPowerUpButtons(h);  // the nets use no power-ups

    h.pauseButton = PictureButton("PauseButton", h.root, HudArt::Get().Get("pause_button"),
                                  {Canvas::WIDTH / 2 - 46, Canvas::HEIGHT / 2 - kBannerStrip - 46}, [] {
                                      if (GamePlayController* gc = GamePlayController::GetInstance()) gc->OnGamePause();
                                  })->gameObject;
    h.pauseButton->SetActive(false);  // shown while a ball plays

    h.boundary = BuildBoundaryEffect(nullptr);
    h.nextBall = BuildNextBallPanel(nullptr);
    h.replay = BuildReplay(nullptr);

    HUDManager* hud = h.hud;
    hud->ReverseBallPopup = BuildPopup("ReverseBallPopup", nullptr, "Reverse Ball",
                                       "Take back the last ball? Its runs and any wicket are undone.",
                                       "ReverseConfirmButton", [hud] { hud->ReverseBallConfirm(); },
                                       "ReverseCancelButton", [hud] { hud->OnReverseBallCancel(); });
    hud->ReverseBallPopup->AddComponent<BackKey>()->onBack = [hud] { hud->OnReverseBallCancel(); };
    return h;
}

// ---- The match intro -------------------------------------------------------------------------

// A gentle endless throb that draws the eye (the intro's tap line, the coach's arrow).
void Throb(GameObject* go, float amount) {
    auto* pulse = go->AddComponent<AutoTween>();
    pulse->Continuous = true;
    // An amount of 0.08 lets the scale swing between 0.92 and 1.08, evenly around full size. The
    // depth scale stays at 1 in both limits.
    pulse->TweenLimitMin = {1 - amount, 1 - amount, 1};
    pulse->TweenLimitMax = {1 + amount, 1 + amount, 1};
    pulse->TweenTime = 0.08f;
    pulse->checkRange = 0.01f;
}

struct IntroShell {
    LoadingScreen* screen = nullptr;
    GameObject* panel = nullptr;
};

// What every intro has: the dimmed field, the whole screen as the tap that starts the first
// ball (items on the panel take their own taps), and the panel under its ribbon and title.
IntroShell BuildIntroShell(float dim, const char* panelArt, float ribbonY, const std::string& title) {
    const SpriteSet& ui = UiArt::Get();
    GameObject* intro = Node("MatchIntro", nullptr);
    Dim("IntroDim", intro, dim);

    GameObject* screenObj = Node("IntroScreen", intro);
    auto* ls = screenObj->AddComponent<LoadingScreen>();
    // Set while the scene is being built, so it is already true when the first tap arrives.
    ls->LoadingDone = true;

    // The tap area is made before the panel and covers the whole canvas. The panel's buttons, made
    // later, lie above it and get their presses first; a press anywhere else falls through to this
    // one and starts the match.
    GameObject* tap = Node("IntroTap", screenObj);
    auto* tapArea = tap->AddComponent<Image>();
    tapArea->size = {Canvas::WIDTH, Canvas::HEIGHT};
    // Not visible, but still an image of the canvas's size, which gives the button its area.
    tapArea->color = Color::clear();
    tap->AddComponent<Button>()->onClick = [ls] { ls->OnScreenTap(); };

    Image* panel = Picture("IntroPanel", screenObj, ui.Get(panelArt), {0, 40});
    Picture("IntroRibbon", panel->gameObject, ui.Get("header_ribbon"), {0, ribbonY});
    Label("IntroTitle", panel->gameObject, title, {0, ribbonY + 4}, {400, 60}, 34, true);
    return {ls, panel->gameObject};
}

void TapToStart(GameObject* panel, float y) {
    Throb(Label("TapToStart", panel, "TAP TO START", {0, y}, {400, 50}, 32, true, Color::rgb(255, 226, 90))->gameObject,
          0.08f);
}

void BuildIntro(MatchPowerUpSelect* powerUps) {
    const SpriteSet& ui = UiArt::Get();
    const IntroShell shell = BuildIntroShell(0.72f, "panel_large", 330, "MATCH DAY");
    LoadingScreen* ls = shell.screen;
    GameObject* p = shell.panel;

    Picture("T1Frame", p, ui.Get("logo_frame"), {-132, 236});
    Picture("T2Frame", p, ui.Get("logo_frame"), {132, 236});
    ls->T1Logo = Picture("T1Logo", p, nullptr, {-132, 236});
    ls->T2Logo = Picture("T2Logo", p, nullptr, {132, 236});
    for (Image* logo : {ls->T1Logo, ls->T2Logo}) {
        logo->size = {96, 112};
        logo->preserveAspect = true;
    }
    Picture("VsBadge", p, ui.Get("vs_badge"), {0, 236});
    // Dark type on the panel's cream.
    const Color ink = Color::rgb(34, 52, 96), score = Color::rgb(150, 88, 20);
    ls->T1Name = Label("T1Name", p, "", {-132, 152}, {220, 40}, 22, true, ink);
    ls->T2Name = Label("T2Name", p, "", {132, 152}, {220, 40}, 22, true, ink);
    ls->T1Name->minFontSize = ls->T2Name->minFontSize = 14;  // long names stay on their line
    ls->T1Score = Label("T1Score", p, "", {-132, 120}, {220, 36}, 20, true, score);
    ls->T2Score = Label("T2Score", p, "", {132, 120}, {220, 36}, 20, true, score);
    for (Text* t : {ls->T1Name, ls->T2Name, ls->T1Score, ls->T2Score}) t->outline = 0;
    // A sentence that may wrap: dark on the panel, without an outline (an outline is drawn
    // from wider glyphs and can wrap at other words than the letters it rings).
    ls->ChallengeText = Label("IntroChallengeText", p, "", {0, 64}, {440, 80}, 26, true, Color::rgb(70, 52, 36));
    ls->ChallengeText->outline = 0;

    powerUps->Heading = Label("PowerUpHeading", p, "Pick your power-ups", {0, 18}, {420, 40}, 22, true, Color::rgb(30, 110, 170));
    powerUps->Heading->outline = 0;
    GameObject* list = Node("PowerUpList", p, {0, -56});
    powerUps->PwScrollContent = list;
    const SpriteSet& icons = PowerUpArt::Get();
    // Under the items: what each effect does until one is touched, then what the one last
    // touched is and does (how many are left when none).
    Text* info = Label("PowerUpInfo", p, MatchScene::PowerUpLegend(), {0, -250}, {480, 60}, 15, false,
                       Color::rgb(70, 52, 36));
    info->outline = 0;
    powerUps->Info = info;
    // Rows: gold, silver, iron; columns: strength, accuracy, timing. Each column is named over
    // the grid, each row beside it with how much its grade adds.
    const Color labelInk = Color::rgb(34, 52, 96);
    constexpr float kRowStep = 66;
    for (int effect = 0; effect < 3; ++effect)
        Label(std::string("PowerUpKind_") + std::to_string(effect), list, PowerUpData::KindName(effect),
              {(effect - 1) * 124.f, 47}, {120, 26}, 18, true, labelInk)->outline = 0;
    for (int grade = 0; grade < 3; ++grade) {
        const std::string g = std::to_string(grade);
        GameObject* row = Node("PowerUpGrade_" + g, list, {-200, -grade * kRowStep});
        Label("PowerUpGradeName_" + g, row, PowerUpData::GradeName(grade), {0, 9}, {80, 24}, 17, true, labelInk)
            ->outline = 0;
        Label("PowerUpGradeAmount_" + g, row, PowerUpData::GradeAmount(grade), {0, -12}, {80, 22}, 16, false,
              Color::rgb(150, 88, 20))
            ->outline = 0;
    }
    for (int grade = 0; grade < 3; ++grade) {
        for (int effect = 0; effect < 3; ++effect) {
            const int id = grade * 3 + effect;
            const Vector2 pos{(effect - 1) * 124.f, -grade * kRowStep};
            Button* b = PictureButton(std::string("PowerUp_") + PowerUpArt::Name(id), list, icons.Get("pw_" + std::to_string(id)),
                                      pos, [powerUps, id, info] {
                                          powerUps->OnPowerUpClick(id);
                                          info->text = MatchScene::PowerUpInfoText(id);
                                      });
            b->gameObject->transform.localScale = {0.66f, 0.66f, 1};
            auto* el = b->gameObject->AddComponent<PowerUpSelectElement>();
            el->PowerUpID = static_cast<PowerUpData::PW_ID>(id);
            el->Tick = Picture(std::string("Tick_") + PowerUpArt::Name(id), b->gameObject, ui.Get("tick"), {-40, 36});
            Image* badge = Picture(std::string("Badge_") + PowerUpArt::Name(id), b->gameObject,
                                   HudArt::Get().Get("count_badge"), {58, -30});
            badge->transform().localScale = {1.3f, 1.3f, 1};
            el->CountText = Label(std::string("Count_") + PowerUpArt::Name(id), badge->gameObject, "x0", {},
                                  {badge->size.x, badge->size.y}, 20, true);
        }
    }

    TapToStart(p, -318);
}

// The nets' intro: who bowls, and the tap that starts the first ball.
void BuildNetsIntro() {
    const SpriteSet& ui = UiArt::Get();
    GameObject* p = BuildIntroShell(0.6f, "panel_medium", 206, "PRACTICE NETS").panel;
    Picture("IntroBat", p, ui.Get("icon_bat_small"), {0, 120})->transform().localScale = {1.6f, 1.6f, 1};
    const Color ink = Color::rgb(70, 52, 36);
    const PracticeNets::BOWLING choice = PracticeNets::GetInstance()->Choice();
    Label("NetsBowling", p, "Facing: " + PracticeNets::ChoiceName(choice), {0, 50}, {420, 40}, 28, true,
          Color::rgb(34, 52, 96))->outline = 0;
    Label("NetsAbout", p,
          TimingCalibration::Current()
              ? "Timing calibration: " + std::to_string(TimingCalibration::BALLS) +
                    " balls. Swipe for each so the bat meets the ball as it reaches you; the timing pop-up "
                    "reads them as they come, with no offset."
              : std::string("Ball after ball, for as long as you like. After every ball the timing pop-up says how "
                            "many frames early or late your swipe was. Pause and quit to go home."),
          {0, -50}, {420, 130}, 22, false, ink)->outline = 0;
    TapToStart(p, -160);
}

// The calibration run in the nets: its count on the footer's line, and the pop-up with what it
// came to.
void BuildNetsCalibration(GamePlayController* gc, HUDFooter* footer) {
    const SpriteSet& ui = UiArt::Get();
    GameObject* layer = Node("NetsCalibration", nullptr);
    auto* cal = layer->AddComponent<NetsCalibration>();
    cal->Footer = footer;
    GameObject* done = Node("CalibrationDone", layer);
    Dim("CalibrationDoneDim", done, 0.55f);
    Image* panel = Picture("CalibrationDonePanel", done, ui.Get("popup"), {0, 20});
    const float top = panel->size.y / 2;
    Label("CalibrationDoneTitle", panel->gameObject, "TIMING SET", {0, top - 32}, {400, 56}, 32, true);
    cal->DoneBody = Label("CalibrationDoneBody", panel->gameObject, "", {0, 30}, {390, 100}, 24);
    cal->DoneBody->outline = 0;
    cal->DoneBody->color = Color::rgb(60, 50, 40);
    PictureButton("CalibrationDoneButton", panel->gameObject, ui.Get("btn_ok"), {0, -84}, [cal] { cal->OnDone(); });
    done->AddComponent<BackKey>()->onBack = [cal] { cal->OnDone(); };
    cal->DonePopup = done;
    gc->SwipeTimed = [cal](double lateSeconds) { cal->OnSwipeTimed(lateSeconds); };
}

// The coach's notes, over everything else: a full-screen button holding the card and its arrow.
MatchCoach* BuildCoach(Hud& h) {
    const SpriteSet& ui = UiArt::Get();
    GameObject* layer = Node("CoachLayer", nullptr);
    // The component sits on the layer and the note is a child, so hiding the note leaves the coach
    // itself running and able to show the next one.
    auto* coach = layer->AddComponent<MatchCoach>();
    GameObject* hint = Node("CoachHint", layer);
    Image* sheet = hint->AddComponent<Image>();
    sheet->size = {Canvas::WIDTH, Canvas::HEIGHT};
    sheet->color = Color{0, 0, 0, 0.35f};
    hint->AddComponent<Button>()->onClick = [coach] {
        if (SoundHelper* sh = SoundHelper::GetInstance()) sh->PlaySFX(SoundHelper::SFX_BUTTON_CLICK);
        coach->Dismiss();
    };
    coach->HintButton = hint;
    // Back puts the note away, as a tap does.
    hint->AddComponent<BackKey>()->onBack = [coach] { coach->Dismiss(); };
    Image* card = Picture("CoachCard", hint, ui.Get("coach_card"));
    coach->Card = card->gameObject;
    const float top = card->size.y / 2;
    coach->Title = Label("CoachTitle", card->gameObject, "", {16, top - 34}, {340, 44}, 28, true);
    coach->Body = Label("CoachBody", card->gameObject, "", {0, -14}, {410, 120}, 21, false, Color::rgb(60, 50, 40));
    coach->Body->outline = 0;
    Label("CoachTapHint", card->gameObject, "Tap to continue", {0, -top + 30}, {300, 28}, 18, true,
          Color::rgb(30, 110, 170))->outline = 0;
    Image* arrow = Picture("CoachArrow", hint, ui.Get("coach_arrow"));
    coach->Arrow = arrow->gameObject;
    Throb(arrow->gameObject, 0.1f);
    // Passed on only if the batting controls made one; otherwise MoveHandle keeps its default.
    if (h.batting && h.batting->MoveBatsman) coach->MoveHandle = h.batting->MoveBatsman->gameObject;
    // The same sum of position and offset that the run control's layout is built from, so the
    // preview picture stands where the real button appears.
    const Vector2 runAt = V::RunControlPos + V::RunButtonOffset;
    Image* run = Picture("CoachRunPreview", hint, HudArt::Get().Get("run_take"), runAt);
    run->gameObject->SetActive(false);
    coach->RunPreview = run->gameObject;
    // Card above what it talks about, the arrow (drawn pointing down) between them.
    using M = MatchCoach;
    coach->Places[M::SWIPE] = {{0, 60}, {0, -110}, 0};
    // The timing pop-up has gone by the time its note comes up: nothing to point at.
    coach->Places[M::TIMING] = {{0, 60}, {}, 0, false};
    coach->Places[M::RUN] = {{0, 40}, {runAt.x, runAt.y + 96}, 0};
    // The arrow's places are copied from the controls they point at. The shot button is at (-196,
    // -292), so the arrow stands 102 above it; the drag handle is at y -348, so the arrow for
    // moving stands 80 above that. If either control is moved in BuildBattingControls, its entry
    // here must be moved too.
    coach->Places[M::SHOT_TYPE] = {{0, 40}, {-196, -190}, 0};
    coach->Places[M::MOVE] = {{0, 20}, {0, -268}, 0};
    return coach;
}

}  // namespace

std::string MatchScene::PowerUpLegend() {
    auto kind = [](int effect) {
        std::string what = PowerUpData::KindEffect(effect);
        // The first letter is made small because it now follows a colon. The cast to unsigned char
        // is needed: tolower is undefined for a negative char. An empty effect text has no first
        // letter and is left alone.
        if (!what.empty()) what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
        return PowerUpData::KindName(effect) + ": " + what;
    };
    // One line for each effect, in the order of the columns in the intro's list.
    return kind(0) + "\n" + kind(1) + "\n" + kind(2);
}

std::string MatchScene::PowerUpInfoText(int pwid) {
    // The number is read afresh at each call, so the text is right only for the moment it is made.
    // Any count below 1 adds the note.
    const int owned = PowerUpData::GetInstance()->GetPowerUpCount(static_cast<PowerUpData::PW_ID>(pwid));
    return PowerUpData::Explanation(pwid) + (owned < 1 ? " (none left)" : "");
}

void MatchScene::EnsureChallenge() {
    // Runs before the early return below, so the logos are filled in even when a challenge was
    // already chosen. Only teams without a logo get the drawn one, which leaves logos set
    // elsewhere alone and makes repeated calls harmless.
    for (int t = 0; t < TeamData::TOTAL; ++t)
        if (!TeamData::GetLogo(static_cast<TeamData::TEAM_IDS>(t)))
            TeamData::SetLogoRef(static_cast<TeamData::TEAM_IDS>(t), LogoArt::For(t));

    ChallengeManager* cm = ChallengeManager::GetInstance();
    // The loading screen, PrepareJobs and Build each call this, so an existing challenge must be
    // kept and not replaced.
    if (cm->CurrentChallenge().challengeID != ChallengeManager::INVALID_CHALLENGE) return;
    Debug::Log("Match: no challenge chosen; playing a quick challenge between the default teams");
    cm->quickChallenge = cm->CreateNewChallenge(0.5f, kDefaultTeam, kDefaultOpponent, ChallengeManager::QUICK_CHALLENGE,
                                                kDefaultTeam);
    // The new challenge is first stored as data and then made the current one. Both steps come
    // before any caller reads the teams from CurrentChallenge.
    cm->SetChallengeData(cm->quickChallenge);
    cm->SetCurActiveChallenge(cm->quickChallenge);
}

std::vector<std::function<void()>> MatchScene::PrepareJobs() {
    EnsureChallenge();
    // Taken after EnsureChallenge, as the teams may have only just been set. The jobs run after
    // this function has returned, so they capture a copy of s and not a reference.
    const Sides s = CurrentSides();
    // Drawn on four threads, the slowest sets first so the short ones fill in behind them.
    return ArtCatalog::SceneJobs({
        [s] { BatsmanArt::Get(s.batting); },
        [] { UiArt::Get(); },
        [] { FieldArt::Get(); },
        [s] { FielderArt::Get(s.bowling); },
        [] { HudArt::Get(); },
        [s] { BowlerArt::Get(s.bowling); },
        [] { LogoArt::Get(); },
        [s] { RunnerArt::Get(s.batting); },
        [] { PowerUpArt::Get(); },
        [s] { KeeperArt::Get(s.bowling); },
        [] { EffectsArt::Get(); },
        [] { BallArt::Get(); },
        [] { UmpireArt::Get(); },
        [] { StumpsArt::Get(); },
        [] { FieldArt::MiniMap(); },
    });
}

void MatchScene::Build() {
    EnsureChallenge();
    SoundHelper::GetInstance();
    const Sides sides = CurrentSides();

    // The nets show no ads: their match has no ads objects to ask.
    const bool nets = PracticeNets::GetInstance()->Active();
    if (!nets) {
        AdsController::CreateSceneObject();
        BannerController::CreateSceneObject();
    }
    GameObject* controllerObj = Node("GamePlayController", nullptr);
    auto* gc = controllerObj->AddComponent<GamePlayController>();
    // The figures' flip-books hold their frame while the match is paused.
    AnimationManager::HoldStill = [] {
        const GamePlayController* match = GamePlayController::GetInstance();
        return match && match->GamePaused();
    };

    Field f = BuildField(sides);
    Hud h = BuildHud(f, nets);
    if (nets) {
        BuildNetsIntro();
        gc->OpenEnded = true;
        f.bowler->SpinnerForBall = [](int balls) { return PracticeNets::GetInstance()->SpinnerFor(balls); };
        h.hud->FooterManager->FixedInfo = "PRACTICE NETS";
        // The calibration measures the swipes as they come: no offset on them meanwhile.
        if (TimingCalibration::Current()) BuildNetsCalibration(gc, h.hud->FooterManager);
    } else {
        BuildIntro(h.powerUps);
        if (MatchCoach::Enabled()) gc->Coach = BuildCoach(h);
    }
    // Over the intro and the coaching notes too: back there pauses, and the pause menu must be seen.
    h.pause = BuildPauseMenu(Node("PauseLayer", nullptr), nets);
    if (!nets) {
        // The challenge's balls come from a stream of their own, seeded by the challenge.
        gc->SeedDeliveries(ChallengeManager::GetInstance()->EnsureDeliverySeed());
        // A milestone earned in the match: a band between the shot's feedback strip and the part
        // of the screen the camera keeps the ball in (V::BallScreenRect), shown while the ball
        // is dead and gone before the next one is bowled, so the ball stays in sight.
        Milestones::GetInstance()->OnMatchStart();
        static_assert(V::BallScreenRect.yMax() + 40 <= 170, "the banner stays above the ball's part of the screen");
        DailyScreens::BuildBanner(Node("MilestoneLayer", nullptr), 170);
    }

    // The player's saved timing offset, in whole fixed steps (none while calibrating).
    gc->TimingOffsetSeconds = nets && TimingCalibration::Current() ? 0 : TimingCalibration::OffsetSeconds(Time::fixedDeltaTime);
    gc->ScaleFactor100p = V::ScaleFactor100p;
    gc->StrikerWicketPos = V::StrikerWicketPos;
    gc->StrikerBatPos = V::StrikerBatPos;
    gc->WicketKeeperPos = V::WicketKeeperPos;
    gc->InitialGroundPos = V::InitialGroundPos;
    gc->InitialGroundScale = V::InitialGroundScale;
    gc->GroundOrigin = V::GroundOrigin;
    gc->GroundSize = V::GroundSize;
    gc->Wickets = f.wickets;
    gc->BattingUI = h.batting;
    gc->Batsman = f.batsman;
    gc->Bowler = f.bowler;
    gc->Keeper = f.keeper;
    gc->Fielders = f.fielders;
    gc->Umpire = f.umpire;
    gc->Ball = f.ball;
    gc->HudElements = h.hud;
    gc->Feedback = h.feedback;
    gc->Replay = h.replay;
    gc->NextBallPause = h.nextBall;
    gc->PauseMenu = h.pause;
    gc->FieldGround = f.ground;
    gc->PauseButton = h.pauseButton;
    gc->ParticlaEmmitingSystem = h.boundary;
    f.ground->transform.localPosition = V::InitialGroundPos;
    f.ground->transform.localScale = V::InitialGroundScale;
    UseGameServices(*gc);
    // Every actor built above plays in this match.
    BindMatchActors(*gc);
}

SceneDefinition MatchScene::Definition() {
    return SceneDefinition{NAME, BUILD_INDEX, &MatchScene::PrepareJobs, &MatchScene::Build};
}
