#include "support/ProgramRunner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "support/TempDir.h"

namespace testing_support {

ProgramRun RunProgram(const ProgramCall& call) {
  const std::filesystem::path outFile = call.folder / "stdout";
  const std::filesystem::path errFile = call.folder / "stderr";
  std::vector<std::string> args = call.args;
  std::string program = MORVELINTA_BINARY;
  // Nothing buffered may be written twice, by the child as well.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
    if (!call.input.empty()) {
      const int in = ::open(call.input.c_str(), O_RDONLY);
      if (in < 0 || ::dup2(in, 0) < 0) ::_exit(126);
    }
    for (const auto& [name, value] : call.env) ::setenv(name.c_str(), value.c_str(), 1);
    for (const auto& name : call.unset) ::unsetenv(name.c_str());
    if (!call.workingDir.empty() && ::chdir(call.workingDir.c_str()) != 0) ::_exit(126);
    std::vector<char*> argv;
    argv.push_back(program.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ProgramRun run;
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadFile(outFile);
  run.err = ReadFile(errFile);
  return run;
}

}  // namespace testing_support
