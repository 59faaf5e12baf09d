#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "game/services/ads/sdk/AdOverlay.h"
#include "game/services/ads/sdk/LocalAdNetwork.h"

// Local stand-in for the Google Mobile Ads SDK: the calls, objects and
// notifications the AdMob manager uses, served by the local ad network and
// drawn in the game's window. Notifications arrive on the main thread, on a
// later frame, as the real SDK delivers them.
namespace sdk::admob {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* ToString(AdPosition position);

struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize Banner() { return {320, 50}; }
};

struct AdRequest {};

// A paid impression: micro-units of the currency.
struct AdValue {
  int64_t Value = 0;
  std::string CurrencyCode = "USD";
  int Precision = 0;
};

struct AdError {
  int code = 0;
  std::string message;
  std::string GetMessage() const { return message; }
  std::string ToString() const { return "Code: " + std::to_string(code) + ", " + message; }
};
using LoadAdError = AdError;

struct ResponseInfo {
  std::string responseId;
  std::string adSource;
  std::string ToString() const {
    return "{ResponseId: " + responseId + ", AdSource: " + adSource + "}";
  }
};

struct Reward {
  std::string Type = "reward";
  double Amount = 1;
};

struct InitializationStatus {};

class MobileAds {
 public:
  static void Initialize(std::function<void(const InitializationStatus&)> done);
  static bool IsInitialized();
  // The published test units: one banner unit serves both banner sizes.
  static constexpr const char* kTestBannerUnit = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* kTestAppOpenUnit = "ca-app-pub-3940256099942544/9257395921";
  static constexpr const char* kTestRewardedInterstitialUnit =
      "ca-app-pub-3940256099942544/5354046379";
};

// A banner of either size. It shows itself when a load fills, as the real
// one does, until Hide.
class BannerView {
 public:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  bool IsVisible() const;

  std::function<void()> OnBannerAdLoaded;
  std::function<void(const LoadAdError&)> OnBannerAdLoadFailed;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdValue&)> OnAdPaid;

 private:
  std::string unit_;
  AdSize size_;
  AdPosition position_;
  engine::Ref<AdOverlay> view_;
  bool hidden_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// What the two full-screen formats share: one show per load.
class FullScreenAd {
 public:
  virtual ~FullScreenAd();
  void Destroy();
  ResponseInfo GetResponseInfo() const { return response_; }
  bool CanShowAd() const { return !shown_ && !destroyed_; }

  std::function<void(const AdValue&)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;

 protected:
  FullScreenAd(AdKind kind, std::string unit, AdCreative creative);
  void Play(std::function<void(const Reward&)> onReward);
  static void LoadInto(AdKind kind, const std::string& unit,
                       std::function<void(const LoadAnswer&)> done);

  AdKind kind_;
  std::string unit_;
  AdCreative creative_;
  ResponseInfo response_;
  bool shown_ = false;
  bool destroyed_ = false;
  engine::Ref<AdOverlay> view_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class AppOpenAd : public FullScreenAd {
 public:
  using LoadDone = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadDone done);
  void Show();

 private:
  using FullScreenAd::FullScreenAd;
};

class RewardedInterstitialAd : public FullScreenAd {
 public:
  using LoadDone =
      std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<LoadAdError>)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadDone done);
  void Show(std::function<void(const Reward&)> userRewardEarnedCallback);

 private:
  using FullScreenAd::FullScreenAd;
};

enum class AppState { Background, Foreground };

// Tells when the app goes to the background and comes back.
class AppStateEventNotifier {
 public:
  static int AddAppStateChanged(std::function<void(AppState)> handler);
  static void RemoveAppStateChanged(int id);
  // What the platform reports; the engine's pause notification calls it.
  static void Notify(AppState state);
};

}  // namespace sdk::admob
