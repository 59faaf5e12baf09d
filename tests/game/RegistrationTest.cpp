// Each layer registers its own dump sections and nothing of the layers below
// it: the game calls every layer once, in one ordered list.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Diagnostics.h"
#include "game/bicycle/BicycleRegistration.h"
#include "game/boot/BootRegistration.h"
#include "game/extreme/ExtremeRegistration.h"
#include "game/frontend/FrontendRegistration.h"
#include "game/gameplay/GameplayRegistration.h"
#include "game/racing/RacingRegistration.h"
#include "game/services/ServicesRegistration.h"
#include "game/state/StateRegistration.h"

namespace {

using engine::Diagnostics;

// The names are copied out, so RemoveAllSections can delete entries while it walks this list. The
// order is that of Sections() and matters, since the test compares whole vectors.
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
  // A copy of the table, taken before the first removal. The sections are shared by the whole test
  // program and are put back from this copy at the end.
  const auto registered = Diagnostics::Sections();
  struct Case {
    const char* layer;
    void (*add)();
    std::vector<std::string> sections;
  };
  // An empty list, as for boot, states that the layer adds no section at all.
  const Case cases[] = {
      {"state", &RegisterStateSectionsAndWords, {"game", "save"}},
      {"services", &RegisterServicesSectionsAndWords, {"analytics", "remote", "ads"}},
      {"bicycle", &RegisterBicycleSectionsAndWords, {"bike", "camera", "rider"}},
      {"boot", &RegisterBootSectionsAndWords, {}},
      {"gameplay", &RegisterGameplaySectionsAndWords, {"level", "hud", "replay"}},
      {"racing", &RegisterRacingSectionsAndWords, {"race"}},
      {"frontend", &RegisterFrontendSectionsAndWords, {"menu", "selection", "offers"}},
      {"extreme", &RegisterExtremeSectionsAndWords, {"extreme"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    // Without this, sections of the layer before would stay in the table and show up in the
    // comparison.
    RemoveAllSections();
    c.add();
    EXPECT_EQ(SectionNames(), c.sections);
  }
  // The last case leaves its own sections behind; they go first, so the table ends up holding just
  // the saved ones.
  RemoveAllSections();
  for (const auto& [name, section] : registered)
    Diagnostics::AddSection(name, section);
}

}  // namespace
