/*
 * Runs the widget as a small state machine: Start either uses the list already in
 * crosspromoHelper::allapps or has FetchList fill it, and DisplayStart then hands over to the
 * endless Rotation. Rotation does not wait for pictures; ShowNext leaves a request in picture_ and
 * Update puts the result on the button once it is done. phase_ records which routine was running,
 * so that OnEnable knows what to restart.
 */
#include "monetization/CrossPromoRotation.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/Web.h"
#include "monetization/crosspromoHelper.h"

void CrossPromoRotation::Start() {
    ShowChildren(false);
    if (!crosspromoHelper::allapps.empty()) {
        DisplayStart();
        return;
    }
    phase_ = Phase::FETCHING;
    StartRoutine(FetchList());
}

void CrossPromoRotation::OnEnable() {
    // The first time, Start sets things going.
    if (phase_ == Phase::FETCHING) {
        // Another widget may have filled the shared list while this one was hidden, which saves a
        // second request.
        if (crosspromoHelper::allapps.empty()) StartRoutine(FetchList());
        else DisplayStart();
    } else if (phase_ == Phase::ROTATING) {
        StartRoutine(Rotation());
    }
}

Routine CrossPromoRotation::FetchList() {
    phase_ = Phase::DONE;  // until the list is in
    crosspromoHelper::LoadSettings();
    if (crosspromoHelper::Api.empty()) {
        Debug::Log("Cross-promotion: no server address is set; nothing to promote");
        co_return;
    }
    // A widget hidden from here until the answer arrives is still FETCHING, so OnEnable asks
    // again. With no address the phase stays DONE and OnEnable does nothing.
    phase_ = Phase::FETCHING;
    Debug::Log("www called");
    auto req = crosspromoHelper::Fetch(crosspromoHelper::Api + "/inapp/" + Application::identifier(), false);
    while (!req->isDone) co_await NextFrame();
    // Set before the checks, so both failure exits below leave DONE and showing the widget again
    // does not repeat the request.
    phase_ = Phase::DONE;
    if (!req->ok()) {
        Debug::LogWarning("Cross-promotion: the list of apps did not come: " + req->error);
        co_return;
    }
    Rootobj list;
    std::string why;
    if (!crosspromoHelper::ReadAppList(req->text(), list, why)) {
        Debug::LogWarning("Cross-promotion: the list of apps cannot be read: " + why);
        co_return;
    }
    crosspromoHelper::allapps = std::move(list.apps);
    DisplayStart();
}

void CrossPromoRotation::DisplayStart() {
    phase_ = Phase::ROTATING;
    ShowNext();
    StartRoutine(Rotation());
}

Routine CrossPromoRotation::Rotation() {
    for (;;) {
        ShowNext();
        co_await WaitSeconds(crosspromoHelper::swipedelay);
    }
}

void CrossPromoRotation::ShowNext() {
    model = crosspromoHelper::Model();
    StartDownload();
    ShowChildren(true);
}

void CrossPromoRotation::StartDownload() {
    const std::string& address = PictureOf(model);
    picture_ = address.empty() ? nullptr : crosspromoHelper::Fetch(address, true);
}

void CrossPromoRotation::Update() {
    if (!picture_ || !picture_->isDone) return;
    // Taking the request out first means it is handled once, whether it succeeded or failed; after
    // a failure the button keeps the sprite it had.
    auto done = std::move(picture_);
    picture_.reset();
    if (!done->ok() || !done->texture) return;  // the web layer logged why
    Image* image = button ? button->gameObject->GetComponent<Image>() : nullptr;
    if (image) image->sprite = Sprite::Whole(done->texture, {0, 0}, PixelsPerUnit());
}

void CrossPromoRotation::ShowChildren(bool on) {
    for (GameObject* child : gameObject->children()) child->SetActive(on);
}

void CrossPromoRotation::close() { GameObject::Destroy(gameObject); }

void CrossPromoRotation::BannerClick() {
    if (model.Package.empty()) return;
    const std::string address = crosspromoHelper::StoreAddress(model.Package);
    if (address.empty()) {
        Debug::LogWarning("Cross-promotion: no store page for this app");
        return;
    }
    Application::OpenURL(address);
}
