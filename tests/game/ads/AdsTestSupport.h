/*
 * Runs one ads controller against the local ad network on a stepped clock, so that a test can name
 * the exact frame in which something happens. SetUp starts the services and the runtime and
 * subscribes to the ad events; a test then calls Make, usually Ready, and steps on. Results gather
 * in three places: the journal of callbacks, the list of posted events and the analytics file in
 * the temporary directory. Nothing that reaches through the controller may be used before Make or
 * after TearDown.
 */
#pragma once

// A headless runtime with one ads controller on the local network, set to
// the case a test needs, with the device clock fixed and the bus and
// analytics log recorded.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/ads/LocalAdNetwork.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/InlineBackgroundTasks.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/ads/AdsController.h"
#include "game/core/ActionCallback.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/Services.h"
#include "support/TempDir.h"

namespace game {

class AdsFixture : public ::testing::Test {
 public:
  static constexpr std::time_t kTime = 1767225600;
  // With Settings(): the network is ready at frame 1 and its first loads
  // report at frame kLoadedFrame.
  static constexpr std::uint64_t kLoadedFrame = 31;

  // The fixed half-second load latency is 30 frames at 60 a second, which after readiness at frame
  // 1 gives frame 31. Changing a latency here means changing kLoadedFrame too. Equal minimum and
  // maximum leave the random draw no influence on that frame, and the non-zero seed keeps the
  // network independent of the run's own.
  static AdsSettings Settings() {
    AdsSettings s;
    s.AppIdAndroid = "test-app";
    s.BannerIdAndroid = "unit/banner";
    s.InterstitialIdAndroid = "unit/inter";
    s.RewardVideoIdAndroid = "unit/rewarded";
    s.OpenAdsID = "unit/open";
    s.RewardedKeyword = "test-keyword";
    s.LocalNetwork.seed = 3;
    s.LocalNetwork.initLatencySeconds = 0.0f;
    s.LocalNetwork.loadLatencyMinSeconds = 0.5f;
    s.LocalNetwork.loadLatencyMaxSeconds = 0.5f;
    return s;
  }

 protected:
  void SetUp() override {
    // A dispatcher left over from an earlier test could still hold that test's listeners, so the
    // set-up stops here.
    ASSERT_FALSE(EventDispatcher::HasLiveInstance());
    journal.clear();
    posted.clear();
    services.emplace(kTime);
    runtime.emplace(engine::RuntimeConfig{.assetsDir = MORVELINTA_TEST_ASSETS, .dataDir = data.Str()});
    // Subscribed before Make builds the controller, so events posted during its construction are
    // recorded as well.
    Listen<EventID::RewardVideo_Available>();
    Listen<EventID::RewardVideo_Unavailable>();
    Listen<EventID::Banner_Available>();
    Listen<EventID::Banner_Unavailable>();
    Listen<EventID::Banner_Show>();
    Listen<EventID::Banner_Hide>();
  }
  // The runtime goes first because its components may still use the services while they are
  // destroyed. Some tests call TearDown and SetUp themselves to restart between cases; node and
  // ads then dangle until the next Make.
  void TearDown() override {
    runtime.reset();
    services.reset();
  }

  // Without tasks of its own a test gets the inline ones, which leave no background thread to wait
  // for. The node belongs to the runtime, so the returned reference is good until TearDown.
  AdsController& Make(AdsSettings settings = Settings(), std::unique_ptr<engine::BackgroundTasks> tasks = nullptr) {
    if (!tasks) tasks = std::make_unique<engine::InlineBackgroundTasks>();
    AdsController::Options options;
    options.settings = std::move(settings);
    options.tasks = std::move(tasks);
    node = &runtime->CreateNode(AdsController::kNodeName);
    ads = &node->AddComponent<AdsController>(std::move(options));
    return *ads;
  }
  // Steps until the first loads have reported.
  void Ready() {
    while (Frame() < kLoadedFrame) runtime->Step();
  }
  engine::LocalAdNetwork& Network() { return *ads->LocalNetwork(); }
  std::uint64_t Frame() { return runtime->GetClock().FrameCount(); }
  void Step(int frames = 1) { runtime->RunFrames(frames); }

  // A callback that writes "<frame> <name>" to the journal.
  AdsController::Callback Note(std::string name) {
    // The frame is read when the callback runs, not when it is made, so an entry such as "33
    // closed" dates the call itself.
    return [this, name] { journal.push_back(std::to_string(Frame()) + " " + name); };
  }

  // The analytics log, line by line.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    const std::string text = testing_support::ReadFile(data.Path() / engine::Analytics::kFileName);
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find('\n', start);
      // A last line without its newline is dropped: "a\nb\nc" gives a and b.
      if (end == std::string::npos) break;
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }
  // Only the event names of the log.
  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (const std::string& line : Lines()) names.push_back(nlohmann::json::parse(line)["event"].get<std::string>());
    return names;
  }
  // Builds the exact text of a log line, field order included. The params are raw JSON members
  // without the braces, so an empty string gives an empty object.
  static std::string Line(const std::string& event, const std::string& params = "") {
    return "{\"time\":" + std::to_string(kTime) + ",\"event\":\"" + event + "\",\"params\":{" + params + "}}";
  }
  static std::string Impression(std::int64_t micros, const std::string& unit) {
    return Line("ad_impression", "\"valuemicros\":" + std::to_string(micros) +
                                     ",\"precision\":\"Estimated\",\"adunitid\":\"" + unit +
                                     "\",\"network\":\"LocalHouseAdsAdapter\"");
  }

  // Declared before the runtime and therefore destroyed after it. It also outlives a manual
  // TearDown and SetUp, so the cases of a looping test share one directory.
  testing_support::TempDir data;
  // The test's own, with the device's clock stopped at kTime.
  std::optional<Services> services;
  std::optional<engine::Runtime> runtime;
  engine::Node* node = nullptr;
  AdsController* ads = nullptr;
  std::vector<std::string> journal;
  // What the bus carried, by name.
  std::vector<std::string> posted;

 private:
  template <EventID Id>
  void On() {
    // Indexed by the event's numeric value: nine blanks for 0 to 8, then RewardVideo_Available at
    // 9 up to Banner_Hide at 14. Renumbering the enum, or listening for another event, means
    // changing this table too.
    static const char* names[] = {"",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "RewardVideo_Available",
                                  "RewardVideo_Unavailable",
                                  "Banner_Available",
                                  "Banner_Unavailable",
                                  "Banner_Show",
                                  "Banner_Hide"};
    posted.push_back(names[static_cast<int>(Id)]);
  }
  template <EventID Id>
  void Listen() {
    // Each event gets its own instance of On, which is how the handler knows the event's name
    // without being passed an id.
    EventDispatcherExtension::AddListener(Id, ActionCallback::Bind<&AdsFixture::On<Id>>(this));
  }
};

}  // namespace game
