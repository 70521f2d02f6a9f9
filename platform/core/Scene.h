#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class World;
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
};

// A scene load in the background; it activates once allowSceneActivation is true.
class AsyncOperation {
public:
    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    std::function<void()> completed;

private:
    friend class World;
    std::string sceneName;
    int framesWaited = 0;
    size_t preloaded = 0;  // the scene's preload steps run so far
    float progress_ = 0.0f;
    bool done_ = false;
};

// Static access in the shape game code expects; it works on the current World.
class SceneManager {
public:
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static void LoadScene(const std::string& name);  // at the end of this frame
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Work the scene's build would do anyway (pictures, meshes, sounds that land in caches), done one step a
    // frame while a background load of the scene waits for its activation. A step must change nothing a
    // build reads but its caches: the build is the same with or without it.
    static void RegisterScenePreload(const std::string& name, std::function<void()> step);
    static Scene& GetActiveScene();
    static int sceneCountInBuildSettings();
};

void DontDestroyOnLoad(GameObject* object);

}  // namespace Engine
