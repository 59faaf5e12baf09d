// Each layer registers its own dump sections and nothing of the layers below
// it: the game calls every layer once, in one ordered list.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Diagnostics.h"
#include "game/bicycle/BicycleTypes.h"
#include "game/boot/BootTypes.h"
#include "game/extreme/ExtremeTypes.h"
#include "game/frontend/FrontendTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/racing/RacingTypes.h"
#include "game/services/ServicesTypes.h"
#include "game/state/StateTypes.h"

namespace {

using engine::Diagnostics;

std::vector<std::string> SectionNames() {
  std::vector<std::string> names;
  for (const auto& [name, section] : Diagnostics::Sections())
    names.push_back(name);
  return names;
}

void RemoveAllSections() {
  for (const std::string& name : SectionNames())
    Diagnostics::RemoveSection(name);
}

TEST(Registration, EachLayerAddsOnlyItsOwnSections) {
  const auto registered = Diagnostics::Sections();
  struct Case {
    const char* layer;
    void (*add)();
    std::vector<std::string> sections;
  };
  const Case cases[] = {
      {"state", &RegisterStateTypes, {"game", "save"}},
      {"services", &RegisterServicesTypes, {"analytics", "remote", "ads"}},
      {"bicycle", &RegisterBicycleTypes, {"bike", "camera", "rider"}},
      {"boot", &RegisterBootTypes, {}},
      {"gameplay", &RegisterGameplayTypes, {"level", "hud", "replay"}},
      {"racing", &RegisterRacingTypes, {"race"}},
      {"frontend", &RegisterFrontendTypes, {"menu", "selection", "offers"}},
      {"extreme", &RegisterExtremeTypes, {"extreme"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    RemoveAllSections();
    c.add();
    EXPECT_EQ(SectionNames(), c.sections);
  }
  RemoveAllSections();
  for (const auto& [name, section] : registered)
    Diagnostics::AddSection(name, section);
}

}  // namespace
