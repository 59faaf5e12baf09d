#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The object that carries the remote switches and the analytics wrapper
// through the whole run; the first scene of the game creates it.
engine::GameObject* CreateServices();

}  // namespace content
