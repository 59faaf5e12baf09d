#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/services/ads/sdk/AdSimSettings.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace sdk {

// Where a banner or rectangle sits on the screen.
enum class AdAnchor { TopCenter, TopLeft, TopRight, BottomCenter, BottomLeft, BottomRight, Center };

// What a filled ad shows and pays.
struct AdCreative {
  std::string network;     // "admob" or "max"
  std::string source;      // the ad network that filled it, as reported
  std::string creativeId;  // unique per fill
  std::string advertiser;  // the promoted title on the creative
  std::string tagline;
  engine::Color colour;
  double revenue = 0;  // USD per impression
};

// One ad on the screen: a canvas of its own sorted above the game's, so it
// draws on top and takes the pointer from whatever lies beneath it. Banners
// and the rectangle cover their own strip; full-screen ads cover everything
// until they are closed. Full-screen ads count real seconds, so they play
// the same whatever the game's time scale.
class AdOverlay : public engine::Behaviour {
 public:
  static constexpr int kBannerOrder = 900;
  static constexpr int kFullScreenOrder = 1000;
  // Reference pixels (1920x1080) of the two view sizes: the standard banner
  // and the 300 x 250 rectangle, at the scale a landscape phone shows them.
  static constexpr engine::Vector2 kBannerSize{704, 110};
  static constexpr engine::Vector2 kRectangleSize{540, 450};

  struct Callbacks {
    std::function<void()> onReward;               // a rewarded ad played to its end
    std::function<void(bool rewarded)> onClosed;  // the player closed or skipped it
  };

  // A banner (Banner) or the rectangle (MRec) at `anchor`, built hidden.
  static AdOverlay* CreateView(const std::string& name, AdKind kind, AdAnchor anchor,
                               const AdCreative& creative);
  // A full-screen format, on screen at once.
  static AdOverlay* CreateFullScreen(const std::string& name, AdKind kind,
                                     const AdCreative& creative, Callbacks callbacks);

  void SetVisible(bool visible);
  bool visible() const;
  void SetCreative(const AdCreative& creative);
  const AdCreative& creative() const { return creative_; }
  AdKind kind() const { return kind_; }
  bool rewarded() const { return rewarded_; }
  // What the buttons do; public so the stand-in's callers can drive it too.
  void Close();
  void Skip();
  // Takes the ad off the screen for good (its object is destroyed).
  void Remove();

  void Update() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Build(AdAnchor anchor);
  void BuildFullScreen();
  void Refresh();
  double Elapsed() const;

  AdKind kind_ = AdKind::Banner;
  AdCreative creative_;
  Callbacks callbacks_;
  double shownAt_ = 0;
  bool rewarded_ = false;
  bool closed_ = false;
  bool fullScreen_ = false;
  engine::Ref<engine::GameObject> content_;
  engine::Ref<engine::Text> title_;
  engine::Ref<engine::Text> tagline_;
  engine::Ref<engine::Text> timer_;
  engine::Ref<engine::Text> initial_;
  engine::Ref<engine::GameObject> close_;
  engine::Ref<engine::GameObject> skip_;
};

}  // namespace sdk
