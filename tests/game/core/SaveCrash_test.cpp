// The player's record saved by the game's own path (SaveLoadData::SaveData
// into the store file) by a child process that is killed with SIGKILL at
// seeded random moments, a few hundred times: each start must find the last
// record the child reported saved, or the one after it, whole, with its
// digest, never a fresh record in its place.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "engine/runtime/Runtime.h"
#include "game/core/Constants.h"
#include "game/core/SaveLoadData.h"
#include "game/core/Services.h"
#include "support/KilledChild.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing_support::KilledChild;
using testing_support::LogCapture;
using testing_support::TempDir;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build starts each child several times slower: fewer kills
// keep it within its time; the normal build makes the full count.
constexpr int kKills = 100;
constexpr int kMaxDelayMicros = 60000;
#else
constexpr int kKills = 300;
constexpr int kMaxDelayMicros = 12000;
#endif

// Every value the record holds follows from n, so a record is checked whole.
void Fill(SaveLoadData& d, int n) {
  d.OpenGameCount = n;
  d.LifeCount = n % (Constants::MAX_LIFE + 1);
  d.CurrentLevelMax = n % Constants::MAX_LEVEL;
  d.IsSoundOn = n % 2 == 0;
  d.LevelInformations[static_cast<std::size_t>(n % Constants::MAX_LEVEL)].Setup(n, n % 4);
}

// The child: starts as the game does (loads the record), then changes it and
// saves it again and again, reporting each save once it has returned.
[[noreturn]] void Saver(const std::string& dir, int reportFd) {
  KilledChild::LogOnlyErrors("saver");
  Services services;
  engine::RuntimeConfig config;
  config.dataDir = dir;
  engine::Runtime runtime(config);
  SaveLoadData::LoadData();
  SaveLoadData& d = SaveLoadData::Data();
  for (int n = d.OpenGameCount + 1;; ++n) {
    Fill(d, n);
    SaveLoadData::SaveData();
    if (!KilledChild::Report(reportFd, static_cast<std::uint64_t>(n))) ::_exit(4);
  }
}

TEST(SaveCrash, AKilledSaveLeavesTheLastReportedRecordOrTheNext) {
  TempDir tmp;
  const std::string dir = tmp.Str();
  std::mt19937 rng(20261231u);
  std::uniform_int_distribution<int> delayMicros(0, kMaxDelayMicros);
  std::bernoulli_distribution waitForASave(0.8);

  int onDisk = 0;  // OpenGameCount read back last round; 0 before any save
  int midSave = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    KilledChild child([&dir](int reportFd) { Saver(dir, reportFd); });
    ASSERT_TRUE(child.Started());
    // Mostly killed among its saves; now and then during its start, while it
    // loads and writes back what it found.
    std::uint64_t reported = 0;
    if (round == 0 || waitForASave(rng)) {
      ASSERT_TRUE(child.WaitForReport(20000, reported)) << "the child never saved";
    }
    ::usleep(static_cast<useconds_t>(delayMicros(rng)));
    const std::optional<int> status = child.Kill();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL)
        << "the child stopped by itself, status " << *status;
    reported = child.LastReport(reported);
    for (const auto& entry : fs::directory_iterator(tmp.Path())) {
      if (entry.path().filename().string().rfind("store.json.tmp", 0) == 0) ++midSave;
    }

    // The next start of the game.
    const int base = reported != 0 ? static_cast<int>(reported) : onDisk;
    LogCapture log;
    Services services;
    engine::RuntimeConfig config;
    config.dataDir = dir;
    engine::Runtime runtime(config);
    SaveLoadData::LoadData();
    const SaveLoadData& d = SaveLoadData::Data();
    const int n = d.OpenGameCount;
    EXPECT_TRUE(n == base || n == base + 1) << "read record " << n << ", last reported " << base;
    ASSERT_GE(n, onDisk) << "an older record came back";
    EXPECT_FALSE(log.Contains("hack")) << "the record and its digest do not match";
    EXPECT_FALSE(log.Contains("tao moi data")) << "the record was unreadable";
    EXPECT_FALSE(log.Contains("unreadable"));
    if (n > 0) {
      SaveLoadData expected = SaveLoadData::Fresh();
      expected.LevelInformations = d.LevelInformations;
      Fill(expected, n);
      EXPECT_EQ(d.LifeCount, expected.LifeCount);
      EXPECT_EQ(d.CurrentLevelMax, expected.CurrentLevelMax);
      EXPECT_EQ(d.IsSoundOn, expected.IsSoundOn);
      EXPECT_EQ(d.LevelInformations[static_cast<std::size_t>(n % Constants::MAX_LEVEL)].BestScore, n);
    }
    onDisk = n;
  }
  // How many kills left a save's temp file behind, and how far the saves
  // went: timing, so reported rather than asserted.
  RecordProperty("killed_mid_save", midSave);
  RecordProperty("records_saved", onDisk);
}

}  // namespace
}  // namespace game
