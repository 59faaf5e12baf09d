#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/bicycle/GroundSurface.h"

namespace engine {
class AudioClip;
class AudioListener;
class AudioSource;
}  // namespace engine

class Bicycle_code;

// Everything the bicycle sounds like on the move, beside the skid: the tyres
// rolling (louder and higher with speed, in the voice of the ground under
// them), the wind, the brakes rubbing, landings by how hard they hit, and the
// crash. It also tunes the pedalling loops the bicycle starts and stops: the
// chain runs with the cranks and the freewheel ticks with the rear wheel.
// Every sound fades with the distance from the listener, so riders further
// down the road are heard as further away.
class bike_soundRide : public engine::Behaviour {
 public:
  engine::Ref<Bicycle_code> linkToBike;
  engine::Ref<engine::AudioSource> rollingSound;
  engine::Ref<engine::AudioSource> windSound;
  engine::Ref<engine::AudioSource> brakeSound;
  engine::Ref<engine::AudioSource> landingSound;  // one-shots
  // One loop per GroundSurface::Kind, in its order; an empty one stays silent.
  std::array<engine::Ref<engine::AudioClip>, GroundSurface::kKinds> rollingClips;
  engine::Ref<engine::AudioClip> landingClip;
  GroundSurface::Kind defaultSurface = GroundSurface::Kind::Asphalt;

  float rollingVolume = 0.55f;  // at `loudSpeed`
  float windVolume = 0.5f;      // at `loudSpeed`
  float brakeVolume = 0.35f;    // full brake at `loudSpeed`
  float loudSpeed = 12;         // m/s
  float chainVolume = 0.45f;
  float freewheelVolume = 0.5f;
  float fadePerSecond = 4;  // how fast a loop's level follows its target
  float nearDistance = 4;   // metres from the listener heard at full level
  float landingAirSeconds = 0.15f;

  // The ground under the tyres now (the rear's, or the front's when only it
  // touches), and the level the rolling loop is heading for.
  GroundSurface::Kind surface() const { return surface_; }
  float rollingTarget() const { return rollingTarget_; }
  float listenerGain() const { return listenerGain_; }

  // Level of a loop in [0, 1] that grows with speed `v` (m/s) as speed
  // squared at first, then evens out towards `loud` m/s.
  static float SpeedLevel(float v, float loud);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Follow(engine::AudioSource* source, float target, float dt);
  float ListenerGain();
  GroundSurface::Kind GroundUnder() const;

  GroundSurface::Kind surface_ = GroundSurface::Kind::Asphalt;
  float rollingTarget_ = 0;
  float listenerGain_ = 1;
  float airSeconds_ = 0;
  float fallSpeed_ = 0;
  bool wasCrashed_ = false;
  float listenerSearch_ = 0;
  engine::Ref<engine::AudioListener> listener_;
};
