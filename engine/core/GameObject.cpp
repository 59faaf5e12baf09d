/*
 * Builds game objects, maintains their active state and answers searches by name, path and tag.
 * Each object owns its components, with the transform placed first at creation, while the engine
 * owns the object and is told of new objects, attached components and activation changes. Searches
 * walk the engine's full object list, so their cost grows with the number of objects.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject* GameObject::CreateWith(std::string name, Transform* parent,
                                   std::unique_ptr<Transform> transform) {
  Engine& e = Engine::Current();
  // The constructor is private, so make_unique can't be used here.
  std::unique_ptr<GameObject> owned(new GameObject());
  GameObject* g = owned.get();
  g->name = std::move(name);
  g->scene_ = parent ? parent->gameObject()->scene_ : &e.activeScene();
  Transform* t = transform.get();
  t->gameObject_ = g;
  t->awakened_ = true;
  g->transform_ = t;
  // The transform skips Attach, so ComponentAttached isn't called for it. It must stay the first
  // entry, because the destructor pops from the back to destroy it last.
  g->components_.push_back(std::move(transform));
  e.NewObject(std::move(owned));
  Transform::HierarchyChanged();
  if (parent) {
    t->parent_ = parent;
    parent->children_.push_back(t);
    g->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  }
  return g;
}

GameObject::~GameObject() {
  // Transform last: other components may still look at it while going.
  while (!components_.empty())
    components_.pop_back();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Set before ComponentAttached, so the engine receives a component that already knows its
  // object.
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  ++componentsVersion_;
  Engine::Current().ComponentAttached(c);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  bool was = activeInHierarchy_;
  activeSelf_ = value;
  Transform* p = transform_->parent();
  // Under an inactive parent only activeSelf_ changes: `was` and `now` are both false, and the
  // engine isn't notified.
  bool now = value && (!p || p->gameObject()->activeInHierarchy_);
  if (was != now) Engine::Current().ActivationChanged(this, now);
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out, bool includeInactive) const {
  // An inactive object cuts off its whole branch, since its descendants are inactive in the
  // hierarchy too.
  if (!includeInactive && !activeInHierarchy_) return;
  out.push_back(const_cast<GameObject*>(this));
  for (Transform* c : transform_->children())
    c->gameObject()->CollectSubtree(out, includeInactive);
}

void GameObject::RefreshActive(bool parentActive) {
  // Updated before the recursion, because the children derive their state from it.
  activeInHierarchy_ = parentActive && activeSelf_;
  for (Transform* c : transform_->children())
    c->gameObject()->RefreshActive(activeInHierarchy_);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  if (nameOrPath.empty()) return nullptr;
  size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (GameObject* g : Engine::Current().AllObjects())
      if (g->activeInHierarchy_ && !g->destroyQueued_ && g->name == nameOrPath) return g;
    return nullptr;
  }
  // A path: the first part names a root object ("/a/b" and "a/b" alike).
  if (slash == 0) return Find(nameOrPath.substr(1));
  // "a/b/c" splits into root "a" and rest "b/c". Several roots may share a name, so the loop goes
  // on until one leads to an active match.
  std::string_view rootName = nameOrPath.substr(0, slash);
  std::string_view rest = nameOrPath.substr(slash + 1);
  for (GameObject* g : Engine::Current().AllObjects()) {
    if (g->transform_->parent() || g->name != rootName || g->destroyQueued_) continue;
    Transform* t = g->transform_->Find(rest);
    if (t && t->gameObject()->activeInHierarchy_) return t->gameObject();
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* g : Engine::Current().AllObjects())
    if (g->activeInHierarchy_ && !g->destroyQueued_ && g->tag == tag) return g;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* g : Engine::Current().AllObjects())
    if (g->activeInHierarchy_ && !g->destroyQueued_ && g->tag == tag) out.push_back(g);
  return out;
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The whole tree moves, even when a nested child is passed in.
  Engine::Current().MoveToSurviving(object->transform()->root()->gameObject());
}

// Inactive roots are included; those queued for destruction are not.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (GameObject* g : Engine::Current().AllObjects())
    if (g->scene() == this && !g->transform()->parent() && !g->destroyQueued()) out.push_back(g);
  return out;
}

}  // namespace engine
