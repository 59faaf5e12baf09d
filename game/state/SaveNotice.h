#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// A strip across the top of whatever screen is showing that tells the player
// what became of their saved progress: that it cannot be saved, and why, for
// as long as that lasts; and, for a while, that part of it could not be read
// and was set aside. It is made the first time it is needed and carried
// across scene changes; it never takes a touch, so the screen under it works
// as before. While saving fails, the record is saved again every few
// seconds, so that progress lands as soon as it can even when the player
// changes nothing more.
class SaveNotice : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "SaveNotice";
  static constexpr const char* kTextName = "SaveNoticeText";
  // Above every screen's own canvas.
  static constexpr int kSortingOrder = 1000;
  // Real seconds between tries while saving fails.
  static constexpr float kRetrySeconds = 5;
  // Real seconds a word about set-aside progress stays up.
  static constexpr float kTellSeconds = 12;

  // Shows why progress cannot be saved, in the running game, or takes it
  // away when `problem` is empty. Without a running game there is nowhere
  // to show it.
  static void Show(const std::string& problem);
  // Tells the player something about their saved progress for a while
  // (kTellSeconds), below any problem shown.
  static void Tell(const std::string& message);
  // What the notice shows, empty when hidden.
  static std::string Shown();

  static inline engine::Ref<SaveNotice> Instance;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  static SaveNotice* Get(bool create);
  void Refresh();

  engine::Ref<engine::Text> text_;
  engine::Ref<engine::RectTransform> strip_;
  std::string problem_;
  std::string told_;
  float sinceTry_ = 0;
  float tellLeft_ = 0;
};
