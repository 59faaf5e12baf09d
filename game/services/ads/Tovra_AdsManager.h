#pragma once

// The one place screens ask for ads.
class Tovra_AdsManager {
 public:
  // Hides and stops every ad after the player paid to remove them.
  static void RemoveAdvertisements();
};
