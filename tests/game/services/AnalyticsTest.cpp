/*
 * Tests the analytics wrapper on a simulated service: when it becomes ready, which events it
 * accepts and what it stores. A test sets the dependency answer first, adds the wrapper, lets a
 * frame start it and advances past the answer. Accepted events are sent after a delay, so a check
 * for a sent event needs more time to pass. Readiness and the low-memory flag are static and
 * shared between runs.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "game/services/analytics/EventNames.h"
#include "game/services/analytics/LogEvents.h"
#include "tests/game/services/ServicesFixture.h"

using sdk::AnalyticsService;
using sdk::DependencyStatus;

namespace services_test {
namespace {

class Analytics : public ServicesTest {
 protected:
  // The wrapper started and its dependency check answered.
  void StartReady(bool debugLogs = false) {
    // Has to come before the wrapper starts, because its check uses this answer. The 0.2 s delay
    // is over after the 0.3 s advance below.
    AnalyticsService::SetDependencyAnswer(DependencyStatus::Available, 0.2);
    AddAnalytics(debugLogs);
    Frames(1);
    Advance(0.3f);
    ASSERT_TRUE(FirebaseAnalytics::isReady);
  }
};

TEST_F(Analytics, EventIsSentAfterTheDelayAndStoredAsOneJsonLine) {
  StartReady();
  LogEvents::Instance()->Event("level_selection_started", "level_selection_started", "started");
  EXPECT_TRUE(LogContains("level_selection_started=====level_selection_started======started"));
  // The first check is at 0.55 s and the second at 0.65 s, so the send must fall between them.
  Advance(0.55f);
  EXPECT_TRUE(AnalyticsService::Recent().empty());
  Advance(0.1f);
  ASSERT_EQ(AnalyticsService::Recent().size(), 1u);

  auto lines = Lines(AnalyticsService::StorePath());
  ASSERT_EQ(lines.size(), 1u);
  auto record = nlohmann::ordered_json::parse(lines[0]);
  EXPECT_EQ(record["name"], "level_selection_started");
  EXPECT_EQ(record["parameters"], (nlohmann::ordered_json{{"level_selection_started", "started"}}));
  EXPECT_TRUE(record["time"].is_string());
  // Only the console line of the entry point: debug logging is off.
  EXPECT_FALSE(LogContains("level_selection_started___"));
}

TEST_F(Analytics, RepeatsAreSentAndDebugLogsPrintEachSend) {
  StartReady(true);
  // Gives career_selected_lvl31: the index 3 followed by a 1 as text, not 3 + 1.
  std::string name = EventNames::LevelSelected("career_selected_lvl", 3);
  LogEvents::Instance()->Event(name, name, "career_lvl_select");
  LogEvents::Instance()->Event(name, name, "career_lvl_select");
  Advance(0.7f);
  // Two identical events stay two records, in memory, in the console and in the file; nothing
  // merges them.
  EXPECT_EQ(AnalyticsService::Recent().size(), 2u);
  EXPECT_EQ(CountLog("career_selected_lvl31___career_selected_lvl31"), 2);
  EXPECT_EQ(Lines(AnalyticsService::StorePath()).size(), 2u);
}

TEST_F(Analytics, EventsBeforeReadinessAreDropped) {
  AnalyticsService::SetDependencyAnswer(DependencyStatus::Available, 1.0);
  AddAnalytics();
  Frames(1);
  // Both requests come while the dependency check is still open.
  FirebaseAnalytics::Event("early", "early", "started");
  FirebaseAnalytics::SetUserProperty("favourite", "bmx");
  // Covers the 1 s answer and the send delay after it, so an event that had been queued instead of
  // dropped would have arrived by now.
  Advance(2.0f);
  ASSERT_TRUE(FirebaseAnalytics::isReady);
  EXPECT_TRUE(AnalyticsService::Recent().empty());
  EXPECT_TRUE(AnalyticsService::UserProperties().empty());
  // The same property is accepted once ready, and it is stored at once, without the delay of
  // events.
  FirebaseAnalytics::SetUserProperty("favourite", "bmx");
  EXPECT_EQ(AnalyticsService::UserProperties()["favourite"], "bmx");
}

TEST_F(Analytics, FailedStartsNeverBecomeReady) {
  // failed separates a broken start from one held back: low memory leaves the wrapper unready
  // without marking the resolution as failed. A null line means no log text is checked.
  struct Case {
    const char* name;
    DependencyStatus status;
    bool throws;
    bool lowMemory;
    bool failed;
    const char* line;
  };
  const Case cases[] = {
      {"missing dependencies", DependencyStatus::UnavailableMissing, false, false, true,
       "Could not resolve all Firebase dependencies: UnavailableMissing"},
      {"check cannot start", DependencyStatus::Available, true, false, true,
       "Failed to initialize firebase"},
      {"low memory at start", DependencyStatus::Available, false, true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartEngine();
    // The flags are static, so a restart of the engine alone would carry one case's result into
    // the next. The low-memory flag is set after this reset so that it holds.
    FirebaseAnalytics::ResetForTests();
    AnalyticsService::SetDependencyAnswer(c.status, 0.1);
    AnalyticsService::SetCheckThrows(c.throws);
    FirebaseAnalytics::isMemoryLow = c.lowMemory;
    AddAnalytics();
    Frames(1);
    Advance(0.3f);
    EXPECT_FALSE(FirebaseAnalytics::isReady);
    EXPECT_EQ(FirebaseAnalytics::resolutionFailed, c.failed);
    if (c.line) {
      EXPECT_EQ(CountLog(c.line), 1);
    }
  }
}

TEST_F(Analytics, LowMemoryDropsRequestsMadeWhileItLasts) {
  StartReady();
  // The flag counts at the moment of the request: it is down again long before the send, and the
  // first event is still lost.
  FirebaseAnalytics::isMemoryLow = true;
  FirebaseAnalytics::Event("dropped", "dropped", "x");
  FirebaseAnalytics::isMemoryLow = false;
  FirebaseAnalytics::Event("kept", "kept", "x");
  Advance(0.7f);
  auto events = AnalyticsService::Recent();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "kept");
}

TEST_F(Analytics, IndexedNamesJoinAsText) {
  // Index 0 gives 01 and index 10 gives 101, because a 1 is joined to the index as text.
  EXPECT_EQ(EventNames::LevelSelected("racing_selected_lvl", 0), "racing_selected_lvl01");
  EXPECT_EQ(EventNames::LevelSelected("racing_selected_lvl", 10), "racing_selected_lvl101");
  EXPECT_EQ(EventNames::InterstitialShown("OnComplete"), "OnCompleteinterstitial_shown");
}

}  // namespace
}  // namespace services_test
