/*
 * Builds the demo ad's objects and runs its short life. Build makes either the banner strip or the
 * full-screen panel, and the caller attaches its callbacks to the returned component afterwards.
 * For a rewarded video, Update counts down and reports completion once; Close then reports whether
 * the end was reached. OnDestroy reports the removal however it came about, so cleanup belongs in
 * onGone and the result in onClosed.
 */
#include "platform/DemoAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "art/UiArt.h"
#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UI.h"

namespace {

// Positions are local to the parent, so the panel's texts and icon move along with the panel.
GameObject* Node(const std::string& name, GameObject* parent, Vector2 pos = {0, 0}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform.localPosition = {pos.x, pos.y, 0};
    return go;
}

Text* Words(const std::string& name, GameObject* parent, const std::string& text, Vector2 pos, Vector2 box, int size,
            bool bold, Color colour) {
    auto* t = Node(name, parent, pos)->AddComponent<Text>();
    t->text = text;
    t->size = box;
    t->fontSize = size;
    t->bold = bold;
    t->color = colour;
    return t;
}

Image* Picture(const std::string& name, GameObject* parent, const std::string& label, Vector2 pos) {
    auto* img = Node(name, parent, pos)->AddComponent<Image>();
    img->SetSprite(UiArt::Get().Get(label), true);
    return img;
}

constexpr Color kInk = Color{34 / 255.f, 44 / 255.f, 70 / 255.f, 1};

}  // namespace

// Only the full-screen kinds get a dim veil, a close button and a back key; the banner leaves the
// game usable and has nothing to close it with. rewardedSeconds matters for REWARDED alone.
DemoAdOverlay* DemoAdOverlay::Build(Kind kind, const std::string& networkName, float rewardedSeconds) {
    GameObject::BuildScope scope;
    const bool banner = kind == Kind::BANNER;
    GameObject* root = Node(banner ? "DemoBanner" : "DemoAd", nullptr);
    GameObject::DontDestroyOnLoad(root);
    auto* ad = root->AddComponent<DemoAdOverlay>();
    ad->kind = kind;

    if (banner) {
        // Coordinates start at the canvas centre, so the strip's middle lies half its height, 25
        // units, below the top edge and its upper side meets that edge.
        const float y = Canvas::HEIGHT / 2 - BANNER_HEIGHT / 2;
        auto* strip = Node("DemoBannerStrip", root, {0, y})->AddComponent<Image>();
        strip->size = {Canvas::WIDTH, BANNER_HEIGHT};
        strip->color = Color{0.10f, 0.16f, 0.30f, 0.96f};
        auto* press = strip->gameObject->AddComponent<Button>();
        // Looks up ad->onClick at the time of the press, because the caller sets it only after
        // Build has returned.
        press->onClick = [ad] {
            if (ad->onClick) ad->onClick();
        };
        Picture("DemoBannerIcon", strip->gameObject, "icon_video", {-230, 0})->transform().localScale = {0.45f, 0.45f, 1};
        Words("DemoBannerText", strip->gameObject, networkName + "  -  Demo banner", {20, 0}, {420, 40}, 20, true,
              Color::white());
    } else {
        auto* dim = Node("DemoAdDim", root)->AddComponent<Image>();
        dim->size = {Canvas::WIDTH, Canvas::HEIGHT};
        dim->color = Color{0.02f, 0.03f, 0.06f, 0.88f};
        dim->raycastTarget = true;  // the game under the ad takes no presses
        Image* panel = Picture("DemoAdPanel", root, "panel_medium", {0, 20});
        GameObject* p = panel->gameObject;
        Words("DemoAdNetworkName", p, networkName, {0, 160}, {420, 48}, 34, true, kInk);
        Words("DemoAdTitle", p, "Demo ad", {0, 70}, {420, 70}, 54, true, kInk);
        Words("DemoAdKind", p, kind == Kind::REWARDED ? "Rewarded video" : "Interstitial", {0, 10}, {420, 40}, 24,
              false, kInk);
        Picture("DemoAdIcon", p, "icon_video", {0, -70});
        if (kind == Kind::REWARDED) {
            // A negative length counts as 0, and such a video completes on its first Update.
            ad->seconds = std::max(0.f, rewardedSeconds);
            ad->remaining = ad->seconds;
            Picture("DemoAdBarFrame", root, "progress_frame", {0, -300});
            ad->countdownBar = Picture("DemoAdBarFill", root, "progress_fill", {0, -300});
            ad->countdownBar->fillMethod = Image::FillMethod::HORIZONTAL;
            ad->countdownBar->fillAmount = 0;
            ad->countdownText = Words("DemoAdCountdown", root, "", {0, -350}, {460, 44}, 26, true, Color::white());
            // Fills in the text and bar now, so the first drawn frame does not show an empty
            // countdown.
            ad->ShowCountdown();
        }
        GameObject* close = Picture("DemoAdClose", root, "icon_close", {212, 412})->gameObject;
        ad->closeButton = close->AddComponent<Button>();
        ad->closeButton->onClick = [ad] { ad->Close(); };
        // Back is the close button (a video closed early earns nothing); nothing the game
        // opens under the ad gets above it.
        auto* back = root->AddComponent<BackKey>();
        back->layer = BackKey::LAYER_OVERLAY;
        back->onBack = [ad] { ad->Close(); };
    }
    // Applied to the finished tree, so any graphic added to Build must be created above this loop.
    // Full-screen ads (30000) sort over the banner (29000).
    for (Graphic* g : root->GetComponentsInChildren<Graphic>(true))
        g->sortingOrder = banner ? SORT_BANNER : SORT_FULL_SCREEN;
    return ad;
}

// The bar grows as the time runs out: with 5 seconds in all and 2 left it is 1 - 2/5 = 0.6 full. A
// length of 0 counts as full, which avoids dividing by zero.
void DemoAdOverlay::ShowCountdown() {
    if (countdownBar) countdownBar->fillAmount = seconds > 0 ? std::clamp(1.f - remaining / seconds, 0.f, 1.f) : 1.f;
    if (!countdownText) return;
    if (completed) {
        countdownText->text = "Reward earned - close the ad";
    } else {
        // Rounds up, so 4.2 seconds left reads "5 s" and 0 appears only at the very end. The small
        // subtraction keeps 3.00001 from showing as 4.
        const int left = static_cast<int>(std::ceil(remaining - 1e-4f));
        countdownText->text = "Reward in " + std::to_string(std::max(left, 0)) + " s";
    }
}

void DemoAdOverlay::Update() {
    // The test of closed stops the countdown after Close, so an ad closed early cannot still earn
    // the reward before its object is gone.
    if (kind != Kind::REWARDED || completed || closed) return;
    remaining -= Time::deltaTime;
    if (remaining <= 1e-6f) {
        remaining = 0;
        // Set before onCompleted runs, so a handler that closes the ad from there gets
        // onClosed(true), and the next Update does not report completion again.
        completed = true;
        ShowCountdown();
        if (onCompleted) onCompleted();
        return;
    }
    ShowCountdown();
}

void DemoAdOverlay::Close() {
    // The close button and the back key both end up here; only the first call counts.
    if (closed) return;
    closed = true;
    GameObject::Destroy(gameObject);
    // Passes false for a video closed early, and for an interstitial too, since only a rewarded
    // countdown sets completed.
    if (onClosed) onClosed(completed);
}

void DemoAdOverlay::OnDestroy() {
    // The handler is moved out and the member emptied before the call, so it runs at most once and
    // stays alive while it runs, even if it touches this overlay.
    auto gone = std::move(onGone);
    onGone = nullptr;
    if (gone) gone();
}
