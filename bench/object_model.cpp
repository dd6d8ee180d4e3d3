// The frame cost of the object model: 2000 active objects with a component each, and 500
// routines waiting (half on frames, half on scaled time); and the cost of many pending
// delayed calls, a few due each frame, beside the floor of an empty frame.
#include <benchmark/benchmark.h>

#include <functional>

#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "platform/routine.h"

namespace {

struct Walker : eng::Component {
  float x = 0;
  void Update() override { x += 0.01f; transform().SetLocalPosition({x, transform().localPosition.y, transform().localPosition.z}); }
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

struct Idle : eng::Component {};

// The floor: a frame with one live component and nothing pending.
void BM_Frame_Empty(benchmark::State& state) {
  eng::Log::SetEcho(false);
  eng::Harness h;
  h.engine().CreateObject("idle")->AddComponent<Idle>();
  h.Step(2);
  for (auto _ : state) h.Step(1);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame_Empty)->Unit(benchmark::kMicrosecond);

// 10,000 delayed calls pending, spread over 10,000 frames so a few come due each frame; each
// one that runs asks for another as far ahead, so the count stays the same.
void BM_Frame_10000PendingCalls(benchmark::State& state) {
  eng::Log::SetEcho(false);
  eng::Harness h;
  auto* c = h.engine().CreateObject("caller")->AddComponent<Idle>();
  constexpr int kPending = 10000;
  constexpr float kSpan = kPending / 60.0f * 0.5f;  // about two calls due per frame
  std::function<void()> again = [&] { c->Invoke("again", kSpan, again); };
  for (int i = 0; i < kPending; ++i) c->Invoke("again", kSpan * static_cast<float>(i) / kPending, again);
  h.Step(2);
  for (auto _ : state) h.Step(1);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame_10000PendingCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
