#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using testing_support::LogCapture;
using testing_support::ReadFile;
using testing_support::TempDir;

// Directory order is unspecified, so the names are sorted to allow comparison with an exact list.
// Comparing the whole list also catches any stray file a save leaves behind.
std::vector<std::string> NamesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // rfind with position 0 can match only at the start of the name, so this is a prefix test:
    // "store.json.unreadable-1" passes for "store.json.unreadable", while "store.json" does not.
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// parse throws on malformed text, so a broken file fails the test here instead of giving an empty
// value.
nlohmann::json ReadJson(const fs::path& file) { return nlohmann::json::parse(ReadFile(file)); }

TEST(KeyValueStore, LivesInStoreJsonOfItsFolderAndWritesOnlyOnSave) {
  TempDir tmp;
  KeyValueStore store(tmp.Str());
  EXPECT_EQ(store.FilePath(), (tmp.Path() / "store.json").string());
  store.SetString("a", "1");
  store.SetString("b", "two");
  EXPECT_FALSE(fs::exists(tmp.Path() / "store.json"));

  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadJson(tmp.Path() / "store.json"), nlohmann::json({{"a", "1"}, {"b", "two"}}));
  EXPECT_EQ(NamesIn(tmp.Path()), std::vector<std::string>{"store.json"});
}

TEST(KeyValueStore, MakesItsFolderWhenMissing) {
  TempDir tmp;
  const fs::path dir = tmp.Path() / "deep" / "er";
  KeyValueStore store(dir.string());
  // The folder is there before any Save, so the constructor is what creates it, with both missing
  // levels.
  EXPECT_TRUE(fs::is_directory(dir));
  store.SetString("k", "v");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadJson(dir / "store.json"), nlohmann::json({{"k", "v"}}));
}

TEST(KeyValueStore, SetGetHasDeleteInMemory) {
  TempDir tmp;
  KeyValueStore store(tmp.Str());
  EXPECT_FALSE(store.HasKey("k"));
  EXPECT_EQ(store.GetString("k"), "");
  EXPECT_EQ(store.GetString("k", "fallback"), "fallback");

  store.SetString("k", "first");
  store.SetString("k", "second");
  EXPECT_TRUE(store.HasKey("k"));
  EXPECT_EQ(store.GetString("k", "fallback"), "second");

  // An empty value is a value, not a missing key.
  store.SetString("empty", "");
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "fallback"), "");

  store.DeleteKey("k");
  // Deleting an absent key must be harmless and leave the other entries alone.
  store.DeleteKey("never-there");
  EXPECT_FALSE(store.HasKey("k"));
  EXPECT_EQ(store.GetString("k", "fallback"), "fallback");
  EXPECT_TRUE(store.HasKey("empty"));

  store.SetString("other", "x");
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("empty"));
  EXPECT_FALSE(store.HasKey("other"));
}

TEST(KeyValueStore, AwkwardTextSurvivesASaveAndALoad) {
  // Strings holding a zero byte are built with an explicit length, because the plain constructor
  // would stop at the zero. "key\0with zero" counts 3 + 1 + 4 + 1 + 4 = 13 bytes; change the text
  // and the count must change with it.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "the empty key"},
      {"empty value", ""},
      {"quotes and slashes", "a\"b\\c/d"},
      {"line breaks", "a\nb\r\n\tc"},
      {"control bytes", std::string("\x01\x02\x1f\x7f", 4)},
      {"zero byte", std::string("a\0b", 3)},
      {"utf-8", "\xc3\xbc \xe6\x97\xa5 \xf0\x9f\x90\xb6"},
      {"looks like json", "{\"x\": [1, 2], \"y\": null}"},
      {"long", std::string(200000, 'z')},
      {std::string("key\0with zero", 13), "v"},
  };
  TempDir tmp;
  {
    KeyValueStore store(tmp.Str());
    for (const auto& [key, value] : cases) store.SetString(key, value);
    ASSERT_TRUE(store.Save());
  }
  // The first store has gone out of scope, so everything this one knows was read from the file.
  KeyValueStore again(tmp.Str());
  for (const auto& [key, value] : cases) {
    EXPECT_TRUE(again.HasKey(key)) << key;
    EXPECT_EQ(again.GetString(key, "missing"), value) << key;
  }
  // Equal counts show that no entry was dropped, merged with another or added on the way.
  EXPECT_EQ(ReadJson(tmp.Path() / "store.json").size(), cases.size());
}

TEST(KeyValueStore, DeletionsLastAcrossSaves) {
  TempDir tmp;
  {
    KeyValueStore store(tmp.Str());
    store.SetString("a", "1");
    store.SetString("b", "2");
    ASSERT_TRUE(store.Save());
    // The same store saves twice, so the second Save has to drop a key that the first one already
    // put in the file.
    store.DeleteKey("a");
    ASSERT_TRUE(store.Save());
  }
  {
    KeyValueStore store(tmp.Str());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetString("b"), "2");
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
  }
  // An emptied store must save as {}. An empty file or null would count as unreadable on the next
  // load, as the bad-file cases below show.
  EXPECT_EQ(ReadJson(tmp.Path() / "store.json"), nlohmann::json::object());
  KeyValueStore last(tmp.Str());
  EXPECT_FALSE(last.HasKey("b"));
}

TEST(KeyValueStore, LoadsAFileWrittenByHand) {
  TempDir tmp;
  tmp.Write("store.json", "{ \"level\" : \"12\",\n  \"name\":\"Rex \\u00fc\", \"e\": \"\" }\n");
  LogCapture log;
  KeyValueStore store(tmp.Str());
  EXPECT_EQ(store.GetString("level"), "12");
  EXPECT_EQ(store.GetString("name"), "Rex \xc3\xbc");
  EXPECT_TRUE(store.HasKey("e"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST(KeyValueStore, AnUnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
  const std::vector<std::string> badFiles = {
      "",
      "not json at all",
      "{\"a\": \"1\"",            // cut short
      "{\"a\": \"1\"} trailing",  // more than one value
      "[\"a\", \"1\"]",           // not an object
      "\"a\"",
      "null",
      "42",
      "{\"a\": \"\xff\xfe\"}",  // not UTF-8
  };
  for (const std::string& bad : badFiles) {
    SCOPED_TRACE("file: " + bad);
    TempDir tmp;
    tmp.Write("store.json", bad);
    LogCapture log;
    KeyValueStore store(tmp.Str());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(log.Contains("unreadable"));

    // Renamed, not deleted: the bad content is still there, under another name.
    EXPECT_FALSE(fs::exists(tmp.Path() / "store.json"));
    const auto aside = FilesStartingWith(tmp.Path(), "store.json.unreadable");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), bad);

    // And the store works from there on, leaving the bad file alone.
    store.SetString("a", "fresh");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(tmp.Str()).GetString("a"), "fresh");
    EXPECT_EQ(ReadFile(aside[0]), bad);
  }
}

TEST(KeyValueStore, AnUnreadableFileIsNamedWithTheLineAndColumnOfItsFault) {
  TempDir tmp;
  // The parser stops at the end of the token it did not expect: the "2".
  tmp.Write("store.json", "{\n  \"a\": \"1\",\n  \"b\" \"2\"\n}\n");
  LogCapture log;
  KeyValueStore store(tmp.Str());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("not valid JSON at line 3, column 9: "), std::string::npos) << log.Lines()[0].text;
}

// Someone else's values, or ones added by hand, cost the game's own nothing.
TEST(KeyValueStore, ValuesThatAreNotTextAreKeptAsTheyWere) {
  const nlohmann::json others = {{"n", 7},
                                 {"big", 18446744073709551615ull},
                                 {"f", -2.5},
                                 {"t", true},
                                 {"z", nullptr},
                                 {"list", {"1", 2}},
                                 {"obj", {{"b", "c"}}}};
  TempDir tmp;
  nlohmann::json file = others;
  file["a"] = "1";
  file["replaced"] = 3;
  tmp.Write("store.json", file.dump(2));
  LogCapture log;
  KeyValueStore store(tmp.Str());
  EXPECT_EQ(store.GetString("a"), "1");
  // Not text, so not a text of the store's; and no file set aside.
  EXPECT_FALSE(store.HasKey("n"));
  EXPECT_EQ(store.GetString("n", "none"), "none");
  EXPECT_EQ(NamesIn(tmp.Path()), std::vector<std::string>{"store.json"});
  EXPECT_FALSE(log.Contains("unreadable"));
  EXPECT_EQ(log.Count("not text"), 1);

  // A save writes them back as they were, beside the game's own; a text set
  // under one of their keys takes its place.
  store.SetString("b", "2");
  store.SetString("replaced", "now text");
  ASSERT_TRUE(store.Save());
  nlohmann::json expected = others;
  expected["a"] = "1";
  expected["b"] = "2";
  expected["replaced"] = "now text";
  EXPECT_EQ(ReadJson(tmp.Path() / "store.json"), expected);
  EXPECT_EQ(KeyValueStore(tmp.Str()).GetString("replaced"), "now text");

  // Deleting a key deletes whatever it held.
  store.DeleteKey("n");
  ASSERT_TRUE(store.Save());
  expected.erase("n");
  EXPECT_EQ(ReadJson(tmp.Path() / "store.json"), expected);
}

// A pipe would block the first read for good; a folder or a device is no store either.
TEST(KeyValueStore, AStoreFileThatIsNotARegularFileIsNeitherReadNorReplaced) {
  for (const std::string kind : {"pipe", "folder"}) {
    SCOPED_TRACE(kind);
    TempDir tmp;
    const fs::path file = tmp.Path() / "store.json";
    if (kind == "pipe") {
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    } else {
      fs::create_directories(file / "inside");
    }
    LogCapture log;
    KeyValueStore store(tmp.Str());
    EXPECT_EQ(log.Count("is not a regular file"), 1);
    // It goes on in memory, and its saves leave the file alone.
    store.SetString("k", "v");
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_EQ(NamesIn(tmp.Path()), std::vector<std::string>{"store.json"});
    EXPECT_EQ(kind == "pipe" ? fs::is_fifo(file) : fs::is_directory(file / "inside"), true);
  }
}

TEST(KeyValueStore, UnreadableFilesInQuickSuccessionAreAllKept) {
  TempDir tmp;
  LogCapture log;
  const std::vector<std::string> bad = {"first bad", "second bad", "third bad"};
  for (const std::string& text : bad) {
    tmp.Write("store.json", text);
    // Building the store is enough to move the bad file away. Three rounds follow each other at
    // once, so each needs its own name: a rename onto a name already taken would replace the
    // earlier file.
    KeyValueStore store(tmp.Str());
    EXPECT_FALSE(fs::exists(tmp.Path() / "store.json"));
  }
  std::vector<std::string> kept;
  for (const auto& file : FilesStartingWith(tmp.Path(), "store.json.unreadable")) kept.push_back(ReadFile(file));
  // The order of the set-aside names need not follow the order of writing, so the contents are
  // sorted before comparing.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first bad", "second bad", "third bad"}));
  EXPECT_EQ(log.Count("unreadable"), 3);
}

TEST(KeyValueStore, AStoreWithNoFolderLivesInMemory) {
  LogCapture log;
  KeyValueStore store("");
  EXPECT_TRUE(store.FilePath().empty());
  store.SetString("k", "v");
  // With no path there is nothing to write, and Save counts that as success.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(store.GetString("k"), "v");
  EXPECT_TRUE(log.Lines().empty());
  // A second one shares nothing with the first.
  EXPECT_FALSE(KeyValueStore("").HasKey("k"));
}

// Permissions do not stop root, so the failure here is the store path being a folder.
TEST(KeyValueStore, ASaveThatCannotWriteSaysSoAndKeepsTheValues) {
  TempDir tmp;
  KeyValueStore store(tmp.Str());
  store.SetString("a", "1");
  ASSERT_TRUE(store.Save());

  fs::remove(tmp.Path() / "store.json");
  // A file cannot be renamed over a folder, so putting one at the store's path blocks the save.
  // The child folder keeps it from being empty and shows later that the failed save cleared
  // nothing.
  fs::create_directories(tmp.Path() / "store.json" / "in-the-way");
  store.SetString("b", "2");
  {
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains("cannot write"));
  }
  EXPECT_EQ(store.GetString("a"), "1");
  // b was set after the last good save, so it exists only in memory and must survive the failure
  // there.
  EXPECT_EQ(store.GetString("b"), "2");
  // The failed write leaves nothing of its own behind.
  EXPECT_EQ(NamesIn(tmp.Path()), std::vector<std::string>{"store.json"});
  EXPECT_TRUE(fs::is_directory(tmp.Path() / "store.json" / "in-the-way"));

  // Once the way is clear again, the next save carries everything.
  fs::remove_all(tmp.Path() / "store.json");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadJson(tmp.Path() / "store.json"), nlohmann::json({{"a", "1"}, {"b", "2"}}));
}

TEST(KeyValueStore, AFolderThatIsAFileFailsEachSaveWithALogLine) {
  TempDir tmp;
  const fs::path notAFolder = tmp.Write("plain-file", "x");
  LogCapture log;
  KeyValueStore store(notAFolder.string());
  EXPECT_FALSE(log.Lines().empty());
  store.SetString("k", "v");
  // The constructor has already logged about the bad folder. Clearing here makes sure the "cannot
  // write" found below comes from Save.
  log.Clear();
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(log.Contains("cannot write"));
  EXPECT_EQ(store.GetString("k"), "v");
  EXPECT_EQ(ReadFile(notAFolder), "x");
}

// A reader that opened the file before a save still reads the old content
// whole: the save put a new file in place instead of rewriting the old one.
TEST(KeyValueStore, SaveReplacesTheFileInsteadOfRewritingIt) {
  TempDir tmp;
  const fs::path file = tmp.Path() / "store.json";
  KeyValueStore store(tmp.Str());
  store.SetString("v", std::string(100000, 'o'));
  ASSERT_TRUE(store.Save());
  const std::string oldText = ReadFile(file);

  // This stream stays open until the test ends. That keeps the old file's inode in use, so its
  // number cannot be given to the new file and the st_ino comparison below is meaningful.
  std::ifstream before(file, std::ios::binary);
  ASSERT_TRUE(before.is_open());
  struct stat oldStat {};
  ASSERT_EQ(::stat(file.c_str(), &oldStat), 0);

  // 50 bytes replace 100000, so a rewrite in place would show the open reader shortened or changed
  // text.
  store.SetString("v", std::string(50, 'n'));
  ASSERT_TRUE(store.Save());

  // The extra parentheses around the first iterator stop the line from being parsed as a function
  // declaration.
  const std::string seenByOldReader((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
  EXPECT_EQ(seenByOldReader, oldText);
  struct stat newStat {};
  ASSERT_EQ(::stat(file.c_str(), &newStat), 0);
  EXPECT_NE(newStat.st_ino, oldStat.st_ino);
  EXPECT_EQ(ReadJson(file), nlohmann::json({{"v", std::string(50, 'n')}}));
}

TEST(KeyValueStore, ManySavesLeaveOnlyTheStoreFile) {
  TempDir tmp;
  KeyValueStore store(tmp.Str());
  for (int i = 0; i < 20; ++i) {
    store.SetString("i", std::to_string(i));
    ASSERT_TRUE(store.Save());
  }
  EXPECT_EQ(NamesIn(tmp.Path()), std::vector<std::string>{"store.json"});
  EXPECT_EQ(KeyValueStore(tmp.Str()).GetString("i"), "19");
}

// A writer killed mid-save leaves its temp file beside the store. The next
// load trusts only store.json, sets nothing aside, and clears the leftovers.
TEST(KeyValueStore, LeftoverTempFilesOfAKilledWriterDoNotConfuseTheLoad) {
  struct Case {
    const char* name;
    const char* store;  // nullptr: no store.json
    std::vector<std::pair<std::string, std::string>> leftovers;
    std::vector<std::pair<std::string, std::string>> expected;
  };
  const std::vector<Case> cases = {
      {"torn temp beside a good store", "{\"a\":\"old\"}", {{"store.json.tmp-4242", "{\"a\":\"ne"}}, {{"a", "old"}}},
      {"complete temp beside a good store",
       "{\"a\":\"old\"}",
       {{"store.json.tmp-4242", "{\"a\":\"new\"}"}},
       {{"a", "old"}}},
      {"temps of several writers",
       "{\"a\":\"old\"}",
       {{"store.json.tmp-1", ""}, {"store.json.tmp-2", "{"}, {"store.json.tmp-3", "garbage"}},
       {{"a", "old"}}},
      {"a temp and no store yet", nullptr, {{"store.json.tmp-99", "{\"a\":\"x"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir tmp;
    if (c.store != nullptr) tmp.Write("store.json", c.store);
    for (const auto& [name, text] : c.leftovers) tmp.Write(name, text);

    LogCapture log;
    KeyValueStore store(tmp.Str());
    for (const auto& [key, value] : c.expected) EXPECT_EQ(store.GetString(key, "missing"), value);
    if (c.expected.empty()) {
      EXPECT_FALSE(store.HasKey("a"));
    }
    EXPECT_FALSE(log.Contains("unreadable"));
    EXPECT_TRUE(FilesStartingWith(tmp.Path(), "store.json.unreadable").empty());
    EXPECT_TRUE(FilesStartingWith(tmp.Path(), "store.json.tmp").empty());

    store.SetString("b", "saved");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(tmp.Str()).GetString("b"), "saved");
  }
}

// Values are the game's own text; one with bytes that are not UTF-8 must not
// stop the save nor make the file unreadable for the next start.
TEST(KeyValueStore, AValueThatIsNotUtf8StillSavesAReadableFile) {
  TempDir tmp;
  {
    KeyValueStore store(tmp.Str());
    store.SetString("bad",
                    "a\xff\xfe"
                    "b");
    store.SetString("good", "kept");
    ASSERT_TRUE(store.Save());
  }
  LogCapture log;
  KeyValueStore again(tmp.Str());
  EXPECT_FALSE(log.Contains("unreadable"));
  EXPECT_TRUE(again.HasKey("bad"));
  EXPECT_EQ(again.GetString("good"), "kept");
}

}  // namespace
