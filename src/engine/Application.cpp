/*
 * Keeps a few process-wide settings and flags in one state object and reaches the system through
 * SDL. Addresses pass a filter before they are handed over, quitting is only a flag to be polled,
 * and a pause runs the listeners first and saves the preferences last. There is no locking, so
 * calls from several threads at once would race on the shared state.
 */
#include "engine/Application.h"

#include <SDL.h>

#include <cctype>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace {

struct AppState {
    std::string dataPath;
    std::string lastURL;
    bool openURLEnabled = true;
    bool quit = false;
    std::vector<std::pair<int, std::function<void()>>> pauseListeners;
    // Ids count up and are not reused, so an outdated id does not remove someone else's listener.
    int nextListener = 1;
};

AppState& St() {
    static AppState s;
    return s;
}

std::string Lower(std::string s) {
    // tolower is undefined for a negative char, hence the cast for bytes from 0x80 up.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Why this address may not be opened, or empty when it may.
std::string RefusalReason(const std::string& url) {
    if (url.empty()) return "empty address";
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return "control character or space in the address";
    // Refusing a colon at position 0 guarantees that scheme[0] exists below.
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "no scheme";
    std::string scheme = Lower(url.substr(0, colon));
    if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return "malformed scheme";
    for (char c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return "malformed scheme";
    std::string rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.size() < 3 || rest.compare(0, 2, "//") != 0 || rest[2] == '/')
            return "no host in a web address";
        return "";
    }
    if (scheme == "market") {
        if (rest.empty()) return "empty store address";
        return "";
    }
    return "scheme \"" + scheme + "\" is not allowed";
}

}  // namespace

Application::Platform Application::platform() {
#ifdef __ANDROID__
    return Platform::ANDROID;
#else
    return Platform::DESKTOP;
#endif
}

const std::string& Application::identifier() {
    static const std::string id = "com.crease.cricket";
    return id;
}

const std::string& Application::productName() {
    static const std::string name = "Crease";
    return name;
}

const std::string& Application::persistentDataPath() {
    AppState& s = St();
    if (s.dataPath.empty()) return PlayerPrefs::DataDir();
    return s.dataPath;
}

void Application::SetPersistentDataPath(const std::string& dir) { St().dataPath = dir; }

bool Application::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Debug::LogWarning(std::string("Clipboard: the text could not be copied (") + SDL_GetError() + ")");
        return false;
    }
    return true;
}

std::string Application::ClipboardText() {
    char* t = SDL_GetClipboardText();
    std::string out = t ? t : "";
    SDL_free(t);
    return out;
}

bool Application::OpenURL(const std::string& url) {
    std::string why = RefusalReason(url);
    if (!why.empty()) {
        std::string shown;
        // Control characters become '?', so a line break in a refused address does not split the
        // log entry.
        for (unsigned char c : url) shown += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
        Debug::LogError("OpenURL refused \"" + shown + "\": " + why);
        return false;
    }
    AppState& s = St();
    // Recorded before the attempt, so it stays even when the system then fails to open the
    // address; a refused address leaves the previous one in place.
    s.lastURL = url;
    if (!s.openURLEnabled) {
        Debug::Log("OpenURL (not opened in this run): " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Debug::LogError("OpenURL could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

const std::string& Application::LastOpenedURL() { return St().lastURL; }

void Application::SetOpenURLEnabled(bool on) { St().openURLEnabled = on; }

void Application::Quit() { St().quit = true; }

bool Application::quitRequested() { return St().quit; }

void Application::ClearQuit() { St().quit = false; }

void Application::OnPause() {
    // By id: a listener may add or remove listeners (one removed meanwhile is not called).
    std::vector<int> ids;
    for (const auto& l : St().pauseListeners) ids.push_back(l.first);
    for (int id : ids) {
        std::function<void()> call;
        // Takes a copy of the function, so a listener that removes itself does not destroy the
        // function while it runs. If listener 1 removes listener 2, the search for 2 finds nothing
        // and call stays empty.
        for (const auto& l : St().pauseListeners)
            if (l.first == id) call = l.second;
        if (call) call();
    }
    // Comes after the listeners so that preferences they change are saved too.
    if (PlayerPrefs::IsOpen()) PlayerPrefs::Save();
}

int Application::AddPauseListener(std::function<void()> onPause) {
    AppState& s = St();
    const int id = s.nextListener++;
    s.pauseListeners.emplace_back(id, std::move(onPause));
    return id;
}

void Application::RemovePauseListener(int id) {
    auto& v = St().pauseListeners;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->first == id) {
            // erase invalidates the iterator, so the loop must end here. An unknown id matches
            // nothing and has no effect.
            v.erase(it);
            return;
        }
}
