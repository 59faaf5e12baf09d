#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One entry the scene promotes: a title, an icon and where it leads.
struct CrossPromotionAd {
  std::string title;
  engine::Ref<engine::Sprite> icon;
  std::string url;
};

// A small panel in the menus that shows one of the scene's entries at a time,
// a new one every half minute, and opens the one on display when pressed.
// It goes for good when the player owns remove-ads.
class CrossPromotionAdHandler : public engine::Behaviour {
 public:
  static constexpr double kFirstDelay = 1;
  static constexpr double kRotation = 30;

  std::vector<CrossPromotionAd> ads;
  int adIndexToShow = 0;
  bool hideOnRemoveAds = true;
  engine::Ref<engine::Image> iconHolder;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Button> urlOpenerBtn;
  // Kept for the scenes that set it; the choice is always random.
  bool randomShow = true;

  void OpenURL(const std::string& url, const std::string& gamename);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Rotate();
  void Press();

  int listener_ = 0;
};
