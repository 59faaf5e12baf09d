#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "game/services/ads/sdk/AdOverlay.h"

// A panel that keeps the screen's UI out of the banner's way: with ad space
// on, it shrinks to the first rectangle of its top-space list (reference
// pixels of the 1920 x 1080 layout, origin bottom-left); otherwise it fills
// its parent. SafeAreaManager decides which, once per run.
class SafeArea : public engine::Behaviour {
 public:
  // Under the strip of the banner at the top centre: a HUD's room.
  static constexpr engine::Rect kBelowBanner{0, 0, 1920, 954};
  // Under the banner and right of the rectangle, which the networks put in
  // the bottom left corner while a result or pause panel shows: a panel's
  // room, so no tap meant for it lands on an ad.
  static constexpr engine::Rect kBesideRectangle{sdk::AdOverlay::kRectangleSize.x, 0,
                                                 1920 - sdk::AdOverlay::kRectangleSize.x, 954};

  std::vector<engine::Rect> topSpaceRects = {kBelowBanner};

  void UseAdSpace(bool adSpace);
  bool adSpace() const { return adSpace_; }

 protected:
  void Awake() override;

 private:
  bool adSpace_ = false;
};

// Picks the layout of every SafeArea for the run: created online, it leaves
// room for the banner at the top; created offline, it changes nothing. The
// first one lives on across scenes; a later copy removes its own object.
class SafeAreaManager : public engine::Behaviour {
 public:
  static constexpr float kReferenceWidth = 1920;
  static constexpr float kReferenceHeight = 1080;

  static SafeAreaManager* Instance();
  bool adSpace() const { return adSpace_; }
  // For a screen laid out by hand: the live manager's choice, or the one a
  // manager built in the same scene makes when it wakes after the screen.
  static bool AdSpaceNow();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool adSpace_ = false;
};
