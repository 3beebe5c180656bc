// A writer killed with SIGKILL at any moment leaves a store that holds one
// complete saved state: the last one it reported, or the one it was writing.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "support/KilledChild.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using testing_support::KilledChild;
using testing_support::LogCapture;
using testing_support::TempDir;

constexpr std::size_t kPayloadBytes = 64 * 1024;
constexpr int kKills = 40;
constexpr int kMaxDelayMicros = 15000;

// "<n>:" and then the digits of n over and over, 64 KiB of them: a value that
// is anything but one whole write shows at once.
std::string ValueFor(std::uint64_t n) {
  const std::string digits = std::to_string(n);
  std::string value = digits + ":";
  const std::size_t size = value.size() + kPayloadBytes;
  while (value.size() < size) value += digits;
  value.resize(size);
  return value;
}

// The n a value was made for, when it is one whole value.
std::optional<std::uint64_t> WholeValue(const std::string& value) {
  const auto colon = value.find(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  std::uint64_t n = 0;
  const auto [ptr, ec] = std::from_chars(value.data(), value.data() + colon, n);
  if (ec != std::errc() || ptr != value.data() + colon) return std::nullopt;
  if (value != ValueFor(n)) return std::nullopt;
  return n;
}

// The child: carries on from what is in the store and saves n+1, n+2, ...
// for ever, reporting each save once it has returned.
[[noreturn]] void Writer(const std::string& dir, int reportFd) {
  KilledChild::LogOnlyErrors("writer");
  KeyValueStore store(dir);
  std::uint64_t n = 0;
  if (const auto start = WholeValue(store.GetString("v"))) n = *start;
  for (;;) {
    ++n;
    store.SetString("v", ValueFor(n));
    store.SetString("n", std::to_string(n));
    if (!store.Save()) ::_exit(3);
    if (!KilledChild::Report(reportFd, n)) ::_exit(4);
  }
}

int CountStartingWith(const fs::path& dir, const std::string& prefix) {
  int n = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) ++n;
  }
  return n;
}

TEST(StoreCrash, AKilledWriterAlwaysLeavesOneWholeValue) {
  TempDir tmp;
  const std::string dir = tmp.Str();
  std::mt19937 rng(20240601u);
  std::uniform_int_distribution<int> delayMicros(0, kMaxDelayMicros);
  std::bernoulli_distribution waitForASave(0.75);

  std::uint64_t onDisk = 0;  // what the last check read back; 0 before any save
  int killedMidWrite = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    KilledChild child([&dir](int reportFd) { Writer(dir, reportFd); });
    ASSERT_TRUE(child.Started());

    // The first round always lets a save complete, so that from then on the
    // store is never allowed to come back empty. Later rounds sometimes kill
    // the writer before it saved anything, in the middle of its start.
    std::uint64_t reported = 0;
    if (round == 0 || waitForASave(rng)) {
      ASSERT_TRUE(child.WaitForReport(10000, reported)) << "the writer never saved";
    }
    ::usleep(static_cast<useconds_t>(delayMicros(rng)));
    const std::optional<int> status = child.Kill();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL)
        << "the writer stopped by itself, status " << *status;
    reported = child.LastReport(reported);

    if (CountStartingWith(tmp.Path(), "store.json.tmp") > 0) ++killedMidWrite;

    // Saves n, n+1, ... started from what was on disk: the file holds the
    // last reported save, or the one after it if the kill came between the
    // rename and the report.
    const std::uint64_t base = reported != 0 ? reported : onDisk;
    LogCapture log;
    KeyValueStore fresh(dir);
    ASSERT_TRUE(fresh.HasKey("v")) << "the store came back empty";
    const auto value = WholeValue(fresh.GetString("v"));
    ASSERT_TRUE(value.has_value()) << "a torn value of " << fresh.GetString("v").size() << " bytes";
    EXPECT_EQ(fresh.GetString("n"), std::to_string(*value));
    EXPECT_TRUE(*value == base || *value == base + 1) << "read " << *value << ", last reported " << base;
    EXPECT_GE(*value, onDisk);
    EXPECT_FALSE(log.Contains("unreadable"));
    EXPECT_EQ(CountStartingWith(tmp.Path(), "store.json.unreadable"), 0);
    onDisk = *value;
  }
  RecordProperty("killed_mid_write", killedMidWrite);
  RecordProperty("saves", static_cast<int>(onDisk));
}

}  // namespace
