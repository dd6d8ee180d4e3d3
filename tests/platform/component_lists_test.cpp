// The engine's lists of components (those to start, to update, to update late, the colliders)
// and the cast of components to their types: components that come and go in the middle of a
// frame, a collider removed while contacts are being told, hearing that comes with a
// component added later, and casts to bases, to other bases and to types a component lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "platform/physics.h"
#include "probe.h"

namespace {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Writes down its updates; on its first update it may switch another component off or on.
struct Ticker : eng::Component {
  std::string label;
  eng::Component* switchOff = nullptr;
  eng::GameObject* switchOn = nullptr;
  void Start() override { Calls().push_back(label + ".Start"); }
  void Update() override {
    Calls().push_back(label + ".Update");
    if (switchOff) std::exchange(switchOff, nullptr)->SetEnabled(false);
    if (switchOn) std::exchange(switchOn, nullptr)->SetActive(true);
  }
  void LateUpdate() override { Calls().push_back(label + ".LateUpdate"); }
};

struct ListsTest : ::testing::Test {
  eng::Harness h;
  void SetUp() override { Calls().clear(); }
  Ticker* Make(const std::string& label, bool active = true) {
    auto* go = h.engine().CreateObject(label);
    go->SetActive(active);
    auto* t = go->AddComponent<Ticker>();
    t->label = label;
    return t;
  }
};

TEST_F(ListsTest, ComponentsSwitchedOffOrOnDuringAFrameMissItAndTheRestKeepTheirOrder) {
  Ticker* a = Make("a");
  Ticker* b = Make("b");
  Ticker* c = Make("c", false);
  Make("d");
  a->switchOff = b;
  a->switchOn = c->gameObject();
  h.Step(1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Start", "b.Start", "d.Start", "a.Update", "d.Update", "a.LateUpdate",
                                               "d.LateUpdate"}));
  Calls().clear();
  h.Step(1);  // c, on since the last frame, starts now and comes last
  EXPECT_EQ(Calls(), (std::vector<std::string>{"c.Start", "a.Update", "d.Update", "c.Update", "a.LateUpdate", "d.LateUpdate",
                                               "c.LateUpdate"}));
  Calls().clear();
  b->SetEnabled(true);  // started before: it does not start again, and updates after c
  eng::Destroy(a->gameObject());
  h.Step(2);
  Calls().clear();
  h.Step(1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"d.Update", "c.Update", "b.Update", "d.LateUpdate", "c.LateUpdate",
                                               "b.LateUpdate"}));
}

TEST_F(ListsTest, AComponentSwitchedOffBeforeItsFirstFrameStartsWhenItIsBackOn) {
  Ticker* a = Make("a");
  a->SetEnabled(false);
  h.Step(2);
  EXPECT_TRUE(Calls().empty());
  a->SetEnabled(true);
  h.Step(1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}

// ---- colliders --------------------------------------------------------------------------------

// A trap that, on its first contact, switches off another collider.
struct Snare : eng::Component {
  eng::GameObject* victim = nullptr;
  int enters = 0;
  void OnTriggerEnter2D(eng::Collider2D*) override {
    ++enters;
    if (victim) std::exchange(victim, nullptr)->SetActive(false);
  }
};

struct CollidersTest : ListsTest {
  eng::GameObject* Circle(const std::string& name, eng::Vec3 at, bool trigger, bool body) {
    auto* go = h.engine().CreateObject(name);
    go->transform().SetLocalPosition(at);
    auto* c = go->AddComponent<eng::CircleCollider2D>();
    c->radius = 0.5f;
    c->isTrigger = trigger;
    if (body) go->AddComponent<eng::Rigidbody2D>();
    return go;
  }
};

TEST_F(CollidersTest, AColliderSwitchedOffWhileContactsAreToldHearsNoMoreAndIsNotFound) {
  // Two snares overlap one body; the first told switches the second off before its turn.
  eng::GameObject* walker = Circle("walker", {0, 0, 0}, false, true);
  eng::GameObject* first = Circle("first", {0.2f, 0, 0}, true, false);
  eng::GameObject* second = Circle("second", {-0.2f, 0, 0}, true, false);
  auto* s1 = first->AddComponent<Snare>();
  auto* s2 = second->AddComponent<Snare>();
  s1->victim = second;
  s2->victim = first;
  h.Step(1);
  EXPECT_EQ(s1->enters + s2->enters, 1) << "the snare switched off never hears its contact";
  Snare* left = s1->enters ? s1 : s2;
  eng::GameObject* gone = left == s1 ? second : first;
  for (eng::Collider2D* c : eng::Physics2D::OverlapPointAll({0, 0})) EXPECT_NE(c->gameObject(), gone);
  EXPECT_EQ(h.engine().colliders().size(), 2u);
  EXPECT_EQ(walker->GetComponent<eng::Collider2D>()->isActiveAndEnabled(), true);

  h.Step(1);  // the contact it had ends while it is off
  s1->victim = s2->victim = nullptr;
  gone->SetActive(true);  // back in the list: its contact begins again
  h.Step(1);
  EXPECT_EQ(s1->enters + s2->enters, 2);
  EXPECT_EQ(h.engine().colliders().size(), 3u);
}

TEST_F(CollidersTest, AListenerAddedLaterHearsItsContactsAndTheirEnd) {
  Circle("walker", {0, 0, 0}, false, true);
  eng::GameObject* trap = Circle("trap", {0.3f, 0, 0}, true, false);
  h.Step(2);  // nobody hears yet
  auto* probe = trap->AddComponent<test::Probe>();
  h.Step(1);
  EXPECT_EQ(probe->enters, 1);
  trap->transform().SetLocalPosition({5, 0, 0});
  h.Step(1);
  EXPECT_EQ(probe->exits, 1);
}

// ---- casts ------------------------------------------------------------------------------------

struct Mixin {
  virtual ~Mixin() = default;
  int x = 7;
};
struct Base : eng::Component {};
struct Heir : Base {};
struct MixedHeir : Mixin, Base {};

TEST(ComponentCastTest, AComponentIsFoundAsItsTypeAndItsBasesOnly) {
  eng::Harness h;
  eng::GameObject* go = h.engine().CreateObject("x");
  Base* base = go->AddComponent<Base>();
  Heir* heir = go->AddComponent<Heir>();
  MixedHeir* mixed = go->AddComponent<MixedHeir>();
  eng::GameObject* other = h.engine().CreateObject("y");
  other->AddComponent<eng::CircleCollider2D>();
  // Asked twice: once worked out, once from the table.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(go->GetComponent<Base>(), base);
    EXPECT_EQ(go->GetComponent<Heir>(), heir);
    EXPECT_EQ(go->GetComponent<MixedHeir>(), mixed);
    EXPECT_EQ(go->GetComponents<Base>(), (std::vector<Base*>{base, heir, mixed}));
    EXPECT_EQ(go->GetComponent<Mixin>(), static_cast<Mixin*>(mixed));
    EXPECT_EQ(go->GetComponent<Mixin>()->x, 7);
    EXPECT_EQ(go->GetComponent<eng::Collider2D>(), nullptr);
    EXPECT_EQ(other->GetComponent<Base>(), nullptr);
    EXPECT_NE(other->GetComponent<eng::Collider2D>(), nullptr);
    EXPECT_EQ(other->GetComponent<eng::BoxCollider2D>(), nullptr);
  }
}

}  // namespace
