#include "tools/bot/server_pool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

extern char** environ;

bool ServerPool::Start(const std::string& program, const std::vector<std::string>& args, char** envp, Server& s) {
  int toServer[2], fromServer[2];
  // Close-on-exec, so no server holds another's pipe open (its end would never see the close).
  if (::pipe2(toServer, O_CLOEXEC) != 0) return false;
  if (::pipe2(fromServer, O_CLOEXEC) != 0) {
    ::close(toServer[0]);
    ::close(toServer[1]);
    return false;
  }
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, toServer[0], 0);
  posix_spawn_file_actions_adddup2(&fa, fromServer[1], 1);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, program.c_str(), &fa, nullptr, argv.data(), envp);
  posix_spawn_file_actions_destroy(&fa);
  ::close(toServer[0]);
  ::close(fromServer[1]);
  if (rc != 0) {
    ::close(toServer[1]);
    ::close(fromServer[0]);
    return false;
  }
  s.pid = pid;
  s.to = toServer[1];
  s.from = fromServer[0];
  return true;
}

ServerPool::ServerPool(const std::string& program, const std::vector<std::string>& args, int count,
                       const std::vector<std::string>& environment) {
  // A server that stops makes a write fail, not this process end.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> env = environment;
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  for (int i = 0; i < count; ++i) {
    Server s;
    if (!Start(program, args, env.empty() ? environ : envp.data(), s)) break;
    free_.push_back(servers_.size());
    servers_.push_back(std::move(s));
  }
}

ServerPool::~ServerPool() {
  for (Server& s : servers_) {
    ::close(s.to);  // the server's input ends: it returns
    ::close(s.from);
    int status = 0;
    while (::waitpid(s.pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

std::string ServerPool::Exchange(Server& s, const std::string& request) {
  std::string line = request + "\n";
  for (size_t done = 0; done < line.size();) {
    ssize_t n = ::write(s.to, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return "";
    done += static_cast<size_t>(n);
  }
  char buf[1024];
  size_t nl;
  while ((nl = s.pending.find('\n')) == std::string::npos) {
    ssize_t n = ::read(s.from, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return "";
    s.pending.append(buf, static_cast<size_t>(n));
  }
  std::string answer = s.pending.substr(0, nl);
  s.pending.erase(0, nl + 1);
  return answer;
}

std::string ServerPool::Ask(const std::string& request, int priority) {
  size_t which;
  {
    std::unique_lock lock(m_);
    if (servers_.empty()) return "";
    if (!free_.empty() && waiting_.empty()) {
      which = free_.back();
      free_.pop_back();
    } else {
      // Negated, so the first entry is the highest priority asked first.
      Waiter self;
      waiting_.emplace(std::make_pair(-priority, asked_++), &self);
      self.handed.wait(lock, [&] { return self.server != kNone; });
      which = self.server;
    }
  }
  std::string answer = Exchange(servers_[which], request);
  {
    std::lock_guard lock(m_);
    if (waiting_.empty()) {
      free_.push_back(which);
    } else {
      // Straight to the first in line, which alone is woken.
      Waiter* next = waiting_.begin()->second;
      waiting_.erase(waiting_.begin());
      next->server = which;
      next->handed.notify_one();
    }
  }
  return answer;
}

size_t ServerPool::Waiting() {
  std::lock_guard lock(m_);
  return waiting_.size();
}
