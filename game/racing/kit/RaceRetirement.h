#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine
class RaceManager;
class RacerStatistics;

// A racer that is out of the race (knocked out, eliminated, timed out): its
// rider eases off and pulls off the racing line to the side of the track,
// where it stops and stays. Where the side has no room, or the rider cannot
// get there, an opponent fades out and leaves the track. From the moment it
// is out it no longer touches the racers still in the race.
class RaceRetirement : public engine::Behaviour {
 public:
  enum class Phase { Racing, PullingOff, Stopped, Fading, Removed };

  engine::Ref<RaceManager> manager;
  engine::Ref<RacerStatistics> stats;
  float beyondRoad = 2.5f;  // metres past the road's edge to the stopping place
  float giveUpSeconds = 15;
  float fallenSeconds = 1.5f;
  float fadeSeconds = 1;

  // The racer has just gone out: choose the stopping place and leave the race.
  void Begin();
  Phase phase() const { return phase_; }
  const char* phaseName() const;
  bool out() const { return phase_ != Phase::Racing; }
  // Signed metres right of the racing line where the rider stops.
  float stopOffset() const { return stopOffset_; }
  // The standing it went out at.
  int place() const { return place_; }
  // Touches with racers still in the race since it went out.
  int contacts() const { return contacts_; }
  // Moves every object of `root` on layer `from` to layer `to`.
  static void MoveLayer(engine::Transform* root, int from, int to);

 protected:
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  bool HasRoom(float offset) const;
  void Stop();
  void StartFading();
  void Fade(float visible);
  void Touched(engine::Transform* other);

  Phase phase_ = Phase::Racing;
  float stopOffset_ = 0;
  int place_ = 0;
  int contacts_ = 0;
  float since_ = 0;
  float fallen_ = 0;
  float fade_ = 0;
  std::vector<engine::Ref<engine::MeshRenderer>> renderers_;
};
