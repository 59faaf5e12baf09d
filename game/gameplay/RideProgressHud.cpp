#include "game/gameplay/RideProgressHud.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "game/bicycle/Bicycle_code.h"
#include "game/gameplay/Tovra_GameController.h"
#include "game/gameplay/TriggerWork.h"

using namespace engine;

void RideProgressHud::Start() {
  at_.assign(route.size(), 0);
  for (size_t i = 1; i < route.size(); ++i)
    at_[i] = at_[i - 1] + Vector3::Distance(route[i - 1], route[i]);
  length_ = at_.empty() ? 0 : at_.back();
  if (levelNameText) levelNameText->text = levelName;
  if (levelBanner) levelBanner->SetActive(!levelName.empty());
  if (progressFill) progressFill->SetFillAmount(0);
}

float RideProgressHud::Along(const Vector3& p, size_t& segment) const {
  if (route.size() < 2) return 0;
  // A segment past the end asks for the whole line.
  const bool anywhere = segment >= route.size() - 1;
  segment = std::min(segment, route.size() - 2);
  float best = 1e30f, along = at_[segment];
  size_t bestSegment = segment;
  auto search = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      Vector3 a = route[i], ab = route[i + 1] - a;
      float len2 = ab.sqrMagnitude();
      float t = len2 > 0 ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2) : 0;
      float d = (a + ab * t - p).sqrMagnitude();
      if (d < best) {
        best = d;
        bestSegment = i;
        along = at_[i] + (at_[i + 1] - at_[i]) * t;
      }
    }
  };
  // A little behind (a fall, a roll back) and well ahead of the last match;
  // put back somewhere else altogether (a restart), the whole line.
  if (!anywhere) search(segment > 2 ? segment - 2 : 0, std::min(route.size() - 1, segment + 12));
  if (anywhere || best > 15 * 15) search(0, route.size() - 1);
  segment = bestSegment;
  return along;
}

void RideProgressHud::FindCheckpoints() {
  looked_ = true;
  for (TriggerWork* w : FindObjectsOfType<TriggerWork>()) {
    if (w->triggerType == TriggerType::CheckPoint) checkpoints_.push_back(w);
    // The route may run on past the finish line: the bar ends at the line.
    if (w->triggerType == TriggerType::Finish) {
      size_t any = route.size();
      float at = Along(w->transform()->position(), any);
      if (at > 1) length_ = std::min(length_, at);
    }
  }
  if (checkpointBox) checkpointBox->SetActive(!checkpoints_.empty());
}

void RideProgressHud::Update() {
  // The level is switched on by the controller's start: look once it is.
  if (!looked_) FindCheckpoints();
  if (levelBanner && levelBanner->activeSelf()) {
    shown_ += Time::unscaledDeltaTime;
    // Out over its last half second rather than gone in a blink.
    if (auto* group = levelBanner->GetComponent<CanvasGroup>())
      group->alpha = Mathf::Clamp01((bannerSeconds - shown_) / 0.5f);
    if (shown_ >= bannerSeconds) levelBanner->SetActive(false);
  }

  passed_ = 0;
  for (const Ref<TriggerWork>& w : checkpoints_)
    if (!w || w->fired()) ++passed_;
  if (checkpointText)
    checkpointText->text = std::to_string(passed_) + "/" + std::to_string(checkpoints_.size());

  Bicycle_code* bike = gameController ? gameController->rideBike() : nullptr;
  if (!bike || length_ <= 0) return;
  float s = Along(bike->transform()->position(), segment_);
  best_ = std::max(best_, s);
  if (gameController->isCompleteCalled) best_ = length_;
  progress_ = Mathf::Clamp01(best_ / length_);
  if (progressFill) progressFill->SetFillAmount(progress_);
  if (distanceText)
    distanceText->text =
        std::to_string(static_cast<int>(std::lround(std::max(0.0f, length_ - best_)))) + " m";
}
