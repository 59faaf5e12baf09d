/*
 * Runs the fixed step and moves poses between game transforms and Bullet bodies. Changes made by
 * game code go in first, forces and the Bullet step follow, and results are written back before
 * contacts are collected. Version numbers tell the two directions apart: a transform whose version
 * differs from the stored one was moved by game code, so code here that writes a transform must
 * store its new version afterwards. The previous and current poses kept on each body feed the
 * blend in EndFrame.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RenderPoses.h"
#include "engine/core/Time.h"
#include "engine/physics/Joint.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

void PhysicsWorld::FixedStep() {
  float dt = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02f;
  if (filtersDirty_) RefreshFilters();
  stepping_ = true;  // wheels query the world below; it is already in sync
  SyncColliders();
  SyncBodies(false);
  for (Joint* j : impl_->joints)
    j->CreateConstraint();
  ApplyDrag(dt);
  // Counts are finished before any wheel simulates. The inner loop doesn't leave out the wheel
  // itself, so four wheels on one body each get 4.
  for (WheelCollider* w : impl_->wheels) {
    Rigidbody* b = w->Body();
    w->siblings_ = 0;
    for (WheelCollider* o : impl_->wheels)
      if (o->body_.get() == b) ++w->siblings_;
  }
  for (WheelCollider* w : impl_->wheels)
    w->Simulate(dt);
  // Zero substeps makes Bullet advance exactly once by dt, with no leftover time carried over.
  impl_->world.stepSimulation(dt, 0, dt);
  stepping_ = false;
  for (WheelCollider* w : impl_->wheels)
    w->AfterStep(dt);
  WriteBack();
  // Walks a copy, so a joint that leaves the list while being checked doesn't upset the loop.
  for (Joint* j : std::vector<Joint*>(impl_->joints))
    j->CheckBreak(dt);
  CollectContacts();
}

void PhysicsWorld::EndFrame() {
  RenderPoses* poses = RenderPoses::Find();
  if (!poses) return;
  poses->Clear();
  float alpha = Engine::Current().fixedStepFraction();
  for (Rigidbody* b : impl_->bodies) {
    Transform* t = b->transform();
    if (b->interpolation != RigidbodyInterpolation::Interpolate) {
      poses->Add(t, nullptr);
      continue;
    }
    // Physics moves bodies in fixed steps; between two steps the picture
    // shows the blend, or a fast bicycle would judder at 60 frames a second.
    Pose pose = b->InterpolatedPose(alpha);
    Matrix4x4 stepped = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
    Matrix4x4 blended = Matrix4x4::TRS(pose.position, pose.rotation, Vector3::one());
    // Undoes the stepped pose, then applies the blended one. Stepped at x 10 and blended at 9.25,
    // it shifts drawing by -0.75 while the transform itself stays put.
    Matrix4x4 correction = blended * stepped.inverse();
    poses->Add(t, &correction);
  }
}

void PhysicsWorld::SyncColliders(const QueryView* view) {
  // A snapshot, as a rebuilt collider moves to the end of the list; kept
  // between calls so a frame's syncs allocate nothing. A rebuild sends exits,
  // and a callback that queries the world syncs again with its own.
  std::vector<Collider*> nested;
  bool outer = !impl_->syncingBusy;
  std::vector<Collider*>& all = outer ? impl_->syncing : nested;
  impl_->syncingBusy = true;
  all.assign(impl_->colliders.begin(), impl_->colliders.end());
  for (Collider* c : all)
    if (!view || view->Sees(c)) SyncCollider(c);
  // Only the outermost call releases the shared list; a nested one doing so would empty it under
  // the loop still running.
  if (!outer) return;
  all.clear();
  impl_->syncingBusy = false;
}

void PhysicsWorld::SyncCollider(Collider* c) {
  auto& s = *c->state_;
  if (!s.registered) return;
  Transform* t = c->transform();
  bool rebuild = s.layer != c->gameObject()->layer || s.trigger != c->isTrigger ||
                 s.key != c->shapeKey() || s.dataVersion != c->shapeDataVersion_;
  // A collider that is part of a body is versioned only up to that body, so the body's own motion
  // doesn't count as a change. One with its own object follows the whole chain of parents.
  const Transform* stop = s.object ? nullptr : (s.body ? s.body->transform() : nullptr);
  uint64_t version = detail::ChainVersion(t, stop);
  if (!rebuild && version != s.poseVersion) {
    Vector3 sc = t->lossyScale();
    // Signs are dropped, so mirroring from 1 to -1 alone needs no new shape.
    rebuild = Vector3{std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)} != s.scale;
  }
  if (rebuild) {
    Unplace(c);
    Place(c);
    return;
  }
  if (version == s.poseVersion || !s.shape) return;
  s.poseVersion = version;
  if (s.object) {
    Quaternion r = t->rotation();
    s.object->setWorldTransform(ToBt(t->position() + r * s.offset, r));
    // The world doesn't refresh every box each step, so a moved object must have its own updated
    // here or the broadphase would look for it in the old place.
    impl_->world.updateSingleAabb(s.object.get());
    if (s.info.isStatic) impl_->WakeAround(s.object.get());
  } else if (s.body) {
    Transform* bt = s.body->transform();
    Quaternion inv = Quaternion::Inverse(bt->rotation());
    // The pose in the body's frame: body at x 10 turned half round about Y, collider at x 12,
    // gives local x -2.
    s.localPosition = inv * (t->position() - bt->position());
    s.localRotation = inv * t->rotation();
    RefreshBody(s.body);
  }
}

void PhysicsWorld::SyncBodies(bool teleportsOnly, const QueryView* view) {
  for (Rigidbody* b : impl_->bodies) {
    if (view && !view->Sees(b)) continue;
    auto& bs = *b->state_;
    btRigidBody* rb = bs.body.get();
    Transform* t = b->transform();
    if (bs.info.layer != b->gameObject()->layer) {
      bs.info.layer = b->gameObject()->layer;
      impl_->world.getPairCache()->cleanProxyFromPairs(rb->getBroadphaseHandle(),
                                                       &impl_->dispatcher);
    }
    btVector3 com = ToBt(bs.appliedCenter);
    auto frame = [&](const Vector3& p, const Quaternion& r) {
      // Bullet places a body by its centre of mass. An unturned body at y 1 with its centre at y
      // -0.3 goes in at 0.7; WriteBack does the reverse.
      return ToBt(p, r) * btTransform(btQuaternion::getIdentity(), com);
    };
    if (detail::PoseVersion(b) != bs.transformVersion) {
      // Moved by game code: a teleport, velocity kept.
      btTransform x = frame(t->position(), t->rotation());
      rb->setWorldTransform(x);
      rb->setInterpolationWorldTransform(x);
      // Both poses become the new one, so drawing doesn't sweep across the teleport.
      b->current_ = b->previous_ = {t->position(), t->rotation()};
      impl_->world.updateSingleAabb(rb);
      rb->activate(true);
      bs.transformVersion = detail::PoseVersion(b);
    }
    if (teleportsOnly) continue;
    if (b->hasMoveTarget_ || b->hasRotateTarget_) {
      Vector3 p = b->hasMoveTarget_ ? b->moveTarget_ : b->current_.position;
      Quaternion r = b->hasRotateTarget_ ? b->rotateTarget_ : b->current_.rotation;
      b->hasMoveTarget_ = b->hasRotateTarget_ = false;
      btTransform x = frame(p, r);
      rb->setWorldTransform(x);
      // Kinematic bodies keep the old interpolation pose, so Bullet reads the
      // move as a velocity and pushes what is in the way.
      if (!b->kinematic_) rb->setInterpolationWorldTransform(x);
      rb->activate(true);
      b->previous_ = b->current_;
      b->current_ = {p, r};
      t->SetPositionAndRotation(p, r);
      bs.transformVersion = detail::PoseVersion(b);
    } else if (b->kinematic_) {
      b->previous_ = b->current_;
    }
    // Handled after teleports and moves, which wake the body, so a body both moved and put to
    // sleep ends up asleep.
    if (b->sleepRequested_) {
      b->sleepRequested_ = false;
      if (!b->kinematic_) {
        rb->setLinearVelocity({0, 0, 0});
        rb->setAngularVelocity({0, 0, 0});
        rb->setActivationState(ISLAND_SLEEPING);
      }
    }
  }
}

void PhysicsWorld::ApplyDrag(float dt) {
  for (Rigidbody* b : impl_->bodies) {
    auto& bs = *b->state_;
    btRigidBody* rb = bs.body.get();
    if (b->kinematic_ || !rb->isActive()) {
      bs.preLinear = rb->getLinearVelocity();
      bs.preAngular = rb->getAngularVelocity();
      continue;
    }
    // Dividing can slow a body but not reverse it, however large the drag: 10 with drag 5 and dt
    // 0.02 becomes 10 / 1.1, about 9.09.
    btVector3 v = rb->getLinearVelocity() / (1 + std::max(0.0f, b->drag) * dt);
    btVector3 w = rb->getAngularVelocity() / (1 + std::max(0.0f, b->angularDrag) * dt);
    float maxW = std::max(0.0f, b->maxAngularVelocity);
    if (w.length2() > maxW * maxW) w *= maxW / w.length();
    v *= rb->getLinearFactor();
    w *= rb->getAngularFactor();
    rb->setLinearVelocity(v);
    rb->setAngularVelocity(w);
    // The velocity expected after gravity but before contacts. Wheel forces come later in the step
    // and aren't in it.
    bs.preLinear = v + rb->getGravity() * dt * rb->getLinearFactor();
    bs.preAngular = w;
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* b : impl_->bodies) {
    auto& bs = *b->state_;
    btRigidBody* rb = bs.body.get();
    if (b->kinematic_) continue;
    if (!rb->isActive()) {
      // At rest both poses must match, or drawing would keep blending over the last movement.
      b->previous_ = b->current_;
      continue;
    }
    const btTransform& x = rb->getWorldTransform();
    Quaternion r = FromBt(x.getRotation());
    Vector3 p = FromBt(x.getOrigin()) - r * bs.appliedCenter;
    b->previous_ = b->current_;
    b->current_ = {p, r};
    Transform* t = b->transform();
    t->SetPositionAndRotation(p, r);
    bs.transformVersion = t->version();
  }
}

}  // namespace engine
