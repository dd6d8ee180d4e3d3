// The frame cost of the object model: 2000 active objects with a component each, and 500
// routines waiting (half on frames, half on scaled time).
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "platform/routine.h"

namespace {

struct Walker : eng::Component {
  float x = 0;
  void Update() override { x += 0.01f; transform().localPosition.x = x; }
};

struct Waiter : eng::Component {
  int woke = 0;
  eng::Routine Loop(bool frames) {
    for (;;) {
      if (frames) co_await eng::NextFrame();
      else co_await eng::WaitSeconds(0.1f);
      ++woke;
    }
  }
};

void BM_Frame_2000Objects_500Routines(benchmark::State& state) {
  eng::Log::SetEcho(false);
  eng::Harness h;
  for (int i = 0; i < 2000; ++i) {
    auto* go = h.engine().CreateObject("unit" + std::to_string(i));
    go->AddComponent<Walker>();
    if (i < 500) {
      auto* w = go->AddComponent<Waiter>();
      w->StartCoroutine(w->Loop(i % 2 == 0));
    }
  }
  h.Step(2);
  for (auto _ : state) h.Step(1);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame_2000Objects_500Routines)->Unit(benchmark::kMicrosecond);

}  // namespace
