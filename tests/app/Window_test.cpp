// The windowed game under a virtual X server: it opens its window, runs, and
// closes cleanly when the system asks it to (as the close button does).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "gtest/gtest.h"
#include "support/TempDir.h"

namespace {

bool OnPath(const char* program) {
  const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Reads from fd until the text shows up or the pipe closes.
bool WaitFor(int fd, const std::string& text, std::string& seen) {
  char buffer[512];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(n));
    if (seen.find(text) != std::string::npos) return true;
  }
}

class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const int devnull = ::open("/dev/null", O_WRONLY);
      ::dup2(devnull, STDERR_FILENO);
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "600x1000x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    // Xvfb writes the display number it took once it is ready.
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    ::close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

TEST(Window, OpensRunsAndClosesWhenAsked) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  VirtualDisplay display;
  ASSERT_FALSE(display.Display().empty()) << "Xvfb did not start";
  testing_support::TempDir data;

  int err[2];
  ASSERT_EQ(::pipe(err), 0);
  const pid_t game = ::fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    ::close(err[0]);
    ::dup2(err[1], STDERR_FILENO);
    ::setenv("DISPLAY", display.Display().c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The GL driver's own start-up allocation is lost when the driver is
    // unloaded at exit; only a full stack shows it is the driver's, which
    // the leak checker's suppressions then match.
    const char* lsan = std::getenv("LSAN_OPTIONS");
    const std::string options = std::string(lsan != nullptr ? lsan : "") +
                                (lsan != nullptr && lsan[0] != '\0' ? ":" : "") + "fast_unwind_on_malloc=0";
    ::setenv("LSAN_OPTIONS", options.c_str(), 1);
    ::execl(MORVELINTA_BINARY, MORVELINTA_BINARY, "--size", "360x640", "--data-dir", data.Str().c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(err[1]);
  std::string seen;
  const bool opened = WaitFor(err[0], "open at 360x640", seen);
  ::kill(game, SIGTERM);
  WaitFor(err[0], "\x01never", seen);  // drain until the game closes its end
  ::close(err[0]);
  int status = 0;
  ::waitpid(game, &status, 0);

  EXPECT_TRUE(opened) << seen;
  ASSERT_TRUE(WIFEXITED(status)) << "the game died by a signal instead of closing";
  EXPECT_EQ(WEXITSTATUS(status), 0) << seen;
}

}  // namespace
