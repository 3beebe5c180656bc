/*
 * Checks how DataDir picks the data folder and how it creates one. The Resolve tests change the
 * process-wide XDG_DATA_HOME and HOME, so each builds an EnvGuard before its first Set and the old
 * values return when the test ends. The Ensure tests work on real paths under a TempDir and read
 * the captured log to tell a quiet success from a reported failure.
 */
#include "engine/store/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::DataDir;
using testing_support::LogCapture;
using testing_support::TempDir;

// Sets environment variables for one scope and puts the old values back.
class EnvGuard {
 public:
  explicit EnvGuard(std::vector<std::string> names) : names_(std::move(names)) {
    for (const auto& name : names_) {
      const char* old = std::getenv(name.c_str());
      // The text is copied at once because a later setenv or unsetenv may invalidate the pointer
      // getenv returned. nullopt records that the variable was unset, which differs from being set
      // to an empty string.
      saved_.push_back(old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    }
  }
  ~EnvGuard() {
    // saved_[i] belongs to names_[i]: the constructor pushes one entry per name, in the same
    // order.
    for (std::size_t i = 0; i < names_.size(); ++i) Set(names_[i], saved_[i]);
  }
  // A copy would restore the variables a second time, possibly after other code had changed them.
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

  static void Set(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }

 private:
  std::vector<std::string> names_;
  std::vector<std::optional<std::string>> saved_;
};

TEST(DataDir, ResolveFollowsOverrideThenXdgThenHome) {
  struct Case {
    const char* name;
    // An empty override means none was given, so the choice falls through to the environment.
    std::string override;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"override wins over both", "/given/dir", "/xdg", "/home/u", "/given/dir"},
      {"a relative override is kept as given", "rel/dir", "/xdg", "/home/u", "rel/dir"},
      {"absolute XDG_DATA_HOME", "", "/xdg/data", "/home/u", "/xdg/data/morvelinta"},
      {"XDG_DATA_HOME with a trailing slash", "", "/xdg/data/", "/home/u", "/xdg/data/morvelinta"},
      {"XDG_DATA_HOME without HOME", "", "/xdg", std::nullopt, "/xdg/morvelinta"},
      {"relative XDG_DATA_HOME is ignored", "", "rel/xdg", "/home/u", "/home/u/.local/share/morvelinta"},
      {"empty XDG_DATA_HOME is ignored", "", "", "/home/u", "/home/u/.local/share/morvelinta"},
      {"no XDG_DATA_HOME", "", std::nullopt, "/home/u", "/home/u/.local/share/morvelinta"},
      {"HOME with a trailing slash", "", std::nullopt, "/home/u/", "/home/u/.local/share/morvelinta"},
  };
  EnvGuard guard({"XDG_DATA_HOME", "HOME"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnvGuard::Set("XDG_DATA_HOME", c.xdg);
    EnvGuard::Set("HOME", c.home);
    EXPECT_EQ(DataDir::Resolve(c.override), c.expected);
  }
}

TEST(DataDir, ResolveGivesSomeFolderWithNoHomeAtAll) {
  EnvGuard guard({"XDG_DATA_HOME", "HOME"});
  EnvGuard::Set("XDG_DATA_HOME", std::nullopt);
  EnvGuard::Set("HOME", std::nullopt);
  const std::string dir = DataDir::Resolve("");
  EXPECT_FALSE(dir.empty());
  EXPECT_NE(dir.find("morvelinta"), std::string::npos);
}

TEST(DataDir, EnsureMakesTheFolderAndItsParents) {
  TempDir tmp;
  const fs::path dir = tmp.Path() / "a" / "b" / "c";
  EXPECT_TRUE(DataDir::Ensure(dir.string()));
  EXPECT_TRUE(fs::is_directory(dir));
  // Already there is fine too.
  LogCapture log;
  // The capture starts after the first Ensure, so the empty log speaks for the repeated call
  // alone.
  EXPECT_TRUE(DataDir::Ensure(dir.string()));
  EXPECT_TRUE(log.Lines().empty());
}

TEST(DataDir, EnsureFailsWithALogLineWhereAFileIsInTheWay) {
  TempDir tmp;
  const fs::path file = tmp.Write("taken", "x");
  // Two ways to be blocked: the path itself is a file, or one of its parents is.
  for (const fs::path& dir : {file, file / "below"}) {
    SCOPED_TRACE(dir.string());
    LogCapture log;
    EXPECT_FALSE(DataDir::Ensure(dir.string()));
    EXPECT_TRUE(log.Contains(dir.string()));
  }
}

}  // namespace
