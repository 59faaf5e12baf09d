/*
 * Turns the paths and names in a controller into indices that playback can use directly. Bind
 * numbers the bones of the state motions first and then those of the avatar; only after that can
 * BindMotion translate curves, because it reads the indices CollectBones left in boneIndex_. Role
 * lookups stand apart: they keep their own cache, refreshed on demand, and work without Bind.
 */
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

// What an animator finds by name once, so a frame never searches: the bones
// its clips and avatar name, each clip's curves as bone indices, each blend
// tree's parameter and each transition's destination and conditions.
namespace engine {

using ParamType = AnimatorControllerParameterType;

void Animator::CollectBones(const Motion& m) {
  if (m.clip) {
    for (const BoneCurve& c : m.clip->curves) {
      // The size of bones_ is the index a new path will get: with 3 bones stored, it becomes 3. A
      // path already known keeps its index, so clips that share a bone share one entry.
      auto [it, added] = boneIndex_.emplace(c.path, static_cast<int>(bones_.size()));
      if (added) {
        Bone b;
        if (Transform* t = transform()->Find(c.path)) {
          b.transform = t;
          // The rest pose is whatever the bone holds at the moment of binding.
          b.restPosition = t->localPosition();
          b.restRotation = t->localRotation();
        } else if (warned_.insert("bone:" + c.path).second) {
          Log::Warning("Animator on \"" + gameObject()->name + "\": no bone \"" + c.path + "\"");
        }
        // Added even when no transform was found, since the index handed out above must match a
        // slot in bones_.
        bones_.push_back(b);
      }
      Bone& b = bones_[static_cast<size_t>(it->second)];
      // The flags add up over the clips: one that only turns a bone and another that only moves it
      // leave both set.
      b.rotationCurve = b.rotationCurve || !c.rotation.empty();
      b.positionCurve = b.positionCurve || !c.position.empty();
    }
  }
  if (m.tree)
    for (const ChildMotion& child : m.tree->children)
      CollectBones(child.motion);
}

void Animator::Bind() {
  bones_.clear();
  boneIndex_.clear();
  for (const auto& l : controller_->layers)
    for (const auto& s : l.states)
      CollectBones(s.motion);
  // The IK pass turns avatar bones that no clip may key; they are posed
  // every update too (at rest), or yesterday's IK would pile up on them.
  for (const auto& [role, path] : avatar.bones) {
    if (boneIndex_.count(path)) {
      bones_[static_cast<size_t>(boneIndex_[path])].rotationCurve = true;
      continue;
    }
    Transform* t = transform()->Find(path);
    // Unlike a missing clip bone, a missing avatar bone takes no slot and gives no warning.
    if (!t) continue;
    boneIndex_.emplace(path, static_cast<int>(bones_.size()));
    Bone b;
    b.transform = t;
    b.restPosition = t->localPosition();
    b.restRotation = t->localRotation();
    b.rotationCurve = true;
    bones_.push_back(b);
  }
  clipBones_.clear();
  treeParameter_.clear();
  for (const auto& l : controller_->layers)
    for (const auto& st : l.states)
      BindMotion(st.motion);
  BindTransitions();
  bound_ = true;
}

void Animator::BindMotion(const Motion& m) {
  // A clip may serve several states; binding it again would append its curves a second time and
  // break the match between list position and curve.
  if (m.clip && !clipBones_.count(m.clip.get())) {
    std::vector<int>& bones = clipBones_[m.clip.get()];
    for (const BoneCurve& c : m.clip->curves) {
      auto it = boneIndex_.find(c.path);
      bones.push_back(it == boneIndex_.end() ? -1 : it->second);
    }
  }
  if (m.tree && !m.tree->children.empty()) {
    // Silent here: a missing parameter is reported when the tree first plays.
    treeParameter_[m.tree.get()] = Param(m.tree->blendParameter, ParamType::Float, false);
    for (const ChildMotion& child : m.tree->children)
      BindMotion(child.motion);
  }
}

void Animator::BindTransitions() {
  auto bind = [this](const AnimatorControllerLayer& def,
                     const std::vector<AnimatorStateTransition>& list) {
    std::vector<BoundTransition> out;
    for (const AnimatorStateTransition& t : list) {
      // An unknown destination is kept as -1, so the bound list stays parallel to the controller's
      // own, as do the parameters to their conditions.
      BoundTransition b{def.FindStateIndex(t.destination), {}};
      for (const AnimatorCondition& c : t.conditions)
        b.parameters.push_back(controller_->FindParameter(c.parameter));
      out.push_back(std::move(b));
    }
    return out;
  };
  boundLayers_.clear();
  for (const auto& def : controller_->layers) {
    BoundLayer layer;
    layer.any = bind(def, def.anyStateTransitions);
    for (const AnimatorState& st : def.states) {
      layer.states.push_back(bind(def, st.transitions));
      layer.speedParameter.push_back(
          st.speedParameter.empty() ? -1 : Param(st.speedParameter, ParamType::Float, false));
    }
    boundLayers_.push_back(std::move(layer));
  }
}

void Animator::ResolveBones() const {
  uint64_t hierarchy = Transform::hierarchyVersion();
  if (hierarchy == resolvedHierarchy_ && avatar.bones == resolvedAvatar_.bones) return;
  resolvedHierarchy_ = hierarchy;
  resolvedAvatar_ = avatar;
  // Cleared first, or a role the new avatar no longer names would keep its old bone.
  for (auto& ref : boneByRole_)
    ref.reset();
  if (!gameObject()) return;
  for (const auto& [role, path] : avatar.bones)
    if (static_cast<size_t>(role) < kRoles)
      boneByRole_[static_cast<size_t>(role)] = transform()->Find(path);
}

Transform* Animator::RoleBone(HumanBodyBones bone) const {
  // Neither refreshes nor checks the range: call ResolveBones first and pass a role below kRoles,
  // as GetBoneTransform does.
  return boneByRole_[static_cast<size_t>(bone)].get();
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
  if (static_cast<size_t>(bone) >= kRoles) return nullptr;
  ResolveBones();
  return RoleBone(bone);
}

}  // namespace engine
