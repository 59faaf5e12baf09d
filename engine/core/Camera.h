#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A viewpoint the renderer draws from. Scenes and game code set the fields;
// the renderer only reads them. Cameras draw in ascending `depth`.
class Camera : public Behaviour {
 public:
  Camera();
  ~Camera() override;

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1);
  // Normalised viewport on the screen (x, y from the bottom left, width, height).
  float rectX = 0, rectY = 0, rectWidth = 1, rectHeight = 1;
  // Culling by layer: bit n set draws objects on layer n.
  int cullingMask = -1;
  // Set: the camera draws into this texture (shown by a RawImage) instead of the screen.
  Ref<RenderTexture> targetTexture;

  // The first enabled, active camera tagged "MainCamera".
  static Camera* main();
  // Enabled cameras on active objects, sorted by depth (stable for equal depths).
  static std::vector<Camera*> allCameras();

  // Size in pixels of what this camera draws into: its viewport on the screen.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  // Screen points are pixels from the bottom left; z is the distance in
  // metres in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Ray ScreenPointToRay(const Vector3& screen) const;
};

}  // namespace engine
