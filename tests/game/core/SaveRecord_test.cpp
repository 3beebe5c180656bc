// The save record as it lies in the store: the bytes are decoded and hashed
// here, by code of the test's own, so a fault shared by the game's writer and
// its reader cannot hide.
#include "game/core/SaveLoadData.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Md5.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/WallClock.h"
#include "game/Game.h"
#include "game/core/Constants.h"
#include "game/core/GameSetting.h"
#include "game/core/Services.h"
#include "game/level/Gameplay.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing_support::LogCapture;
using testing_support::ReadFile;
using testing_support::TempDir;

// The tests count these two warnings to learn why a record was refused: this one goes with a
// digest that does not match, the next with a text that cannot be read as a record.
constexpr const char* kHackLine = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaa Phat hien nghi van hack. Tao data moi";
constexpr const char* kUnreadableLine = "aaaaaaaaaaa tao moi data";

// ---- an RFC 4648 codec of the test's own

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and writes them as four groups of six. For "f" (0x66) the groups
// are 25 and 32, giving "Zg", and the two absent bytes become "==".
std::string Encode64(std::string_view in) {
  std::string out;
  for (std::size_t i = 0; i < in.size(); i += 3) {
    // The cast through unsigned char keeps bytes from 0x80 up from being sign-extended over the
    // other bits.
    std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(in[i])) << 16;
    if (i + 1 < in.size()) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[i + 1])) << 8;
    if (i + 2 < in.size()) n |= static_cast<unsigned char>(in[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < in.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < in.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

// Strict: whole quads, padding only at the end, nothing outside the alphabet.
std::optional<std::string> Decode64(std::string_view in) {
  // Empty input passes and decodes to an empty text, not to nullopt.
  if (in.size() % 4 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < in.size(); i += 4) {
    std::uint32_t n = 0;
    int pad = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = in[i + k];
      std::uint32_t v = 0;
      if (c == '=') {
        // Padding may stand only in the last quad and there only in its third or fourth place.
        if (i + 4 != in.size() || k < 2) return std::nullopt;
        ++pad;
      } else {
        // strchr also finds the terminating zero of the alphabet, so a zero byte has to be ruled
        // out by hand.
        const char* p = c == '\0' ? nullptr : std::strchr(kAlphabet, c);
        // A letter after padding is refused too, as in "Zg=A".
        if (p == nullptr || pad != 0) return std::nullopt;
        v = static_cast<std::uint32_t>(p - kAlphabet);
      }
      n = (n << 6) | v;
    }
    out += static_cast<char>((n >> 16) & 255);
    // Each padding sign stands for one byte that was never there: "Zg==" yields one byte, "Zm8="
    // two.
    if (pad < 2) out += static_cast<char>((n >> 8) & 255);
    if (pad < 1) out += static_cast<char>(n & 255);
  }
  return out;
}

// ---- known records, their digests and encodings computed outside the game
// (printf '%s' TEXT | md5sum, | base64 -w0)

// 12/17/2026 17:55:02 and 03/04/2027 05:06:07 in UTC.
constexpr std::time_t kDec17 = 1797530102;
constexpr std::time_t kMar4 = 1804136767;

// The small record that most cases start from. Its key order and lack of spaces matter, because
// the digest and the Base64 below belong to exactly these bytes.
constexpr const char* kTinyJson =
    R"({"OpenGameCount":0,"LastDateTimeAddLife":"03/04/2027 05:06:07","LifeCount":3,"IsRated":false,)"
    R"("CurrentLevelMax":1,"LevelInformations":[{"BestScore":1200,"StarPass":2},{"BestScore":0,"StarPass":-1}],)"
    R"("IsSoundOn":true,"IsMusicOn":false})";
// MD5 of kTinyJson followed by "1".
constexpr const char* kTinyDigest = "c82d58c954aee4d69e0ed9378d3155d2";
constexpr const char* kTinyBase64 =
    "eyJPcGVuR2FtZUNvdW50IjowLCJMYXN0RGF0ZVRpbWVBZGRMaWZlIjoiMDMvMDQvMjAyNyAwNTowNjowNyIsIkxpZmVDb3VudCI6MywiSXNS"
    "YXRlZCI6ZmFsc2UsIkN1cnJlbnRMZXZlbE1heCI6MSwiTGV2ZWxJbmZvcm1hdGlvbnMiOlt7IkJlc3RTY29yZSI6MTIwMCwiU3RhclBhc3Mi"
    "OjJ9LHsiQmVzdFNjb3JlIjowLCJTdGFyUGFzcyI6LTF9XSwiSXNTb3VuZE9uIjp0cnVlLCJJc011c2ljT24iOmZhbHNlfQ==";

// The fresh record's text at a given date.
std::string FreshJson(const std::string& date) {
  std::string entries;
  // A thousand entries of 29 characters and 999 commas make 29999 characters for the list alone.
  for (int i = 0; i < 1000; ++i) entries += std::string(i == 0 ? "" : ",") + R"({"BestScore":0,"StarPass":-1})";
  return R"({"OpenGameCount":0,"LastDateTimeAddLife":")" + date +
         R"(","LifeCount":5,"IsRated":false,"CurrentLevelMax":0,"LevelInformations":[)" + entries +
         R"(],"IsSoundOn":true,"IsMusicOn":true})";
}
// MD5 of FreshJson("12/17/2026 17:55:02") followed by "0".
constexpr const char* kFreshDigestDec17 = "8f45de8db33324be8f596323a63c54c5";

// Also builds the case table before any test runs, so a slip stops the program.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  // Returning the text unedited would let a case about a changed record run on the original one.
  if (at == std::string::npos) {
    std::fprintf(stderr, "test text lacks \"%s\"\n", from.c_str());
    std::abort();
  }
  // Only the first match is replaced, so an edit of "BestScore" or "StarPass" lands on the first
  // level whose text fits.
  return text.replace(at, from.size(), to);
}

// Equal texts; on a difference, only the lengths and the place where they part,
// since a whole record is 30 kB.
::testing::AssertionResult SameText(const std::optional<std::string>& actual, const std::string& expected) {
  if (!actual) return ::testing::AssertionFailure() << "no text";
  if (*actual == expected) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < actual->size() && at < expected.size() && (*actual)[at] == expected[at]) ++at;
  // Shows 30 characters before the difference and 40 from it on. As from never exceeds at, it lies
  // within both texts and substr cannot throw.
  const std::size_t from = at < 30 ? 0 : at - 30;
  return ::testing::AssertionFailure() << "lengths " << actual->size() << " and " << expected.size()
                                       << "; they part at " << at << ": \"" << actual->substr(from, 70)
                                       << "\" instead of \"" << expected.substr(from, 70) << "\"";
}

// The store's two values as they lie on disk.
struct Stored {
  // An absent key stays nullopt, which keeps it apart from a value that is present but empty.
  std::optional<std::string> record;
  std::optional<std::string> digest;
};

// Gives each test its own data directory and a stopped clock. A test puts a record in the file
// with WriteStore, opens it with Boot, lets the game load or save, and then reads the file itself
// through ReadStore or StoredJson. WriteStore has to come before Boot, since the runtime opens the
// file then.
class SaveRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The date text is local time; pin the zone so it is exact.
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the changed TZ; setting the variable alone need not affect
    // conversions to local time.
    tzset();
    // The expected fresh records carry this moment as their date.
    services.emplace(kDec17);
  }
  void TearDown() override {
    // The runtime was built after the services and goes before them. The directory in data
    // outlives both.
    runtime.reset();
    services.reset();
  }

  std::filesystem::path StoreFile() const { return data.Path() / "store.json"; }

  // Puts a record in the store file before the runtime opens it; a value
  // left out is absent.
  void WriteStore(std::optional<std::string> record, std::optional<std::string> digest) const {
    // Starts as an object so that a store with neither value is written as {} and not as null.
    nlohmann::json doc = nlohmann::json::object();
    if (record) doc[Constants::FILE_SAVE_NAME] = *record;
    if (digest) doc[Constants::FILE_SAVE_HASH] = *digest;
    data.Write("store.json", doc.dump());
  }

  Stored ReadStore() const {
    // With exceptions off, a broken file gives a discarded value. That is no object, so the test
    // fails here and gets an empty Stored instead of a throw.
    const auto doc = nlohmann::json::parse(ReadFile(StoreFile()), nullptr, false);
    EXPECT_TRUE(doc.is_object());
    Stored s;
    if (!doc.is_object()) return s;
    if (doc.contains(Constants::FILE_SAVE_NAME)) s.record = doc[Constants::FILE_SAVE_NAME].get<std::string>();
    if (doc.contains(Constants::FILE_SAVE_HASH)) s.digest = doc[Constants::FILE_SAVE_HASH].get<std::string>();
    return s;
  }

  // The stored record decoded, after checking that its digest matches.
  std::string StoredJson() const {
    const Stored s = ReadStore();
    if (!s.record || !s.digest) {
      // The ASSERT macros return without a value and cannot be used in a function that returns a
      // string, so it records the failure and leaves by hand.
      ADD_FAILURE() << "the store lacks a value";
      return {};
    }
    const auto json = Decode64(*s.record);
    if (!json) {
      ADD_FAILURE() << "not Base64: " << s.record->substr(0, 80);
      return {};
    }
    const auto doc = nlohmann::json::parse(*json, nullptr, false);
    EXPECT_TRUE(doc.is_object()) << json->substr(0, 80);
    if (doc.is_object()) {
      // A missing field gets a number outside the 0..999 a record may hold, so it cannot pass for
      // a real level.
      const int levelMax = doc.value("CurrentLevelMax", -12345);
      // The digest covers the JSON text followed by the level number in decimal; for kTinyJson
      // that is the text and then "1".
      EXPECT_EQ(*s.digest, engine::Md5::Hex(*json + std::to_string(levelMax)));
    }
    return *json;
  }

  void Boot(std::string assetsDir = {}) {
    // Tests of the record alone leave the assets directory empty; those that start a Game pass the
    // test assets.
    runtime.emplace(engine::RuntimeConfig{.assetsDir = std::move(assetsDir), .dataDir = data.Str()});
  }

  TempDir data;
  // The test's own, with the device's clock stopped.
  std::optional<Services> services;
  std::optional<engine::Runtime> runtime;
};

// The other tests lean on these values. MD5 is held against published vectors, the game's digest
// against constants made outside it, and the codec against the RFC examples, before any of them
// serves as a measure.
TEST_F(SaveRecordTest, TheHashAndTheTestCodecMeetKnownVectors) {
  EXPECT_EQ(engine::Md5::Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(engine::Md5::Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(SaveLoadData::Digest(kTinyJson, 1), kTinyDigest);
  EXPECT_EQ(SaveLoadData::Digest(FreshJson("12/17/2026 17:55:02"), 0), kFreshDigestDec17);

  // Lengths 0 to 6 cover no padding, one sign and two, each also after a full group.
  const std::vector<std::pair<std::string, std::string>> rfc = {{"", ""},
                                                                {"f", "Zg=="},
                                                                {"fo", "Zm8="},
                                                                {"foo", "Zm9v"},
                                                                {"foob", "Zm9vYg=="},
                                                                {"fooba", "Zm9vYmE="},
                                                                {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, coded] : rfc) {
    EXPECT_EQ(Encode64(plain), coded);
    EXPECT_EQ(Decode64(coded), plain);
  }
  EXPECT_EQ(Encode64(kTinyJson), kTinyBase64);
}

TEST_F(SaveRecordTest, DateTextIsMonthDayYearOnA24HourClock) {
  struct Case {
    engine::WallClock::LocalTime time;
    const char* text;
  };
  // The single digits show the zero padding, 03/04 for the fourth of March shows that the month
  // comes first, and 17 and 23 show the 24-hour clock.
  const std::vector<Case> cases = {
      {{2026, 12, 17, 17, 55, 2}, "12/17/2026 17:55:02"},
      {{2027, 3, 4, 5, 6, 7}, "03/04/2027 05:06:07"},
      {{2030, 1, 1, 0, 0, 0}, "01/01/2030 00:00:00"},
      {{2031, 10, 31, 23, 59, 59}, "10/31/2031 23:59:59"},
  };
  for (const auto& c : cases) EXPECT_EQ(SaveLoadData::DateText(c.time), c.text);

  // NowText must follow the device clock of the services, which is moved here from December to
  // March.
  services->DeviceClock().Fix(kMar4);
  EXPECT_EQ(SaveLoadData::NowText(), "03/04/2027 05:06:07");
}

TEST_F(SaveRecordTest, AFirstStartStoresTheFreshRecordToTheByte) {
  LogCapture log;
  Boot();
  // With no store file, loading has to make the fresh record and also save it, as nothing else
  // here calls a save.
  SaveLoadData::LoadData();

  const Stored s = ReadStore();
  ASSERT_TRUE(s.record && s.digest);
  const auto json = Decode64(*s.record);
  ASSERT_TRUE(json) << *s.record;
  EXPECT_TRUE(SameText(*json, FreshJson("12/17/2026 17:55:02")));
  EXPECT_EQ(*s.digest, kFreshDigestDec17);

  const SaveLoadData& d = SaveLoadData::Data();
  EXPECT_EQ(d.LifeCount, 5);
  EXPECT_EQ(d.CurrentLevelMax, 0);
  ASSERT_EQ(d.LevelInformations.size(), 1000u);
  EXPECT_EQ(d.LevelInformations[999], (LevelInformation{0, -1}));
  EXPECT_TRUE(d.IsSoundOn);
  EXPECT_TRUE(d.IsMusicOn);
  // A missing record is the normal first start and must not be reported as damage.
  EXPECT_EQ(log.Count(kHackLine) + log.Count(kUnreadableLine), 0);
}

TEST_F(SaveRecordTest, BootingTheGameStoresTheFreshRecord) {
  Boot(MORVELINTA_TEST_ASSETS);
  Game game(*runtime, kDec17);
  // The test never calls LoadData itself: starting the game has to load and store the record, and
  // the frames after it must leave the record as it was.
  game.Start();
  runtime->RunFrames(3);

  const Stored s = ReadStore();
  ASSERT_TRUE(s.record && s.digest);
  EXPECT_TRUE(SameText(Decode64(*s.record), FreshJson("12/17/2026 17:55:02")));
  EXPECT_EQ(*s.digest, kFreshDigestDec17);
}

TEST_F(SaveRecordTest, SaveDataWritesBase64AndTheDigestOfTheCompactText) {
  Boot();
  // Has to come before Fresh, which takes the date of the record from the clock; kTinyJson holds
  // the March date.
  services->DeviceClock().Fix(kMar4);
  SaveLoadData& d = SaveLoadData::Data();
  d = SaveLoadData::Fresh();
  d.LifeCount = 3;
  d.CurrentLevelMax = 1;
  // Fresh makes 1000 levels; two are kept, and the second stays at score 0 and stars -1 as in
  // kTinyJson.
  d.LevelInformations.resize(2);
  d.LevelInformations[0].Setup(1200, 2);
  d.IsMusicOn = false;

  SaveLoadData::SaveData();

  const Stored s = ReadStore();
  EXPECT_TRUE(SameText(s.record, kTinyBase64));
  EXPECT_EQ(s.digest, kTinyDigest);
  EXPECT_TRUE(SameText(SaveLoadData::ToJson(d), kTinyJson));
}

// ---- reading what the store holds

enum class Outcome { Accepted, Fresh };

// One state of the store and what loading must make of it. A record or digest of nullopt leaves
// the key out of the file, while an empty string writes the key with no text.
struct LoadCase {
  const char* name;
  std::optional<std::string> record;
  std::optional<std::string> digest;
  Outcome outcome;
  const char* line;  // the one warning expected, or null for none
};

std::string TinyEdited(const std::string& from, const std::string& to) { return Replace(kTinyJson, from, to); }

// Changes one digit but keeps the length and the lower-case hex, so only the value is wrong:
// c82d58c9... becomes c82d58c0...
std::string OneDigitOff(std::string digest) {
  digest[7] = digest[7] == '0' ? '1' : '0';
  return digest;
}

std::vector<LoadCase> LoadCases() {
  // Its digest is made to match in the table, so only the text in place of a number can get it
  // refused.
  const std::string wrongType = R"({"OpenGameCount":0,"LifeCount":"five","CurrentLevelMax":0})";
  // This is the largest unsigned 64-bit number. It is valid JSON, and the digest matches, so the
  // refusal must come from the count not fitting an int.
  const std::string hugeCount = TinyEdited(R"("OpenGameCount":0)", R"("OpenGameCount":18446744073709551615)");
  // A readable record with a wrong or missing digest expects kHackLine. One that cannot be read
  // expects only kUnreadableLine, even where the digest does not belong to it either.
  // Base64CutShort keeps 40 characters, ten whole quads, so it still decodes, to 30 bytes that
  // break off inside the second key.
  return {
      {"NoRecord", std::nullopt, std::nullopt, Outcome::Fresh, nullptr},
      {"EmptyRecord", std::string(), std::string(), Outcome::Fresh, nullptr},
      {"Base64WithItsDigest", kTinyBase64, kTinyDigest, Outcome::Accepted, nullptr},
      {"PlainJsonWithItsDigest", kTinyJson, kTinyDigest, Outcome::Accepted, nullptr},
      {"OneCharacterEdited", Encode64(TinyEdited(R"("LifeCount":3)", R"("LifeCount":5)")), kTinyDigest, Outcome::Fresh,
       kHackLine},
      {"LevelMaxEdited", Encode64(TinyEdited(R"("CurrentLevelMax":1)", R"("CurrentLevelMax":9)")), kTinyDigest,
       Outcome::Fresh, kHackLine},
      {"BestScoreEdited", Encode64(TinyEdited("1200", "9200")), kTinyDigest, Outcome::Fresh, kHackLine},
      {"PlainJsonEdited", TinyEdited("1200", "9200"), kTinyDigest, Outcome::Fresh, kHackLine},
      {"DigestEdited", kTinyBase64, OneDigitOff(kTinyDigest), Outcome::Fresh, kHackLine},
      {"DigestInCapitals", kTinyBase64, "C82D58C954AEE4D69E0ED9378D3155D2", Outcome::Fresh, kHackLine},
      {"DigestMissing", kTinyBase64, std::nullopt, Outcome::Fresh, kHackLine},
      {"DigestWithoutTheLevelMax", kTinyBase64, engine::Md5::Hex(kTinyJson), Outcome::Fresh, kHackLine},
      {"NeitherJsonNorBase64", std::string("%%% not a record %%%"), kTinyDigest, Outcome::Fresh, kUnreadableLine},
      {"Base64OfGarbage", Encode64(std::string("\x01\x02garbage\xff\xfe", 11)), kTinyDigest, Outcome::Fresh,
       kUnreadableLine},
      {"Base64OfAnArray", Encode64("[1,2,3]"), engine::Md5::Hex("[1,2,3]0"), Outcome::Fresh, kUnreadableLine},
      {"Base64OfAFieldOfTheWrongType", Encode64(wrongType), engine::Md5::Hex(wrongType + "0"), Outcome::Fresh,
       kUnreadableLine},
      {"Base64CutShort", std::string(kTinyBase64).substr(0, 40), kTinyDigest, Outcome::Fresh, kUnreadableLine},
      {"PlainJsonWithACountBeyondInt", hugeCount, engine::Md5::Hex(hugeCount + "1"), Outcome::Fresh, kUnreadableLine},
  };
}

class SaveRecordLoadTest : public SaveRecordTest, public ::testing::WithParamInterface<LoadCase> {};

// Whatever the store held, it must end with a Base64 record that a later start can accept. An
// accepted record keeps its values and digest; a refused one is replaced in memory and in the
// file.
TEST_P(SaveRecordLoadTest, TheStoreEndsWithAValidBase64RecordAndItsDigest) {
  const LoadCase& c = GetParam();
  WriteStore(c.record, c.digest);
  Boot();
  // Captures only from here, so the counts below belong to the load.
  LogCapture log;

  SaveLoadData::LoadData();

  const SaveLoadData& d = SaveLoadData::Data();
  if (c.outcome == Outcome::Accepted) {
    EXPECT_EQ(d.LifeCount, 3);
    EXPECT_EQ(d.CurrentLevelMax, 1);
    EXPECT_EQ(d.LastDateTimeAddLife, "03/04/2027 05:06:07");
    ASSERT_EQ(d.LevelInformations.size(), 2u);
    EXPECT_EQ(d.LevelInformations[0], (LevelInformation{1200, 2}));
    EXPECT_FALSE(d.IsMusicOn);
    // A plain record comes back as Base64, digest unchanged.
    const Stored s = ReadStore();
    EXPECT_TRUE(SameText(s.record, kTinyBase64));
    EXPECT_EQ(s.digest, kTinyDigest);
  } else {
    // StoredJson also checks that the digest written matches the new text.
    EXPECT_TRUE(SameText(StoredJson(), FreshJson("12/17/2026 17:55:02")));
    EXPECT_EQ(ReadStore().digest, kFreshDigestDec17);
    EXPECT_EQ(d.LifeCount, 5);
    EXPECT_EQ(d.LevelInformations.size(), 1000u);
  }
  // This compares addresses, not text, so the table has to use the two constants themselves. A
  // null line equals neither and expects no warning.
  EXPECT_EQ(log.Count(kHackLine), c.line == kHackLine ? 1 : 0);
  EXPECT_EQ(log.Count(kUnreadableLine), c.line == kUnreadableLine ? 1 : 0);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SaveRecordLoadTest, ::testing::ValuesIn(LoadCases()),
                         [](const ::testing::TestParamInfo<LoadCase>& p) { return std::string(p.param.name); });

// ---- values out of range in a record whose digest matches: each is brought
// into its range, the rest kept, and the change logged

struct RangeCase {
  const char* name;
  const char* from;  // the text of kTinyJson edited
  const char* to;
  const char* line;  // the warning logged
  const char* kept;  // the text the stored record then holds instead of `from`
};

// The warnings number levels from 1, so level 1 is the first entry of the list. The upper bound
// 999 for CurrentLevelMax is fixed and does not follow the two entries this record holds.
const RangeCase kRangeCases[] = {
    {"LivesNegative", R"("LifeCount":3)", R"("LifeCount":-100)",
     "save record: LifeCount -100 is outside 0..5, set to 0", R"("LifeCount":0)"},
    {"LivesAtTheIntLimit", R"("LifeCount":3)", R"("LifeCount":2147483647)",
     "save record: LifeCount 2147483647 is outside 0..5, set to 5", R"("LifeCount":5)"},
    {"LevelMaxNegative", R"("CurrentLevelMax":1)", R"("CurrentLevelMax":-5)",
     "save record: CurrentLevelMax -5 is outside 0..999, set to 0", R"("CurrentLevelMax":0)"},
    {"LevelMaxBeyondTheLevels", R"("CurrentLevelMax":1)", R"("CurrentLevelMax":5000)",
     "save record: CurrentLevelMax 5000 is outside 0..999, set to 999", R"("CurrentLevelMax":999)"},
    {"StarsAboveThree", R"("StarPass":2)", R"("StarPass":7)",
     "save record: level 1 StarPass 7 is outside -1..3, set to 3", R"("StarPass":3)"},
    {"StarsBelowNever", R"("StarPass":-1)", R"("StarPass":-4)",
     "save record: level 2 StarPass -4 is outside -1..3, set to -1", R"("StarPass":-1)"},
    {"ScoreNegative", R"("BestScore":1200)", R"("BestScore":-1200)",
     "save record: level 1 BestScore -1200 is outside 0..2147483647, set to 0", R"("BestScore":0)"},
};

class SaveRecordRangeTest : public SaveRecordTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SaveRecordRangeTest, AValueOutOfRangeIsBroughtIntoItAndTheRestKept) {
  const RangeCase& c = GetParam();
  const std::string edited = TinyEdited(c.from, c.to);
  // The digest has to be made with the edited number: for LevelMaxNegative it covers the text
  // followed by "-5". Otherwise the record would be refused whole and its range never looked at.
  const int levelMax = nlohmann::json::parse(edited)["CurrentLevelMax"].get<int>();
  WriteStore(Encode64(edited), engine::Md5::Hex(edited + std::to_string(levelMax)));
  Boot();
  LogCapture log;

  SaveLoadData::LoadData();

  const SaveLoadData& d = SaveLoadData::Data();
  EXPECT_GE(d.LifeCount, 0);
  EXPECT_LE(d.LifeCount, 5);
  EXPECT_GE(d.CurrentLevelMax, 0);
  EXPECT_LE(d.CurrentLevelMax, 999);
  // The rest of the record stands.
  EXPECT_EQ(d.LastDateTimeAddLife, "03/04/2027 05:06:07");
  EXPECT_FALSE(d.IsMusicOn);
  EXPECT_EQ(d.LevelInformations.size(), 2u);
  // One bad value gives one warning, and the record must not be treated as altered or unreadable.
  EXPECT_EQ(log.Count(c.line), 1) << c.line;
  EXPECT_EQ(log.Count(kHackLine) + log.Count(kUnreadableLine), 0);
  // What is stored again is the record with that one value mended.
  std::string expected = TinyEdited(c.from, c.kept);
  // For StarsBelowNever the mended value equals the original, so the stored text is kTinyJson
  // again.
  EXPECT_TRUE(SameText(StoredJson(), expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveRecordRangeTest, ::testing::ValuesIn(kRangeCases),
                         [](const ::testing::TestParamInfo<RangeCase>& p) { return std::string(p.param.name); });

// Saves progress, drops the runtime and the services, and builds both anew over the same
// directory, so the second load can take the values only from the file.
TEST_F(SaveRecordTest, ProgressSurvivesARestart) {
  Boot();
  SaveLoadData::LoadData();
  SaveLoadData::Data().LevelInformations[7].Setup(4321, 2);
  SaveLoadData::Data().CurrentLevelMax = 8;
  SaveLoadData::Data().IsSoundOn = false;
  SaveLoadData::SaveData();
  const std::string before = StoredJson();

  // Same order as in TearDown: the runtime goes first, and the services come back before Boot.
  runtime.reset();
  services.reset();
  services.emplace(kDec17);
  LogCapture log;
  Boot();
  SaveLoadData::LoadData();

  EXPECT_EQ(SaveLoadData::Data().CurrentLevelMax, 8);
  EXPECT_EQ(SaveLoadData::Data().LevelInformations[7], (LevelInformation{4321, 2}));
  EXPECT_FALSE(SaveLoadData::Data().IsSoundOn);
  EXPECT_TRUE(SameText(StoredJson(), before));
  // Reading back a record the game wrote itself must log nothing at all.
  EXPECT_TRUE(log.Lines().empty());
}

// Data called early answers with defaults. That must not count as a load, or LoadData would keep
// those defaults and write them over the stored record.
TEST_F(SaveRecordTest, ReadingTheRecordBeforeItIsLoadedDoesNotCostTheStoredProgress) {
  WriteStore(kTinyBase64, kTinyDigest);
  Boot();
  // A screen that looks at a switch before the root has loaded the record.
  EXPECT_TRUE(SaveLoadData::Data().IsSoundOn);

  SaveLoadData::LoadData();

  // The default is 5 lives, so 3 proves that the stored record was read.
  EXPECT_EQ(SaveLoadData::Data().LifeCount, 3);
  EXPECT_EQ(SaveLoadData::Data().CurrentLevelMax, 1);
  EXPECT_TRUE(SameText(ReadStore().record, kTinyBase64));
}

TEST_F(SaveRecordTest, ALoadInTheSameRunKeepsTheRecordInMemory) {
  WriteStore(kTinyBase64, kTinyDigest);
  Boot();
  SaveLoadData::LoadData();
  SaveLoadData::Data().LifeCount = 1;  // not saved yet

  // A second load must not read the old 3 lives back over the change. It keeps the record in
  // memory and writes it out, so the file then holds 1.
  SaveLoadData::LoadData();

  EXPECT_EQ(SaveLoadData::Data().LifeCount, 1);
  EXPECT_TRUE(SameText(StoredJson(), TinyEdited(R"("LifeCount":3)", R"("LifeCount":1)")));
}

TEST_F(SaveRecordTest, AnUnreadableRecordIsReplacedAndTheGameStillStarts) {
  WriteStore(std::string("%%% not a record %%%"), std::string("0123"));
  LogCapture log;
  Boot(MORVELINTA_TEST_ASSETS);
  Game game(*runtime, kDec17);
  game.Start();
  runtime->RunFrames(30);

  ASSERT_NE(Gameplay::Instance(), nullptr);
  // Exactly one, though the whole game starts and runs: the record is replaced once and not found
  // bad again.
  EXPECT_EQ(log.Count(kUnreadableLine), 1);
  EXPECT_EQ(log.Count(kHackLine), 0);
  EXPECT_TRUE(SameText(StoredJson(), FreshJson("12/17/2026 17:55:02")));
  EXPECT_EQ(ReadStore().digest, kFreshDigestDec17);
  // The game must still be able to load a level after the replacement.
  EXPECT_TRUE(Gameplay::Instance()->LoadLevel(0, true, false, false));
}

// ---- the store file around the record

// The store's file and whatever lies beside it under its name (set aside,
// half written).
std::vector<std::string> StoreFilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // Matches the start of the name, so files such as store.json.tmp are listed too. The directory
    // gives no fixed order, which does not matter to callers expecting a single name.
    if (name.rfind("store.json", 0) == 0) names.push_back(name);
  }
  return names;
}

// Progress at level 5 (CurrentLevelMax 4), as an earlier run left it.
std::string ProgressJson() { return TinyEdited(R"("CurrentLevelMax":1)", R"("CurrentLevelMax":4)"); }

TEST_F(SaveRecordTest, KeysTheGameDoesNotKnowLeaveTheProgressAndThemselvesAlone) {
  const std::string json = ProgressJson();
  nlohmann::json doc = nlohmann::json::object();
  doc[Constants::FILE_SAVE_NAME] = Encode64(json);
  // The digest takes the edited level number, 4, as its ending.
  doc[Constants::FILE_SAVE_HASH] = engine::Md5::Hex(json + "4");
  // Someone else's values beside the record, of every kind but text.
  const nlohmann::json others = {{"launches", 12},     {"ratio", 0.5},   {"seen", true},
                                 {"nothing", nullptr}, {"list", {1, 2}}, {"nested", {{"a", "b"}}}};
  for (const auto& [key, value] : others.items()) doc[key] = value;
  data.Write("store.json", doc.dump());
  LogCapture log;
  Boot(MORVELINTA_TEST_ASSETS);
  Game game(*runtime);
  game.Start();
  runtime->RunFrames(30);

  ASSERT_NE(Gameplay::Instance(), nullptr);
  EXPECT_EQ(SaveLoadData::Data().CurrentLevelMax, 4);
  EXPECT_EQ(SaveLoadData::Data().LevelInformations[0], (LevelInformation{1200, 2}));
  EXPECT_EQ(log.Count(kHackLine) + log.Count(kUnreadableLine), 0);
  EXPECT_EQ(StoreFilesIn(data.Path()), std::vector<std::string>{"store.json"}) << "nothing set aside";
  // The record is written back as it was, and every other value with it.
  EXPECT_TRUE(SameText(StoredJson(), json));
  // Taking a life saves the record once more, so the foreign values have to survive a save during
  // play as well as the one at loading.
  SaveLoadData::AddLife(-1);
  const nlohmann::json stored = nlohmann::json::parse(ReadFile(StoreFile()));
  // at throws on a missing key, so a dropped value fails the test just as a changed one does.
  for (const auto& [key, value] : others.items()) EXPECT_EQ(stored.at(key), value) << key;
}

TEST_F(SaveRecordTest, AStoreFileThatIsAPipeIsRefusedAndLeftAsItIs) {
  // Opening a pipe to read blocks until something opens it to write, and nothing here does.
  ASSERT_EQ(::mkfifo(StoreFile().c_str(), 0600), 0);
  LogCapture log;
  // Reading the pipe would wait here for good.
  Boot(MORVELINTA_TEST_ASSETS);
  Game game(*runtime);
  game.Start();
  runtime->RunFrames(30);

  ASSERT_NE(Gameplay::Instance(), nullptr);
  EXPECT_EQ(log.Count("is not a regular file"), 1);
  // A fresh record, in memory: the game plays on, and saves touch nothing.
  EXPECT_EQ(SaveLoadData::Data().LifeCount, 5);
  EXPECT_EQ(SaveLoadData::Data().CurrentLevelMax, 0);
  // The life is taken in memory, 5 to 4. The save that goes with it must not put a regular file in
  // place of the pipe, which the checks below would show.
  SaveLoadData::AddLife(-1);
  EXPECT_EQ(SaveLoadData::Data().LifeCount, 4);
  EXPECT_TRUE(fs::is_fifo(StoreFile()));
  EXPECT_EQ(StoreFilesIn(data.Path()), std::vector<std::string>{"store.json"}) << "nothing written beside it";
}

}  // namespace
}  // namespace game
