#pragma once

#include <string>

namespace content {

// The scene the game starts in when no --scene is given.
std::string FirstScene();

}  // namespace content
