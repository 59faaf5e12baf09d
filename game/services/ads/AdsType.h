#pragma once

// Test units of the networks, or the build's own.
enum class AdsType { TestAds = 0, LiveAds = 1 };

// Where a banner or the adaptive banner sits, as the configuration names it.
enum class BannerPositions {
  TopCenter = 0,
  TopLeft = 1,
  TopRight = 2,
  BottomCenter = 3,
  BottomLeft = 4,
  BottomRight = 5
};

inline const char* ToString(AdsType type) {
  return type == AdsType::LiveAds ? "LiveAds" : "TestAds";
}
