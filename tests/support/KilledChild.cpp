/*
 * Forks a child that writes fixed-size numbers into a pipe and lets the parent wait for them, kill
 * the child and drain what is left. The parent closes its own write end after the fork, so the
 * pipe reads as ended once the child is dead, and LastReport relies on that to stop.
 */
#include "support/KilledChild.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "engine/core/Log.h"

namespace testing_support {
namespace {

// Reads one report; false at the end of the pipe.
bool ReadReport(int fd, std::uint64_t& n) {
  char* out = reinterpret_cast<char*>(&n);
  std::size_t got = 0;
  while (got < sizeof n) {
    // A read may bring fewer than the eight bytes of a report, so the rest is asked for until n is
    // full.
    const ssize_t r = ::read(fd, out + got, sizeof n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    got += static_cast<std::size_t>(r);
  }
  return true;
}

}  // namespace

KilledChild::KilledChild(const std::function<void(int reportFd)>& body) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  // What the test has buffered must not be written twice, once by the child.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    body(fds[1]);
    ::_exit(127);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return;
  }
  pid_ = pid;
  readFd_ = fds[0];
}

KilledChild::~KilledChild() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (readFd_ >= 0) ::close(readFd_);
}

bool KilledChild::WaitForReport(int timeoutMs, std::uint64_t& n) {
  pollfd p{readFd_, POLLIN, 0};
  return ::poll(&p, 1, timeoutMs) == 1 && ReadReport(readFd_, n);
}

std::optional<int> KilledChild::Kill() {
  if (pid_ <= 0 || ::kill(pid_, SIGKILL) != 0) return std::nullopt;
  int status = 0;
  if (::waitpid(pid_, &status, 0) != pid_) return std::nullopt;
  // The pid is reaped and may be reused, so the destructor must not signal it again.
  pid_ = -1;
  return status;
}

std::uint64_t KilledChild::LastReport(std::uint64_t last) {
  // While the child still runs with the pipe open, this loop blocks for further reports.
  for (std::uint64_t n = 0; ReadReport(readFd_, n);) last = n;
  return last;
}

bool KilledChild::Report(int reportFd, std::uint64_t n) {
  return ::write(reportFd, &n, sizeof n) == static_cast<ssize_t>(sizeof n);
}

void KilledChild::LogOnlyErrors(const char* who) {
  engine::Log::SetSink([who](engine::LogLevel level, std::string_view tag, std::string_view text) {
    if (level == engine::LogLevel::Error) {
      std::fprintf(stderr, "%s: %.*s: %.*s\n", who, static_cast<int>(tag.size()), tag.data(),
                   static_cast<int>(text.size()), text.data());
    }
  });
}

}  // namespace testing_support
