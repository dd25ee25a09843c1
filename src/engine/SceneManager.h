#pragma once
// Scenes by name and build index. A scene is a recipe: optional preparation jobs (for example
// drawing its art) and a build function that makes its objects. Loading a scene replaces every
// object that is not marked to survive scene changes; the switch happens at the end of the
// frame. A background load runs one preparation job per frame and reports its progress.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameObject;

class Scene {
public:
    std::string name;
    int buildIndex = -1;
    std::vector<std::unique_ptr<GameObject>> roots;
    bool loaded = false;
};

struct AsyncLoad {
    float progress = 0;   // 0..1
    bool isDone = false;
    int buildIndex = -1;
};

struct SceneDefinition {
    std::string name;
    int buildIndex = -1;
    // Jobs run before the build (one per frame when loading in the background).
    std::function<std::vector<std::function<void()>>()> prepare;
    // Makes the scene's objects (the new scene is the active one while it runs).
    std::function<void()> build;
};

class SceneManager {
public:
    static void Register(SceneDefinition def);
    static void ClearRegistry();
    static int SceneCount();
    static const SceneDefinition* Definition(int buildIndex);
    static const SceneDefinition* Definition(const std::string& name);

    // Loads at the end of this frame (false if there is no such scene).
    static bool LoadScene(int buildIndex);
    static bool LoadScene(const std::string& name);
    // Loads in the background; the returned record shows progress and completion.
    static std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);

    static Scene& ActiveScene();
    static Scene& PersistentScene();  // holds the objects that survive scene changes

    // Engine bookkeeping: called by the frame loop.
    static void ProcessFrame();        // advances a background load
    static void ApplyPendingSwitch();  // end-of-frame switch
    static void UnloadAll();           // destroys every object (shutdown, tests)
};
