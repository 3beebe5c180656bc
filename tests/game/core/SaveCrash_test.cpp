// The player's record saved by the game's own path (SaveLoadData::SaveData
// into the store file) by a child process that is killed with SIGKILL at
// seeded random moments, a few hundred times: each start must find the last
// record the child reported saved, or the one after it, whole, with its
// digest, never a fresh record in its place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/core/Constants.h"
#include "game/core/SaveLoadData.h"
#include "game/core/Services.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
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

bool Report(int fd, int n) { return ::write(fd, &n, sizeof n) == static_cast<ssize_t>(sizeof n); }

bool ReadReport(int fd, int& n) {
  char* out = reinterpret_cast<char*>(&n);
  std::size_t got = 0;
  while (got < sizeof n) {
    const ssize_t r = ::read(fd, out + got, sizeof n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    got += static_cast<std::size_t>(r);
  }
  return true;
}

// The child: starts as the game does (loads the record), then changes it and
// saves it again and again, reporting each save once it has returned.
[[noreturn]] void Saver(const std::string& dir, int reportFd) {
  engine::Log::SetSink([](engine::LogLevel level, std::string_view, std::string_view text) {
    if (level == engine::LogLevel::Error)
      std::fprintf(stderr, "saver: %.*s\n", static_cast<int>(text.size()), text.data());
  });
  Services services;
  engine::RuntimeConfig config;
  config.dataDir = dir;
  engine::Runtime runtime(config);
  SaveLoadData::LoadData();
  SaveLoadData& d = SaveLoadData::Data();
  for (int n = d.OpenGameCount + 1;; ++n) {
    Fill(d, n);
    SaveLoadData::SaveData();
    if (!Report(reportFd, n)) ::_exit(4);
  }
}

struct ChildGuard {
  pid_t pid = -1;
  ~ChildGuard() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
};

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
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    ChildGuard child;
    std::fflush(nullptr);
    child.pid = ::fork();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
      ::close(fds[0]);
      Saver(dir, fds[1]);
    }
    ::close(fds[1]);
    // Mostly killed among its saves; now and then during its start, while it
    // loads and writes back what it found.
    int reported = 0;
    if (round == 0 || waitForASave(rng)) {
      pollfd p{fds[0], POLLIN, 0};
      ASSERT_EQ(::poll(&p, 1, 20000), 1) << "the child never saved";
      ASSERT_TRUE(ReadReport(fds[0], reported));
    }
    ::usleep(static_cast<useconds_t>(delayMicros(rng)));
    ASSERT_EQ(::kill(child.pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    child.pid = -1;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself, status " << status;
    for (int n = 0; ReadReport(fds[0], n);) reported = n;
    ::close(fds[0]);
    for (const auto& entry : fs::directory_iterator(tmp.Path())) {
      if (entry.path().filename().string().rfind("store.json.tmp", 0) == 0) ++midSave;
    }

    // The next start of the game.
    const int base = reported != 0 ? reported : onDisk;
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
