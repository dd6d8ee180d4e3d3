// Time, delayed and repeating calls, and routines.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "platform/routine.h"
#include "platform/time.h"

namespace {

// Steps a headless engine at a fixed 1/60 s per frame and checks on which frame delayed calls and
// coroutines run. The coroutines live on one component and report through its log and tick count,
// so a test starts one, steps the harness and reads what was written. The fixed step turns seconds
// into exact frames: 0.5 s at normal speed ends on frame 30. A coroutine touches the component's
// fields after its waits, so it must not resume once that component is destroyed.
struct Runner : eng::Component {
  std::vector<std::string> log;
  int ticks = 0;
  bool flag = false;
  eng::Routine WaitScaled(float s) {
    co_await eng::WaitSeconds(s);
    log.push_back("scaled@" + std::to_string(eng::Time::frameCount()));
  }
  eng::Routine WaitReal(float s) {
    co_await eng::WaitRealSeconds(s);
    log.push_back("real@" + std::to_string(eng::Time::frameCount()));
  }
  eng::Routine EveryFrame() {
    for (;;) {
      ++ticks;
      co_await eng::NextFrame();
    }
  }
  eng::Routine Inner() {
    log.push_back("inner-start");
    co_await eng::WaitSeconds(0.5f);
    log.push_back("inner-end");
  }
  eng::Routine Outer() {
    log.push_back("outer-start");
    co_await Inner();
    log.push_back("outer-after-inner");
    co_await eng::WaitUntil([this] { return flag; });
    log.push_back("outer-end");
  }
};

struct TimeTest : ::testing::Test {
  eng::Harness h;  // 1/60 s steps
  Runner* r = nullptr;
  void SetUp() override { r = h.engine().CreateObject("runner")->AddComponent<Runner>(); }
};

TEST_F(TimeTest, AScaledWaitResumesOnTheFrameItsTimeIsReached) {
  r->StartCoroutine(r->WaitScaled(0.5f));
  // 29 frames make about 0.483 s, just short of the wait; the 30th reaches 0.5 s.
  h.Step(29);
  EXPECT_TRUE(r->log.empty());
  h.Step(1);
  ASSERT_EQ(r->log.size(), 1u);
  EXPECT_EQ(r->log[0], "scaled@30");
}

TEST_F(TimeTest, AtTimeScaleZeroScaledWaitsStopButRealWaitsRunOn) {
  eng::Time::SetTimeScale(0);
  r->StartCoroutine(r->WaitScaled(0.5f));
  r->StartCoroutine(r->WaitReal(0.5f));
  h.StepSeconds(2.0);
  EXPECT_EQ(r->log, (std::vector<std::string>{"real@30"}));
  EXPECT_EQ(eng::Time::deltaTime(), 0.0f);
  EXPECT_GT(eng::Time::unscaledDeltaTime(), 0.0f);
  eng::Time::SetTimeScale(1);
  // The scaled wait gained nothing during the 120 frozen frames, so it still needs its full half
  // second, 30 frames, from here.
  h.StepSeconds(0.5);
  EXPECT_EQ(r->log.size(), 2u);
}

TEST_F(TimeTest, DelayedCallsAdvanceWithTheTimeScale) {
  int calls = 0;
  eng::Time::SetTimeScale(2);
  r->Invoke("Boom", 1.0f, [&] { ++calls; });
  EXPECT_TRUE(r->IsInvoking("Boom"));
  h.Step(29);
  EXPECT_EQ(calls, 0);
  h.Step(1);  // 30 frames of 1/60 s at double speed = 1.0 scaled second
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(r->IsInvoking("Boom"));
}

TEST_F(TimeTest, ARepeatingCallFiresFirstAfterItsDelayThenAtItsRate) {
  std::vector<long long> frames;
  r->InvokeRepeating("Search", 0.5f, 0.25f, [&] { frames.push_back(eng::Time::frameCount()); });
  h.StepSeconds(1.0);
  // 0.5 s is frame 30 and each further 0.25 s is 15 frames; the call due exactly at 1.0 s is
  // included.
  EXPECT_EQ(frames, (std::vector<long long>{30, 45, 60}));
  r->CancelInvoke("Search");
  EXPECT_FALSE(r->IsInvoking("Search"));
  h.StepSeconds(1.0);
  EXPECT_EQ(frames.size(), 3u);
}

TEST_F(TimeTest, DelayedCallsEndWithTheirObjectButOutliveDisabling) {
  int calls = 0;
  r->Invoke("Later", 0.1f, [&] { ++calls; });
  r->SetEnabled(false);
  // 0.2 s is 12 frames and the call is due after 6, so it has time to fire while the component is
  // disabled.
  h.StepSeconds(0.2);
  EXPECT_EQ(calls, 1);
  r->SetEnabled(true);
  r->Invoke("Later", 0.1f, [&] { ++calls; });
  eng::Destroy(r->gameObject());
  h.StepSeconds(0.5);
  EXPECT_EQ(calls, 1);
}

TEST_F(TimeTest, RoutinesStopWhenTheirOwnerIsDisabledOrDestroyed) {
  r->StartCoroutine(r->EveryFrame());
  h.Step(3);
  int seen = r->ticks;
  r->gameObject()->SetActive(false);
  h.Step(5);
  EXPECT_EQ(r->ticks, seen) << "a deactivated owner's routine does not resume";
  r->gameObject()->SetActive(true);
  h.Step(5);
  EXPECT_EQ(r->ticks, seen) << "and it is not restarted by activation";
  // A nonzero id means the routine was accepted; a fresh start is needed because reactivating the
  // object did not revive the old one.
  EXPECT_EQ(r->StartCoroutine(r->EveryFrame()) != 0, true);
  h.Step(2);
  eng::Destroy(r->gameObject());
  h.Step(3);  // must not touch the destroyed component (AddressSanitizer would say)
}

TEST_F(TimeTest, ARoutineCannotStartOnAnInactiveComponent) {
  r->SetEnabled(false);
  EXPECT_EQ(r->StartCoroutine(r->WaitScaled(0.1f)), 0u);
  h.StepSeconds(0.5);
  EXPECT_TRUE(r->log.empty());
}

TEST_F(TimeTest, NestedRoutinesRunToTheirEndBeforeTheCallerGoesOn) {
  uint64_t id = r->StartCoroutine(r->Outer());
  // No frame has been stepped yet: starting a routine runs it at once up to its first real wait,
  // through the nested one as well.
  EXPECT_EQ(r->log, (std::vector<std::string>{"outer-start", "inner-start"}));
  h.StepSeconds(0.5);
  EXPECT_EQ(r->log.back(), "outer-after-inner");
  h.Step(10);
  EXPECT_EQ(r->log.back(), "outer-after-inner");
  r->flag = true;
  h.Step(1);
  EXPECT_EQ(r->log.back(), "outer-end");
  r->StopCoroutine(id);  // already ended: harmless
}

TEST_F(TimeTest, StoppingARoutineMidWaitDropsIt) {
  uint64_t id = r->StartCoroutine(r->Outer());
  h.Step(3);
  r->StopCoroutine(id);
  h.StepSeconds(1.0);
  // The id belongs to the outer routine, yet the inner one it was waiting on is dropped too, or
  // "inner-end" would appear after 0.5 s.
  EXPECT_EQ(r->log, (std::vector<std::string>{"outer-start", "inner-start"}));
}

}  // namespace
