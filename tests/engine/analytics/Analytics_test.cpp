// The analytics log: the exact text of its lines, where they go, the
// dependency check and the thread it finishes on.
#include "engine/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/analytics/InlineBackgroundTasks.h"
#include "engine/analytics/ThreadBackgroundTasks.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using testing_support::LogCapture;
using testing_support::ReadFile;
using testing_support::TempDir;
using P = AnalyticsParameter;

// Stands in for the clock in every test, so whole lines can be compared as exact text.
constexpr std::int64_t kTime = 1767225600;

Analytics::TimeSource FixedTime() {
  return [] { return kTime; };
}

// Calls the formatter directly, without a log. The table covers the order of parameters, the ends
// of the 64-bit range, which must come out digit for digit, the escaping of quotes, backslashes
// and control characters, and bad parameter names.
TEST(AnalyticsTest, LinesHoldTimeNameAndParametersInTheOrderGiven) {
  struct Case {
    std::string name;
    std::vector<P> params;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"ads_inter_show", {}, R"({"time":1767225600,"event":"ads_inter_show","params":{}})"},
      {"ad_impression",
       {P::Int("valuemicros", 1500), P::String("precision", "Estimated"), P::String("adunitid", "Banner"),
        P::String("network", "LocalHouseAdsAdapter")},
       R"({"time":1767225600,"event":"ad_impression","params":{"valuemicros":1500,"precision":"Estimated",)"
       R"("adunitid":"Banner","network":"LocalHouseAdsAdapter"}})"},
      // Not sorted: the order given is kept.
      {"e", {P::String("z", "1"), P::Int("a", 2)}, R"({"time":1767225600,"event":"e","params":{"z":"1","a":2}})"},
      {"e",
       {P::Int("min", std::numeric_limits<std::int64_t>::min()),
        P::Int("max", std::numeric_limits<std::int64_t>::max())},
       R"({"time":1767225600,"event":"e","params":{"min":-9223372036854775808,"max":9223372036854775807}})"},
      {"say \"hi\"",
       {P::String("text", "a\\b\n\t\x01")},
       R"({"time":1767225600,"event":"say \"hi\"","params":{"text":"a\\b\n\t\u0001"}})"},
      // A repeated name keeps its first value; a nameless one is left out.
      {"e",
       {P::Int("n", 1), P::String("", "x"), P::Int("n", 2), P::Int("m", 3)},
       R"({"time":1767225600,"event":"e","params":{"n":1,"m":3}})"},
  };
  for (const Case& c : cases) EXPECT_EQ(Analytics::FormatLine(kTime, c.name, c.params), c.line);
}

TEST(AnalyticsTest, EventsAreAppendedToTheLogInTheDataFolder) {
  TempDir dir;
  const std::string data = (dir.Path() / "sub").string();  // made on the first write's check
  {
    // The inner scope ends this log before a second one opens the same file, as two runs of the
    // game would.
    Analytics analytics(data, std::make_unique<InlineBackgroundTasks>(), FixedTime());
    EXPECT_EQ(analytics.FilePath(), (dir.Path() / "sub" / "analytics.jsonl").string());
    ASSERT_EQ(Analytics::Check(data), DependencyStatus::Available);
    analytics.LogEvent("first");
    analytics.LogEvent("second", {P::Int("n", 7)});
  }
  // A later run adds to the same log.
  Analytics again(data, std::make_unique<InlineBackgroundTasks>(), FixedTime());
  again.LogEvent("third");
  EXPECT_EQ(ReadFile(dir.Path() / "sub" / "analytics.jsonl"),
            "{\"time\":1767225600,\"event\":\"first\",\"params\":{}}\n"
            "{\"time\":1767225600,\"event\":\"second\",\"params\":{\"n\":7}}\n"
            "{\"time\":1767225600,\"event\":\"third\",\"params\":{}}\n");
  // Lines that went to the file are not kept in memory as well.
  EXPECT_TRUE(again.MemoryLines().empty());
}

TEST(AnalyticsTest, WithoutADataFolderLinesStayInMemory) {
  // An empty data folder means no file path. The background tasks may be null here because the
  // test never asks for a dependency check.
  Analytics analytics("", nullptr, FixedTime());
  EXPECT_TRUE(analytics.FilePath().empty());
  analytics.LogEvent("a");
  analytics.LogEvent("b", {P::String("k", "v")});
  EXPECT_EQ(analytics.MemoryLines(), (std::vector<std::string>{
                                         R"({"time":1767225600,"event":"a","params":{}})",
                                         R"({"time":1767225600,"event":"b","params":{"k":"v"}})",
                                     }));
}

TEST(AnalyticsTest, BadEventsAndParametersAreNamedInTheLog) {
  Analytics analytics("", nullptr, FixedTime());
  // Has to exist before the events are logged, since it is what the messages are looked up in.
  LogCapture log;
  // An event without a name is dropped whole, while a bad parameter costs only itself: the next
  // event is still recorded, with its first "n".
  analytics.LogEvent("");
  EXPECT_TRUE(analytics.MemoryLines().empty());
  EXPECT_TRUE(log.Contains("without a name is not recorded"));
  analytics.LogEvent("e", {P::Int("n", 1), P::Int("n", 2), P::Int("", 3)});
  EXPECT_TRUE(log.Contains("parameter \"n\" repeated"));
  EXPECT_TRUE(log.Contains("a parameter without a name is left out"));
  EXPECT_EQ(analytics.MemoryLines().size(), 1u);
}

TEST(AnalyticsTest, TheCheckFindsWhatStopsRecording) {
  TempDir dir;
  // A plain file where a folder is needed: neither the path itself nor anything below it can serve
  // as the data folder.
  dir.Write("a-file", "x");
  // A folder takes the log's own name, so the data folder is usable but the log file cannot be
  // opened. That separates the two failure statuses.
  std::filesystem::create_directories(dir.Path() / "log-is-a-folder" / "analytics.jsonl");
  struct Case {
    std::string dataDir;
    DependencyStatus status;
  };
  const std::vector<Case> cases = {
      {"", DependencyStatus::Available},
      {dir.Str(), DependencyStatus::Available},
      {(dir.Path() / "new" / "deeper").string(), DependencyStatus::Available},
      {(dir.Path() / "a-file").string(), DependencyStatus::UnavailableDataFolder},
      {(dir.Path() / "a-file" / "below").string(), DependencyStatus::UnavailableDataFolder},
      {(dir.Path() / "log-is-a-folder").string(), DependencyStatus::UnavailableLogFile},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Analytics::Check(c.dataDir), c.status) << c.dataDir;
  }
  EXPECT_STREQ(DependencyStatusName(DependencyStatus::UnavailableLogFile), "UnavailableLogFile");
}

TEST(AnalyticsTest, AFailingWriteIsLoggedOnceUntilItWorksAgain) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path() / "analytics.jsonl");  // cannot be opened as a file
  Analytics analytics(dir.Str(), nullptr, FixedTime());
  LogCapture log;
  analytics.LogEvent("a");
  analytics.LogEvent("b");
  // Two writes failed but only the first was reported, so a lasting fault does not flood the log.
  EXPECT_EQ(log.Count("cannot append to"), 1);
  std::filesystem::remove(dir.Path() / "analytics.jsonl");
  analytics.LogEvent("c");
  EXPECT_TRUE(log.Contains("recorded in"));
  // Only "c" is in the file: events that failed to write are not kept and written later.
  EXPECT_EQ(ReadFile(dir.Path() / "analytics.jsonl"), "{\"time\":1767225600,\"event\":\"c\",\"params\":{}}\n");
}

TEST(AnalyticsTest, TheCheckFinishesOnAWorkerThreadAndOnlyThere) {
  TempDir dir;
  Analytics analytics(dir.Str(), std::make_unique<ThreadBackgroundTasks>(), FixedTime());
  std::thread::id ranOn;
  // Starts as a status this check must not give, so a callback that never ran would fail the test.
  DependencyStatus got = DependencyStatus::UnavailableLogFile;
  analytics.CheckDependencies([&](DependencyStatus status) {
    ranOn = std::this_thread::get_id();
    got = status;
    // Logs from the worker thread, so the event has to be in the file once the wait below returns.
    analytics.LogEvent(Analytics::kEventAppOpen);
  });
  // The callback writes to this test's locals from another thread; they may be read only after
  // this wait.
  analytics.WaitForBackgroundWork();
  EXPECT_NE(ranOn, std::thread::id());
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_EQ(got, DependencyStatus::Available);
  EXPECT_EQ(ReadFile(dir.Path() / "analytics.jsonl"), "{\"time\":1767225600,\"event\":\"app_open\",\"params\":{}}\n");
}

TEST(AnalyticsTest, InlineTheCheckFinishesInsideTheCall) {
  Analytics analytics("", std::make_unique<InlineBackgroundTasks>(), FixedTime());
  std::thread::id ranOn;
  // No wait is needed, as the callback has run by the time the call returns.
  analytics.CheckDependencies([&](DependencyStatus) { ranOn = std::this_thread::get_id(); });
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(AnalyticsTest, DestructionWaitsForTheCheck) {
  // Declared outside the block so that it outlives the log, whose destructor has to wait for the
  // callback that sets it.
  std::atomic<bool> finished{false};
  {
    Analytics analytics("", std::make_unique<ThreadBackgroundTasks>(), FixedTime());
    analytics.CheckDependencies([&](DependencyStatus) {
      // The delay makes it likely that destruction begins while the callback is still running.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      finished = true;
    });
  }
  EXPECT_TRUE(finished);
}

TEST(AnalyticsTest, LinesFromBothThreadsAreWrittenWhole) {
  TempDir dir;
  Analytics analytics(dir.Str(), std::make_unique<ThreadBackgroundTasks>(), FixedTime());
  analytics.CheckDependencies([&](DependencyStatus) {
    for (int i = 0; i < 200; ++i) analytics.LogEvent("worker", {P::Int("i", i)});
  });
  // Writes while the worker may be writing its own 200 lines. The order between the two threads is
  // open, so only whole lines and their number are checked.
  for (int i = 0; i < 200; ++i) analytics.LogEvent("main", {P::Int("i", i)});
  analytics.WaitForBackgroundWork();
  const std::string text = ReadFile(dir.Path() / "analytics.jsonl");
  int lines = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // Each line, the last one included, must end with a newline.
    ASSERT_NE(end, std::string::npos);
    // Two lines mixed into each other would not parse as JSON, and the exception would fail the
    // test.
    const auto doc = nlohmann::json::parse(text.substr(start, end - start));
    EXPECT_TRUE(doc["event"] == "worker" || doc["event"] == "main");
    ++lines;
    start = end + 1;
  }
  EXPECT_EQ(lines, 400);
}

}  // namespace
}  // namespace engine
