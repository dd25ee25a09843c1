/*
 * Shows one advertised app, whose record and pictures come over the network while the frame loop
 * keeps running. Start hides the children and starts Fetch, which reads the record into model;
 * after that it starts DownloadPictures and shows the children, so pictures can appear a little
 * after the panel does. BannerClick uses the same model to open the store page.
 */
#include "monetization/crossPromo_splashAd.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/Web.h"
#include "monetization/crosspromoHelper.h"

void crossPromo_splashAd::Start() {
    ShowChildren(false);
    StartRoutine(Fetch());
}

Routine crossPromo_splashAd::Fetch() {
    // Must come before the test of Api, because this call is what fills it from the settings.
    crosspromoHelper::LoadSettings();
    if (crosspromoHelper::Api.empty()) {
        Debug::Log("Cross-promotion: no server address is set; no splash advertisement");
        co_return;
    }
    const std::string url = crosspromoHelper::Api + "/scrapee/" + Application::identifier();
    Debug::Log(url);
    auto req = crosspromoHelper::Fetch(url, false);
    while (!req->isDone) co_await NextFrame();
    if (!req->ok()) {
        Debug::LogWarning("Cross-promotion: the splash advertisement did not come: " + req->error);
        co_return;
    }
    std::string why;
    if (!crosspromoHelper::ReadAdModel(req->text(), model, why)) {
        Debug::LogWarning("Cross-promotion: the splash advertisement cannot be read: " + why);
        co_return;
    }
    StartRoutine(DownloadPictures());
    ShowChildren(true);
}

// Works in sequence: header, then icon, then name. A download that fails only leaves its own
// picture as it was, and an empty address skips the wait.
Routine crossPromo_splashAd::DownloadPictures() {
    if (!model.header.empty()) {
        auto header = crosspromoHelper::Fetch(model.header, true);
        while (!header->isDone) co_await NextFrame();
        Image* image = button ? button->gameObject->GetComponent<Image>() : nullptr;
        if (header->ok() && image) image->sprite = Sprite::Whole(header->texture, {0, 0}, HEADER_PIXELS_PER_UNIT);
    }
    if (!model.icon.empty()) {
        auto icon = crosspromoHelper::Fetch(model.icon, true);
        while (!icon->isDone) co_await NextFrame();
        if (icon->ok() && Game_Icon) Game_Icon->sprite = Sprite::Whole(icon->texture, {0, 0}, ICON_PIXELS_PER_UNIT);
    }
    if (Game_Name) Game_Name->text = model.name;
}

void crossPromo_splashAd::ShowChildren(bool on) {
    for (GameObject* child : gameObject->children()) child->SetActive(on);
}

void crossPromo_splashAd::close() { GameObject::Destroy(gameObject); }

void crossPromo_splashAd::BannerClick() {
    // The model stays empty until a record has been read, so a press before that opens nothing.
    if (model.pakagenname.empty()) return;
    const std::string address = crosspromoHelper::StoreAddress(model.pakagenname);
    if (!address.empty()) Application::OpenURL(address);
}
