#pragma once

#include <vector>

#include "content/assets/BicycleLook.h"

namespace content {

// The looks of the bicycles added for the shop: a small-wheeled BMX and a
// fat-tyre bike. BicycleLooks() lists them after the first line-up.
const std::vector<BicycleLook>& ShopBicycleLooks();

}  // namespace content
