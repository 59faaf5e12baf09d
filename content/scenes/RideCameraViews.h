#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class BikeCamera;

namespace content {

// The fixed views C cycles through in a ride: beside the rider, ahead
// looking back, high above. They ride along with whichever bicycle the
// camera follows, which a scene with a whole catalog learns only at start.
class RideCameraViews : public engine::Behaviour {
 public:
  engine::Ref<BikeCamera> follow;

  // Makes the views, gives them to `camera`, and keeps them on its bicycle.
  static RideCameraViews* Add(BikeCamera* camera);

 protected:
  void LateUpdate() override;
};

}  // namespace content
