/*
 * Keeps a tree of local poses and works out world position, rotation, scale and scaled axes only
 * when they are read. World-space setters convert into the parent's space and end in the local
 * ones. MarkWorldDirty flags a whole subtree, and UpdateWorld refreshes a node after its parent.
 * Reparenting also carries the scene and the active state along.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// A flattened axis inverts to 0 instead of infinity, so its coordinate is lost but the result
// stays finite: (2, 0, 1) gives (0.5, 0, 1).
Vector3 SafeInverse(const Vector3& s) {
  auto inv = [](float v) { return Mathf::Abs(v) < 1e-12f ? 0.0f : 1.0f / v; };
  return {inv(s.x), inv(s.y), inv(s.z)};
}

// Columns of the rotation matrix of `q`, each scaled by its part of `s`.
void ScaledAxes(const Quaternion& q, const Vector3& s, Vector3& x, Vector3& y, Vector3& z) {
  // These formulas give a rotation only for a unit quaternion.
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  x = Vector3(1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)) * s.x;
  y = Vector3(2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)) * s.y;
  z = Vector3(2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)) * s.z;
}
}  // namespace

void Transform::MarkWorldDirty() {
  // UpdateWorld cleans parents before children, so everything below a dirty node is already dirty
  // and the walk can stop. Several changes between two reads therefore raise worldVersion_ once.
  if (worldDirty_) return;
  worldDirty_ = true;
  ++worldVersion_;
  for (Transform* c : children_)
    c->MarkWorldDirty();
}

void Transform::UpdateWorld() const {
  const Quaternion& q = localRotation_;
  const Vector3& s = localScale_;
  bool unit = s.x == 1 && s.y == 1 && s.z == 1;
  if (!parent_) {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    unitChain_ = unit;
    ScaledAxes(q, s, axisX_, axisY_, axisZ_);
  } else {
    const Transform& p = *parent_;
    if (p.worldDirty_) p.UpdateWorld();
    const Vector3& lp = localPosition_;
    // A root parent goes through TransformPoint, which uses its rotation rather than its axes, so
    // a child's position matches that call exactly.
    worldPosition_ = p.parent_
                         ? p.worldPosition_ + p.axisX_ * lp.x + p.axisY_ * lp.y + p.axisZ_ * lp.z
                         : p.TransformPoint(lp);
    // The product written out, as Quaternion's operator* has it, to spare
    // the call on the hottest path of a posed skeleton.
    const Quaternion& a = p.worldRotation_;
    worldRotation_ = {a.w * q.x + a.x * q.w + a.y * q.z - a.z * q.y,
                      a.w * q.y + a.y * q.w + a.z * q.x - a.x * q.z,
                      a.w * q.z + a.z * q.w + a.x * q.y - a.y * q.x,
                      a.w * q.w - a.x * q.x - a.y * q.y - a.z * q.z};
    worldScale_ = Vector3::Scale(p.worldScale_, s);
    unitChain_ = unit && p.unitChain_;
    if (unitChain_) {
      // Nothing scaled on the way up: the axes are the world rotation's.
      ScaledAxes(worldRotation_, s, axisX_, axisY_, axisZ_);
    } else {
      // Scale above a rotation can skew the axes, which no rotation plus scale can express, so
      // each local axis is mapped through the parent's. Under an unrotated parent scaled (2, 1,
      // 1), a child turned 45 degrees about z gets x (1.41, 0.71, 0) and y (-1.41, 0.71, 0), no
      // longer perpendicular.
      Vector3 lx, ly, lz;
      ScaledAxes(q, s, lx, ly, lz);
      auto map = [&p](const Vector3& v) {
        return p.axisX_ * v.x + p.axisY_ * v.y + p.axisZ_ * v.z;
      };
      axisX_ = map(lx);
      axisY_ = map(ly);
      axisZ_ = map(lz);
    }
  }
  worldDirty_ = false;
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& r) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * r : r);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
  SetPosition(p);
  SetRotation(r);
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  Changed();
}

void Transform::SetLocalRotation(const Quaternion& r) {
  // Normalising stops rounding drift from repeated turns from reaching ScaledAxes.
  localRotation_ = r.normalized();
  Changed();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  Changed();
}

Matrix4x4 Transform::localToWorldMatrix() const {
  if (worldDirty_) UpdateWorld();
  Matrix4x4 m;
  // `m` is indexed by column, then row. The fourth entry of each column stays as the Matrix4x4
  // constructor left it.
  const Vector3* columns[] = {&axisX_, &axisY_, &axisZ_, &worldPosition_};
  for (int c = 0; c < 4; ++c) {
    m.m[c][0] = columns[c]->x;
    m.m[c][1] = columns[c]->y;
    m.m[c][2] = columns[c]->z;
  }
  return m;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  // A root maps points as it always did, through its rotation, so whatever
  // hangs one level below a moving body lands on the same numbers.
  if (!parent_) return localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
  if (worldDirty_) UpdateWorld();
  return worldPosition_ + axisX_ * p.x + axisY_ * p.y + axisZ_ * p.z;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  // Recursion undoes the chain from the root down, at each level taking off position, then
  // rotation, then scale. It reads only local values, so it works on dirty nodes and copes with
  // skewed chains.
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  return Vector3::Scale(SafeInverse(localScale_),
                        Quaternion::Inverse(localRotation_) * (inParent - localPosition_));
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  if (worldDirty_) UpdateWorld();
  return axisX_ * v.x + axisY_ * v.y + axisZ_ * v.z;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  // This transform's own position maps to zero, so the offset point comes back as the bare vector
  // with rotation and scale undone.
  return InverseTransformPoint(v + position());
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 d = target - position();
  // A target at the same spot gives no direction, so the rotation is kept.
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_)
    t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Each part of the path takes the first child of that name not queued for destruction, without
// backtracking to a later namesake. An empty path gives null, and a trailing slash is ignored:
// "Arm/" finds "Arm".
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->gameObject()->name == part && !c->gameObject()->destroyQueued()) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  v.erase(std::find(v.begin(), v.end(), this));
  // The index counts places after removal: moving A to 1 in A, B, C leaves B, C and then gives B,
  // A, C. Clamping lets SetAsLastSibling pass the full child count.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
  HierarchyChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

void Transform::DetachChildren() {
  // SetParent erases from children_, so the loop walks a copy.
  std::vector<Transform*> copy = children_;
  for (Transform* c : copy)
    c->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // IsChildOf also accepts the node itself, so this refuses self-parenting as well as cycles.
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("Can't parent \"" + gameObject()->name + "\" under its own descendant \"" +
               newParent->gameObject()->name + "\"");
    return;
  }
  // The world pose and active state depend on the old parent, so they must be read before the
  // links change.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = gameObject()->activeInHierarchy();

  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
  }
  parent_ = newParent;
  HierarchyChanged();
  if (newParent) {
    newParent->children_.push_back(this);
    // The whole subtree moves to the new parent's scene; detaching to the root leaves the scene as
    // it was.
    Scene* target = newParent->gameObject()->scene();
    if (target != gameObject()->scene()) {
      std::vector<GameObject*> subtree;
      gameObject()->CollectSubtree(subtree, true);
      for (GameObject* g : subtree)
        g->scene_ = target;
    }
  }
  if (worldPositionStays) {
    // The fields are written directly so that one Changed() covers all three. Scale is divided per
    // axis: world 2 under a parent of 4 becomes 0.5.
    localPosition_ = newParent ? newParent->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ = newParent ? Quaternion::Inverse(newParent->rotation()) * worldRot : worldRot;
    localScale_ =
        newParent ? Vector3::Scale(worldScale, SafeInverse(newParent->lossyScale())) : worldScale;
  }
  Changed();

  bool parentActive = !newParent || newParent->gameObject()->activeInHierarchy();
  bool nowActive = parentActive && gameObject()->activeSelf();
  // Reported last, once links and pose are final, and only when the effective state flips.
  if (nowActive != wasActive && Engine::HasCurrent())
    Engine::Current().ActivationChanged(gameObject(), nowActive);
}

}  // namespace engine
