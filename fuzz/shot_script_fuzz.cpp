// The shot script reader of `morvelinta play` on any bytes: the script is
// read and played on the first level, through the command itself, with the
// save data in a scratch folder. Every command must either play or be
// refused with a message; nothing may hang or fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/PlayCommand.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::FuzzScratch::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::FILE* const nowhere = std::fopen("/dev/null", "w");
  fuzz::FuzzScratch::Clear();
  app::Options options;
  options.mode = app::Options::Mode::Play;
  options.level = 1;
  options.seed = 1;
  options.dataDir = fuzz::FuzzScratch::Dir();
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  app::PlayCommand::Run(options, script, nowhere);
  return 0;
}
