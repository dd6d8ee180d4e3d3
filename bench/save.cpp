// One save and one load of a full player record: every star of 30 levels in three modes and
// all 35 upgrades bought. The save includes the atomic replace (temporary file, flush, rename).
#include <benchmark/benchmark.h>

#include "core/the_data_manager.h"
#include "platform/headless/harness.h"
#include "platform/log.h"

namespace {

struct World {
  eng::Harness h{Options()};
  TheDataManager* dm = nullptr;
  static eng::HarnessOptions Options() {
    eng::HarnessOptions o;
    o.assetsRoot = KEL_TEST_ASSETS;
    return o;
  }
  World() {
    eng::Log::SetEcho(false);
    dm = h.engine().CreateObject("TheDataManager")->AddComponent<TheDataManager>();
    h.Step(1);
    ThePlayerData& p = TheDataManager::THE_PLAYER_DATA;
    for (int i = 0; i < 30; ++i) {
      p.SetStar(i, 3, DIFFICUFT::Normal);
      p.SetStar(i, 3, DIFFICUFT::Hard);
      p.SetStar(i, 3, DIFFICUFT::Nightmate);
    }
    for (auto& u : dm->UPGRADE_DATA_MANAGER.MY_LIST) {
      u.bActived = true;
      p.SetActiveOfUpgradeSystem(eng::EnumName(u.eUpgrade), true);
    }
    dm->SerialzerPlayerData();
  }
};

void BM_SaveFullRecord(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    bool ok = w.dm->SerialzerPlayerData();
    benchmark::DoNotOptimize(ok);
    eng::Log::Clear();
  }
}
BENCHMARK(BM_SaveFullRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadFullRecord(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    auto rec = w.dm->DeserialzerPlayerData();
    benchmark::DoNotOptimize(rec);
    eng::Log::Clear();
  }
}
BENCHMARK(BM_LoadFullRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
