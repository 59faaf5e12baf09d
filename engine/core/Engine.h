#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;

// A module that takes part in the frame (input, physics, tweens, animation,
// UI events, audio). Systems are created on first use by their module and
// owned by the engine, which calls them at fixed points of the frame.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Lower runs first within each phase.
  virtual int order() const { return 0; }
  virtual void BeginFrame() {}    // 1: input snapshot, UI pointer events
  virtual void FixedStep() {}     // 2: after FixedUpdate of all (physics, contacts)
  virtual void Update() {}        // 3: after Update, routines and timed calls (tweens)
  virtual void Animate() {}       // 4: before LateUpdate (animators, IK)
  virtual void LateUpdate() {}    // 4: after LateUpdate of all
  virtual void EndFrame() {}      // 5: after destroys and scene activation
  virtual void SceneChanged() {}  // after a scene was activated
};

namespace detail {
size_t NextSystemSlot();
// A small number per system type, so a lookup made many times a frame (input
// reads, raycasts) indexes a vector instead of hashing the type's name.
template <class T>
size_t SystemSlot() {
  static const size_t slot = NextSystemSlot();
  return slot;
}
}  // namespace detail

struct EngineOptions {
  float fixedDeltaTime = 0.02f;
};

// Owns every object, the scenes, the routine scheduler and the systems, and
// runs the frame. One engine is current at a time; tests make a fresh one.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // One frame of `realDeltaSeconds` of real time (see DESIGN: frame order).
  void Tick(float realDeltaSeconds);
  bool inFrame() const { return inFrame_; }
  int64_t fixedStepCount() const { return fixedSteps_; }
  // Game and real time in double precision, for waits that must not drift.
  double gameTime() const { return time_; }
  double realTime() const { return unscaledTime_; }
  // How far game time has run past the last fixed step, as a fraction of a
  // step (0..1): renderers blend interpolated bodies by it.
  float fixedStepFraction() const;

  // Systems, created on first use: Engine::Current().GetSystem<PhysicsWorld>().
  template <class T>
  T& GetSystem() {
    if (T* known = Slotted<T>()) return *known;
    auto it = systems_.find(std::type_index(typeid(T)));
    if (it != systems_.end()) return *Remember<T>(static_cast<T*>(it->second.get()));
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    AddSystem(std::type_index(typeid(T)), std::move(owned));
    return *Remember<T>(&ref);
  }
  template <class T>
  T* FindSystem() {
    if (T* known = Slotted<T>()) return known;
    auto it = systems_.find(std::type_index(typeid(T)));
    return it == systems_.end() ? nullptr : Remember<T>(static_cast<T*>(it->second.get()));
  }

  // Application events, sent to every active behaviour.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  // Defers Awake/OnEnable of new components until the outermost scope ends,
  // so a builder can set scene fields first. Scene loads use one.
  void BeginBuild();
  void EndBuild();

  // All live objects in creation order (both scenes, active or not).
  const std::vector<GameObject*>& AllObjects();
  Scene& activeScene() { return *activeScene_; }
  Scene& survivingScene() { return *survivingScene_; }

  // -- used by the core's own classes --
  GameObject* NewObject(std::unique_ptr<GameObject> object);
  void ComponentAttached(Component* c);
  void ActivationChanged(GameObject* root, bool nowActive);
  void BehaviourEnabledChanged(Behaviour* b, bool nowEnabled);
  void QueueDestroy(Object* object, float delaySeconds);
  void DestroyNow(Object* object);
  void MoveToSurviving(GameObject* root);
  RoutineHandle StartRoutine(Behaviour* owner, Routine routine, std::string name);
  void StopRoutine(Behaviour* owner, RoutineHandle handle);
  void StopRoutine(Behaviour* owner, const std::string& name);
  void StopRoutines(Behaviour* owner);
  void AddInvoke(Behaviour* owner, const std::string& name, std::function<void()> fn, float delay,
                 float period);
  void CancelInvoke(Behaviour* owner, const std::string* name);
  bool IsInvoking(const Behaviour* owner, const std::string* name) const;
  bool RequestLoad(std::string_view name);
  std::shared_ptr<AsyncOperation> RequestLoadAsync(std::string_view name);
  uint64_t ParkPredicate(std::function<bool()> predicate);
  std::function<bool()> TakePredicate(uint64_t id);
  int AddSceneLoadedListener(std::function<void(Scene&)> fn);
  void RemoveSceneLoadedListener(int id);
  void RegistrySet(std::type_index type, Object* object);
  Object* RegistryGet(std::type_index type);
  void RegistryClear(std::type_index type, Object* object);

  // Runs `fn`; an exception is logged naming the component and the frame goes on.
  static void Guard(const Component* c, const char* what, const std::function<void()>& fn);

 private:
  friend class Behaviour;
  friend class GameObject;
  struct TimedCall {
    Ref<Behaviour> owner;
    const Behaviour* ownerRaw = nullptr;
    std::string name;
    std::function<void()> fn;
    double due = 0;
    float period = -1;
    bool cancelled = false;
  };
  struct PendingDestroy {
    Ref<Object> target;
    double due = 0;
  };

  void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
  template <class T>
  T* Slotted() const {
    const size_t slot = detail::SystemSlot<T>();
    return slot < systemSlots_.size() ? static_cast<T*>(systemSlots_[slot]) : nullptr;
  }
  template <class T>
  T* Remember(T* system) {
    // Not while the systems are being torn down: a slot must never outlive its system.
    if (systemsClosing_) return system;
    const size_t slot = detail::SystemSlot<T>();
    if (slot >= systemSlots_.size()) systemSlots_.resize(slot + 1, nullptr);
    systemSlots_[slot] = system;
    return system;
  }
  template <class F>
  void ForSystems(F&& f);
  void AwakeComponent(Component* c);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void RunPendingStarts();
  void FixedPhase();
  void ResumeRoutines(bool fixedPass);
  void Resume(RoutineTask& task);
  void RunTimedCalls();
  void ProcessDestroys();
  void ProcessSceneLoads();
  void ActivateScene(const std::string& name);
  void UnloadScene(Scene* scene);
  void TearDown(GameObject* root);
  void Compact();
  void Unregister(Behaviour* b);
  template <class F>
  void ForBehaviours(unsigned char idleBit, F&& f);
  void RebuildPhaseLists();

  EngineOptions options_;
  Engine* previous_ = nullptr;
  bool inFrame_ = false;
  int buildDepth_ = 0;
  std::vector<Ref<Component>> deferredAwake_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> objectView_;
  bool objectViewDirty_ = true;
  bool objectsNeedCompact_ = false;
  std::vector<Behaviour*> behaviours_;
  bool behavioursNeedCompact_ = false;
  // For FixedUpdate, Update and LateUpdate: the slots in behaviours_, in its
  // order, of the behaviours not yet known to leave that callback empty.
  // Most of a scene (UI, scenery, triggers) has nothing to do each frame.
  std::vector<uint32_t> phaseLists_[3];
  bool phaseListsDirty_ = true;
  std::vector<Ref<Behaviour>> pendingStarts_;
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  uint64_t nextRoutineId_ = 1;
  std::vector<TimedCall> timedCalls_;
  std::unordered_map<uint64_t, std::function<bool()>> parkedPredicates_;
  uint64_t nextPredicateId_ = 1;
  std::vector<PendingDestroy> destroys_;
  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> survivingScene_;
  int nextSceneHandle_ = 1;
  std::string pendingLoad_;
  std::shared_ptr<AsyncOperation> asyncLoad_;
  std::vector<std::pair<int, std::function<void(Scene&)>>> sceneLoadedListeners_;
  int nextListenerId_ = 1;
  std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> systemOrder_;  // as created
  std::vector<EngineSystem*> runOrder_;     // as each phase runs them
  std::vector<EngineSystem*> systemSlots_;  // by detail::SystemSlot, filled as looked up
  bool systemsClosing_ = false;
  std::unordered_map<std::type_index, Ref<Object>> registry_;
  double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
  int64_t fixedSteps_ = 0;
};

// Groups object creation so that Awake runs once everything in the group
// exists with its fields set (prefab functions and scene builders use it).
class BuildScope {
 public:
  BuildScope() { Engine::Current().BeginBuild(); }
  ~BuildScope() { Engine::Current().EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
