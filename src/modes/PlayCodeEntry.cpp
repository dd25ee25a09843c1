/*
 * Turns key presses into a challenge code and starts the match it describes. Each key handler
 * edits the same typed string and then calls Show, which redraws it in groups. OnPlay hands that
 * string to the static PlayCode, which needs no pop-up and so also serves callers with a complete
 * code. Enabling the component starts a blank entry and joins the back key; disabling it leaves
 * again.
 */
#include "modes/PlayCodeEntry.h"

#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "modes/ChallengeCode.h"
#include "modes/ChallengeManager.h"
#include "modes/MenuLinks.h"
#include "modes/Milestones.h"

void PlayCodeEntry::OnEnable() {
    typed.clear();
    if (MessageText) MessageText->text = HINT;
    Show();
    BackKey::Join(this, [this] { OnClose(); });
}

void PlayCodeEntry::OnDisable() { BackKey::Leave(this); }

void PlayCodeEntry::Show() {
    std::string grouped;
    for (size_t i = 0; i < typed.size(); ++i) {
        // A dash goes before every sixth character except the first, where 0 % 6 is also 0: seven
        // characters read "ABCDEF-G".
        if (i && i % 6 == 0) grouped.push_back('-');
        grouped.push_back(typed[i]);
    }
    if (CodeText) CodeText->text = grouped.empty() ? std::string("______-______-______") : grouped;
}

void PlayCodeEntry::OnKey(char c) {
    const std::string n = ChallengeCode::Normalise(std::string(1, c));
    if (n.empty() || typed.size() >= ChallengeCode::LENGTH + 6) return;
    typed += n;
    if (MessageText) MessageText->text = HINT;
    Show();
}

void PlayCodeEntry::OnDelete() {
    if (!typed.empty()) typed.pop_back();
    Show();
}

void PlayCodeEntry::OnClear() {
    typed.clear();
    if (MessageText) MessageText->text = HINT;
    Show();
}

bool PlayCodeEntry::PlayCode(const std::string& code, std::string& message) {
    const ChallengeCode::Decoded d = ChallengeCode::Decode(code);
    if (!d.ok()) {
        message = d.message;
        Debug::Log("Challenge code refused: " + d.message);
        return false;
    }
    // Reached only with a decoded code, so a refused one leaves the challenge records untouched.
    ChallengeManager* cm = ChallengeManager::GetInstance();
    cm->SetCurActiveChallenge(d.challenge);
    cm->SetChallengeData(d.challenge);
    Milestones::GetInstance()->OnCodePlayed();
    // The direct scene load is tried only when the menu's own route returns false.
    if (!MenuLinks::LoadGameFromMenu() && !SceneManager::LoadScene(MenuLinks::MATCH_LOADING_SCENE))
        Debug::LogError("PlayCodeEntry: there is no match-loading scene");
    return true;
}

void PlayCodeEntry::OnPlay() {
    std::string message;
    if (!PlayCode(typed, message)) {
        if (MessageText) MessageText->text = message;
        return;
    }
    gameObject->SetActive(false);
}

void PlayCodeEntry::OnClose() { gameObject->SetActive(false); }
