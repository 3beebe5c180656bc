#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace testing_support {

// A forked child that reports numbers down a pipe until the test kills it
// with SIGKILL: the crash tests' writer, stopped at a moment of their
// choosing. One still running when the object goes (after a failed
// assertion) is killed and reaped then, so no writer outlives its test.
class KilledChild {
 public:
  // Forks; the child runs body with the pipe's write end and never returns.
  explicit KilledChild(const std::function<void(int reportFd)>& body);
  ~KilledChild();
  KilledChild(const KilledChild&) = delete;
  KilledChild& operator=(const KilledChild&) = delete;

  // The pipe was made and the child forked.
  bool Started() const { return pid_ > 0; }
  // Waits up to timeoutMs for the child's next report and reads it into n;
  // false when none came.
  bool WaitForReport(int timeoutMs, std::uint64_t& n);
  // Kills the child with SIGKILL and reaps it: its wait status, or nothing
  // when it could not be killed or reaped.
  std::optional<int> Kill();
  // The last report left in the pipe, or `last` when there is none; after
  // Kill, the last report the child ever made.
  std::uint64_t LastReport(std::uint64_t last);

  // In the child: sends n; false when the pipe is gone.
  static bool Report(int reportFd, std::uint64_t n);
  // In the child: only what went wrong reaches the test's output, marked
  // with who said it.
  static void LogOnlyErrors(const char* who);

 private:
  pid_t pid_ = -1;
  int readFd_ = -1;
};

}  // namespace testing_support
