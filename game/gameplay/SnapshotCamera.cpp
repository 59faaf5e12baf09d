#include "game/gameplay/SnapshotCamera.h"

#include "engine/core/Camera.h"

using namespace engine;

namespace {

Ref<RenderTexture>& Active() {
  static Ref<RenderTexture> active;
  return active;
}

}  // namespace

RenderTexture* SnapshotCamera::active() {
  return Active().get();
}

void SnapshotCamera::TakeSnapshot() {
  if (!snapCam || !snapCam->enabled()) return;
  // The picture on screen is the camera's live render texture; the kept
  // texture only holds the size the picture is taken at.
  snapshot_ = std::make_shared<Texture2D>(resWidth, resHeight, "Snapshot");
  // The renderer draws every enabled camera with a target into it each
  // frame, so the next frame is the one picture taken.
  Active() = snapCam->targetTexture;
}
