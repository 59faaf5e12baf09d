#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"

namespace engine {

// Which mesh an object shows; the MeshRenderer beside it says how.
class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh;

  Mesh* mesh() const { return sharedMesh.get(); }
};

}  // namespace engine
