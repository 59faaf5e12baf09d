#pragma once

#include <string>
#include <vector>

namespace content {

// What the shop shows and asks of one bicycle: the "shop" member of its
// entry in content/data/bicycles.json, in the same order as the tuning.
struct BicycleShopEntry {
  std::string title;
  // The three bars, 0..100.
  int speed = 50;
  int control = 50;
  int grip = 50;
  int price = 1000;
  bool locked = true;
};

// The shop entries of content/data/bicycles.json, one per bicycle of the
// catalog. An entry with a bad value is logged naming the file and field and
// takes the defaults; the first bicycle is always owned, so every player
// has one to ride.
class BicycleShop {
 public:
  static const std::vector<BicycleShopEntry>& All();
  static bool Load(const std::string& path, std::vector<BicycleShopEntry>& out,
                   std::vector<std::string>& errors);
  static void Reset();
};

}  // namespace content
