#include "game/gameplay/replay/RideGhost.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Material.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/gameplay/GameplayHud.h"
#include "game/gameplay/replay/RideRecorder.h"

using namespace engine;

std::string RideGhost::SplitText(float seconds) {
  char text[32];
  float hundredths = std::round(std::fabs(seconds) * 100.0f) / 100.0f;
  // U+2212, the minus sign, as a clock shows it.
  std::snprintf(text, sizeof text, "%s%.2f", seconds < 0 && hundredths > 0 ? "\xE2\x88\x92" : "+",
                hundredths);
  return text;
}

void RideGhost::Setup(Bicycle_code& bike, std::optional<RideRecording> ghost,
                      const std::string& notice) {
  ghost_ = std::move(ghost);
  notice_ = notice;
  // Hidden until the first checkpoint, so looked up through the HUD.
  if (!splitText)
    if (auto* hud = FindObjectOfType<GameplayHud>(true))
      if (Transform* t = hud->transform()->Find("GhostSplit")) splitText = t->GetComponent<Text>();
  if (ghost_) BuildBody(bike);
  if (!notice_.empty()) ShowText(notice_);
}

// A copy of every mesh of the bicycle and its rider, in the pose they stand
// in now, under one root that follows the recorded bicycle.
void RideGhost::BuildBody(Bicycle_code& bike) {
  GameObject* root = GameObject::Create("Ghost");
  body_ = root;
  // A pale blue glow that reads as no solid rider; the meshes' own vertex
  // colours still show through faintly.
  auto look = Material::New("Ghost", Color(0.6f, 0.85f, 1.0f, 0.4f));
  look->renderingMode = RenderingMode::Transparent;
  look->emission = Color(0.25f, 0.4f, 0.55f);
  Transform* bikeT = bike.transform();
  Quaternion toLocal = Quaternion::Inverse(bikeT->rotation());
  for (MeshRenderer* r : bike.GetComponentsInChildren<MeshRenderer>()) {
    auto* filter = r->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) continue;
    Transform* t = r->transform();
    GameObject* part = GameObject::Create(r->gameObject()->name, root->transform());
    part->transform()->SetLocalPosition(bikeT->InverseTransformPoint(t->position()));
    part->transform()->SetLocalRotation(toLocal * t->rotation());
    part->transform()->SetLocalScale(t->lossyScale());
    part->AddComponent<MeshFilter>()->sharedMesh = filter->sharedMesh;
    auto* shown = part->AddComponent<MeshRenderer>();
    shown->SetSharedMaterial(look);
    shown->castShadows = false;
    shown->receiveShadows = false;
  }
  RidePose start;
  if (ghost_->PoseAt(0, start)) {
    root->transform()->SetPosition(start.position);
    root->transform()->SetRotation(start.rotation);
  }
}

void RideGhost::ShowText(const std::string& text) {
  if (!splitText) return;
  splitText->text = text;
  splitText->gameObject()->SetActive(true);
  shownUntil_ = Time::time + kSplitSeconds;
}

void RideGhost::LateUpdate() {
  RideRecorder* r = recorder.get();
  if (splitText && shownUntil_ >= 0 && Time::time >= shownUntil_) {
    splitText->gameObject()->SetActive(false);
    shownUntil_ = -1;
  }
  if (!r || !ghost_) return;
  // A pose is taken before its step, so the one at N + 1 steps is where the
  // bicycle stands after N; between steps the ghost moves on with the frame,
  // as the bicycle's interpolated body is drawn.
  float step = r->recording().header.fixedStep;
  float seconds = r->seconds();
  if (Engine::HasCurrent() && !r->stopped())
    seconds += Engine::Current().fixedStepFraction() * step;
  RidePose pose;
  if (body_ && ghost_->PoseAt(seconds, pose)) {
    body_->transform()->SetPosition(pose.position);
    body_->transform()->SetRotation(pose.rotation);
  }
  const auto& mine = r->recording().header.splits;
  const auto& theirs = ghost_->header.splits;
  while (splitsShown_ < static_cast<int>(mine.size())) {
    int i = splitsShown_++;
    if (i >= static_cast<int>(theirs.size())) continue;
    lastSplit_ = mine[i] - theirs[i];
    ShowText(SplitText(lastSplit_));
    // Ahead of the ghost in green, behind it in red, level in white.
    if (splitText)
      splitText->color = lastSplit_ <= -0.005f  ? Color(0.35f, 0.9f, 0.45f)
                         : lastSplit_ >= 0.005f ? Color(1, 0.45f, 0.4f)
                                                : Color::white();
  }
}

void RideGhost::OnDestroy() {
  if (GameObject* b = body_.get()) Destroy(b);
}
