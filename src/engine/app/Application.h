#pragma once

#include <string>
#include <vector>

namespace engine {

// What the game may ask of the program around it: open a link in the
// system's browser, and quit. A run without a window (headless, tests)
// never starts a browser: the links asked for are kept and logged, so a
// test can see them and a script's machine is left alone.
class Application {
 public:
  // Hands the link to the system's browser when the front end allows it;
  // always logs it and keeps it. False when the system refused it.
  bool OpenURL(const std::string& url);
  // The windowed front end lets links reach the browser.
  void SetOpensLinks(bool on) { opensLinks_ = on; }
  bool OpensLinks() const { return opensLinks_; }
  // Every link asked for this run, oldest first.
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

  // The program ends after the frame in which this was asked.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }

 private:
  bool opensLinks_ = false;
  bool quitRequested_ = false;
  std::vector<std::string> openedUrls_;
};

}  // namespace engine
