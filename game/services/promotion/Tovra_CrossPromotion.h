#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/promotion/Games.h"

enum class Promo { Banner = 0, Frame = 1 };

// The publishers whose games a build may promote; each name is also the
// name of its list file and icon folder.
enum class Developers {
  SpokesStudio = 0,
  TrailWorks = 1,
  PocketArcade = 2,
  NorthHill = 3,
  Sidecar = 4
};
const char* ToString(Developers developer);

// Cycles through the games of a packaged list (an XML resource read once per
// run) and opens the chosen one's store page. A list that is missing or
// malformed leaves the panel hidden, with a line in the log saying why.
class Tovra_CrossPromotion : public engine::Behaviour {
 public:
  bool EnabePromotion = true;
  Developers Developr = Developers::SpokesStudio;
  Promo PromoType = Promo::Banner;
  float RepeatRate = 5;
  engine::Ref<engine::GameObject> PromotionPanel, BannerPanel, FramePanel;
  engine::Ref<engine::Image> Icon_banner, Icon_frame;
  engine::Ref<engine::Text> Name_banner;
  // The list's text as it was read.
  std::string DeveloperFile;

  static inline bool Initialized = false;
  static inline std::vector<Games> PromoGames;

  std::string promoLink;
  std::string promoName;
  int index = 0;

  // Where "CrossPromotion/..." resources are found; the content sets it.
  static void SetResourceFolder(std::string folder);
  // The store's page of a game, by its package name.
  static std::string StorePage(const std::string& bundleId);
  // Reads a list document into games; false with `error` set when it cannot.
  static bool ParseList(const std::string& text, const std::string& iconFolder,
                        std::vector<Games>& out, std::string& error);

  void RepeatPromo();
  void OpenPromoGame();

  // Forgets the loaded list, for tests.
  static void ResetForTests();

 protected:
  void Start() override;

 private:
  void LoadGames();
};
