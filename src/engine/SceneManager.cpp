/*
 * Keeps the registered scene definitions and at most one pending load, and swaps the active scene
 * for it. LoadScene and LoadSceneAsync only file a request, which replaces one still pending.
 * ProcessFrame works off an async request's preparation, at most one job per call;
 * ApplyPendingSwitch then tears down the active scene's roots and builds the new scene. A switch
 * does not clear the persistent scene; UnloadAll clears both.
 */
#include "engine/SceneManager.h"

#include <initializer_list>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {
std::vector<SceneDefinition>& Registry() {
    static auto* v = new std::vector<SceneDefinition>();
    return *v;
}

Scene& Active() {
    static auto* s = new Scene{"", -1, {}, true};
    return *s;
}

Scene& Persistent() {
    static auto* s = new Scene{"DontDestroyOnLoad", -1, {}, true};
    return *s;
}

struct PendingLoad {
    SceneDefinition def;
    std::shared_ptr<AsyncLoad> async;  // null: loads at once at the end of the frame
    std::vector<std::function<void()>> jobs;
    size_t jobsDone = 0;
    bool prepared = false;
    bool ready = false;
    // Tells one request from another: after a callback, gPending may be filled again by a
    // different load.
    long serial = 0;
};
std::optional<PendingLoad> gPending;
long gSerial = 0;

void Request(const SceneDefinition& def, std::shared_ptr<AsyncLoad> async) {
    if (gPending) Debug::Log(Debug::Str("Scene load of \"", gPending->def.name, "\" replaced by \"", def.name, "\""));
    PendingLoad p;
    // A copy, so the load does not depend on the registry entry staying in place.
    p.def = def;
    p.async = std::move(async);
    p.serial = ++gSerial;
    gPending = std::move(p);
}

void DestroyRoots(Scene& s) {
    std::vector<GameObject*> roots;
    for (auto& r : s.roots) roots.push_back(r.get());
    for (GameObject* r : roots) GameObject::Destroy(r);
}

// Destroys every root of the scenes, with OnDisable/OnDestroy, until none is left.
void Clear(std::initializer_list<Scene*> scenes) {
    auto empty = [&] {
        for (Scene* s : scenes)
            if (!s->roots.empty()) return false;
        return true;
    };
    // OnDestroy may make new roots, so passes repeat, up to 8; taking all the given scenes in each
    // pass catches objects made in one while another is cleared.
    for (int round = 0; round < 8 && !empty(); ++round) {
        for (Scene* s : scenes) DestroyRoots(*s);
        GameObject::ProcessDestroyQueue();
    }
    if (!empty()) {
        Debug::LogError("Objects kept being made while a scene was unloading; freeing them without callbacks");
        for (Scene* s : scenes) DestroyRoots(*s);
        GameObject::ProcessDestroyQueue(false);
    }
}
}  // namespace

void SceneManager::Register(SceneDefinition def) {
    auto& reg = Registry();
    for (auto& d : reg) {
        // A negative index or an empty name is not compared, so scenes without an index are
        // matched by name alone. The first match is replaced in place.
        if ((def.buildIndex >= 0 && d.buildIndex == def.buildIndex) || (!def.name.empty() && d.name == def.name)) {
            d = std::move(def);
            return;
        }
    }
    reg.push_back(std::move(def));
}

void SceneManager::ClearRegistry() { Registry().clear(); }

int SceneManager::SceneCount() {
    int n = 0;
    for (auto& d : Registry())
        if (d.buildIndex >= 0) ++n;
    return n;
}

// The pointer goes into the registry vector, so rely on it only until the next Register or
// ClearRegistry.
const SceneDefinition* SceneManager::Definition(int buildIndex) {
    for (auto& d : Registry())
        if (d.buildIndex == buildIndex && buildIndex >= 0) return &d;
    return nullptr;
}

const SceneDefinition* SceneManager::Definition(const std::string& name) {
    for (auto& d : Registry())
        if (d.name == name) return &d;
    return nullptr;
}

bool SceneManager::LoadScene(int buildIndex) {
    const SceneDefinition* d = Definition(buildIndex);
    if (!d) {
        Debug::LogError(Debug::Str("LoadScene: no scene with build index ", buildIndex));
        return false;
    }
    Request(*d, nullptr);
    return true;
}

bool SceneManager::LoadScene(const std::string& name) {
    const SceneDefinition* d = Definition(name);
    if (!d) {
        Debug::LogError(Debug::Str("LoadScene: no scene named \"", name, "\""));
        return false;
    }
    Request(*d, nullptr);
    return true;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    const SceneDefinition* d = Definition(buildIndex);
    if (!d) {
        Debug::LogError(Debug::Str("LoadSceneAsync: no scene with build index ", buildIndex));
        return nullptr;
    }
    auto a = std::make_shared<AsyncLoad>();
    a->buildIndex = d->buildIndex;
    Request(*d, a);
    return a;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    const SceneDefinition* d = Definition(name);
    if (!d) {
        Debug::LogError(Debug::Str("LoadSceneAsync: no scene named \"", name, "\""));
        return nullptr;
    }
    auto a = std::make_shared<AsyncLoad>();
    a->buildIndex = d->buildIndex;
    Request(*d, a);
    return a;
}

Scene& SceneManager::ActiveScene() { return Active(); }
Scene& SceneManager::PersistentScene() { return Persistent(); }

void SceneManager::ProcessFrame() {
    if (!gPending || !gPending->async || gPending->ready) return;
    long serial = gPending->serial;
    if (!gPending->prepared) {
        gPending->prepared = true;
        auto prepare = gPending->def.prepare;
        std::vector<std::function<void()>> jobs;
        if (prepare) jobs = prepare();
        // prepare() may itself request another load; the jobs it returned must not end up in that
        // one.
        if (!gPending || gPending->serial != serial) return;  // replaced meanwhile
        gPending->jobs = std::move(jobs);
    }
    PendingLoad& p = *gPending;
    if (p.jobsDone < p.jobs.size()) {
        // Copied because the job may request a load, which overwrites gPending and its job list
        // while the job runs.
        auto job = p.jobs[p.jobsDone];
        if (job) job();
        if (!gPending || gPending->serial != serial) return;
        ++gPending->jobsDone;
    }
    PendingLoad& q = *gPending;
    // The extra 1 stands for the build: three jobs give 0.25, 0.5, 0.75, and 1 comes only after
    // the switch. With no jobs the first call leaves 0 and marks the load ready.
    q.async->progress = static_cast<float>(q.jobsDone) / static_cast<float>(q.jobs.size() + 1);
    if (q.jobsDone >= q.jobs.size()) q.ready = true;
}

void SceneManager::ApplyPendingSwitch() {
    if (!gPending) return;
    if (gPending->async && !gPending->ready) return;
    // Taken out before anything runs, so a load requested by a teardown or build callback is kept
    // for a later call instead of being wiped.
    PendingLoad p = std::move(*gPending);
    gPending.reset();

    Clear({&Active()});
    Scene& s = Active();
    s.name = p.def.name;
    s.buildIndex = p.def.buildIndex;
    s.loaded = true;
    // A plain load does its whole preparation here, after the old scene is cleared; an async one
    // did it in ProcessFrame while that scene was still up.
    if (!p.async && p.def.prepare) {
        for (auto& job : p.def.prepare())
            if (job) job();
    }
    {
        GameObject::BuildScope scope;
        if (p.def.build) p.def.build();
    }
    if (p.async) {
        p.async->progress = 1.f;
        p.async->isDone = true;
    }
    Debug::Log(Debug::Str("Scene \"", s.name, "\" loaded"));
}

void SceneManager::UnloadAll() {
    gPending.reset();
    Clear({&Active(), &Persistent()});
    Active().name.clear();
    Active().buildIndex = -1;
    Active().loaded = true;
}
