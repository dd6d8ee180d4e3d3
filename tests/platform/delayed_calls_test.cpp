// The order and the bookkeeping of delayed and repeating calls within one frame: what runs,
// in which order, and what a call may change for the calls after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/harness.h"

namespace {

// Callbacks write their names into a journal while one long frame makes several of them due
// together, and the journal's order is then compared with the expected one. Calls due in a frame
// are taken by due time, with ties in the order they were asked, whichever component asked. A
// repeating call makes all its due turns at once. Cancelling works immediately, even on calls
// already due, whereas new calls wait for the next frame and destruction waits for the end of the
// current one.
struct Caller : eng::Component {};

// Two callers on separate objects, so that order across components and the reach of a cancel can
// both be tested.
struct DelayedCallsTest : ::testing::Test {
  eng::Harness h;
  Caller* a = nullptr;
  Caller* b = nullptr;
  std::vector<std::string> journal;
  void SetUp() override {
    a = h.engine().CreateObject("a")->AddComponent<Caller>();
    b = h.engine().CreateObject("b")->AddComponent<Caller>();
  }
  // The text is captured by value, so it outlives the argument; the journal is reached through the
  // fixture, which must be alive when the call runs.
  std::function<void()> Note(std::string what) {
    return [this, what] { journal.push_back(what); };
  }
  void Frame(double seconds) { h.engine().Frame(seconds); }
};

TEST_F(DelayedCallsTest, DueCallsRunByDueTimeThenByTheOrderTheyWereAsked) {
  struct Ask {
    bool onB;
    const char* name;
    float delay;
  };
  // In a frame of 0.5 s, first (0.05) leads, then the three due at 0.1 as asked although they
  // belong to b, a and a, then mid and mid2 at 0.2, then late. The call at 0.9 stays pending.
  const Ask asks[] = {{false, "late", 0.3f},  {true, "early1", 0.1f}, {false, "early2", 0.1f},
                      {true, "mid", 0.2f},    {false, "early3", 0.1f}, {true, "first", 0.05f},
                      {false, "mid2", 0.2f},  {true, "never", 0.9f}};
  for (const Ask& ask : asks) (ask.onB ? b : a)->Invoke(ask.name, ask.delay, Note(ask.name));
  Frame(0.5);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "early1", "early2", "early3", "mid", "mid2", "late"}));
  EXPECT_TRUE(b->IsInvoking("never"));
}

// Multiples of 3 are due at 0.1 and the rest at 0.2, which makes long runs of ties. Many sorts
// keep short ranges in order by luck, so a handful of calls might not expose an unstable one.
TEST_F(DelayedCallsTest, ManyCallsDueTogetherKeepTheirOrder) {
  std::vector<std::string> expected;
  for (int i = 0; i < 40; ++i) {
    std::string name = "c" + std::to_string(i);
    (i % 2 ? b : a)->Invoke(name, i % 3 == 0 ? 0.1f : 0.2f, Note(name));
  }
  for (int i = 0; i < 40; i += 3) expected.push_back("c" + std::to_string(i));
  for (int i = 0; i < 40; ++i)
    if (i % 3 != 0) expected.push_back("c" + std::to_string(i));
  Frame(0.5);
  EXPECT_EQ(journal, expected);
}

TEST_F(DelayedCallsTest, ARepeatingCallCatchesUpBeforeTheCallsDueAfterItsFirstTurn) {
  // By 0.35 s the tick is due at 0.1, 0.2 and 0.3. It makes all three turns before the call due at
  // 0.15, so the journal is not strictly by time. The next frame reaches 0.45 and adds the turn at
  // 0.4.
  a->InvokeRepeating("tick", 0.1f, 0.1f, Note("tick"));
  b->Invoke("once", 0.15f, Note("once"));
  Frame(0.35);
  EXPECT_EQ(journal, (std::vector<std::string>{"tick", "tick", "tick", "once"}));
  Frame(0.1);
  EXPECT_EQ(journal.back(), "tick");
  EXPECT_EQ(journal.size(), 5u);
}

TEST_F(DelayedCallsTest, ACallAskedDuringTheFrameWaitsForTheNextFrame) {
  a->Invoke("outer", 0.1f, [this] {
    journal.push_back("outer");
    // Even with no delay this waits, or a callback that asks for itself again could keep a frame
    // from ending.
    b->Invoke("inner", 0, Note("inner"));
  });
  b->Invoke("after", 0.2f, Note("after"));
  Frame(0.5);
  EXPECT_EQ(journal, (std::vector<std::string>{"outer", "after"}));
  EXPECT_TRUE(b->IsInvoking("inner"));
  Frame(0.01);
  EXPECT_EQ(journal.back(), "inner");
  EXPECT_FALSE(b->IsInvoking());
}

TEST_F(DelayedCallsTest, ACallCancelledByAnEarlierOneDoesNotRun) {
  a->Invoke("canceller", 0.1f, [this] {
    journal.push_back("canceller");
    b->CancelInvoke("doomed");
  });
  // One name asked twice makes two separate calls, and cancelling it drops both. All are already
  // due in this frame, so each must be checked again just before it runs.
  b->Invoke("doomed", 0.2f, Note("doomed"));
  b->Invoke("doomed", 0.3f, Note("doomed too"));
  b->Invoke("spared", 0.3f, Note("spared"));
  Frame(0.5);
  EXPECT_EQ(journal, (std::vector<std::string>{"canceller", "spared"}));
}

TEST_F(DelayedCallsTest, ARepeatingCallThatCancelsItselfStopsAtOnce) {
  int calls = 0;
  a->InvokeRepeating("tick", 0.1f, 0.1f, [&] {
    EXPECT_TRUE(a->IsInvoking("tick")) << "a repeating call is still pending during its own turn";
    // About ten turns are due in this one-second frame; cancelling in the second must also stop
    // the catching up.
    if (++calls == 2) a->CancelInvoke("tick");
  });
  Frame(1.0);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(a->IsInvoking("tick"));
  Frame(1.0);
  EXPECT_EQ(calls, 2);
}

TEST_F(DelayedCallsTest, AOnceCallIsNoLongerPendingDuringItsOwnTurn) {
  // Starts as true so that the test also fails if the callback never runs.
  bool pendingInside = true;
  a->Invoke("once", 0.1f, [&] { pendingInside = a->IsInvoking("once") || a->IsInvoking(); });
  EXPECT_TRUE(a->IsInvoking("once"));
  EXPECT_FALSE(a->IsInvoking("other"));
  Frame(0.2);
  EXPECT_FALSE(pendingInside);
}

TEST_F(DelayedCallsTest, CancellingByNameLeavesTheOtherNamesAndOtherComponents) {
  a->Invoke("x", 0.1f, Note("a.x"));
  a->Invoke("y", 0.1f, Note("a.y"));
  b->Invoke("x", 0.1f, Note("b.x"));
  a->CancelInvoke("x");
  EXPECT_FALSE(a->IsInvoking("x"));
  EXPECT_TRUE(a->IsInvoking("y"));
  EXPECT_TRUE(b->IsInvoking("x"));
  Frame(0.2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.y", "b.x"}));
  a->Invoke("z", 0.1f, Note("a.z"));
  a->InvokeRepeating("w", 0.1f, 0.1f, Note("a.w"));
  // Without a name, every pending call of this component goes, once and repeating alike.
  a->CancelInvoke();
  EXPECT_FALSE(a->IsInvoking());
  Frame(0.5);
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(DelayedCallsTest, ManyCancelledCallsChangeNothingForThoseLeft) {
  for (int round = 0; round < 3; ++round) {
    // Delays run from 0 to 0.3 s, so any of the 900 calls that survived would run in the frame
    // below.
    for (int i = 0; i < 300; ++i) a->Invoke("gone", 0.05f * static_cast<float>(i % 7), Note("gone"));
    a->CancelInvoke("gone");
  }
  b->Invoke("second", 0.2f, Note("second"));
  // Due at 0.1 like first but asked before it, so it leads the tie. Its next turn is at 0.35,
  // beyond the first frame of 0.3 and within the second.
  a->InvokeRepeating("tick", 0.1f, 0.25f, Note("tick"));
  b->Invoke("first", 0.1f, Note("first"));
  Frame(0.3);
  EXPECT_EQ(journal, (std::vector<std::string>{"tick", "first", "second"}));
  EXPECT_FALSE(a->IsInvoking("gone"));
  Frame(0.1);
  EXPECT_EQ(journal.back(), "tick");
}

TEST_F(DelayedCallsTest, TheCallsOfADestroyedComponentEndWhenItsDestructionTakesEffect) {
  a->Invoke("destroyer", 0.1f, [this] {
    journal.push_back("destroyer");
    h.engine().RequestDestroy(b);  // takes effect at the end of this frame
  });
  b->Invoke("same frame", 0.2f, Note("same frame"));
  // Due at 0.3, after the first frame ends at 0.25. By then b is destroyed, so nothing may use
  // that pointer.
  b->InvokeRepeating("later", 0.3f, 0.3f, Note("later"));
  Frame(0.25);
  Frame(0.5);
  EXPECT_EQ(journal, (std::vector<std::string>{"destroyer", "same frame"}));
}

}  // namespace
