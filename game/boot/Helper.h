#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The unlocks that rewards grant in one step, the matching queries, and a
// couple of small scene utilities shared by the screens.
class Helper {
 public:
  // Each unlock saves before it returns.
  static void RemoveAds();
  static void UnlockAllPlayers();
  static void UnlockAllLevels();
  static void UnlockEverything();

  // False until the racing track records exist; an empty list counts as
  // everything unlocked.
  static bool isRacingLevelsUnlocked();
  // True when any one mode is fully open: career, GT stunt, extreme, or the
  // racing tracks.
  static bool IsAllLevelsUnlocked();
  static bool IsAllPlayersUnlocked();
  static bool IsEverythingUnlocked();

  // Shows `msg` in `messageUi`, fading in over 0.3 s, staying `stayDuration`
  // seconds and fading out over 0.3 s, then hides the widget. A second call
  // while one shows runs alongside it; the earlier one still hides the
  // widget when it ends.
  static void ShowMessage(engine::Text* messageUi, const std::string& msg, engine::Color textClr,
                          float stayDuration);

  // `parent` itself or its first descendant named `name`, inactive ones
  // included, depth first; nullptr when there is none.
  static engine::GameObject* FindChild(engine::GameObject* parent, std::string_view name);
  static engine::GameObject* FindChildByName(engine::GameObject* parent, std::string_view name);

  Helper() = delete;
};
