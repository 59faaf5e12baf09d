#include <algorithm>
#include <cstdlib>
#include <string>

#include "content/assets/BicycleLook.h"
#include "content/assets/Environments.h"
#include "content/assets/Meshes.h"
#include "content/assets/RiderLook.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Light.h"
#include "engine/core/Material.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Texture.h"
#include "engine/platform/UserSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/desktop/DesktopSceneFixture.h"

using namespace engine;
using spokes::test::Picture;

namespace {

class RenderTest : public spokes::test::DesktopFixture {
 protected:
  void TearDown() override {
    RenderSettings::Reset();
    DesktopFixture::TearDown();
  }

  GameObject* Prop(const char* name, std::shared_ptr<Mesh> mesh, Vector3 at) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(at);
    g->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    g->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::New("white"));
    return g;
  }
  Camera* MainCamera(Vector3 at, Vector3 lookAt) {
    GameObject* g = GameObject::Create("Main Camera");
    g->tag = "MainCamera";
    g->transform()->SetPosition(at);
    g->transform()->LookAt(lookAt);
    return g->AddComponent<Camera>();
  }
  void Sun() {
    GameObject* g = GameObject::Create("Sun");
    g->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    auto* sun = g->AddComponent<Light>();
    sun->shadows = LightShadows::Soft;
    RenderSettings::sun = sun;
  }
  // A bicycle in the prefab's part layout, dressed with the first look.
  GameObject* Bicycle(Vector3 at) {
    GameObject* root = GameObject::Create("Bicycle");
    root->transform()->SetPosition(at);
    root->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject::Create("coll_front_wheel", root->transform())
        ->transform()
        ->SetLocalPosition({0, 0.34f, 0.52f});
    GameObject::Create("coll_rear_wheel", root->transform())
        ->transform()
        ->SetLocalPosition({0, 0.34f, -0.52f});
    GameObject::Create("bicycle_pedals", root->transform())
        ->transform()
        ->SetLocalPosition({0, 0.3f, -0.05f});
    content::DressBicycle(root, content::LookForBicycle(0));
    content::DressRider(GameObject::Create("Rider", root->transform()));
    return root;
  }
};

bool Sky(int r, int g, int b) {
  return b > r + 20 && b > 120;
}
bool Grass(int r, int g, int b) {
  return g > r + 25 && g > b + 25;
}
// The first look's red paint, lit or in shade.
bool Paint(int r, int g, int b) {
  return r > 90 && r > 2 * g && r > 2 * b;
}

TEST_F(RenderTest, TrackShowsSkyGroundAndTheBicycle) {
  RenderSettings::fog = true;
  RenderSettings::fogMode = FogMode::Linear;
  RenderSettings::fogStartDistance = 40;
  RenderSettings::fogEndDistance = 160;
  RenderSettings::fogColor = RenderSettings::skyHorizonColor;
  Sun();
  Prop("Ground", content::GroundMesh(200, 40), Vector3::zero());
  Prop("Ramp", content::RampMesh(3, 5, 1.2f), {-4, 0, 8});
  Prop("Crate", content::CrateMesh(1), {4, 0.5f, 6});
  Prop("Tree", content::TreeMesh(6, 1), {8, 0, 20});
  GameObject* bike = Bicycle({0, 0, 3});
  // A skid mark half faded out, lying on the grass in front of the camera.
  GameObject* skid = Prop("Skid", content::DecalQuadMesh(0.6f, 1.2f), {-1.2f, 0, 2.2f});
  Material* mark = skid->GetComponent<MeshRenderer>()->material();
  mark->color = Color(0, 0, 0, 0.5f);
  mark->renderingMode = RenderingMode::Transparent;
  mark->decal = true;
  MainCamera({0, 1.4f, 0}, {0, 0.6f, 3});
  Picture pic;
  ASSERT_TRUE(pic.Load(Shot("track.png")));
  ASSERT_EQ(pic.width, 1280);
  ASSERT_EQ(pic.height, 720);

  EXPECT_GT(pic.Share(0, 0, 1, 0.15, Sky), 0.8) << "the top of the picture is sky";
  EXPECT_GT(pic.Share(0, 0.85, 1, 1, Grass), 0.8) << "the bottom is grass";
  // Thin tubes: smoothed edges blend part of each into the grass.
  EXPECT_GT(pic.Share(0.25, 0.3, 0.75, 0.9, Paint), 0.006) << "the red frame shows in the middle";
  EXPECT_GT(app.renderer().stats().drawCalls, 6);
  // The half-faded mark darkens the grass to about half, neither hidden nor black.
  auto halfGrass = [](int r, int g, int b) { return g > 40 && g < 110 && g > r + 10; };
  Vector3 at = Camera::main()->WorldToScreenPoint({-1.2f, 0, 2.2f});
  double x = at.x / 1280, y = 1 - at.y / 720;
  EXPECT_GT(pic.Share(x - 0.01, y - 0.01, x + 0.01, y + 0.01, halfGrass), 0.9);

  // The renderer reads the scene and leaves it as it was.
  EXPECT_EQ(bike->transform()->position(), Vector3(0, 0, 3));
  EXPECT_EQ(bike->transform()->Find("coll_front_wheel")->GetChild(0)->gameObject()->name,
            "look_front_wheel");

  // Switching the only camera off leaves nothing to draw: a black picture.
  Camera::main()->SetEnabled(false);
  Picture dark;
  ASSERT_TRUE(dark.Load(Shot("off.png")));
  EXPECT_GT(dark.Share(0, 0, 1, 1, [](int r, int g, int b) { return r + g + b < 10; }), 0.99);
}

// The shader's own texture filtering (used where the driver's is slow)
// must look like the driver's: the same ground at every distance, near
// texels magnified, far ones from small mip levels, and not one texel read
// from outside its level.
TEST_F(RenderTest, ShaderFilteredTexturesMatchTheDrivers) {
  Sun();
  RenderSettings::sun->shadows = LightShadows::None;
  for (int i = 0; i < 2; ++i) {
    GameObject* g =
        Prop("Ground", content::GroundMesh(3000, 1, Color::white(), Color::white()), {});
    g->transform()->SetPosition({i == 0 ? -1500.0f : 1500.0f, 0, 1400});
    g->GetComponent<MeshRenderer>()->SetSharedMaterial(content::SurfaceMaterial(
        i == 0 ? content::Surface::Asphalt : content::Surface::Grass, Color::white()));
  }
  MainCamera({0.3f, 1.6f, 0}, {0, 0.9f, 10});

  Picture pic[2];
  for (int shader = 0; shader < 2; ++shader) {
    app.renderer().filterTexelsInShader = shader == 1;
    ASSERT_TRUE(app.renderer().BuildMeshProgram());
    ASSERT_TRUE(pic[shader].Load(Shot(shader ? "ground_shader.png" : "ground_driver.png")));
  }
  ASSERT_EQ(pic[0].rgb.size(), pic[1].rgb.size());
  // Where the two pick a different level a pixel may change by a few steps
  // (they differ by about 1 on average); a read outside the level comes out
  // black on grey or green.
  double sum = 0;
  long far = 0;
  for (size_t i = 0; i < pic[0].rgb.size(); ++i) {
    int d = std::abs(static_cast<int>(pic[0].rgb[i]) - static_cast<int>(pic[1].rgb[i]));
    sum += d;
    far += d > 80;
  }
  const double mean = sum / static_cast<double>(pic[0].rgb.size());
  EXPECT_LT(mean, 4.0) << "the two filterings look alike on average";
  EXPECT_LE(far, 20) << "channels that differ by more than 80 steps";
  EXPECT_GT(pic[1].Share(0, 0.45, 1, 1, [](int r, int g, int b) { return r + g + b > 90; }), 0.99)
      << "no dark holes in the ground";
}

TEST_F(RenderTest, CameraDepthOrderAndRenderTextures) {
  Sun();
  Prop("Ground", content::GroundMesh(300, 10), Vector3::zero());
  // A red box seen by a second camera that draws into a texture; a RawImage
  // shows that texture in the lower-left corner of the screen.
  Prop("Box", content::BoxMesh({2, 2, 2}, Color(0.9f, 0.1f, 0.1f)), {50, 1, 50});
  Camera* main = MainCamera({0, 2, -10}, {0, 0, 10});
  main->depth = 0;
  GameObject* rearView = GameObject::Create("RearView");
  rearView->transform()->SetPosition({50, 1, 45});
  auto* mirror = rearView->AddComponent<Camera>();
  RenderTexture target(256, 256, "mirror");
  mirror->targetTexture = &target;
  mirror->depth = -1;

  auto* canvas = GameObject::Create<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  auto* view = GameObject::Create<RectTransform>("View", canvas->transform());
  auto* rt = static_cast<RectTransform*>(view->transform());
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0, 0};
  rt->sizeDelta = {480, 480};
  view->AddComponent<RawImage>()->texture = &target;

  // An overlay camera with a higher depth clears only depth: the world
  // stays, and its sphere lands on top.
  GameObject* over = GameObject::Create("Overlay");
  over->transform()->SetPosition({100, 0, 0});
  auto* overlay = over->AddComponent<Camera>();
  overlay->depth = 5;
  overlay->clearFlags = CameraClearFlags::Depth;
  Prop("Ball", content::SphereMesh(1, Color(0.1f, 0.2f, 0.95f)), {100, 0, 4});

  Picture pic;
  ASSERT_TRUE(pic.Load(Shot("cameras.png")));
  auto red = [](int r, int g, int b) { return r > 150 && g < 80 && b < 80; };
  auto blue = [](int r, int g, int b) { return b > 120 && r < 80 && g < 100; };
  EXPECT_GT(pic.Share(0, 0.6, 0.2, 1, red), 0.15) << "the mirror shows the red box";
  EXPECT_LT(pic.Share(0.4, 0, 1, 0.6, red), 0.01) << "the box is out of the main view";
  EXPECT_GT(pic.Share(0.45, 0.35, 0.55, 0.5, blue), 0.9) << "the overlay camera draws last";
  EXPECT_GT(pic.Share(0.3, 0, 0.7, 0.15, Sky), 0.5) << "and keeps the picture beneath";
  EXPECT_EQ(app.renderer().stats().cameras, 3);
}

TEST_F(RenderTest, UiTextImagesAndFills) {
  auto* canvas = GameObject::Create<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  auto element = [&](const char* name, Vector2 pos, Vector2 size) {
    auto* g = GameObject::Create<RectTransform>(name, canvas->transform());
    auto* rt = static_cast<RectTransform*>(g->transform());
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return g;
  };
  element("Backdrop", {0, 0}, {1920, 1080})->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.2f);
  auto* title = element("Title", {0, 300}, {1600, 200})->AddComponent<Text>();
  title->text = "SPOKES <color=#FFD000>GO</color>";
  title->fontSize = 120;
  title->alignment = TextAnchor::MiddleCenter;
  // A bar filled to a quarter from the left, in the lower half.
  auto* bar = element("Bar", {0, -300}, {1600, 100})->AddComponent<Image>();
  bar->color = Color(0.1f, 0.9f, 0.2f);
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->SetFillAmount(0.25f);
  MainCamera({0, 1, -5}, {0, 1, 0})->clearFlags = CameraClearFlags::SolidColor;

  Picture pic;
  ASSERT_TRUE(pic.Load(Shot("ui.png")));
  auto white = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
  auto gold = [](int r, int g, int b) { return r > 200 && g > 150 && b < 80; };
  auto green = [](int r, int g, int b) { return g > 180 && r < 80; };
  // The title's letters: white ink on the left part, gold on the right,
  // covering a fair part of its box but far from all of it.
  double ink = pic.Share(0.33, 0.16, 0.56, 0.28, white);
  EXPECT_GT(ink, 0.1);
  EXPECT_LT(ink, 0.6);
  EXPECT_GT(pic.Share(0.56, 0.16, 0.67, 0.28, gold), 0.1);
  EXPECT_LT(pic.Share(0.2, 0.1, 0.56, 0.3, gold), 0.001);
  EXPECT_LT(pic.Share(0, 0.3, 1, 0.7, white), 0.001) << "nothing drawn where there is no text";
  // Filled a quarter: the left end is green, the right end is not.
  EXPECT_GT(pic.Share(0.1, 0.74, 0.25, 0.8, green), 0.95);
  EXPECT_LT(pic.Share(0.35, 0.74, 0.9, 0.8, green), 0.01);
}

// A screen whose panels stay still while one element pulses: the still ones
// come from the kept layer, and the picture is what drawing every element
// gives, also when the pulse grows over a still panel drawn after it.
TEST_F(RenderTest, StillUiFromTheKeptLayerLooksAsDrawnInFull) {
  auto* canvas = GameObject::Create<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  auto image = [&](const char* name, Vector2 pos, Vector2 size, Color c) {
    auto* g = GameObject::Create<RectTransform>(name, canvas->transform());
    auto* rt = static_cast<RectTransform*>(g->transform());
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    g->AddComponent<Image>()->color = c;
    return rt;
  };
  image("Backdrop", {0, 0}, {1920, 1080}, Color(0.1f, 0.1f, 0.2f));
  image("Panel", {0, 0}, {1800, 1000}, Color(0.2f, 0.3f, 0.4f, 0.6f));
  RectTransform* pulse = image("Pulse", {-400, 0}, {200, 200}, Color(0.9f, 0.5f, 0.1f));
  // Drawn after the pulse and over part of it, half see-through.
  image("Cover", {-300, 0}, {150, 300}, Color(0.1f, 0.8f, 0.3f, 0.5f));
  image("Neighbour", {-90, 0}, {100, 100}, Color(0.8f, 0.8f, 0.9f, 0.7f));
  for (int i = 0; i < 6; ++i)
    image("Tile", {200.0f + 110 * (i % 3), -200.0f + 200 * (i / 3)}, {100, 100},
          Color(0.3f, 0.6f, 0.9f, 0.8f));
  auto* text = GameObject::Create<RectTransform>("Label", canvas->transform());
  static_cast<RectTransform*>(text->transform())->anchoredPosition = {0, 400};
  static_cast<RectTransform*>(text->transform())->sizeDelta = {1200, 150};
  text->AddComponent<Text>()->text = "STILL TEXT";
  text->GetComponent<Text>()->fontSize = 90;

  auto grow = [&](float size) { pulse->sizeDelta = {size, size}; };
  for (int i = 0; i < 5; ++i) {
    grow(200.0f + 4 * static_cast<float>(i));
    app.Frame();
  }
  grow(220);
  Picture keptSmall, keptLarge, fullSmall, fullLarge;
  ASSERT_TRUE(keptSmall.Load(Shot("kept-small.png")));
  EXPECT_GT(app.ui().keptVertices(), 0u) << "the still panels came from the layer";
  // Now over the neighbour panel, which is drawn after it.
  grow(420);
  ASSERT_TRUE(keptLarge.Load(Shot("kept-large.png")));

  app.ui().keepStillLayer = false;
  grow(220);
  ASSERT_TRUE(fullSmall.Load(Shot("full-small.png")));
  EXPECT_EQ(app.ui().keptVertices(), 0u);
  grow(420);
  ASSERT_TRUE(fullLarge.Load(Shot("full-large.png")));

  auto largestStep = [](const Picture& a, const Picture& b) {
    int most = 0;
    for (size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i)
      most = std::max(most, std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i])));
    return most;
  };
  ASSERT_EQ(keptSmall.rgb.size(), fullSmall.rgb.size());
  // Blending into the layer first rounds to 8 bits once more.
  EXPECT_LE(largestStep(keptSmall, fullSmall), 2);
  EXPECT_LE(largestStep(keptLarge, fullLarge), 2);
  EXPECT_GT(largestStep(fullSmall, fullLarge), 50) << "the pulse did grow";
}

}  // namespace

namespace {

// The quality knobs reach the renderer: low leaves the far scenery and the
// second shadow map out; no shadows skips the depth pass.
TEST_F(RenderTest, QualityPresetsSetWhatIsDrawn) {
  Sun();
  Prop("Ground", content::GroundMesh(200, 40), Vector3::zero());
  for (int i = 0; i < 8; ++i)
    Prop("FarTower", content::CrateMesh(20), {-80.0f + 20 * i, 10, 600});
  Camera* cam = MainCamera({0, 2, 0}, {0, 2, 100});
  cam->farClipPlane = 2000;
  auto draws = [&](engine::QualityPreset q, int shadowMaps) {
    engine::DisplaySettings d;
    engine::ApplyQuality(d, q);
    d.shadowMaps = shadowMaps;
    app.ApplyQuality(d);
    app.Frame();
    return app.renderer().stats().drawCalls;
  };
  const int high = draws(engine::QualityPreset::High, 2);
  EXPECT_EQ(app.renderer().msaaSamples, 4);
  EXPECT_EQ(app.renderer().shadowMapSize, 2048);
  const int low = draws(engine::QualityPreset::Low, 1);
  EXPECT_EQ(app.renderer().msaaSamples, 1);
  EXPECT_EQ(app.renderer().FarPlane(*cam), 200);
  EXPECT_LT(low, high) << "the towers 600 m away are left out at low";
  const int none = draws(engine::QualityPreset::Low, 0);
  EXPECT_LT(none, low) << "no shadow pass";
  Picture near, far;
  ASSERT_TRUE(near.Load(Shot("low.png")));
  draws(engine::QualityPreset::High, 2);
  ASSERT_TRUE(far.Load(Shot("high.png")));
  EXPECT_NE(near.rgb, far.rgb);
}

}  // namespace
