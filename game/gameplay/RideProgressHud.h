#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Tovra_GameController;
class TriggerWork;

// How far the ride has come: a bar filling towards the finish with the
// metres still to go, the checkpoints passed out of those on the level, and
// the level's name shown for a moment as the ride begins. The bar follows
// the riding line from the start to the finish, so a level that turns back
// on itself still fills only forward.
class RideProgressHud : public engine::Behaviour {
 public:
  engine::Ref<Tovra_GameController> gameController;
  // The riding line from the spawn point to the finish.
  std::vector<engine::Vector3> route;
  engine::Ref<engine::Image> progressFill;
  engine::Ref<engine::Text> distanceText;
  engine::Ref<engine::GameObject> checkpointBox;  // hidden on a level without checkpoints
  engine::Ref<engine::Text> checkpointText;
  engine::Ref<engine::GameObject> levelBanner;
  engine::Ref<engine::Text> levelNameText;
  std::string levelName;
  float bannerSeconds = 3;  // real seconds the name stays up

  // Metres along the route of its point nearest to `p`, looking on from
  // `segment` (updated) so a bicycle is never taken for a later stretch it
  // merely passes near.
  float Along(const engine::Vector3& p, size_t& segment) const;
  float length() const { return length_; }
  float progress() const { return progress_; }
  int checkpointsPassed() const { return passed_; }
  int checkpointCount() const { return static_cast<int>(checkpoints_.size()); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void FindCheckpoints();

  std::vector<float> at_;  // metres along the route at each point
  float length_ = 0;
  float progress_ = 0;  // 0..1, never falling back except by a restart
  float best_ = 0;
  size_t segment_ = 0;
  float shown_ = 0;
  bool looked_ = false;
  int passed_ = 0;
  std::vector<engine::Ref<TriggerWork>> checkpoints_;
};
