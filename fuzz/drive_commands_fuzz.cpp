// The command reader of `morvelinta drive` on any bytes: the commands run
// the whole game from its title, through the command itself, with the save
// data in a scratch folder. Each must be answered; nothing may hang or
// fault. Inputs that ask for a screenshot are left out: that command writes
// wherever it is told.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/DriveCommand.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::FuzzScratch::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::FILE* const nowhere = std::fopen("/dev/null", "w");
  const std::string commands(reinterpret_cast<const char*>(data), size);
  if (commands.find("screenshot") != std::string::npos) return -1;
  fuzz::FuzzScratch::Clear();
  app::Options options;
  options.mode = app::Options::Mode::Drive;
  options.seed = 1;
  options.dataDir = fuzz::FuzzScratch::Dir();
  std::istringstream in(commands);
  app::DriveCommand::Run(options, in, nowhere);
  return 0;
}
