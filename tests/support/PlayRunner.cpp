#include "support/PlayRunner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace testing_support {

std::string FixtureLevel(const std::string& name) {
  return (std::filesystem::path(MORVELINTA_TEST_DATA) / ".." / "fixtures" / "levels" / name).string();
}

PlayRun PlayRunner::Play(std::vector<std::string> args, const std::string& script) {
  const std::filesystem::path in = tmp_.Write("script.txt", script);
  const std::filesystem::path out = tmp_.Path() / "out";
  const std::filesystem::path err = tmp_.Path() / "err";
  args.insert(args.begin(), "play");
  args.push_back("--data-dir");
  args.push_back((tmp_.Path() / "data").string());
  // Nothing buffered may be written twice, by the child as well.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int i = ::open(in.c_str(), O_RDONLY);
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (i < 0 || o < 0 || e < 0 || ::dup2(i, 0) < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(126);
    std::vector<char*> argv;
    std::string program = MORVELINTA_BINARY;
    argv.push_back(program.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  PlayRun run;
  int status = 0;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid) {
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  return run;
}

std::vector<nlohmann::json> PlayRunner::Lines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line, nullptr, false));
  return lines;
}

}  // namespace testing_support
