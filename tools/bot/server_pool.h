#pragma once
// A fixed number of `keltrovia-bot --serve` processes (see game_server.h), each playing one game
// at a time. A request waits for a free server; when several wait, the one of the highest
// priority goes first (the campaign gives the longer levels' games a higher one, so two cores
// are not left finishing one long level at the end), and among equals the one asked first.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

class ServerPool {
 public:
  // Starts `count` servers: `program` with `args` (stderr to /dev/null), in `environment`
  // ("NAME=value" each; empty: this process's own). Starts none when the program cannot run;
  // every request then answers "".
  ServerPool(const std::string& program, const std::vector<std::string>& args, int count,
             const std::vector<std::string>& environment = {});
  ~ServerPool();
  ServerPool(const ServerPool&) = delete;
  ServerPool& operator=(const ServerPool&) = delete;

  // The server's answer line (no newline); "" when no server answered.
  std::string Ask(const std::string& request, int priority);
  // Requests waiting for a server now.
  size_t Waiting();

 private:
  struct Server {
    pid_t pid = -1;
    int to = -1, from = -1;
    std::string pending;  // read past the last answer
  };
  static bool Start(const std::string& program, const std::vector<std::string>& args, char** envp, Server& s);
  static std::string Exchange(Server& s, const std::string& request);

  // A request waiting for a server; a server that comes free is handed to the first in line.
  static constexpr size_t kNone = static_cast<size_t>(-1);
  struct Waiter {
    std::condition_variable handed;
    size_t server = kNone;
  };

  std::vector<Server> servers_;
  std::mutex m_;
  std::vector<size_t> free_;
  // By (higher priority first, then order of asking).
  std::map<std::pair<int, uint64_t>, Waiter*> waiting_;
  uint64_t asked_ = 0;
};
