#pragma once
// The end of a launching benchmark's main(): the benchmarks run when the window could open,
// then the data folder its launches saved into is removed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

inline int RunThenRemove(int argc, char** argv, bool canRun, const std::string& dataDir) {
  if (canRun) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);  // the launches' saves and settings
  return 0;
}

}  // namespace bench
