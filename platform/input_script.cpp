#include "platform/input_script.h"

#include <cctype>
#include <charconv>
#include <sstream>

#include "platform/application.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/log.h"

namespace eng {
namespace {
bool Num(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

bool InputScript::Parse(const std::string& text, const std::string& file, std::string& error) {
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& what) {
    error = file + ":" + std::to_string(lineNo) + ": " + what;
    return false;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    if (auto h = raw.find('#'); h != std::string::npos) raw.resize(h);
    std::istringstream ls(raw);
    std::vector<std::string> w;
    for (std::string t; ls >> t;) w.push_back(t);
    if (w.empty()) continue;
    ScriptStep s;
    s.line = lineNo;
    double when = 0;
    if (w[0].size() > 1 && w[0].back() == 's' && Num(w[0].substr(0, w[0].size() - 1), when) && when >= 0) {
      s.seconds = when;
    } else if (Num(w[0], when) && when >= 1 && when == static_cast<double>(static_cast<long long>(when))) {
      s.frame = static_cast<long long>(when);
    } else {
      return fail("expected a frame number (1 or more) or seconds such as 1.5s, not '" + w[0] + "'");
    }
    if (w.size() < 2) return fail("expected an action after the time");
    s.action = w[1];
    auto args = [&](size_t n) { return w.size() == n + 2; };
    if (s.action == "tap" || s.action == "down" || s.action == "move" || s.action == "up" || s.action == "hover") {
      double x = 0, y = 0;
      if (!args(2) || !Num(w[2], x) || !Num(w[3], y)) return fail(s.action + " needs a point: x y");
      if (x < 0 || x > 1920 || y < 0 || y > 1080) return fail("the point lies outside the 1920 x 1080 picture");
      s.point = {static_cast<float>(x), static_cast<float>(y)};
    } else if (s.action == "wheel") {
      double a = 0;
      if (!args(1) || !Num(w[2], a)) return fail("wheel needs a number of notches");
      s.amount = static_cast<float>(a);
    } else if (s.action == "screenshot") {
      if (!args(1)) return fail("screenshot needs a file name");
      s.file = w[2];
    } else if (s.action == "key") {
      // One letter or digit, or "space".
      bool one = args(1) && w[2].size() == 1 && std::isalnum(static_cast<unsigned char>(w[2][0]));
      if (!one && !(args(1) && w[2] == "space")) return fail("key needs a letter, a digit or space");
      s.file = w[2] == "space" ? " " : w[2];
    } else if (s.action == "back" || s.action == "quit") {
      if (!args(0)) return fail(s.action + " takes nothing more");
    } else {
      return fail("unknown action '" + s.action + "' (tap, down, move, up, hover, wheel, key, back, screenshot, quit)");
    }
    steps_.push_back(std::move(s));
  }
  return true;
}

bool InputScript::Load(const std::string& file, std::string& error) {
  std::string text;
  if (!Files::ReadAtMost(file, kMaxBytes, text, error)) {
    error = "cannot read the input script: " + error;
    return false;
  }
  return Parse(text, file, error);
}

Vec2 ScriptedBackend::ToScreen(Vec2 ref) {
  float k = static_cast<float>(Screen::height()) / 1080.0f;
  float kx = static_cast<float>(Screen::width()) / 1920.0f;
  return {ref.x * kx, (1080.0f - ref.y) * k};
}

bool ScriptedBackend::PumpEvents() {
  bool ok = inner_.PumpEvents();
  ++frame_;
  if (done_.size() != script_.steps().size()) done_.assign(script_.steps().size(), false);
  if (releasePending_) {
    Input::FeedPointerUp(releaseAt_);
    releasePending_ = false;
  }
  double now = Engine::Current() ? Engine::Current()->time().unscaled : 0;
  for (size_t i = 0; i < script_.steps().size(); ++i) {
    const ScriptStep& s = script_.steps()[i];
    if (done_[i]) continue;
    bool due = s.frame >= 0 ? frame_ >= s.frame : now + 1e-9 >= s.seconds;
    if (!due) continue;
    done_[i] = true;
    Vec2 p = ToScreen(s.point);
    if (s.action == "tap") {
      Input::FeedPointerDown(p);
      releasePending_ = true;
      releaseAt_ = p;
    } else if (s.action == "down") {
      Input::FeedPointerDown(p);
    } else if (s.action == "move") {
      Input::FeedPointerMove(p);
    } else if (s.action == "up") {
      Input::FeedPointerUp(p);
    } else if (s.action == "hover") {
      Input::FeedHover(p);
    } else if (s.action == "key") {
      Input::FeedKey(s.file[0]);
    } else if (s.action == "wheel") {
      Input::FeedWheel(s.amount);
    } else if (s.action == "back") {
      Input::FeedBack();
    } else if (s.action == "screenshot") {
      if (onScreenshot) onScreenshot(s.file);
      else Log::Warning("input script: no screenshots on the " + std::string(inner_.Name()) + " backend");
    } else if (s.action == "quit") {
      Application::Quit();
    }
  }
  return ok;
}

}  // namespace eng
