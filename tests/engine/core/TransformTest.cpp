#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class TransformTest : public spokes::test::EngineTest {};

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Walks the local poses up the chain, as the world pose is defined.
Vector3 ByChain(const Transform* t, Vector3 p) {
  for (; t; t = t->parent())
    p = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), p);
  return p;
}

// The world pose is kept between reads; every way a parent can change must
// reach the children that were already read.
TEST_F(TransformTest, KeptWorldPoseFollowsEveryChangeAbove) {
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b", a)->transform();
  Transform* c = GameObject::Create("c", b)->transform();
  Transform* other = GameObject::Create("other")->transform();
  b->SetLocalPosition({0, 1, 2});
  c->SetLocalPosition({1, 0, 0});
  // A turned parent with an uneven scale under another turned one: points
  // still map as the chain maps them.
  a->SetLocalRotation(Quaternion::Euler(0, 30, 0));
  b->SetLocalRotation(Quaternion::Euler(20, 0, 45));
  b->SetLocalScale({2, 1, 0.5f});
  ExpectNear(c->position(), ByChain(c, {}));
  ExpectNear(c->TransformPoint({1, 2, 3}), ByChain(c, {1, 2, 3}));
  ExpectNear(c->InverseTransformPoint(c->TransformPoint({1, 2, 3})), {1, 2, 3});

  uint64_t version = c->worldVersion();
  a->SetLocalPosition({5, 0, 0});
  EXPECT_NE(c->worldVersion(), version);
  ExpectNear(c->position(), ByChain(c, {}));
  // Two changes in a row before anyone reads: the second one counts too.
  a->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  a->SetLocalScale({3, 3, 3});
  ExpectNear(c->position(), ByChain(c, {}));
  EXPECT_NEAR(Quaternion::Angle(c->rotation(), a->rotation() * b->localRotation()), 0, 0.01f);
  ExpectNear(c->lossyScale(), {6, 3, 1.5f});

  other->SetLocalPosition({0, 10, 0});
  uint64_t hierarchy = Transform::hierarchyVersion();
  b->SetParent(other, false);
  EXPECT_NE(Transform::hierarchyVersion(), hierarchy);
  ExpectNear(c->position(), ByChain(c, {}));
  ExpectNear(c->localToWorldMatrix().MultiplyPoint3x4({1, 2, 3}), c->TransformPoint({1, 2, 3}));

  // Scale taken away all the way up: points map by the rotations alone.
  b->SetLocalScale(Vector3::one());
  other->SetLocalRotation(Quaternion::Euler(10, 20, 30));
  ExpectNear(c->TransformPoint({1, 2, 3}), ByChain(c, {1, 2, 3}));
  ExpectNear(c->TransformVector({0, 0, 1}), c->rotation() * Vector3(0, 0, 1));
}

}  // namespace
