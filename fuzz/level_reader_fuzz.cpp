// The level reader on any bytes: a level file as the game reads it (Read,
// and ReadForPlay, which also refuses levels that could never be played
// out), then the same file through check-levels. Whatever the reader
// accepts must lay out into cells, without a fault; check-levels passes
// what the game plays with no warning.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "app/LevelCheck.h"
#include "fuzz/FuzzScratch.h"
#include "game/level/LevelReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::FuzzScratch::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = game::LevelReader::Read(text, "level_0.json", 0);
  // A level comes with no problems, problems with no level.
  if (read.level.has_value() == !read.problems.empty()) std::abort();
  // The number of problems listed is bounded, however bad the file.
  if (read.problems.size() > game::LevelReader::kMaxProblemsListed + 1) std::abort();
  if (read.warnings.size() > game::LevelReader::kMaxProblemsListed + 1) std::abort();
  if (read.level) {
    const auto cells = game::LevelReader::Cells(*read.level);
    if (cells.size() > static_cast<std::size_t>(game::LevelReader::kMaxRows + 1) * 11) std::abort();
  }
  {
    std::ofstream file(fuzz::FuzzScratch::Dir() + "/level_0.json", std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  const auto forPlay = game::LevelReader::ReadForPlay(text, "level_0.json", 0);
  if (forPlay.level.has_value() == !forPlay.problems.empty()) std::abort();
  // What the game plays is what the reader read.
  if (forPlay.level && (!read.level || !(*forPlay.level == *read.level))) std::abort();
  static std::FILE* const nowhere = std::fopen("/dev/null", "w");
  const int status = app::LevelCheck::Run(fuzz::FuzzScratch::Dir(), nowhere);
  // check-levels passes exactly the files the game would play as written:
  // a cell the game shows cut by the screen's edge fails it too.
  if ((forPlay.level.has_value() && forPlay.warnings.empty()) != (status == 0)) std::abort();
  return 0;
}
