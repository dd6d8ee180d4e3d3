// The shared enumerations, the event hub and the battle status.
#include <gtest/gtest.h>

#include "core/the_enum_manager.h"
#include "core/the_event_manager.h"
#include "core/the_game_status_manager.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "core/popup_kind.h"

namespace {

// Exercises three pieces of shared static state: the conversions between enumeration members and
// their names or numbers, the event hub, and the battle status with its popup requests. The hub
// tests register listeners that append to one log, post an event and compare the whole log, so a
// wrong order and a wrong number of calls both show. The status tests put a spy in the place of
// the popup manager, drive the status through its setter and read what the spy was asked. Both
// fixtures reset the static state around each test, because it outlives them.
TEST(Enumerations, SkillNamesConvertOnlyOnAnExactMatch) {
  struct Case { const char* text; POWER_UP want; };
  // The rejected texts differ from a real name by case, by a trailing space or altogether, and
  // each gives Null instead of an error. The text "Null" gives the same result, so a caller cannot
  // tell that name from a failed conversion.
  for (const Case& c : {Case{"freeze", POWER_UP::freeze}, Case{"guardian", POWER_UP::guardian},
                        Case{"mine_on_road", POWER_UP::mine_on_road}, Case{"Freeze", POWER_UP::Null},
                        Case{"", POWER_UP::Null}, Case{"freeze ", POWER_UP::Null}, Case{"ice", POWER_UP::Null},
                        Case{"Null", POWER_UP::Null}})
    EXPECT_EQ(TheEnumManager::ConverStringToEnum_Skill(c.text), c.want) << '"' << c.text << '"';
}

TEST(Enumerations, MemberNamesAndValuesServeAsKeys) {
  EXPECT_EQ(eng::EnumName(ENEMY::enemy_wofl_blue), "enemy_wofl_blue");
  EXPECT_EQ(eng::EnumCount<ENEMY>(), 50);
  // Pinning single numbers makes an inserted or reordered member show up here. The highest value
  // checked is 49 in an enumeration of 50 members, which fits values that run from 0 without a
  // gap.
  EXPECT_EQ(eng::Value(ENEMY::boss_bad), 33);
  EXPECT_EQ(eng::Value(ENEMY::boss_spide_yellow), 49);
  EXPECT_TRUE(TheEnumManager::IsBoss(ENEMY::boss_ariship));
  EXPECT_FALSE(TheEnumManager::IsBoss(ENEMY::enemy_airship));
  // The loop casts each number from 0 to the count minus one, so it relies on values without gaps.
  // The total catches a kind wrongly added to or dropped from the bosses, which the two single
  // checks above would miss.
  int bosses = 0;
  for (int i = 0; i < eng::EnumCount<ENEMY>(); ++i) bosses += TheEnumManager::IsBoss(static_cast<ENEMY>(i));
  EXPECT_EQ(bosses, 17);
  EXPECT_EQ(eng::Value(ITEMS_POOLING::EffEnemyText), 17);
  EXPECT_EQ(eng::EnumCount<ITEMS_POOLING>(), 18);
  EXPECT_EQ(eng::EnumCount<UPGRADE>(), 35);
  EXPECT_EQ(eng::EnumName(UPGRADE::Other_MoreAttackSpeedForAllTower), "Other_MoreAttackSpeedForAllTower");
  EXPECT_EQ(eng::EnumName(LEVEL_DIFFICIFT::Level_10), "Level_10");
  // This ties two separate enumerations together by number: renumbering either one alone breaks
  // the equality.
  EXPECT_EQ(eng::Value(STAR_TYPE::yellow), eng::Value(DIFFICUFT::Nightmate));
  SCENE s{};
  EXPECT_TRUE(eng::ParseEnum("Encyclopedia", s));
  EXPECT_EQ(s, SCENE::Encyclopedia);
}

// Holds a pointer to the log and not a log of its own, so the calls of several listeners land in
// one sequence. The log must outlive the listener.
struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void OnDeath(Enemy*) { log->push_back(name + ".death"); }
  void OnBoard() { log->push_back(name + ".board"); }
};

struct EventHub : ::testing::Test {
  void SetUp() override { TheEventManager::ClearAll(); }
  // The listeners are locals of the test body and are already destroyed here. Without this
  // clearing, the static events would keep pointers to them into the next test.
  void TearDown() override { TheEventManager::ClearAll(); }
};

TEST_F(EventHub, PostingWithNobodySubscribedDoesNothing) {
  // The null enemy is only passed along; with no handler registered there is nobody to use it.
  TheEventManager::PostEvent_OnEnemyIsDetroyOnRoad(nullptr);
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  TheEventManager::PostEvent_RocketHit({1, 2}, 30);
  EXPECT_EQ(TheEventManager::OnUpdateBoardInfo.count(), 0u);
}

TEST_F(EventHub, HandlersRunInSubscriptionOrderAndUnsubscribeRemovesTheMostRecentOne) {
  std::vector<std::string> log;
  Listener level{&log, "level"}, pool{&log, "pool"};
  TheEventManager::OnEnemyIsDetroyOnRoad.Subscribe(&pool, &Listener::OnDeath);
  TheEventManager::OnEnemyIsDetroyOnRoad.Subscribe(&level, &Listener::OnDeath);
  TheEventManager::OnEnemyIsDetroyOnRoad.Subscribe(&pool, &Listener::OnDeath);
  TheEventManager::PostEvent_OnEnemyIsDetroyOnRoad(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"pool.death", "level.death", "pool.death"}));

  log.clear();
  // One call removes one registration, not every one of that receiver. The pool was registered
  // twice, so it still hears the next post once.
  TheEventManager::OnEnemyIsDetroyOnRoad.Unsubscribe(&pool, &Listener::OnDeath);
  TheEventManager::OnEnemyIsDetroyOnRoad.Unsubscribe(&level, &Listener::OnDeath);
  TheEventManager::OnEnemyIsDetroyOnRoad.Unsubscribe(&level, &Listener::OnDeath);  // not registered: nothing
  TheEventManager::PostEvent_OnEnemyIsDetroyOnRoad(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"pool.death"}));
}

// In the first post the remover logs, takes itself out, and the listener behind it must still get
// its turn. The second post then reaches only that listener, which gives one "remover" and two
// "after.board".
TEST_F(EventHub, AHandlerThatUnsubscribesDuringAPostDoesNotDisturbIt) {
  std::vector<std::string> log;
  struct SelfRemover {
    std::vector<std::string>* log;
    void Handle() {
      log->push_back("remover");
      TheEventManager::OnUpdateBoardInfo.Unsubscribe(this, &SelfRemover::Handle);
    }
  } remover{&log};
  Listener after{&log, "after"};
  TheEventManager::OnUpdateBoardInfo.Subscribe(&remover, &SelfRemover::Handle);
  TheEventManager::OnUpdateBoardInfo.Subscribe(&after, &Listener::OnBoard);
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  EXPECT_EQ(log, (std::vector<std::string>{"remover", "after.board", "after.board"}));
}

TEST_F(EventHub, ACrowdUnsubscribingInAnyOrderLeavesTheRestInOrder) {
  std::vector<std::string> log;
  std::vector<Listener> crowd;
  // The crowd is complete before anybody subscribes, because the hub is given the addresses of the
  // elements and a growing vector would move them.
  for (int i = 0; i < 100; ++i) crowd.push_back({&log, std::to_string(i)});
  // Subscribed ahead of the crowd, so it changes the registrations while the rest of the post is
  // still to come. It writes nothing to the log, and clearing the flag limits the exchange to one
  // post.
  struct Doorman {
    Listener* leaving;
    Listener* coming;
    bool open = false;
    void Handle() {  // during the post: one leaves, one comes
      if (!open) return;
      open = false;
      TheEventManager::OnUpdateBoardInfo.Unsubscribe(leaving, &Listener::OnBoard);
      TheEventManager::OnUpdateBoardInfo.Subscribe(coming, &Listener::OnBoard);
    }
  };
  Listener late{&log, "late"};
  Doorman door{&crowd[99], &late};
  auto& event = TheEventManager::OnUpdateBoardInfo;
  event.Subscribe(&door, &Doorman::Handle);
  for (auto& l : crowd) event.Subscribe(&l, &Listener::OnBoard);
  event.Subscribe(&crowd[50], &Listener::OnBoard);  // twice: the later one goes first
  // Compares the log with the expected order and empties it, so each post is judged on its own.
  auto expect = [&](std::vector<int> order, bool withLate) {
    std::vector<std::string> want;
    for (int i : order) want.push_back(std::to_string(i) + ".board");
    if (withLate) want.push_back("late.board");
    EXPECT_EQ(log, want);
    log.clear();
  };
  std::vector<int> odds;
  for (int i = 1; i < 100; i += 2) odds.push_back(i);
  // Removes the even numbers from the back. For 50 this takes the later of its two registrations,
  // the one after 99.
  for (int i = 98; i >= 0; i -= 2) event.Unsubscribe(&crowd[static_cast<size_t>(i)], &Listener::OnBoard);
  std::vector<int> order = odds;
  // The odd numbers 1 to 49 are 25 entries, so index 25 is the place between 49 and 51.
  order.insert(order.begin() + 25, 50);  // its first registration stays, in its place
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  expect(order, false);

  door.open = true;
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();  // 99 leaves first but still hears this one; late waits
  expect(order, false);
  event.Unsubscribe(&door, &Doorman::Handle);
  // 99 is the last entry of the order. It is gone now, and late, which subscribed during the
  // previous post, comes after all the others.
  order.pop_back();
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  expect(order, true);

  // After the holes are closed every receiver is still found, the most recent first.
  event.Unsubscribe(&crowd[50], &Listener::OnBoard);
  event.Unsubscribe(&crowd[1], &Listener::OnBoard);
  event.Unsubscribe(&crowd[99], &Listener::OnBoard);  // already gone: nothing
  // 50 at index 25 goes before 1 at the front; the other way round, 50 would already have moved to
  // index 24.
  order.erase(order.begin() + 25);
  order.erase(order.begin());
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  expect(order, true);
  // 48 of the crowd remain, and late makes 49. The door has left, so it is not counted.
  EXPECT_EQ(event.count(), order.size() + 1);
}

struct BoardWatcher : eng::Component {
  int seen = 0;
  void OnEnable() override { TheEventManager::OnUpdateBoardInfo.Subscribe(this, &BoardWatcher::UpdateBoard); }
  void OnDisable() override { TheEventManager::OnUpdateBoardInfo.Unsubscribe(this, &BoardWatcher::UpdateBoard); }
  void UpdateBoard() { ++seen; }
};

TEST_F(EventHub, OnlyEnabledListenersHearEvents) {
  eng::Harness h;
  auto* go = h.engine().CreateObject("board");
  // Adding the component to an active object enables it at once: the first post is heard before
  // any frame has run. With the second post missed while inactive, two of the three are seen.
  auto* w = go->AddComponent<BoardWatcher>();
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  go->SetActive(false);
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  go->SetActive(true);
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  EXPECT_EQ(w->seen, 2);
  eng::Destroy(go);
  h.Step(1);
  EXPECT_EQ(TheEventManager::OnUpdateBoardInfo.count(), 0u);
}

// Stands in for the popup manager: records what was asked and when it would show.
struct PopupSpy : eng::Object, PopupRequests {
  // A request without a delay is stored with 0, so a test can tell it from a delayed one.
  std::vector<std::pair<POP_UP, float>> asked;
  void Show(POP_UP kind) override { asked.emplace_back(kind, 0.0f); }
  void Show(POP_UP kind, float delay) override { asked.emplace_back(kind, delay); }
  bool IsShowing() const override { return false; }
};

struct GameStatus : ::testing::Test {
  PopupSpy spy;
  using S = TheGameStatusManager::GAME_STATUS;
  void SetUp() override {
    PopupRequests::Current.Claim(&spy);
    // Written directly and not through the setter, so the set-up itself cannot cause a popup
    // request.
    TheGameStatusManager::CURRENT_STATUS = S::Loading;
  }
  void TearDown() override {
    PopupRequests::Current.Release(&spy);
    TheGameStatusManager::CURRENT_STATUS = S::Loading;
  }
};

TEST_F(GameStatus, LeavingPlayAsksForTheMatchingPopupTwoSecondsLater) {
  TheGameStatusManager::SetGameStatus(S::Playing);
  TheGameStatusManager::SetGameStatus(S::Victory);
  ASSERT_EQ(spy.asked.size(), 1u);
  EXPECT_EQ(spy.asked[0].first, POP_UP::Victory);
  // The delay is part of the request, so the test reads it from the spy and does not let time
  // pass.
  EXPECT_FLOAT_EQ(spy.asked[0].second, 2.0f);
  EXPECT_TRUE(TheGameStatusManager::CurrentStatus(S::Victory));
}

TEST_F(GameStatus, ADefeatTwiceInARowAsksOnce) {
  TheGameStatusManager::SetGameStatus(S::Playing);
  TheGameStatusManager::SetGameStatus(S::Gameover);
  // By now the status is Gameover and no longer Playing, so this call is not a departure from play
  // and asks for nothing.
  TheGameStatusManager::SetGameStatus(S::Gameover);
  ASSERT_EQ(spy.asked.size(), 1u);
  EXPECT_EQ(spy.asked[0].first, POP_UP::Gameover);
}

TEST_F(GameStatus, AVictoryOutsidePlayIsStoredWithoutAPopup) {
  TheGameStatusManager::SetGameStatus(S::Victory);
  EXPECT_TRUE(spy.asked.empty());
  EXPECT_EQ(TheGameStatusManager::CURRENT_STATUS, S::Victory);
  for (S s : {S::Loading, S::Victory, S::Gameover}) {
    TheGameStatusManager::CURRENT_STATUS = s;
    EXPECT_FALSE(TheGameStatusManager::CurrentStatus(S::Playing));
  }
}

TEST_F(GameStatus, WithNoPopupManagerTheStatusStillChanges) {
  // The teardown releases the spy a second time, so releasing one that no longer holds the place
  // must do no harm.
  PopupRequests::Current.Release(&spy);
  TheGameStatusManager::SetGameStatus(S::Playing);
  TheGameStatusManager::SetGameStatus(S::Gameover);
  EXPECT_EQ(TheGameStatusManager::CURRENT_STATUS, S::Gameover);
}

}  // namespace
