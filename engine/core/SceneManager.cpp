/*
 * Keeps the scene builders in registration order and forwards loading, the active scene and
 * listeners to the current engine. The registry itself needs no engine. A build index is a
 * position in that list, so entries are appended or replaced in place, never removed or reordered.
 */
#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
struct SceneEntry {
  std::string name;
  SceneBuilder builder;
};
// The function-local static is built on first use, so static initialisers in other source files
// can register whatever order they run in.
std::vector<SceneEntry>& Entries() {
  static std::vector<SceneEntry> entries;
  return entries;
}
}  // namespace

namespace detail {
// `buildIndex` may be null and is written only on a hit. The returned pointer aims into the
// vector, so registering a new name can invalidate it.
const SceneBuilder* FindSceneBuilder(std::string_view name, int* buildIndex) {
  auto& v = Entries();
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].name == name) {
      if (buildIndex) *buildIndex = static_cast<int>(i);
      return &v[i].builder;
    }
  return nullptr;
}
}  // namespace detail

bool SceneManager::Register(std::string name, SceneBuilder builder) {
  auto& v = Entries();
  for (auto& e : v)
    if (e.name == name) {
      e.builder = std::move(builder);  // a later registration replaces (tests do this)
      return true;
    }
  v.push_back({std::move(name), std::move(builder)});
  return true;
}

bool SceneManager::IsRegistered(std::string_view name) {
  return detail::FindSceneBuilder(name, nullptr) != nullptr;
}

std::vector<std::string> SceneManager::RegisteredScenes() {
  std::vector<std::string> out;
  for (auto& e : Entries())
    out.push_back(e.name);
  return out;
}

int SceneManager::sceneCountInBuildSettings() {
  return static_cast<int>(Entries().size());
}

bool SceneManager::LoadScene(std::string_view name) {
  return Engine::Current().RequestLoad(name);
}

bool SceneManager::LoadScene(int buildIndex) {
  auto& v = Entries();
  // An index out of range goes on as a name such as "#7", taking the same path as any other
  // requested name.
  if (buildIndex < 0 || buildIndex >= static_cast<int>(v.size()))
    return Engine::Current().RequestLoad("#" + std::to_string(buildIndex));
  return Engine::Current().RequestLoad(v[static_cast<size_t>(buildIndex)].name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return Engine::Current().RequestLoadAsync(name);
}

Scene& SceneManager::GetActiveScene() {
  return Engine::Current().activeScene();
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> fn) {
  return Engine::Current().AddSceneLoadedListener(std::move(fn));
}

void SceneManager::RemoveSceneLoadedListener(int id) {
  Engine::Current().RemoveSceneLoadedListener(id);
}

}  // namespace engine
