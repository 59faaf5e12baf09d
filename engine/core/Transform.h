#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a game object, and its place in the
// hierarchy. Every game object has exactly one, as its first component.
class Transform : public Component {
 public:
  Vector3 position() const {
    if (worldDirty_) UpdateWorld();
    return worldPosition_;
  }
  void SetPosition(const Vector3& p);
  Quaternion rotation() const {
    if (worldDirty_) UpdateWorld();
    return worldRotation_;
  }
  void SetRotation(const Quaternion& r);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& r);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }

  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& r);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  Vector3 lossyScale() const {
    if (worldDirty_) UpdateWorld();
    return worldScale_;
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f, Vector3::up())); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());

  Transform* parent() const { return parent_; }
  // Moves this object under `parent` (nullptr: to the root of its scene).
  // With worldPositionStays the world pose is kept, else the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Finds a descendant by "a/b/c" path of names, active or not.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  // Bumped on every change to this transform's local pose; lets physics and
  // renderers notice moves made by game code.
  uint64_t version() const { return version_; }
  // Changes whenever the world pose may have changed: this transform's own
  // local pose, or any parent's, or its place in the hierarchy.
  uint64_t worldVersion() const {
    if (worldDirty_) UpdateWorld();
    return worldVersion_;
  }
  // Changes whenever any transform anywhere is created, destroyed, reparented
  // or reordered among its siblings, so lookups by path can be kept and
  // redone only when this moves on.
  static uint64_t hierarchyVersion() { return hierarchyVersion_; }

 private:
  friend class GameObject;
  friend class Engine;
  void Changed() {
    ++version_;
    MarkWorldDirty();
  }
  // The world pose is worked out on first read after a change and kept. A
  // dirty transform's whole subtree is dirty too, so marking stops at the
  // first one that already is.
  void MarkWorldDirty();
  void UpdateWorld() const;
  static void HierarchyChanged() { ++hierarchyVersion_; }

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t version_ = 0;

  mutable bool worldDirty_ = true;
  mutable uint64_t worldVersion_ = 0;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_ = Vector3::one();
  // Columns of the world linear part (rotation and scale, any skew
  // included), so points map exactly as the chain of local poses would.
  mutable Vector3 axisX_ = Vector3::right(), axisY_ = Vector3::up(), axisZ_ = Vector3::forward();
  mutable bool unitChain_ = true;  // no scale here or above
  static inline uint64_t hierarchyVersion_ = 0;
};

}  // namespace engine
