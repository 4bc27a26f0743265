#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
  public:
    std::string name;
    int buildIndex = -1;
    bool isLoaded = false;
    const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return roots_; }
    bool IsValid() const { return buildIndex >= -1; }

  private:
    friend class GameObject;
    friend class RectTransform;
    friend class World;
    friend class SceneManager;
    friend class Object;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Progress of an asynchronous scene load.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    std::function<void()> completed;
};

class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    // Scenes are registered by build index; the builder creates the scene's objects.
    static void RegisterScene(int buildIndex, const std::string& name, Builder builder);
    static bool HasScene(int buildIndex);
    // Replaces every loaded scene (objects marked DontDestroyOnLoad survive) at the
    // scene-loading step of this frame.
    static void LoadScene(int buildIndex);
    // Builds the scene over several frames; progress runs from 0 to 1.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, bool additive = true);
    static Scene* GetActiveScene();
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static int sceneCount();
    static Scene* GetSceneAt(int i);
    // The scene that holds the objects that survive scene changes.
    static Scene* DontDestroyScene();
    // Where GameObject::Create puts new root objects.
    static Scene* CurrentBuildTarget();

    // Engine internals.
    static void ProcessLoads();
    static void UnloadAll();  // tests and shutdown
    static void ClearRegistry();
    static constexpr int kFramesPerAsyncLoad = 3;
};

}  // namespace engine
