#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Invites the player to update when the remote configuration has announced
// a newer version than this build, once per run of the game.
class UpdateNotification : public engine::Behaviour {
 public:
  static constexpr const char* kVersionKey = "VersionForUpdate";
  static constexpr const char* kAllowedKey = "CanShowUpdateNotification";
  static constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";

  engine::Ref<engine::GameObject> updatePanel;
  int appCurrentVersion = 1;
  static inline bool isShown = false;

  // The game's own page in the store.
  void UpdateNow();
  // The player would rather update later.
  void Later();
  static std::string StoreAddress();

 protected:
  void Start() override;
};
