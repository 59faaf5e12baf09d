/*
 * Runs the frame and the lives of scenes, objects and components. Tick advances the clocks, runs
 * the due fixed steps, then pending starts, updates, routines, timed calls and late updates, and
 * leaves destroys, scene changes and compaction to the end. A component goes through
 * AwakeComponent, EnableComponent and RunPendingStarts in that order, with flags on the component
 * keeping repeated calls harmless. Teardown empties slots in objects_ and behaviours_ rather than
 * erasing them, so loops in progress keep their indices until Compact closes the gaps.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineInternal.h"
#include "engine/core/GameObject.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace engine {

namespace detail {
// Yields null for an unknown name; `buildIndex` may be null when the caller only asks whether the
// scene exists.
const SceneBuilder* FindSceneBuilder(std::string_view name, int* buildIndex);

// The counter belongs to the process, not to an engine: a type keeps its number across engines,
// and each engine grows its own slot vector to fit.
size_t NextSystemSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}
}  // namespace detail

using detail::Guarded;

namespace {
// Engines nest: the constructor keeps the former current engine in previous_ and the destructor
// puts it back, so they must be destroyed in reverse order of creation.
Engine* g_current = nullptr;

Behaviour* AsBehaviour(Component* c) {
  return dynamic_cast<Behaviour*>(c);
}
}  // namespace

void Engine::Guard(const Component* c, const char* what, const std::function<void()>& fn) {
  Guarded(c, what, fn);
}

Engine::Engine(EngineOptions options) : options_(options) {
  previous_ = g_current;
  g_current = this;
  // These clocks are static and shared between engines, so values left by an earlier one must be
  // wiped here.
  Time::time = Time::deltaTime = Time::unscaledTime = Time::unscaledDeltaTime = 0;
  Time::realtimeSinceStartup = Time::fixedTime = 0;
  Time::fixedDeltaTime = options.fixedDeltaTime;
  Time::timeScale = 1;
  Time::frameCount = 0;
  Time::inFixedTimeStep = false;
  activeScene_ = std::make_unique<Scene>();
  activeScene_->name = "Untitled";
  activeScene_->handle = nextSceneHandle_++;
  activeScene_->isLoaded = true;
  survivingScene_ = std::make_unique<Scene>();
  survivingScene_->name = "DontDestroyOnLoad";
  survivingScene_->handle = nextSceneHandle_++;
  survivingScene_->isLoaded = true;
}

Engine::~Engine() {
  // With the build depth at zero, a component that a teardown callback attaches to an active
  // object awakens at once instead of waiting for a scope to end.
  inFrame_ = false;
  buildDepth_ = 0;
  deferredAwake_.clear();
  // Objects first: their components may still talk to the systems.
  for (int round = 0; round < 4 && !objects_.empty(); ++round) {
    // An OnDestroy may create new objects, hence the repeated rounds, capped so that teardown
    // ends. Only roots are gathered, because TearDown frees the whole subtree and a child's
    // pointer would dangle by its turn.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
      if (o && !o->transform()->parent() && !o->destroyQueued_) roots.push_back(o.get());
    for (GameObject* r : roots)
      TearDown(r);
    Compact();
  }
  // A coroutine handle doesn't free its frame when it goes away, so routines still suspended are
  // destroyed by hand.
  for (auto& t : tasks_)
    if (t->root) t->root.destroy();
  tasks_.clear();
  objects_.clear();
  // Systems in reverse order of creation.
  systemsClosing_ = true;
  // From here a lookup made by a closing system falls back to the systems_ map, which still holds
  // those not yet destroyed.
  systemSlots_.clear();
  runOrder_.clear();
  // The map has no useful order, so systemOrder_ says which system goes next and the search finds
  // its entry by pointer.
  while (!systemOrder_.empty()) {
    EngineSystem* s = systemOrder_.back();
    systemOrder_.pop_back();
    for (auto it = systems_.begin(); it != systems_.end(); ++it)
      if (it->second.get() == s) {
        systems_.erase(it);
        break;
      }
  }
  g_current = previous_;
}

// An engine must exist; ask HasCurrent() first where that is uncertain.
Engine& Engine::Current() {
  return *g_current;
}
bool Engine::HasCurrent() {
  return g_current != nullptr;
}

// The type must not be registered yet: emplace keeps an existing entry, while both order lists
// would still receive the new pointer. GetSystem looks the type up first.
void Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
  EngineSystem* raw = system.get();
  systems_.emplace(type, std::move(system));
  systemOrder_.push_back(raw);
  // Kept in run order (by order(), then by creation), so a phase need not sort.
  auto at = std::upper_bound(
      runOrder_.begin(), runOrder_.end(), raw,
      [](const EngineSystem* a, const EngineSystem* b) { return a->order() < b->order(); });
  // upper_bound puts equals in order of creation: with orders 0, 0, 10 in the list, a new system
  // of order 0 goes in at index 2, before the 10.
  runOrder_.insert(at, raw);
}

template <class F>
void Engine::ForSystems(F&& f) {
  // A copy: a system may create another mid-phase.
  std::vector<EngineSystem*> sorted = runOrder_;
  // Guarded one by one, so a system that throws doesn't keep the later ones from running. A system
  // created mid-phase first takes part in the next phase.
  for (EngineSystem* s : sorted)
    Guarded(nullptr, "system", [&] { f(s); });
}

// Sorts the behaviours into the three phase lists in one pass. The lists hold indices into
// behaviours_, in ascending order, so they must be rebuilt whenever Compact renumbers the slots.
void Engine::RebuildPhaseLists() {
  for (auto& list : phaseLists_)
    list.clear();
  // The order here must match the phase numbers in ForBehaviours: 0 fixed, 1 update, 2 late.
  const unsigned char bits[3] = {Behaviour::kIdleFixedUpdate, Behaviour::kIdleUpdate,
                                 Behaviour::kIdleLateUpdate};
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    const Behaviour* b = behaviours_[i];
    if (!b) continue;
    for (int p = 0; p < 3; ++p)
      if (!(b->idlePhases_ & bits[p])) phaseLists_[p].push_back(static_cast<uint32_t>(i));
  }
  phaseListsDirty_ = false;
}

// Behaviours that join during the loop wait for the next one, as they
// would in a loop over the whole list taken at its start.
template <class F>
void Engine::ForBehaviours(unsigned char idleBit, F&& f) {
  // The lists are rebuilt only here, before the loop. A behaviour awakened by a callback just sets
  // the dirty flag, so the list being walked doesn't change.
  if (phaseListsDirty_) RebuildPhaseLists();
  const int phase = idleBit == Behaviour::kIdleFixedUpdate ? 0
                    : idleBit == Behaviour::kIdleUpdate    ? 1
                                                           : 2;
  const std::vector<uint32_t>& list = phaseLists_[phase];
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t slot = list[i];
    if (slot >= behaviours_.size()) break;
    Behaviour* b = behaviours_[slot];
    if (!b) continue;
    if (b->idlePhases_ & idleBit) {
      phaseListsDirty_ = true;  // leaves the list at its next rebuild
      continue;
    }
    // The started_ test keeps Update from coming before Start: a behaviour whose Start is still
    // pending is passed over.
    if (!b->started_ || !b->enabled_ || b->destroyQueued_) continue;
    if (!b->gameObject_->activeInHierarchy_) continue;
    f(b);
  }
}

// ---------------------------------------------------------------- frame

void Engine::Tick(float realDeltaSeconds) {
  // Written as a negation so that NaN, for which every comparison is false, becomes 0 along with
  // negative values.
  if (!(realDeltaSeconds >= 0)) realDeltaSeconds = 0;
  inFrame_ = true;
  ++Time::frameCount;
  // Time is summed in double and only then published as float, since small steps added to a large
  // float would be lost to rounding.
  unscaledTime_ += realDeltaSeconds;
  Time::unscaledDeltaTime = realDeltaSeconds;
  Time::unscaledTime = static_cast<float>(unscaledTime_);
  Time::realtimeSinceStartup = Time::unscaledTime;
  Time::timeScale = std::clamp(Time::timeScale, 0.0f, 100.0f);
  // The cap limits game time only. With a maximum of 0.1 and a scale of 2, a hitch of 0.5 s
  // advances game time by 0.2 s but unscaled time by the full 0.5 s.
  float dt = std::min(realDeltaSeconds, Time::maximumDeltaTime) * Time::timeScale;
  time_ += dt;
  Time::time = static_cast<float>(time_);
  Time::deltaTime = dt;

  ForSystems([](EngineSystem* s) { s->BeginFrame(); });
  FixedPhase();
  // FixedPhase leaves the fixed step's values in these two fields, so the frame's own are put back
  // before Update reads them.
  Time::deltaTime = dt;
  Time::time = static_cast<float>(time_);

  // Comes before the updates so that a behaviour enabled since the last pass gets its Start and
  // first Update in the same frame.
  RunPendingStarts();
  ForBehaviours(Behaviour::kIdleUpdate,
                [](Behaviour* b) { Guarded(b, "Update", [b] { b->Update(); }); });
  ResumeRoutines(false);
  RunTimedCalls();
  ForSystems([](EngineSystem* s) { s->Update(); });

  ForSystems([](EngineSystem* s) { s->Animate(); });
  ForBehaviours(Behaviour::kIdleLateUpdate,
                [](Behaviour* b) { Guarded(b, "LateUpdate", [b] { b->LateUpdate(); }); });
  ForSystems([](EngineSystem* s) { s->LateUpdate(); });

  // Destroys wait until the update phases are over, so objects queued during them stay valid for
  // the rest of the frame. Scene loads follow, and Compact runs last, when no behaviour loop is
  // under way.
  ProcessDestroys();
  ProcessSceneLoads();
  ForSystems([](EngineSystem* s) { s->EndFrame(); });
  Compact();
  inFrame_ = false;
}

// With game time at 1.05, the last step at 1.04 and a step of 0.02, the result is 0.5. The
// fallback step must match the one in FixedPhase, whose tolerance can put fixedTime_ slightly
// ahead of time_; the clamp turns that into 0.
float Engine::fixedStepFraction() const {
  const double step = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02;
  double f = (time_ - fixedTime_) / step;
  return static_cast<float>(f < 0 ? 0 : f > 1 ? 1 : f);
}

// Catches fixed time up with game time in whole steps and carries the rest over: from zero, a
// frame of 0.05 with a step of 0.02 runs two steps and leaves 0.01. The tolerance keeps rounding
// from delaying a step that falls exactly on time_. The step length is read once, so a change made
// by a callback counts from the next frame.
void Engine::FixedPhase() {
  const double step = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02;
  while (fixedTime_ + step <= time_ + 1e-9) {
    fixedTime_ += step;
    Time::fixedTime = static_cast<float>(fixedTime_);
    Time::time = Time::fixedTime;
    Time::deltaTime = static_cast<float>(step);
    Time::inFixedTimeStep = true;
    RunPendingStarts();
    ForBehaviours(Behaviour::kIdleFixedUpdate,
                  [](Behaviour* b) { Guarded(b, "FixedUpdate", [b] { b->FixedUpdate(); }); });
    ForSystems([](EngineSystem* s) { s->FixedStep(); });
    ++fixedSteps_;
    ResumeRoutines(true);
    Time::inFixedTimeStep = false;
  }
}

// Takes the queue in batches because a Start may enable further behaviours, which then start in a
// later round of the same call. The cap of eight rounds keeps an endless chain from hanging the
// frame; what is left waits for the next call.
void Engine::RunPendingStarts() {
  for (int round = 0; round < 8 && !pendingStarts_.empty(); ++round) {
    std::vector<Ref<Behaviour>> batch;
    batch.swap(pendingStarts_);
    bool progressed = false;
    for (Ref<Behaviour>& r : batch) {
      Behaviour* b = r.get();
      if (!b || b->started_ || b->destroyQueued_) continue;
      if (!b->enabled_ || !b->gameObject_->activeInHierarchy_) {
        // startQueued_ stays true, so EnableComponent won't queue the behaviour a second time.
        pendingStarts_.push_back(r);  // starts when it is next enabled
        continue;
      }
      // Set before the call, so a Start that disables and re-enables its own behaviour isn't
      // queued again.
      b->started_ = true;
      b->startQueued_ = false;
      progressed = true;
      Guarded(b, "Start", [b] { b->Start(); });
    }
    // Only inactive or disabled behaviours went back into the queue, so another round would find
    // the same ones.
    if (!progressed) break;
  }
}

// ---------------------------------------------------------------- lifecycle

GameObject* Engine::NewObject(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  objects_.push_back(std::move(object));
  objectViewDirty_ = true;
  return raw;
}

// The view is refilled only on a call made after objects changed. The reference is to that one
// shared vector, so a caller that creates or destroys objects as it walks should take a copy.
const std::vector<GameObject*>& Engine::AllObjects() {
  if (objectViewDirty_) {
    objectView_.clear();
    for (auto& o : objects_)
      if (o) objectView_.push_back(o.get());
    objectViewDirty_ = false;
  }
  return objectView_;
}

// Components on an inactive object do nothing here; ActivationChanged awakens them when the object
// first becomes active.
void Engine::ComponentAttached(Component* c) {
  if (buildDepth_ > 0) {
    deferredAwake_.emplace_back(c);
    return;
  }
  if (c->gameObject_->activeInHierarchy_) {
    AwakeComponent(c);
    EnableComponent(c);
  }
}

void Engine::AwakeComponent(Component* c) {
  if (c->awakened_ || c->destroyQueued_) return;
  // Set before the callback, so an Awake that toggles its own object doesn't run twice.
  c->awakened_ = true;
  // Behaviours join the list in the order they awaken, which is also their update order. The
  // stored index lets Unregister find the slot without a search.
  if (Behaviour* b = AsBehaviour(c); b && b->listIndex_ < 0) {
    b->listIndex_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(b);
    phaseListsDirty_ = true;
  }
  Guarded(c, "Awake", [c] { c->Awake(); });
}

void Engine::EnableComponent(Component* c) {
  if (!c->awakened_ || c->enabledCalled_ || c->destroyQueued_) return;
  if (!c->gameObject_->activeInHierarchy_) return;
  Behaviour* b = AsBehaviour(c);
  if (b && !b->enabled_) return;
  // Pairs the callbacks: OnEnable isn't repeated until DisableComponent has cleared the flag, and
  // OnDisable comes only after an OnEnable.
  c->enabledCalled_ = true;
  Guarded(c, "OnEnable", [c] { c->OnEnable(); });
  if (b && !b->started_ && !b->startQueued_) {
    b->startQueued_ = true;
    pendingStarts_.emplace_back(b);
  }
}

void Engine::DisableComponent(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

void Engine::BeginBuild() {
  ++buildDepth_;
}

// Only the outermost scope does the work: ending a scope at depth 2 just lowers it to 1.
// Components then get Awake and OnEnable one after the other in the order they were attached;
// those destroyed meanwhile or on inactive objects are dropped.
void Engine::EndBuild() {
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  std::vector<Ref<Component>> batch;
  batch.swap(deferredAwake_);
  for (Ref<Component>& r : batch) {
    Component* c = r.get();
    if (!c || !c->gameObject_->activeInHierarchy_) continue;
    AwakeComponent(c);
    EnableComponent(c);
  }
}

// Records each object's effective state, refreshes the subtree, then calls back only where the
// state differs. A child that is switched off itself is inactive before and after its parent is
// activated, so it hears nothing.
void Engine::ActivationChanged(GameObject* root, bool nowActive) {
  std::vector<GameObject*> subtree;
  root->CollectSubtree(subtree, true);
  std::vector<bool> before(subtree.size());
  for (size_t i = 0; i < subtree.size(); ++i)
    before[i] = subtree[i]->activeInHierarchy_;
  Transform* p = root->transform_->parent();
  root->RefreshActive(!p || p->gameObject()->activeInHierarchy_);
  for (size_t i = 0; i < subtree.size(); ++i) {
    GameObject* g = subtree[i];
    bool after = g->activeInHierarchy_;
    if (after == before[i]) continue;
    // Indexed with the size read afresh, because a callback may add components and reallocate the
    // vector.
    for (size_t k = 0; k < g->components_.size(); ++k) {
      Component* c = g->components_[k].get();
      if (after) {
        if (buildDepth_ > 0 && !c->awakened_) continue;  // the build scope awakens it
        AwakeComponent(c);
        EnableComponent(c);
      } else {
        DisableComponent(c);
        // Deactivating the object stops its behaviours' routines; merely disabling a behaviour
        // goes through BehaviourEnabledChanged, which leaves them running.
        if (Behaviour* b = AsBehaviour(c)) StopRoutines(b);
      }
      if (g->activeInHierarchy_ != after) break;  // a callback flipped it back
    }
  }
}

void Engine::BehaviourEnabledChanged(Behaviour* b, bool nowEnabled) {
  // Nothing to deliver yet: EnableComponent checks enabled_ itself once the component is awakened
  // or its object becomes active.
  if (!b->awakened_ || !b->gameObject_->activeInHierarchy_) return;
  if (nowEnabled)
    EnableComponent(b);
  else
    DisableComponent(b);
}

void Engine::Unregister(Behaviour* b) {
  if (b->listIndex_ >= 0 && static_cast<size_t>(b->listIndex_) < behaviours_.size() &&
      behaviours_[static_cast<size_t>(b->listIndex_)] == b) {
    behaviours_[static_cast<size_t>(b->listIndex_)] = nullptr;
    behavioursNeedCompact_ = true;
  }
  b->listIndex_ = -1;
}

// ---------------------------------------------------------------- destroy

void Engine::QueueDestroy(Object* object, float delaySeconds) {
  // Due in game time, so a time scale of 0 holds back delayed destroys. With game time at 10, a
  // delay of 2 is due at 12; a negative delay counts as 0.
  destroys_.push_back({Ref<Object>(object), time_ + std::max(0.0f, delaySeconds)});
}

// The due entries leave destroys_ before any callback runs, so a Destroy made in OnDestroy joins
// the emptied queue and is handled in a later round, up to eight per frame.
void Engine::ProcessDestroys() {
  for (int round = 0; round < 8 && !destroys_.empty(); ++round) {
    std::vector<PendingDestroy> due, later;
    for (PendingDestroy& d : destroys_)
      (d.due <= time_ + 1e-9 ? due : later).push_back(d);
    destroys_.swap(later);
    if (due.empty()) break;
    for (PendingDestroy& d : due)
      if (Object* o = d.target.get()) DestroyNow(o);
  }
}

void Engine::DestroyNow(Object* object) {
  if (auto* g = dynamic_cast<GameObject*>(object)) {
    TearDown(g);
    return;
  }
  auto* c = dynamic_cast<Component*>(object);
  if (!c || c->destroyQueued_) return;
  if (dynamic_cast<Transform*>(c)) {
    Log::Error("Can't remove the Transform of \"" + c->gameObject()->name +
               "\"; destroy the object instead");
    return;
  }
  // OnDisable must come before OnDestroy, and routines, timed calls and the update slot must be
  // released before the erase at the end, after which `c` may not be used.
  DisableComponent(c);
  c->destroyQueued_ = true;
  if (c->awakened_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
  if (Behaviour* b = AsBehaviour(c)) {
    StopRoutines(b);
    CancelInvoke(b, nullptr);
    Unregister(b);
  }
  auto& v = c->gameObject_->components_;
  auto it = std::find_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; });
  if (it != v.end()) v.erase(it);
}

void Engine::TearDown(GameObject* root) {
  if (root->destroyQueued_) return;
  std::vector<GameObject*> subtree;
  root->CollectSubtree(subtree, true);
  // The whole subtree is marked before any callback, so a callback that destroys a part of it
  // returns at the check above. OnDisable then reaches the full subtree before the first
  // OnDestroy.
  for (GameObject* g : subtree)
    g->destroyQueued_ = true;
  Transform::HierarchyChanged();
  for (GameObject* g : subtree)
    for (size_t k = 0; k < g->components_.size(); ++k)
      DisableComponent(g->components_[k].get());
  for (GameObject* g : subtree)
    for (size_t k = 0; k < g->components_.size(); ++k) {
      Component* c = g->components_[k].get();
      c->destroyQueued_ = true;
      if (c->awakened_ && !dynamic_cast<Transform*>(c))
        Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
      if (Behaviour* b = AsBehaviour(c)) {
        StopRoutines(b);
        CancelInvoke(b, nullptr);
        Unregister(b);
      }
    }
  // Only the root is unhooked from its parent, which lives on and would keep a dangling child; the
  // links below it vanish with the subtree.
  if (Transform* p = root->transform_->parent_) {
    auto& v = p->children_;
    v.erase(std::find(v.begin(), v.end(), root->transform_));
    root->transform_->parent_ = nullptr;
  }
  for (GameObject* g : subtree)
    for (auto& o : objects_)
      if (o.get() == g) {
        o.reset();
        break;
      }
  objectViewDirty_ = true;
  objectsNeedCompact_ = true;
}

// The whole subtree changes scene, because UnloadScene picks what to tear down by scene_.
void Engine::MoveToSurviving(GameObject* root) {
  std::vector<GameObject*> subtree;
  root->CollectSubtree(subtree, true);
  for (GameObject* g : subtree)
    g->scene_ = survivingScene_.get();
}

// Must not run while a loop is walking behaviours_ or the phase lists, since it shifts their
// slots.
void Engine::Compact() {
  // An Until() that was never awaited leaves its predicate here.
  parkedPredicates_.clear();
  if (objectsNeedCompact_) {
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    objectsNeedCompact_ = false;
    objectViewDirty_ = true;
  }
  if (behavioursNeedCompact_) {
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr),
                      behaviours_.end());
    // Indices have shifted, so each behaviour learns its new slot; Unregister relies on it.
    for (size_t i = 0; i < behaviours_.size(); ++i)
      behaviours_[i]->listIndex_ = static_cast<int>(i);
    behavioursNeedCompact_ = false;
    phaseListsDirty_ = true;
  }
  // A finished task still marked running is kept for a later pass, as its code may be on the call
  // stack.
  tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(),
                              [](auto& t) { return t->finished && !t->running; }),
               tasks_.end());
  timedCalls_.erase(std::remove_if(timedCalls_.begin(), timedCalls_.end(),
                                   [](const TimedCall& c) { return c.cancelled; }),
                    timedCalls_.end());
}

// ---------------------------------------------------------------- scenes

bool Engine::RequestLoad(std::string_view name) {
  if (!detail::FindSceneBuilder(name, nullptr)) {
    Log::Error("Scene \"" + std::string(name) + "\" can't be loaded: no scene has that name");
    return false;
  }
  // During a frame the load waits for ProcessSceneLoads, since switching now would free objects
  // whose callbacks are running. A second request in the same frame replaces the first.
  if (inFrame_)
    pendingLoad_ = std::string(name);
  else
    ActivateScene(std::string(name));
  return true;
}

std::shared_ptr<AsyncOperation> Engine::RequestLoadAsync(std::string_view name) {
  if (!detail::FindSceneBuilder(name, nullptr)) {
    Log::Error("Scene \"" + std::string(name) + "\" can't be loaded: no scene has that name");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = std::string(name);
  asyncLoad_ = op;
  return op;
}

void Engine::ProcessSceneLoads() {
  if (!pendingLoad_.empty()) {
    std::string name;
    // Emptied before activation, so a load requested while the new scene awakens is kept for the
    // next frame.
    name.swap(pendingLoad_);
    ActivateScene(name);
  }
  if (auto op = asyncLoad_) {
    // Preparation advances in three frames to 0.9, then waits for activation.
    if (op->progress < 0.9f) {
      op->progress = std::min(0.9f, op->progress + 0.3f);
    } else if (op->allowSceneActivation) {
      // Cleared first, so an async load begun by the new scene isn't wiped; the local `op` keeps
      // this operation alive.
      asyncLoad_.reset();
      ActivateScene(op->sceneName);
      op->progress = 1.0f;
      op->isDone = true;
      if (op->completed) Guarded(nullptr, "scene load callback", [&] { op->completed(*op); });
    }
  }
}

void Engine::UnloadScene(Scene* scene) {
  // Roots are collected before any teardown because callbacks may add to objects_ and invalidate
  // the iteration.
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (o && o->scene_ == scene && !o->transform()->parent() && !o->destroyQueued_)
      roots.push_back(o.get());
  for (GameObject* r : roots)
    TearDown(r);
  scene->isLoaded = false;
}

void Engine::ActivateScene(const std::string& name) {
  int index = -1;
  const SceneBuilder* builder = detail::FindSceneBuilder(name, &index);
  if (!builder) return;
  SceneBuilder build = *builder;  // the registry may change while building
  // The old Scene record stays alive until activeScene_ is replaced below, so teardown callbacks
  // can still read it.
  UnloadScene(activeScene_.get());
  Compact();
  // Sky, fog and sun are the scene's own: the next one starts from the
  // plain defaults, never from the last ride's weather.
  RenderSettings::Reset();
  auto scene = std::make_unique<Scene>();
  scene->name = name;
  scene->buildIndex = index;
  scene->handle = nextSceneHandle_++;
  activeScene_ = std::move(scene);
  BeginBuild();
  try {
    build();
  } catch (const std::exception& e) {
    Log::Error("Building scene \"" + name + "\" failed: " + e.what());
  } catch (...) {
    Log::Error("Building scene \"" + name + "\" failed");
  }
  // Reached after a failed build too, so the depth stays balanced and the objects made before the
  // exception still awaken.
  EndBuild();
  activeScene_->isLoaded = true;
  ForSystems([](EngineSystem* s) { s->SceneChanged(); });
  // Copied because a listener may add or remove listeners; one removed during this pass is still
  // called. Awakened components have had Awake by now, but Start waits for the next
  // RunPendingStarts.
  auto listeners = sceneLoadedListeners_;
  for (auto& listener : listeners)
    Guarded(nullptr, "sceneLoaded", [&] { listener.second(*activeScene_); });
}

int Engine::AddSceneLoadedListener(std::function<void(Scene&)> fn) {
  int id = nextListenerId_++;
  sceneLoadedListeners_.emplace_back(id, std::move(fn));
  return id;
}

void Engine::RemoveSceneLoadedListener(int id) {
  std::erase_if(sceneLoadedListeners_, [id](auto& p) { return p.first == id; });
}

// ---------------------------------------------------------------- misc

void Engine::SendApplicationPause(bool paused) {
  // Walks by index because a callback may awaken behaviours and grow the list; those get the event
  // too. There is no started_ check, so the event can arrive before Start.
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]; b && b->isActiveAndEnabled())
      Guarded(b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]; b && b->isActiveAndEnabled())
      Guarded(b, "OnApplicationFocus", [&] { b->OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]; b && b->isActiveAndEnabled())
      Guarded(b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
}

void Engine::RegistrySet(std::type_index type, Object* object) {
  registry_[type] = object;
}

Object* Engine::RegistryGet(std::type_index type) {
  auto it = registry_.find(type);
  return it == registry_.end() ? nullptr : it->second.get();
}

// Clears the entry only if it still holds this object, so one that goes away late doesn't remove
// its successor.
void Engine::RegistryClear(std::type_index type, Object* object) {
  auto it = registry_.find(type);
  if (it != registry_.end() && it->second.get() == object) registry_.erase(it);
}

}  // namespace engine
