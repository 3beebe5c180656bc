/*
 * Reads commands line by line, carries each out on a DriveSession and prints one JSON object for
 * it. Run splits a line into words, Driver::Do picks the action by the first word, and the answer
 * is written and flushed before the next line is read. Bad input and exceptions become answers
 * with ok set to false, so a faulty command does not end the run. The loop ends when the input
 * does, or once Driver is done, through the quit command or the game's own wish to close.
 */
#include "app/DriveCommand.h"

#include <cmath>
#include <locale>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/DriveSession.h"
#include "app/DriveState.h"
#include "app/ReachableButtons.h"
#include "engine/runtime/Runtime.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

constexpr double kLongestWait = 3600.0;

// The ordered JSON type keeps keys in the order they were added, so "ok" comes first in the line.
Json Fail(const std::string& error) {
  Json j;
  j["ok"] = false;
  j["error"] = error;
  return j;
}

Json Ok() {
  Json j;
  j["ok"] = true;
  return j;
}

// The words after the verb, each a number: false when one is not.
bool Numbers(const std::vector<std::string>& words, std::size_t first, std::size_t count, std::vector<double>& out) {
  // Checked first because the loop indexes words up to first + count - 1.
  if (words.size() < first + count) return false;
  for (std::size_t i = first; i < first + count; ++i) {
    std::istringstream in(words[i]);
    in.imbue(std::locale::classic());
    double v = 0.0;
    in >> v;
    // fail() comes before peek(), which would itself set the fail flag at the end of the text. A
    // leftover character, as in "12px", is refused.
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(v)) return false;
    out.push_back(v);
  }
  return true;
}

engine::Vec2 Point(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// Owns the session for the whole run. done_ is what stops Run's loop.
class Driver {
 public:
  explicit Driver(const Options& o) : session_(o), options_(o) {}

  bool Done() const { return done_; }
  // The game asked to close (its own quit button): it leaves as on quit.
  void AfterCommand() {
    // Testing done_ first keeps Quit from being called a second time after the quit command.
    if (!done_ && session_.QuitRequested()) {
      session_.Quit();
      done_ = true;
    }
  }

  // Needs at least one word, which Run ensures by skipping blank lines.
  Json Do(const std::vector<std::string>& w) {
    const std::string& verb = w[0];
    const std::size_t args = w.size() - 1;
    // Gives the usage error when the count is wrong and nothing when it is right, so the caller
    // returns only if it holds a value.
    auto arity = [&](std::size_t n, const char* usage) -> std::optional<Json> {
      if (args != n) return Fail(std::string("usage: ") + usage);
      return std::nullopt;
    };
    std::vector<double> n;
    if (verb == "state") {
      if (auto e = arity(0, "state")) return *e;
      return DriveState::Of(session_);
    }
    if (verb == "tap") {
      if (args == 0) return Fail("usage: tap ID");
      std::string id = w[1];
      // Puts a label of several words together again with single spaces: "tap Play again" looks
      // for "Play again".
      for (std::size_t i = 2; i < w.size(); ++i) id += " " + w[i];
      return Tap(id);
    }
    if (verb == "tap-at") {
      if (args != 2 || !Numbers(w, 1, 2, n)) return Fail("usage: tap-at X Y (window pixels)");
      session_.TapAt(Point(n[0], n[1]));
      return Ok();
    }
    if (verb == "drag") {
      // Passing args as the count has the optional fifth number checked too; n[4] exists only in
      // that case.
      if ((args != 4 && args != 5) || !Numbers(w, 1, args, n)) return Fail("usage: drag X1 Y1 X2 Y2 [SECONDS]");
      const double seconds = args == 5 ? n[4] : 0.3;
      if (seconds < 0.0 || seconds > 60.0) return Fail("drag: seconds from 0 to 60");
      session_.Drag(Point(n[0], n[1]), Point(n[2], n[3]), seconds);
      return Ok();
    }
    if (verb == "shoot") {
      if (args != 2 || !Numbers(w, 1, 2, n)) return Fail("usage: shoot X Y (window pixels)");
      const std::string error = session_.Shoot(Point(n[0], n[1]));
      return error.empty() ? Ok() : Fail(error);
    }
    if (verb == "key") {
      if (auto e = arity(1, "key NAME (escape, f1..f12)")) return *e;
      return Key(w[1]);
    }
    if (verb == "wait") {
      if (args != 1 || !Numbers(w, 1, 1, n)) return Fail("usage: wait SECONDS");
      if (n[0] < 0.0 || n[0] > kLongestWait) return Fail("wait: seconds from 0 to 3600");
      session_.Wait(n[0]);
      return Ok();
    }
    if (verb == "clock") {
      // The sign is required, so "clock 60" is refused. The 1e10 bound keeps the cast to long long
      // in range.
      if (args != 1 || (w[1].front() != '+' && w[1].front() != '-') || !Numbers(w, 1, 1, n) ||
          std::floor(n[0]) != n[0] || std::fabs(n[0]) > 1e10) {
        return Fail("usage: clock +SECONDS or clock -SECONDS (whole seconds)");
      }
      session_.MoveDeviceClock(static_cast<long long>(n[0]));
      Json j = Ok();
      j["moved"] = static_cast<long long>(n[0]);
      return j;
    }
    if (verb == "screenshot") {
      if (args != 1) return Fail("usage: screenshot FILE");
      const std::string error = session_.Screenshot(w[1]);
      return error.empty() ? Ok() : Fail(error);
    }
    if (verb == "quit") {
      if (auto e = arity(0, "quit")) return *e;
      session_.Quit();
      // Run still prints this answer before it looks at Done().
      done_ = true;
      return Ok();
    }
    return Fail("unknown command \"" + verb +
                "\" (state, tap, tap-at, drag, shoot, key, wait, clock, screenshot or quit)");
  }

 private:
  // Looks through all ids before any text, so a button whose id matches wins over an earlier one
  // that merely shows that text. hit points into buttons, which must outlive it.
  Json Tap(const std::string& id) {
    const auto buttons = ReachableButtons::Find(session_.Runtime());
    const ReachableButtons::Entry* hit = nullptr;
    for (const auto& b : buttons) {
      if (b.id == id) {
        hit = &b;
        break;
      }
    }
    if (hit == nullptr) {
      for (const auto& b : buttons) {
        if (!b.text.empty() && b.text == id) {
          hit = &b;
          break;
        }
      }
    }
    if (hit == nullptr) return Fail("no button \"" + id + "\" to tap now");
    session_.TapAt(hit->centre);
    Json j = Ok();
    j["tapped"] = hit->id;
    return j;
  }

  Json Key(const std::string& name) {
    if (name == "escape" || name == "back") {
      session_.PressBack();
      return Ok();
    }
    if (name.size() >= 2 && (name[0] == 'f' || name[0] == 'F')) {
      std::vector<double> n;
      // The empty first word only fills place 0, as Numbers starts at 1. "f5" gives 5; "f13" and
      // "f1.5" are refused.
      if (Numbers({"", name.substr(1)}, 1, 1, n) && n[0] >= 1 && n[0] <= 12 && std::floor(n[0]) == n[0]) {
        session_.PressKey(static_cast<int>(n[0]));
        return Ok();
      }
    }
    return Fail("unknown key \"" + name + "\" (escape, f1..f12)");
  }

  DriveSession session_;
  Options options_;
  bool done_ = false;
};

// Splits at any run of white space, so a carriage return at the line's end vanishes and no word is
// empty.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

}  // namespace

int DriveCommand::Run(const Options& options, std::istream& commands, std::FILE* out) {
  Driver driver(options);
  std::string line;
  // Done() is tested first, so no further line is taken from the input after quitting.
  while (!driver.Done() && std::getline(commands, line)) {
    const auto words = Words(line);
    if (words.empty() || words[0][0] == '#') continue;
    Json answer;
    try {
      answer = driver.Do(words);
    } catch (const std::exception& e) {
      answer = Fail(std::string("the command failed: ") + e.what());
    }
    // Indent -1 keeps the object on one line. The replace handler swaps invalid UTF-8, perhaps
    // echoed from a command, for a replacement character; the default would throw, and this call
    // is outside the try.
    std::fprintf(out, "%s\n", answer.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
    // Lets a script at the other end of a pipe read each answer before sending its next command.
    std::fflush(out);
    driver.AfterCommand();
  }
  return 0;
}

}  // namespace app
