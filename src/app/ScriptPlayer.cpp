/*
 * Plays a parsed script into the engine, one fixed frame at a time. Run calls Frame until it
 * returns false; Frame feeds the input that is due, steps the engine, then takes the screenshots
 * or quits. BeforeFrame and AfterFrame walk the same sorted command list, each with its own index,
 * and each passes over the kinds that belong to the other. Times become frame numbers through
 * DueFrame, so the wall clock is used here for pacing alone.
 */
#include "app/ScriptPlayer.h"

#include <SDL.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Texture.h"
#include "engine/UI.h"

namespace fs = std::filesystem;

namespace {
bool IsInput(ScriptCommand::Kind k) {
    return k != ScriptCommand::Kind::SCREENSHOT && k != ScriptCommand::Kind::QUIT;
}

// Depth first, the object before its children. An inactive or destroyed object hides its whole
// subtree, and an object whose own button cannot be used does not end the search: a later one of
// the same name may still be found.
Button* FindButtonUnder(GameObject* obj, const std::string& name) {
    if (!obj->activeSelf() || obj->isDestroyed()) return nullptr;
    if (obj->name == name)
        for (auto& c : obj->components())
            if (auto* b = dynamic_cast<Button*>(c.get()); b && !c->internal.destroyed && b->interactable &&
                                                          b->isActiveAndEnabled())
                return b;
    for (GameObject* child : obj->children())
        if (Button* b = FindButtonUnder(child, name)) return b;
    return nullptr;
}
}  // namespace

ScriptPlayer::ScriptPlayer(Script script) : script_(std::move(script)) {
    // A last command that ends at 2 s gives end frame 180, the last frame played.
    endFrame_ = DueFrame(script_.EndTime() + 1.0);
}

// A command falls on the first frame at or after its time: 0.51 s is 30.6 frames and so frame 31.
// The small subtraction keeps a quotient that rounding has left just above 6 from being pushed to
// 7.
long ScriptPlayer::DueFrame(double t) { return static_cast<long>(std::ceil(t / kFrame - 1e-6)); }

void ScriptPlayer::Fail(const ScriptCommand& c, const std::string& what) {
    failed_ = true;
    Debug::LogError(script_.fileName + ":" + std::to_string(c.line) + ": " + what);
}

Button* ScriptPlayer::FindButton(const std::string& name) {
    for (auto& root : SceneManager::ActiveScene().roots)
        if (Button* b = FindButtonUnder(root.get(), name)) return b;
    for (auto& root : SceneManager::PersistentScene().roots)
        if (Button* b = FindButtonUnder(root.get(), name)) return b;
    return nullptr;
}

namespace {
// The kernel's and the devices' own file systems: a "file" there is a control, not a file.
bool SpecialFolder(const fs::path& folder, std::string& why) {
    std::string error;
    switch (FileSystem::Classify(folder.string(), error)) {
        case FileSystem::FolderKind::UNREADABLE:
            why = "cannot look at the folder " + folder.string() + ": " + error;
            return true;
        case FileSystem::FolderKind::KERNEL:
            why = "will not write a screenshot into " + folder.string() + ": not an ordinary file system";
            return true;
        case FileSystem::FolderKind::DEVICE:
            why = "will not write a screenshot into " + folder.string() + ": a device folder";
            return true;
        case FileSystem::FolderKind::ORDINARY:
            break;
    }
    return false;
}
}  // namespace

namespace {
// Rewrites a PNG in shades of grey: each pixel's luminance (Rec. 601 weights).
bool MakeGrey(const std::string& path) {
    std::shared_ptr<Texture> shot = Texture::LoadFile(path);
    if (!shot) return false;
    std::vector<uint32_t> px = shot->pixels();
    for (uint32_t& p : px) {
        const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // The weights add up to 1000 and the 500 rounds to nearest, so white stays 255 and pure
        // red (255) becomes 76. The sum reaches at most 255500, well inside 32 bits.
        const uint32_t y = (299 * r + 587 * g + 114 * b + 500) / 1000;
        p = (p & 0xFF000000u) | (y << 16) | (y << 8) | y;
    }
    return Texture(shot->width, shot->height, std::move(px), "grey screenshot").SavePNG(path);
}
}  // namespace

bool ScriptPlayer::TakeScreenshot(const std::string& path, std::string& error, bool grey) {
    Renderer* r = Engine::renderer();
    if (!r || r->kind() == Renderer::Kind::NONE) {
        error = "nothing is drawn in this run, no screenshot";
        return false;
    }
    std::error_code ec;
    fs::path p(path);
    if (p.filename().empty()) {
        error = "the screenshot " + path + " names a folder, not a file";
        return false;
    }
    const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    if (!fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) {
            error = "cannot make the folder " + folder.string() + ": " + ec.message();
            return false;
        }
    }
    if (SpecialFolder(folder, error)) return false;
    // symlink_status does not follow a link, so a link at this path is refused like a device or a
    // folder, even if it points to a regular file. A path with nothing at it goes on.
    fs::file_status st = fs::symlink_status(p, ec);
    if (fs::exists(st) && !fs::is_regular_file(st)) {
        error = "will not write the screenshot over " + path + ": not a regular file";
        return false;
    }
    // Written beside its place and renamed into it: a reader never sees half a picture, and
    // nothing but a new file can come of it.
    const fs::path tmp = folder / ("." + p.filename().string() + ".tmp-" + std::to_string(FileSystem::ProcessId()));
    // The grey picture is made on the temporary file, so the rename puts only the finished version
    // in place; on either failure the temporary file is removed.
    if (!r->Screenshot(tmp.string()) || (grey && !MakeGrey(tmp.string()))) {
        fs::remove(tmp, ec);
        error = "cannot write the screenshot " + path;
        return false;
    }
    if (std::rename(tmp.c_str(), p.c_str()) != 0) {
        error = "cannot put the screenshot in place at " + path + ": " + std::strerror(errno);
        fs::remove(tmp, ec);
        return false;
    }
    Debug::Log("Screenshot " + path);
    return true;
}

// Old gestures go forward before new ones begin. A tap due in this frame thus goes down only after
// the one from the frame before has lifted.
void ScriptPlayer::BeforeFrame() {
    // Taps lift one frame after they went down; swipes move on towards their end.
    for (Vector2 up : pendingUps_) Input::PointerUp(up);
    pendingUps_.clear();
    for (size_t i = 0; i < swipes_.size();) {
        const ScriptCommand& c = *swipes_[i].cmd;
        // Half a second of swipe is 30 frames, so 15 frames after the start t is 0.5. The first
        // move comes in the frame after the press.
        double t = (frame_ - swipes_[i].startFrame) * kFrame / c.duration;
        if (t >= 1.0) {
            // The last move lands exactly on the end point, whatever fraction the frames before it
            // reached.
            Vector2 end = Canvas::CanvasToScreen(c.to);
            Input::PointerMove(end);
            Input::PointerUp(end);
            swipes_.erase(swipes_.begin() + long(i));
            continue;
        }
        Input::PointerMove(Canvas::CanvasToScreen(Vector2::Lerp(c.from, c.to, float(t))));
        ++i;
    }

    for (; nextPre_ < script_.commands.size() && DueFrame(script_.commands[nextPre_].time) <= frame_; ++nextPre_) {
        const ScriptCommand& c = script_.commands[nextPre_];
        if (!IsInput(c.kind)) continue;
        switch (c.kind) {
            case ScriptCommand::Kind::TAP: {
                Vector2 p = Canvas::CanvasToScreen(c.from);
                Input::PointerDown(p);
                pendingUps_.push_back(p);
                break;
            }
            case ScriptCommand::Kind::SWIPE:
                Input::PointerDown(Canvas::CanvasToScreen(c.from));
                // `cmd` points into script_.commands, which must not change while a swipe is under
                // way.
                swipes_.push_back({&c, frame_});
                break;
            case ScriptCommand::Kind::KEY_BACK:
                Input::PressBack();
                break;
            case ScriptCommand::Kind::BACKGROUND:
                Debug::Log("Script: the app goes to the background");
                Application::OnPause();
                break;
            case ScriptCommand::Kind::PRESS:
                if (Button* b = FindButton(c.argument)) {
                    Debug::Log("Script presses " + c.argument);
                    b->Press();
                } else {
                    Fail(c, "no active, interactable button named \"" + c.argument + "\"");
                }
                break;
            default:
                break;
        }
    }
}

void ScriptPlayer::AfterFrame(double now) {
    for (; nextPost_ < script_.commands.size() && DueFrame(script_.commands[nextPost_].time) <= frame_;
         ++nextPost_) {
        const ScriptCommand& c = script_.commands[nextPost_];
        if (IsInput(c.kind)) continue;
        if (c.kind == ScriptCommand::Kind::SCREENSHOT) {
            std::string error;
            if (!TakeScreenshot(c.argument, error, c.grey)) Fail(c, error);
        } else if (c.kind == ScriptCommand::Kind::QUIT) {
            Debug::Log(Debug::Str("Script quits at ", now, " s"));
            quit_ = true;
            // Commands after the quit are not carried out; a screenshot at the same time is taken
            // only if it stands earlier in the file.
            return;
        }
    }
}

bool ScriptPlayer::Frame() {
    if (quit_ || frame_ > endFrame_) return false;
    // The window's own events still count (closing it ends the run).
    if (Renderer* r = Engine::renderer(); r && !r->PumpEvents()) {
        Application::Quit();
        return false;
    }
    double now = frame_ * kFrame;
    BeforeFrame();
    Engine::Step(static_cast<float>(kFrame));
    AfterFrame(now);
    ++frame_;
    if (Application::quitRequested() || !Engine::IsRunning()) return false;
    return !quit_ && frame_ <= endFrame_;
}

void ScriptPlayer::Run(bool realTime) {
    Uint64 start = SDL_GetTicks64();
    while (Frame()) {
        if (!realTime) continue;
        // Measured from the start of the run rather than from the last frame, so a late frame is
        // caught up instead of delaying all that follow: after 90 frames the wait is until about
        // 1500 ms.
        Uint64 due = start + static_cast<Uint64>(frame_ * 1000.0 * kFrame);
        Uint64 now = SDL_GetTicks64();
        if (due > now) SDL_Delay(static_cast<Uint32>(due - now));
    }
}
