#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Light.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RenderSettings.h"
#include "engine/platform/Screen.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class GraphicsDataTest : public spokes::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::Reset();
    RenderSettings::Reset();
  }
  void TearDown() override {
    RenderSettings::Reset();
    EngineTest::TearDown();
  }

  Camera* MakeCamera(const char* name, float depth, const char* tag = "Untagged") {
    GameObject* g = GameObject::Create(name);
    g->tag = tag;
    auto* cam = g->AddComponent<Camera>();
    cam->depth = depth;
    return cam;
  }
};

TEST_F(GraphicsDataTest, MainCameraIsTheEnabledTaggedOne) {
  Camera* other = MakeCamera("other", 0);
  Camera* first = MakeCamera("first", 1, "MainCamera");
  Camera* second = MakeCamera("second", -1, "MainCamera");
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Disabled and inactive cameras drop out of the draw list; the rest go by depth.
  first->SetEnabled(true);
  MakeCamera("back", -5);
  auto cams = Camera::allCameras();
  ASSERT_EQ(cams.size(), 3u);
  EXPECT_EQ(cams[0]->name(), "back");
  EXPECT_EQ(cams[1], other);
  EXPECT_EQ(cams[2], first);
}

TEST_F(GraphicsDataTest, CameraAndLightListsAnswerAsTheSceneScanWould) {
  // A camera added later to an older object ranks by its object, as the
  // scan of the scene in creation order has it.
  GameObject* early = GameObject::Create("early");
  Camera* late = MakeCamera("late", 0, "MainCamera");
  Camera* onEarly = early->AddComponent<Camera>();
  early->tag = "MainCamera";
  auto sameAsScan = [] {
    EXPECT_EQ(Camera::main(), [] {
      for (Camera* c : FindObjectsOfType<Camera>())
        if (c->CompareTag("MainCamera")) return c;
      return static_cast<Camera*>(nullptr);
    }());
    EXPECT_EQ(Light::allLights(), FindObjectsOfType<Light>());
  };
  EXPECT_EQ(Camera::main(), onEarly);
  sameAsScan();
  // Destroyed: still there until the end of the frame, then gone.
  Destroy(onEarly);
  sameAsScan();
  Frames(1);
  EXPECT_EQ(Camera::main(), late);
  sameAsScan();
  // Inside a build scope a camera counts before its Awake, as in the scan.
  Light* sun = nullptr;
  {
    BuildScope scope;
    GameObject* g = GameObject::Create("sun");
    sun = g->AddComponent<Light>();
    EXPECT_EQ(Light::allLights(), std::vector<Light*>{sun});
  }
  sun->SetEnabled(false);
  sameAsScan();
  sun->SetEnabled(true);
  sun->gameObject()->SetActive(false);
  sameAsScan();
  // A fresh engine (as a test or a tool makes) sees none of the outer one's.
  {
    Engine inner;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* own = MakeCamera("inner", 0, "MainCamera");
    EXPECT_EQ(Camera::main(), own);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{own});
  }
  EXPECT_EQ(Camera::main(), late);
}

TEST_F(GraphicsDataTest, ScreenPointsRoundTripThroughTheWorld) {
  Screen::width = 1280;
  Screen::height = 720;
  Camera* cam = MakeCamera("cam", 0, "MainCamera");
  cam->transform()->SetPosition(Vector3(2, 3, -10));
  cam->transform()->SetRotation(Quaternion::Euler(10, 30, 0));

  // What the camera looks straight at lands in the middle of the screen.
  Vector3 ahead = cam->transform()->position() + cam->transform()->forward() * 7;
  Vector3 centre = cam->WorldToScreenPoint(ahead);
  EXPECT_NEAR(centre.x, 640, 1e-2);
  EXPECT_NEAR(centre.y, 360, 1e-2);
  EXPECT_NEAR(centre.z, 7, 1e-4);

  // Up and right in the world go up and right on the screen.
  Vector3 upRight = ahead + cam->transform()->up() + cam->transform()->right();
  Vector3 s = cam->WorldToScreenPoint(upRight);
  EXPECT_GT(s.x, 640);
  EXPECT_GT(s.y, 360);

  Vector3 back = cam->ScreenToWorldPoint(s);
  EXPECT_NEAR(Vector3::Distance(back, upRight), 0, 1e-3);

  // The ray through a pixel passes through every world point seen there.
  Ray ray = cam->ScreenPointToRay(Vector3(s.x, s.y, 0));
  Vector3 toPoint = upRight - ray.origin;
  float along = Vector3::Dot(toPoint, ray.direction);
  EXPECT_NEAR(Vector3::Distance(ray.GetPoint(along), upRight), 0, 1e-3);

  // A 60 degree field of view: a point at 30 degrees up sits on the top edge.
  Vector3 edge = ahead + cam->transform()->up() * (7 * std::tan(30 * Mathf::Deg2Rad));
  EXPECT_NEAR(cam->WorldToScreenPoint(edge).y, 720, 0.05);
}

TEST_F(GraphicsDataTest, MeshNormalsBoundsAndValidity) {
  auto quad = Mesh::New("quad");
  // Facing the viewer who looks along +Z: the normal points back at them.
  quad->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  quad->triangles = {0, 1, 2, 0, 2, 3};
  uint64_t v0 = quad->version();
  quad->RecalculateNormals();
  quad->RecalculateBounds();
  EXPECT_GT(quad->version(), v0);
  ASSERT_EQ(quad->normals.size(), 4u);
  for (const Vector3& n : quad->normals)
    EXPECT_EQ(n, Vector3(0, 0, -1));
  EXPECT_EQ(quad->bounds.center, Vector3(0.5f, 0.5f, 0));
  EXPECT_EQ(quad->bounds.size(), Vector3(1, 1, 0));
  EXPECT_TRUE(quad->IsValid());

  struct Case {
    const char* what;
    void (*spoil)(Mesh&);
  };
  const Case cases[] = {
      {"index past the end", [](Mesh& m) { m.triangles[4] = 4; }},
      {"negative index", [](Mesh& m) { m.triangles[0] = -1; }},
      {"half a triangle", [](Mesh& m) { m.triangles.pop_back(); }},
      {"short uv array", [](Mesh& m) { m.uv.assign(3, Vector2()); }},
      {"short normals", [](Mesh& m) { m.normals.pop_back(); }},
  };
  for (const Case& c : cases) {
    Mesh m;
    m.vertices = quad->vertices;
    m.normals = quad->normals;
    m.triangles = quad->triangles;
    c.spoil(m);
    EXPECT_FALSE(m.IsValid()) << c.what;
    m.RecalculateNormals();  // must not read out of range
  }

  // Appending keeps the optional arrays in step and offsets the indices.
  Mesh both;
  both.Append(*quad);
  Mesh coloured;
  coloured.vertices = quad->vertices;
  coloured.triangles = quad->triangles;
  coloured.colors.assign(4, Color::red());
  both.Append(coloured, Vector3(0, 0, 5));
  EXPECT_TRUE(both.IsValid());
  EXPECT_EQ(both.vertexCount(), 8);
  EXPECT_EQ(both.colors.size(), 8u);
  EXPECT_EQ(both.colors[0], Color::white());
  EXPECT_EQ(both.colors[7], Color::red());
  EXPECT_EQ(both.triangles.back(), 7);
  EXPECT_EQ(both.bounds.max(), Vector3(1, 1, 5));
}

TEST_F(GraphicsDataTest, MaterialPropertyMakesAnInstanceOnce) {
  auto shared = Material::New("paint", Color::red());
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  auto* ra = a->AddComponent<MeshRenderer>();
  auto* rb = b->AddComponent<MeshRenderer>();
  ra->SetSharedMaterial(shared);
  rb->SetSharedMaterial(shared);

  Material* own = ra->material();
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(ra->material(), own);  // the same copy from then on
  own->color = Color::blue();
  EXPECT_EQ(shared->color, Color::red());
  EXPECT_EQ(rb->sharedMaterial(), shared.get());
  shared->color = Color::green();
  EXPECT_EQ(ra->sharedMaterial()->color, Color::blue());

  // World bounds follow the object's pose and scale.
  auto* filter = a->AddComponent<MeshFilter>();
  filter->sharedMesh = Mesh::New();
  filter->sharedMesh->vertices = {{-1, -1, -1}, {1, 1, 1}};
  filter->sharedMesh->RecalculateBounds();
  a->transform()->SetPosition(Vector3(10, 0, 0));
  a->transform()->SetLocalScale(Vector3(2, 2, 2));
  EXPECT_EQ(ra->bounds().min(), Vector3(8, -2, -2));
  EXPECT_EQ(ra->bounds().max(), Vector3(12, 2, 2));
}

TEST_F(GraphicsDataTest, ParticlesEmitAgeAndDie) {
  GameObject* g = GameObject::Create("dust");
  g->transform()->SetRotation(Quaternion::Euler(-90, 0, 0));  // forward is up
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->rateOverTime = 0;
  ps->bursts = {{0.0f, 12}, {0.5f, 5}};
  ps->startLifetime = 1.0f;
  ps->loop = false;
  ps->duration = 2;
  ps->gravityModifier = 1;
  ps->colorOverLifetime = true;
  EXPECT_TRUE(ps->isPlaying());  // plays on awake

  Frames(1);
  EXPECT_EQ(ps->particleCount(), 12);
  float rise = ps->particles()[0].position.y;
  Advance(0.5f);
  EXPECT_EQ(ps->particleCount(), 17);
  // Thrown up at 5 m/s under gravity: higher after half a second, fading.
  EXPECT_GT(ps->particles()[0].position.y, rise);
  EXPECT_LT(ps->particles()[0].currentColor.a, 0.6f);
  Advance(0.6f);
  EXPECT_EQ(ps->particleCount(), 5);  // the first burst has lived its second
  Advance(1.0f);
  EXPECT_EQ(ps->particleCount(), 0);
  Advance(1.0f);
  EXPECT_FALSE(ps->isPlaying());  // a one-shot system ends after its duration

  // A steady rate, capped by maxParticles, and Stop(clear) empties at once.
  ps->bursts.clear();
  ps->rateOverTime = 100;
  ps->startLifetime = 10;
  ps->maxParticles = 30;
  ps->loop = true;
  ps->Play();
  Advance(0.2f);
  EXPECT_NEAR(ps->particleCount(), 20, 2);
  Advance(1.0f);
  EXPECT_EQ(ps->particleCount(), 30);
  ps->Stop();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());

  // Frozen time freezes particles; a disabled system stops stepping.
  ps->Play();
  Advance(0.1f);
  int count = ps->particleCount();
  ps->SetEnabled(false);
  Advance(0.5f);
  EXPECT_EQ(ps->particleCount(), count);
}

TEST_F(GraphicsDataTest, FixedStepFractionTellsHowFarPastTheLastStep) {
  Frames(1, 0.03f);  // one 0.02 s step, 0.01 s beyond it
  EXPECT_NEAR(engine_->fixedStepFraction(), 0.5f, 1e-3);
  Frames(1, 0.01f);  // lands on the second step exactly
  EXPECT_NEAR(engine_->fixedStepFraction(), 0.0f, 1e-3);
}

TEST_F(GraphicsDataTest, FogFactorByMode) {
  struct Case {
    FogMode mode;
    float distance, want;
  };
  RenderSettings::fogStartDistance = 10;
  RenderSettings::fogEndDistance = 110;
  RenderSettings::fogDensity = 0.02f;
  const Case cases[] = {
      {FogMode::Linear, 0, 1},
      {FogMode::Linear, 60, 0.5f},
      {FogMode::Linear, 500, 0},
      {FogMode::Exponential, 50, std::exp(-1.0f)},
      {FogMode::ExponentialSquared, 50, std::exp(-1.0f)},
      {FogMode::ExponentialSquared, 0, 1},
  };
  EXPECT_EQ(RenderSettings::FogFactor(1000), 1);  // fog off
  RenderSettings::fog = true;
  for (const Case& c : cases) {
    RenderSettings::fogMode = c.mode;
    EXPECT_NEAR(RenderSettings::FogFactor(c.distance), c.want, 1e-4)
        << static_cast<int>(c.mode) << " at " << c.distance;
  }
}

}  // namespace
