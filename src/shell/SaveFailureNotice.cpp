/*
 * Builds a hidden banner on an object kept through scene changes, then compares the count of
 * failed saves with zero on each update. The first failure shows the banner and starts a
 * countdown, and the banner hides when that runs out. shown_ is never cleared, which is what
 * limits the notice to one showing.
 */
#include "shell/SaveFailureNotice.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/UI.h"

SaveFailureNotice* SaveFailureNotice::Install() {
    if (GameObject* existing = GameObject::Find(OBJECT_NAME))
        if (auto* notice = existing->GetComponent<SaveFailureNotice>()) return notice;
    GameObject::BuildScope scope;
    GameObject* root = GameObject::Create(OBJECT_NAME);
    GameObject::DontDestroyOnLoad(root);
    auto* notice = root->AddComponent<SaveFailureNotice>();

    GameObject* banner = GameObject::Create("SaveFailureBanner", root);
    banner->transform.localPosition = {0, Canvas::HEIGHT / 2 - 110, 0};
    auto* strip = banner->AddComponent<Image>();
    strip->size = {440, 56};
    strip->color = Color{0.55f, 0.08f, 0.08f, 0.92f};
    strip->sortingOrder = SORT_ORDER;
    auto* words = GameObject::Create("SaveFailureText", banner)->AddComponent<Text>();
    words->text = MESSAGE;
    words->size = {420, 44};
    words->fontSize = 24;
    words->bold = true;
    words->color = Color::white();
    // One above the strip, so the words are drawn over it.
    words->sortingOrder = SORT_ORDER + 1;
    banner->SetActive(false);
    notice->banner_ = banner;
    return notice;
}

void SaveFailureNotice::Update() {
    if (!shown_ && PlayerPrefs::FailedSaves() > 0) {
        shown_ = true;
        left_ = SHOW_SECONDS;
        if (banner_) banner_->SetActive(true);
        Debug::Log(std::string("Shown to the player: ") + MESSAGE);
        // Leaves before the countdown, so the frame that shows the banner takes nothing off its
        // time.
        return;
    }
    if (left_ <= 0) return;
    left_ -= Time::deltaTime;
    if (left_ <= 0 && banner_) banner_->SetActive(false);
}
