#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// A strip across the top of whatever screen is showing that tells the player
// their progress cannot be saved, and why. It is made the first time it is
// needed and carried across scene changes; it never takes a touch, so the
// screen under it works as before. While it shows, the record is saved again
// every few seconds, so that progress lands as soon as it can even when the
// player changes nothing more.
class SaveNotice : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "SaveNotice";
  static constexpr const char* kTextName = "SaveNoticeText";
  // Above every screen's own canvas.
  static constexpr int kSortingOrder = 1000;
  // Real seconds between tries while the notice shows.
  static constexpr float kRetrySeconds = 5;

  // Shows `message` in the running game, or hides the notice when it is
  // empty. Without a running game there is nowhere to show it.
  static void Show(const std::string& message);
  // What the notice shows, empty when hidden.
  static std::string Shown();

  static inline engine::Ref<SaveNotice> Instance;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  static SaveNotice* Create();

  engine::Ref<engine::Text> text_;
  float sinceTry_ = 0;
};
