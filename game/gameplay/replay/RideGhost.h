#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/gameplay/replay/RideRecording.h"

class Bicycle_code;
class RideRecorder;

// The level's best run riding along: a translucent copy of the bicycle and
// rider that follows the recorded poses on the ride's clock, and the split
// against it on the HUD at every checkpoint.
class RideGhost : public engine::Behaviour {
 public:
  static constexpr float kSplitSeconds = 3;  // how long a split stays up

  engine::Ref<RideRecorder> recorder;
  engine::Ref<engine::Text> splitText;  // the HUD's "GhostSplit", found when not set

  void Setup(Bicycle_code& bike, std::optional<RideRecording> ghost, const std::string& notice);
  bool hasGhost() const { return ghost_.has_value(); }
  const RideRecording* ghost() const { return ghost_ ? &*ghost_ : nullptr; }
  engine::GameObject* body() const { return body_.get(); }
  // Seconds ahead of the ghost (negative) or behind it at the last checkpoint.
  float lastSplit() const { return lastSplit_; }
  int splitsShown() const { return splitsShown_; }

  // "+0.42" behind the ghost, "−1.10" ahead of it.
  static std::string SplitText(float seconds);

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void BuildBody(Bicycle_code& bike);
  void ShowText(const std::string& text);

  std::optional<RideRecording> ghost_;
  engine::Ref<engine::GameObject> body_;
  float lastSplit_ = 0;
  int splitsShown_ = 0;
  float shownUntil_ = -1;
  std::string notice_;
};
