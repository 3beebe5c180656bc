#include "support/ProgramRunner.h"

#include <cstdio>
#include <cstdlib>

#include "support/TempDir.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <nlohmann/json.hpp>

// A program on Node.js cannot fork: Node's own child_process runs the game's Node.js build
// (MORVELINTA_BINARY, a script) on the same Node.js with the flags this program was given, its
// standard streams on the same files as the desktop's child has them. Returns the exit code,
// 128 + the signal, or -1 when it did not start.
// clang-format off
EM_JS(int, morvelinta_run_program, (const char* text), {
  const call = JSON.parse(UTF8ToString(text));
  const fs = require('fs');
  const env = Object.assign({}, process.env, call.env);
  for (const name of call.unset) delete env[name];
  const stdio = [call.input ? fs.openSync(call.input, 'r') : 'inherit', fs.openSync(call.out, 'w'), fs.openSync(call.err, 'w')];
  const run = require('child_process').spawnSync(process.execPath, process.execArgv.concat([call.program], call.args),
    {stdio: stdio, env: env, cwd: call.cwd || undefined});
  for (const fd of stdio) if (typeof fd === 'number') fs.closeSync(fd);
  if (run.error) return -1;
  if (run.status !== null) return run.status;
  return 128 + (require('os').constants.signals[run.signal] || 0);
});
// clang-format on
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace testing_support {

#if defined(__EMSCRIPTEN__)
ProgramRun RunProgram(const ProgramCall& call) {
  nlohmann::json env = nlohmann::json::object();
  for (const auto& [name, value] : call.env) env[name] = value;
  const nlohmann::json text = {{"program", MORVELINTA_BINARY},
                               {"args", call.args},
                               {"out", (call.folder / "stdout").string()},
                               {"err", (call.folder / "stderr").string()},
                               {"input", call.input.string()},
                               {"env", env},
                               {"unset", call.unset},
                               {"cwd", call.workingDir.string()}};
  std::fflush(nullptr);
  ProgramRun run;
  run.exitCode = morvelinta_run_program(text.dump().c_str());
  if (run.exitCode < 0) return run;
  run.out = ReadFile(call.folder / "stdout");
  run.err = ReadFile(call.folder / "stderr");
  return run;
}
#else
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
#endif

}  // namespace testing_support
