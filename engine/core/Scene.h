#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene. Objects belong to the active scene or to the surviving
// ("DontDestroyOnLoad") scene that outlives loads.
class Scene {
 public:
  std::string name;
  int buildIndex = -1;
  int handle = 0;
  bool isLoaded = false;

  bool IsValid() const { return handle != 0; }
  std::vector<GameObject*> GetRootGameObjects() const;
};

// Progress of an asynchronous load. `progress` runs from 0 to 0.9 while the
// load is prepared and stops there until `allowSceneActivation` is true; then
// the scene is activated, `progress` is 1 and `isDone` is true.
class AsyncOperation {
 public:
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  std::string sceneName;
  // Called once, right after activation.
  std::function<void(AsyncOperation&)> completed;
};

using SceneBuilder = std::function<void()>;

class SceneManager {
 public:
  // Scenes are registered by name before the engine runs (content does it
  // from static initialisers); the build index is the registration order.
  static bool Register(std::string name, SceneBuilder builder);
  static bool IsRegistered(std::string_view name);
  static std::vector<std::string> RegisteredScenes();

  // Loads at the end of the current frame, or at once outside a frame.
  // An unregistered name logs an error and leaves the current scene be.
  static bool LoadScene(std::string_view name);
  static bool LoadScene(int buildIndex);
  // Returns nullptr (and logs) when the name is not registered.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static Scene& GetActiveScene();
  static int sceneCountInBuildSettings();

  // Listeners for "a scene was loaded and its objects awakened".
  static int AddSceneLoadedListener(std::function<void(Scene&)> fn);
  static void RemoveSceneLoadedListener(int id);
};

// Registers a scene builder from a static initialiser:
//   static const bool registered = engine::RegisterScene("Name", &Build);
inline bool RegisterScene(std::string name, SceneBuilder builder) {
  return SceneManager::Register(std::move(name), std::move(builder));
}

}  // namespace engine
