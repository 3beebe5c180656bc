#include "app/LevelCheck.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/level/LevelReader.h"

namespace app {

std::optional<std::string> LevelCheck::CannotBeWon(const game::LevelJSON& level, const std::string& file) {
  const int dogs = level.target_bubbles.DogTarget();
  // Nothing on the board: the cannon has no colour to load, and the level
  // would never end.
  if (game::LevelReader::Cells(level).empty()) return file + ": holds no bubbles; it cannot be played";
  if (dogs <= 0 && level.target_bubbles.type_4 <= 0) {
    return file + ": asks for no dogs and no diamonds; it would be won before a shot";
  }
  if (dogs <= 0) return std::nullopt;  // a diamond level
  // Nothing on the grid turns into a dog: the ones the file places are all
  // there will be.
  game::BehaviourDictionary::RegisterOnce();
  int held = 0;
  for (const game::LevelCell& cell : game::LevelReader::Cells(level)) {
    const int id = cell.data.id == kAirDogAlias ? game::BehaviourDictionary::TYPE_AIR_DOG : cell.data.id;
    const game::BaseBehaviour* behaviour = game::BehaviourDictionary::GetBehaviour(id, false);
    if (behaviour != nullptr && behaviour->IsSpecial()) ++held;
  }
  if (held >= dogs) return std::nullopt;
  return file + ": asks for " + std::to_string(dogs) + " dogs and holds " + std::to_string(held) + "; it cannot be won";
}

int LevelCheck::Run(const std::string& dir, std::FILE* out) {
  const engine::Resources folder(dir);
  std::vector<std::string> problems;
  int checked = 0;
  if (!folder.IsFolder()) {
    problems.push_back(dir + ": no such folder");
  }
  for (const std::string& name : folder.List("", ".json")) {
    if (name.rfind("level_", 0) != 0) continue;
    ++checked;
    const auto number = game::LevelReader::NumberOfFileName(name);
    if (!number) {
      problems.push_back(name + ": the name is not level_N.json with N a level number");
      continue;
    }
    const auto text = folder.LoadText(name);
    if (!text) {
      problems.push_back(name + ": cannot be read");
      continue;
    }
    const auto read = game::LevelReader::Read(*text, name, *number);
    problems.insert(problems.end(), read.problems.begin(), read.problems.end());
    if (read.level) {
      if (auto unwinnable = CannotBeWon(*read.level, name)) problems.push_back(*unwinnable);
    }
  }
  for (const std::string& p : problems) std::fprintf(out, "%s\n", p.c_str());
  std::fprintf(out, "%d levels checked, %zu problems\n", checked, problems.size());
  return problems.empty() ? 0 : 1;
}

}  // namespace app
