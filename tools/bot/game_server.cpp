#include "tools/bot/game_server.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <sstream>
#include <vector>

#include "platform/enum.h"
#include "platform/templates.h"

namespace {

template <class T>
bool Whole(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool WriteAll(int fd, const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    ssize_t n = ::write(fd, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string ReadAll(int fd) {
  std::string out;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return out;
    out.append(buf, static_cast<size_t>(n));
  }
}

// One game in a forked copy of this process. The child answers with its result line, then
// one "template PATH" line for each template it had loaded.
std::string PlayForked(const BotOptions& opt, std::vector<std::string>& templates) {
  int fds[2];
  if (::pipe(fds) != 0) return "error: no pipe for the game";
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return "error: the game's process does not start";
  }
  if (pid == 0) {
    ::close(fds[0]);
    BotResult r = PlayLevel(opt);
    std::string reply = r.error.empty() ? r.Line() : "error: " + r.error;
    reply += "\n";
    for (const std::string& t : eng::Resources::CachedTemplates()) reply += "template " + t + "\n";
    // Straight out: the copy's static state belongs to the server.
    ::_exit(WriteAll(fds[1], reply) ? 0 : 1);
  }
  ::close(fds[1]);
  std::string text = ReadAll(fds[0]);
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  std::istringstream lines(text);
  std::string reply, line;
  std::getline(lines, reply);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || reply.empty())
    return WIFSIGNALED(status) ? "error: the game stopped on signal " + std::to_string(WTERMSIG(status)) : "error: the game gave no result";
  while (std::getline(lines, line))
    if (line.rfind("template ", 0) == 0) templates.push_back(line.substr(9));
  return reply;
}

}  // namespace

std::string GameRequest(int level, const std::string& mode, int seed, const std::string& budget) {
  return "level=" + std::to_string(level) + " mode=" + mode + " seed=" + std::to_string(seed) + " budget=" + budget;
}

bool ReadGameRequest(const std::string& line, BotOptions& opt, std::string& error) {
  std::istringstream words(line);
  std::string word;
  bool level = false, mode = false, seed = false, budget = false;
  auto fail = [&](const std::string& why) {
    error = why;
    return false;
  };
  while (words >> word) {
    size_t eq = word.find('=');
    std::string key = word.substr(0, eq), value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
    if (key == "level") {
      level = Whole(value, opt.level) && opt.level >= 1;
      if (!level) return fail("level needs a level number from 1, not '" + value + "'");
    } else if (key == "mode") {
      for (int i = 0; i < eng::EnumCount<DIFFICUFT>() && !mode; ++i)
        if (value == eng::EnumName(static_cast<DIFFICUFT>(i))) {
          opt.mode = static_cast<DIFFICUFT>(i);
          mode = true;
        }
      if (!mode) return fail("mode needs Normal, Hard or Nightmate, not '" + value + "'");
    } else if (key == "seed") {
      seed = Whole(value, opt.seed);
      if (!seed) return fail("seed needs a whole number, not '" + value + "'");
    } else if (key == "budget") {
      budget = Whole(value, opt.budget) && opt.budget > 0 && opt.budget <= 1;
      if (!budget) return fail("budget needs a fraction F with 0 < F <= 1, not '" + value + "'");
    } else {
      return fail("unknown field '" + key + "' (a request has level, mode, seed and budget)");
    }
  }
  if (!level || !mode || !seed || !budget) return fail("a request needs level, mode, seed and budget");
  return true;
}

int ServeGames(const BotOptions& base, int in, int out) {
  // The root a game's engine sets, set here first, so the templates loaded here are its own.
  if (!base.assetsDir.empty()) eng::Resources::SetRoot(base.assetsDir);
  std::string pending;
  char buf[4096];
  for (;;) {
    size_t nl;
    while ((nl = pending.find('\n')) == std::string::npos) {
      ssize_t n = ::read(in, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return 0;
      pending.append(buf, static_cast<size_t>(n));
    }
    std::string line = pending.substr(0, nl);
    pending.erase(0, nl + 1);
    BotOptions opt = base;
    std::string error, reply;
    if (!ReadGameRequest(line, opt, error)) {
      reply = "error: " + error;
    } else {
      std::vector<std::string> templates;
      reply = PlayForked(opt, templates);
      for (const std::string& t : templates) eng::Resources::LoadTemplate(t);
    }
    if (!WriteAll(out, reply + "\n")) return 1;
  }
}
