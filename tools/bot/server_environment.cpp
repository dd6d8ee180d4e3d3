#include "tools/bot/server_environment.h"

#include <stdlib.h>

#include <filesystem>

extern char** environ;

ServerEnvironment::ServerEnvironment() {
  std::error_code ec;
  if (!std::filesystem::is_directory("/dev/shm", ec)) return;
  std::string tmpl = "/dev/shm/keltrovia-bot-XXXXXX";
  if (char* d = ::mkdtemp(tmpl.data())) scratch_ = d;
}

ServerEnvironment::~ServerEnvironment() {
  std::error_code ec;
  if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ec);
}

std::vector<std::string> ServerEnvironment::Variables() const {
  std::vector<std::string> vars;
  bool tunables = false;
  for (char** e = environ; e && *e; ++e) {
    std::string v = *e;
    if (!scratch_.empty() && v.rfind("TMPDIR=", 0) == 0) continue;
    tunables = tunables || v.rfind("GLIBC_TUNABLES=", 0) == 0;
    vars.push_back(std::move(v));
  }
  if (!scratch_.empty()) vars.push_back("TMPDIR=" + scratch_);
  if (!tunables) vars.push_back("GLIBC_TUNABLES=glibc.malloc.hugetlb=1");
  return vars;
}
