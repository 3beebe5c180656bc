/*
 * Gathers the complaints about a folder's level files into one list and prints them after the last
 * file, so that one bad file does not hide the next.
 */
#include "app/LevelCheck.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "game/level/LevelReader.h"

namespace app {

int LevelCheck::Run(const std::string& dir, std::FILE* out) {
  const engine::Resources folder(dir);
  std::vector<std::string> problems;
  int checked = 0;
  if (!folder.IsFolder()) {
    problems.push_back(dir + ": no such folder");
  }
  for (const std::string& name : folder.List("", ".json")) {
    // Other JSON files are skipped and not counted; a file with this prefix counts even when its
    // name or text is then rejected.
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
    const auto read = game::LevelReader::ReadForPlay(*text, name, *number);
    problems.insert(problems.end(), read.problems.begin(), read.problems.end());
    // What the game would play other than as written is a problem here.
    problems.insert(problems.end(), read.warnings.begin(), read.warnings.end());
  }
  for (const std::string& p : problems) std::fprintf(out, "%s\n", p.c_str());
  // One file can add several problems, so the second number may exceed the first.
  std::fprintf(out, "%d levels checked, %zu problems\n", checked, problems.size());
  return problems.empty() ? 0 : 1;
}

}  // namespace app
