#include "game/level/LevelReader.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/JsonText.h"
#include "game/bubbles/BaseBehaviour.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/grid/BubbleGridMatrix.h"

namespace game {
namespace {

using nlohmann::json;

// Collects problems for one file, each a full line naming it.
class Problems {
 public:
  explicit Problems(const std::string& file) : file_(file) {}
  // A file full of faults would give a line for each: the first few are
  // listed, the rest only counted.
  void Add(const std::string& what) {
    if (list_.size() < LevelReader::kMaxProblemsListed) {
      list_.push_back(file_ + ": " + what);
    } else {
      ++more_;
    }
  }
  bool Empty() const { return list_.empty(); }
  std::vector<std::string> Take() {
    if (more_ > 0) list_.push_back(file_ + ": and " + std::to_string(more_) + " more problems");
    more_ = 0;
    return std::move(list_);
  }

 private:
  const std::string& file_;
  std::vector<std::string> list_;
  std::size_t more_ = 0;
};

// A whole number in the int range. Unsigned values are compared as unsigned:
// read as signed, 2^64 - 1 would pass for -1.
bool FitsInt(const json& value) {
  // A number written with a fraction, such as 3.0, is parsed as floating point and refused here
  // even though its value is whole.
  if (!value.is_number_integer()) return false;
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
  const std::int64_t v = value.get<std::int64_t>();
  return v >= INT_MIN && v <= INT_MAX;
}

// Writes `out` only on success, so a failed field keeps its default and the caller can go on to
// check the rest. `where` is put straight before the message and must bring its own trailing
// space, as EntryName does.
bool ReadInt(const json& obj, const char* key, const std::string& where, int& out, Problems& problems) {
  const auto it = obj.find(key);
  if (it == obj.end()) {
    problems.Add(where + "has no \"" + key + "\"");
    return false;
  }
  if (!FitsInt(*it)) {
    problems.Add(where + "\"" + key + "\" is not a whole number");
    return false;
  }
  out = it->get<int>();
  return true;
}

// A number read that must lie in 0..most; the problem names it as `name`.
void CheckRange(const std::string& name, int value, int most, Problems& problems) {
  if (value < 0) {
    problems.Add(name + " is negative (" + std::to_string(value) + ")");
  } else if (value > most) {
    problems.Add(name + " is " + std::to_string(value) + ", above the most a level may have (" + std::to_string(most) +
                 ")");
  }
}

std::string EntryName(std::size_t i) { return "bubbles[" + std::to_string(i) + "] "; }

std::string CellName(int col, int row) {
  return "row y " + std::to_string(row + 1) + ", column x " + std::to_string(col);
}

// Why the grid cannot show a bubble in grid cell (col, row) in full, or
// nothing when it can. The model keeps 11 cells in every row, but an odd
// row sits half a bubble right: its column 10 hangs half past the right
// wall, cut by the screen's edge, and no shot ever lands there.
std::optional<std::string> OffTheGrid(int col, int row) {
  if (row < 0) return "above the top row";
  if (col < 0) return "past the left wall";
  if (col >= LevelJSON::kColumns) return "past the right wall";
  if (row % 2 == 1 && col == LevelJSON::kColumns - 1) {
    return "past the right wall (a row with an even y sits half a bubble right and has columns 0 to 9)";
  }
  return std::nullopt;
}

// The cells a big bubble claims besides its own, as the grid sets it up.
std::vector<BubbleGridMatrix::CellOffset> BigCellsBeside(int id, int row) {
  using M = BubbleGridMatrix;
  const bool even = row % 2 == 0;
  if (id == BehaviourDictionary::TYPE_ICE_3 || id == BehaviourDictionary::TYPE_ICE_3_BREAK ||
      id == BehaviourDictionary::TYPE_AIR_DOG_3) {
    const auto& below = even ? M::belowEvenRow : M::belowOddRow;
    return std::vector<M::CellOffset>(below.begin(), below.end());
  }
  if (id == BehaviourDictionary::TYPE_ICE_7 || id == BehaviourDictionary::TYPE_ICE_7_BREAK ||
      id == BehaviourDictionary::TYPE_AIR_DOG_7) {
    const auto& ring = even ? M::indexAroundPointInEvenRow_Range1 : M::indexAroundPointInOddRow_Range1;
    return std::vector<M::CellOffset>(ring.begin() + 1, ring.end());
  }
  return {};
}

// A filled cell the grid cannot show in full, or a big bubble that reaches
// such a cell.
void CheckShown(const std::string& where, const BubbleData& b, Problems& warnings) {
  const int col = b.x;
  const int row = b.y - 1;
  if (const auto why = OffTheGrid(col, row)) {
    warnings.Add(where + CellName(col, row) + " is " + *why + ": its bubble would show cut by the screen's edge");
    return;
  }
  for (const BubbleGridMatrix::CellOffset& o : BigCellsBeside(b.id, row)) {
    if (const auto why = OffTheGrid(col + o.col, row + o.row)) {
      warnings.Add(where + "the big bubble " + std::to_string(b.id) + " at " + CellName(col, row) + " covers " +
                   CellName(col + o.col, row + o.row) + ", " + *why + ": it would show cut by the screen's edge");
      return;
    }
  }
}

void ReadBubbles(const json& array, LevelJSON& level, Problems& problems, Problems& warnings) {
  if (array.size() < static_cast<std::size_t>(LevelJSON::kSkippedEntries)) {
    problems.Add("\"bubbles\" holds " + std::to_string(array.size()) + " entries, fewer than the " +
                 std::to_string(LevelJSON::kSkippedEntries) + " leading ones");
    return;
  }
  // The leading row's worth is never looked at; keep it as it stands.
  for (std::size_t i = 0; i < static_cast<std::size_t>(LevelJSON::kSkippedEntries); ++i) {
    level.bubbles.push_back(BubbleData{});
  }
  long long lastKey = -1;
  for (std::size_t i = LevelJSON::kSkippedEntries; i < array.size(); ++i) {
    const json& entry = array[i];
    const std::string where = EntryName(i);
    if (!entry.is_object()) {
      problems.Add(where + "is not an object");
      continue;
    }
    BubbleData b;
    const auto invalid = entry.find("is_invalid");
    if (invalid != entry.end()) {
      if (!invalid->is_boolean()) {
        problems.Add(where + "\"is_invalid\" is not true or false");
        continue;
      }
      b.is_invalid = invalid->get<bool>();
    }
    const bool xOk = ReadInt(entry, "x", where, b.x, problems);
    const bool yOk = ReadInt(entry, "y", where, b.y, problems);
    // An empty cell's id is ignored, whatever it holds.
    const bool idOk = b.is_invalid || ReadInt(entry, "id", where, b.id, problems);
    if (!xOk || !yOk || !idOk) continue;
    if (b.is_invalid && entry.contains("id") && FitsInt(entry["id"])) b.id = entry["id"].get<int>();

    bool placed = true;
    if (b.x < 0 || b.x >= LevelJSON::kColumns) {
      problems.Add(where + "column x " + std::to_string(b.x) + " is outside 0..10");
      placed = false;
    }
    if (b.y < 1) {
      problems.Add(where + "row y " + std::to_string(b.y) + " is below 1");
      placed = false;
    } else if (b.y > LevelReader::kMaxRows) {
      problems.Add(where + "row y " + std::to_string(b.y) + " is above " + std::to_string(LevelReader::kMaxRows));
      placed = false;
    }
    if (!b.is_invalid && !BehaviourDictionary::IsLevelCellId(b.id)) {
      problems.Add(where + "bubble type id " + std::to_string(b.id) + " is not a known kind");
    }
    if (placed) {
      const long long key = static_cast<long long>(b.y) * LevelJSON::kColumns + b.x;
      if (key == lastKey) {
        problems.Add(where + "repeats cell x " + std::to_string(b.x) + ", y " + std::to_string(b.y));
      } else if (key < lastKey) {
        problems.Add(where + "cell x " + std::to_string(b.x) + ", y " + std::to_string(b.y) +
                     " is out of row-major order");
      }
      lastKey = std::max(lastKey, key);
      if (!b.is_invalid) CheckShown(where, b, warnings);
    }
    level.bubbles.push_back(b);
  }
}

}  // namespace

std::optional<int> LevelReader::NumberOfFileName(std::string_view name) {
  constexpr std::string_view prefix = "level_";
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::string_view rest = name.substr(prefix.size());
  if (rest.size() >= 5 && rest.substr(rest.size() - 5) == ".json") rest.remove_suffix(5);
  // Digits only: no sign (from_chars would take a minus), no leading zero.
  if (rest.empty() || (rest.size() > 1 && rest.front() == '0')) return std::nullopt;
  if (rest.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  int n = 0;
  // With digits alone left, the conversion can fail only by overflow: "level_99999999999" has no
  // number that fits an int and gives nullopt.
  const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
  if (ec != std::errc() || ptr != rest.data() + rest.size()) return std::nullopt;
  return n;
}

LevelReader::Result LevelReader::Read(std::string_view text, const std::string& file, std::optional<int> expectedId) {
  Problems problems(file);
  if (text.size() > kMaxFileBytes) {
    problems.Add("is " + std::to_string(text.size()) + " bytes, more than a level file may be (" +
                 std::to_string(kMaxFileBytes) + ")");
    return {std::nullopt, problems.Take()};
  }
  const engine::JsonText::Parsed parsed = engine::JsonText::Parse(text);
  if (!parsed.Ok()) {
    problems.Add("not valid JSON " + parsed.error);
    return {std::nullopt, problems.Take()};
  }
  const json& doc = parsed.value;
  if (!doc.is_object()) {
    problems.Add("not a JSON object");
    return {std::nullopt, problems.Take()};
  }

  LevelJSON level;
  Problems warnings(file);
  if (ReadInt(doc, "id", "", level.id, problems) && expectedId && level.id != *expectedId) {
    problems.Add("\"id\" is " + std::to_string(level.id) + " but the file is level " + std::to_string(*expectedId));
  }
  if (ReadInt(doc, "steps_num", "", level.steps_num, problems)) {
    CheckRange("\"steps_num\"", level.steps_num, LevelReader::kMaxSteps, problems);
  }

  const auto scores = doc.find("target_scores");
  if (scores == doc.end()) {
    problems.Add("has no \"target_scores\"");
  } else if (!scores->is_array()) {
    problems.Add("\"target_scores\" is not an array");
  } else {
    for (std::size_t i = 0; i < scores->size(); ++i) {
      const json& s = (*scores)[i];
      if (!FitsInt(s)) {
        problems.Add("target_scores[" + std::to_string(i) + "] is not a whole number");
        continue;
      }
      level.target_scores.push_back(s.get<int>());
      CheckRange("target_scores[" + std::to_string(i) + "]", level.target_scores.back(), LevelReader::kMaxTargetScore,
                 problems);
    }
    if (scores->size() < 3) {
      problems.Add("\"target_scores\" has " + std::to_string(scores->size()) + " entries, fewer than three");
    }
  }

  const auto target = doc.find("target_bubbles");
  if (target == doc.end()) {
    problems.Add("has no \"target_bubbles\"");
  } else if (!target->is_object()) {
    problems.Add("\"target_bubbles\" is not an object");
  } else {
    TargetBubbles& t = level.target_bubbles;
    const std::pair<const char*, int*> goals[] = {
        {"type_1", &t.type_1}, {"type_2", &t.type_2}, {"type_3", &t.type_3}, {"type_4", &t.type_4}};
    for (const auto& [key, value] : goals) {
      if (ReadInt(*target, key, "target_bubbles ", *value, problems)) {
        CheckRange(std::string("target_bubbles \"") + key + "\"", *value, LevelReader::kMaxGoal, problems);
      }
    }
  }

  const auto bubbles = doc.find("bubbles");
  if (bubbles == doc.end()) {
    problems.Add("has no \"bubbles\"");
  } else if (!bubbles->is_array()) {
    problems.Add("\"bubbles\" is not an array");
  } else {
    ReadBubbles(*bubbles, level, problems, warnings);
  }

  if (!problems.Empty()) return {std::nullopt, problems.Take(), warnings.Take()};
  return {std::move(level), {}, warnings.Take()};
}

LevelReader::Result LevelReader::ReadForPlay(std::string_view text, const std::string& file,
                                             std::optional<int> expectedId) {
  Result read = Read(text, file, expectedId);
  if (read.level) {
    if (auto problem = CannotBePlayed(*read.level, file)) {
      read.level.reset();
      read.problems.push_back(std::move(*problem));
    }
  }
  return read;
}

std::optional<std::string> LevelReader::CannotBePlayed(const LevelJSON& level, const std::string& file) {
  const std::vector<LevelCell> cells = Cells(level);
  // Nothing on the board: the cannon has no colour to load.
  if (cells.empty()) return file + ": holds no bubbles; it cannot be played";
  const TargetBubbles& target = level.target_bubbles;
  const int dogs = target.DogTarget();
  if (dogs <= 0 && target.type_4 <= 0)
    return file + ": asks for no dogs and no diamonds; it would be won before a shot";

  BehaviourDictionary::RegisterOnce();
  int coloured = 0;
  int held = 0;
  for (const LevelCell& cell : cells) {
    const int id =
        cell.data.id == BehaviourDictionary::ALIAS_AIR_DOG ? BehaviourDictionary::TYPE_AIR_DOG : cell.data.id;
    // A random colour becomes a plain colour as the level loads.
    if (id == BehaviourDictionary::TYPE_RANDOM_COLOR_BUBBLE || BehaviourDictionary::IsNormalBubble(id)) ++coloured;
    const BaseBehaviour* behaviour = BehaviourDictionary::GetBehaviour(id, false);
    if (behaviour != nullptr && behaviour->IsSpecial()) ++held;
  }
  // The cannon loads only colours it finds on the board: steel, ice and the
  // like alone leave it nothing to fire, and the level would never end.
  if (coloured == 0) return file + ": holds no coloured bubble for the cannon to shoot; it cannot be played";

  if (dogs > 0) {
    // Nothing on the grid turns into a dog: the ones the file places are all
    // there will be.
    if (held >= dogs) return std::nullopt;
    return file + ": asks for " + std::to_string(dogs) + " dogs and holds " + std::to_string(held) +
           "; it cannot be won";
  }
  // One diamond lies under each cell of the top row, and no more.
  if (target.type_4 > LevelJSON::kColumns) {
    return file + ": asks for " + std::to_string(target.type_4) + " diamonds and holds " +
           std::to_string(LevelJSON::kColumns) + "; it cannot be won";
  }
  return std::nullopt;
}

std::vector<LevelCell> LevelReader::Cells(const LevelJSON& level) {
  std::vector<LevelCell> cells;
  const auto& entries = level.bubbles;
  const std::size_t first = static_cast<std::size_t>(LevelJSON::kSkippedEntries);
  if (entries.size() <= first) return cells;

  // Bounded by the largest row of any entry, so even an unordered file
  // cannot keep the walk going; it stops once every entry is taken.
  int rows = 0;
  // y counts from 1, so the largest y is also the number of rows to walk.
  for (std::size_t i = first; i < entries.size(); ++i) rows = std::max(rows, std::min(entries[i].y, kMaxRows));

  std::size_t next = first;
  for (int row = 0; row < rows && next < entries.size(); ++row) {
    for (int col = 0; col < LevelJSON::kColumns && next < entries.size(); ++col) {
      const BubbleData& e = entries[next];
      // For x 3, y 2 this matches at row 1, column 3 and gives index 1 * 11 + 3 = 14. An entry
      // whose cell the walk has already passed never matches, and the entries behind it are not
      // taken either.
      if (e.x == col && e.y - 1 == row) {
        // An empty cell's entry is used up too, or it would hold back those after it.
        ++next;
        if (!e.is_invalid) cells.push_back({row * LevelJSON::kColumns + col, e});
      }
    }
  }
  return cells;
}

}  // namespace game
