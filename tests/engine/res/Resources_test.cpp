/*
 * Runs Resources against a small assets tree built in a temp folder and checks what it loads,
 * lists and refuses. The fixture writes the files, then each test asks by relative path and
 * compares the text or names that come back with a table. Failures come back as an empty optional,
 * false or an empty list rather than an exception, so LogCapture is used to tell a refused path
 * from a missing one. The last test swaps one folder for another directory and checks that the two
 * are not merged.
 */
#include "engine/res/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Resources;
using testing_support::LogCapture;
using testing_support::TempDir;

// An assets folder inside a temp folder, with a secret file beside it that no
// resource path may reach.
class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() : root_(tmp_.Path() / "assets"), res_(root_.string()) {
    tmp_.Write("secret.txt", "outside the assets");
    tmp_.Write("assets/GameSetting.json", "{\"speed\": 3}");
    tmp_.Write("assets/notes.txt", "some notes");
    tmp_.Write("assets/plain", "no extension");
    tmp_.Write("assets/both.json", "the json one");
    tmp_.Write("assets/both.txt", "the txt one");
    tmp_.Write("assets/empty.txt", "");
    // Level ten goes in before zero and one, so a List that returned files in creation order would
    // fail the sorted check.
    tmp_.Write("assets/levels/level_10.json", "ten");
    tmp_.Write("assets/levels/level_0.json", "zero");
    tmp_.Write("assets/levels/level_1.json", "one");
    tmp_.Write("assets/levels/readme.txt", "about levels");
    tmp_.Write("assets/levels/deeper/level_5.json", "five, one folder down");
    // A directory with a resource-like name: "levels/folder" must not load through it, and List
    // must leave it out.
    fs::create_directories(root_ / "levels" / "folder.json");
  }

  // Members are built in this order: root_ needs the path of tmp_, and res_ needs root_. On the
  // way out tmp_ goes last.
  TempDir tmp_;
  fs::path root_;
  Resources res_;
};

TEST_F(ResourcesTest, LoadsTextByPathWithOrWithoutItsExtension) {
  struct Case {
    const char* path;
    const char* text;
  };
  // "levels/level_1" must find level_1.json and not level_10.json, which begins the same.
  const std::vector<Case> cases = {
      {"GameSetting", "{\"speed\": 3}"},
      {"GameSetting.json", "{\"speed\": 3}"},
      {"notes", "some notes"},
      {"notes.txt", "some notes"},
      {"plain", "no extension"},
      {"both", "the json one"},  // .json is tried before .txt
      {"both.txt", "the txt one"},
      {"empty", ""},
      {"levels/level_1", "one"},
      {"levels/level_10.json", "ten"},
      {"levels/deeper/level_5", "five, one folder down"},
      {"./notes", "some notes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    LogCapture log;
    const auto text = res_.LoadText(c.path);
    // Fatal, because the next line reads through the optional. A failure here ends the whole loop,
    // not just this case.
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, c.text);
    EXPECT_TRUE(res_.Exists(c.path));
    EXPECT_TRUE(log.Lines().empty());
  }
  EXPECT_EQ(res_.Root(), root_.string());
}

TEST_F(ResourcesTest, PathsThatLeaveTheFolderAreRefusedAndNeverRead) {
  const std::string secret = (tmp_.Path() / "secret.txt").string();
  // The explicit length 19 keeps the zero byte inside the string: 5 letters, the zero, then 13
  // more characters. Built from the plain literal it would stop at "notes", which is a valid
  // resource.
  const std::vector<std::string> refused = {
      secret,  // absolute, to a file that exists
      (tmp_.Path() / "secret").string(),
      "/etc/hostname",
      "../secret",
      "../secret.txt",
      "..",
      "levels/..",
      "a/../../secret",
      "levels/../../secret",
      "levels/../GameSetting",  // stays inside, but ".." is refused wherever it is
      "..\\secret",
      "levels\\..\\..\\secret",
      "\\secret",
      "levels\\level_1",  // backslashes are refused, not taken as separators
      std::string("notes\0/../../secret", 19),
      "",
  };
  for (const std::string& path : refused) {
    SCOPED_TRACE(path);
    // Static, so the verdict depends on the text of the path alone and not on what is on disk.
    EXPECT_FALSE(Resources::IsSafePath(path));
    LogCapture log;
    EXPECT_FALSE(res_.LoadText(path).has_value());
    EXPECT_TRUE(log.Contains("refused"));
    EXPECT_FALSE(res_.Exists(path));
  }
}

// A part is refused when it is exactly "..", so dots that merely begin, end or fill out a longer
// name must pass.
TEST(ResourcesPaths, OrdinaryNamesAreSafe) {
  for (const char* path : {"GameSetting", "levels/level_3", "levels/level_3.json", "a/b/c.txt", "./x", "..x", "x..",
                           "a/...", "dots.in.name"}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(Resources::IsSafePath(path));
  }
}

TEST_F(ResourcesTest, AMissingResourceGivesNothingAndALogLine) {
  for (const char* path :
       {"nope", "levels/level_99", "levels", "levels/folder", "notes.json", "GameSetting.txt", "levels/nope/level_0"}) {
    SCOPED_TRACE(path);
    LogCapture log;
    EXPECT_FALSE(res_.LoadText(path).has_value());
    EXPECT_TRUE(log.Contains(path));
    EXPECT_FALSE(res_.Exists(path));
  }
}

TEST(ResourcesNoRoot, ANoFolderResourcesFindsNothing) {
  Resources res("");
  LogCapture log;
  EXPECT_FALSE(res.LoadText("GameSetting").has_value());
  // Looked at before Exists and List run, so the line has to come from LoadText.
  EXPECT_FALSE(log.Lines().empty());
  EXPECT_FALSE(res.Exists("GameSetting"));
  EXPECT_TRUE(res.List("", ".json").empty());
}

TEST_F(ResourcesTest, ListGivesSortedNamesOfFilesWithTheExtension) {
  struct Case {
    const char* dir;
    const char* extension;
    std::vector<std::string> names;
  };
  // The order is by character, not by number or regardless of case: '.' sorts before '0', which
  // puts level_1.json ahead of level_10.json, and 'G' sorts before 'b'. Files one folder down,
  // such as deeper/level_5.json, do not show up under "levels".
  const std::vector<Case> cases = {
      {"levels", ".json", {"level_0.json", "level_1.json", "level_10.json"}},
      {"levels/", ".json", {"level_0.json", "level_1.json", "level_10.json"}},
      {"levels", ".txt", {"readme.txt"}},
      {"levels", "", {"level_0.json", "level_1.json", "level_10.json", "readme.txt"}},
      {"levels/deeper", ".json", {"level_5.json"}},
      {"", ".txt", {"both.txt", "empty.txt", "notes.txt"}},
      {"", ".json", {"GameSetting.json", "both.json"}},
      {"levels", ".png", {}},
      {"nope", ".json", {}},
      {"plain", "", {}},  // a file, not a folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dir) + " " + c.extension);
    EXPECT_EQ(res_.List(c.dir, c.extension), c.names);
  }
}

TEST_F(ResourcesTest, ListRefusesFoldersOutsideTheAssets) {
  // The first two lead to the temp folder itself, which holds secret.txt. Asking for ".txt" means
  // a listing that got through would not be empty.
  for (const std::string& dir : {std::string(".."), std::string("levels/../.."), tmp_.Str(), std::string("..\\")}) {
    SCOPED_TRACE(dir);
    LogCapture log;
    EXPECT_TRUE(res_.List(dir, ".txt").empty());
    EXPECT_TRUE(log.Contains("refused"));
  }
}

}  // namespace

TEST_F(ResourcesTest, AReplacedFolderIsServedFromItsOwnDirectoryOnly) {
  tmp_.Write("mine/level_1.json", "my one");
  tmp_.Write("mine/level_7.json", "my seven");
  // With the replacement in place, "levels/../secret" joined to it would name the real secret.txt
  // beside "mine", so the refusal at the end of this test guards a file that exists.
  res_.ReplaceFolder("levels", (tmp_.Path() / "mine").string());
  EXPECT_EQ(res_.LoadText("levels/level_1"), "my one");
  EXPECT_EQ(res_.LoadText("levels/level_7.json"), "my seven");
  EXPECT_EQ(res_.List("levels", ".json"), (std::vector<std::string>{"level_1.json", "level_7.json"}));
  // What the replacement lacks is missing, not taken from the assets.
  LogCapture log;
  // The log must carry the path as it was asked for, not the place in the replacement where it was
  // looked up.
  EXPECT_FALSE(res_.LoadText("levels/level_0").has_value());
  EXPECT_TRUE(log.Contains("levels/level_0"));
  // Other folders, and names that only begin the same, stay with the assets.
  EXPECT_EQ(res_.LoadText("notes"), "some notes");
  // Matching "levels" as a bare string prefix would send this name to the replacement, where it
  // does not exist.
  tmp_.Write("assets/levelsplus.txt", "not the folder");
  EXPECT_EQ(res_.LoadText("levelsplus"), "not the folder");
  // Paths out of the replacement are refused as anywhere.
  EXPECT_FALSE(res_.LoadText("levels/../secret").has_value());
}
