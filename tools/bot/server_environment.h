#pragma once
// What the campaign's game servers run in: this process's environment, tuned for thousands of
// short games that each fork, play and exit. Neither setting changes what a game does.
// - TMPDIR: a folder in memory (/dev/shm, where it exists), as each game's throwaway data folder
//   goes there: every save a game writes is flushed, which on a disk is much of a short game's
//   time. The folder goes with this object.
// - GLIBC_TUNABLES=glibc.malloc.hugetlb=1 (unless the environment sets tunables already): the
//   heap in huge pages, so a fresh game's memory comes in a few faults, not thousands.
#include <string>
#include <vector>

class ServerEnvironment {
 public:
  ServerEnvironment();
  ~ServerEnvironment();
  ServerEnvironment(const ServerEnvironment&) = delete;
  ServerEnvironment& operator=(const ServerEnvironment&) = delete;

  // "NAME=value" each.
  std::vector<std::string> Variables() const;
  // The folder in memory; empty where there is none (the system's temporary folder then).
  const std::string& ScratchFolder() const { return scratch_; }

 private:
  std::string scratch_;
};
