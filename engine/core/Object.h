#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared between an object and every Ref to it; cleared when the object dies.
struct RefBlock {
  Object* target = nullptr;
};

// Base of everything that lives in a scene: game objects and components.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<RefBlock>& refBlock() const { return block_; }
  uint64_t GetInstanceID() const { return id_; }

 private:
  std::shared_ptr<RefBlock> block_;
  uint64_t id_;
};

// Destroys a game object (with its children) or a component at the end of the
// frame, or after `delaySeconds` of game time.
void Destroy(Object* object, float delaySeconds = 0.0f);
// Tears the object down now. For tools and tests; game code uses Destroy.
void DestroyImmediate(Object* object);

// Readable type name of a live object, for log lines.
std::string TypeName(const Object& object);

}  // namespace engine
