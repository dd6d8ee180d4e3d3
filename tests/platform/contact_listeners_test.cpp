// Which components hear trigger contacts: the contact sweep skips pairs nobody hears, so a
// listener taken for silent would miss its contacts.
#include <gtest/gtest.h>

#include <utility>

#include "platform/contact_listeners.h"
#include "platform/headless/harness.h"
#include "platform/templates.h"
#include "platform/physics.h"
#include "probe.h"

namespace {

struct Silent : eng::Component {
  void Update() override {}
};
struct HearsTheEndOnly : eng::Component {
  void OnTriggerExit2D(eng::Collider2D*) override {}
};
KEL_REGISTER_COMPONENT(HearsTheEndOnly);
struct HeirOfAListener : test::Probe {
  void Update() override {}
};
struct Mixin {
  virtual ~Mixin() = default;
  virtual void Other() {}
  int x = 0;
};
struct ListenerWithAnotherBaseFirst : Mixin, eng::Component {
  void OnTriggerEnter2D(eng::Collider2D*) override {}
};
struct SilentWithAnotherBaseFirst : Mixin, eng::Component {
  void Update() override {}
};

TEST(ContactListeners, OnlyTypesThatOverrideATriggerHookListen) {
  static_assert(!eng::OverridesContactHooks<Silent>());
  static_assert(!eng::OverridesContactHooks<SilentWithAnotherBaseFirst>());
  static_assert(eng::OverridesContactHooks<HearsTheEndOnly>());
  static_assert(eng::OverridesContactHooks<HeirOfAListener>());
  static_assert(eng::OverridesContactHooks<ListenerWithAnotherBaseFirst>());
  // What the contact search reads, on components made as the game makes them.
  eng::Harness h;
  eng::GameObject* go = h.engine().CreateObject("Unit");
  EXPECT_FALSE(eng::ListensToContacts(*go->AddComponent<eng::Rigidbody2D>()));
  EXPECT_FALSE(eng::ListensToContacts(*go->AddComponent<eng::CircleCollider2D>()));
  EXPECT_FALSE(eng::ListensToContacts(*go->AddComponent<Silent>()));
  EXPECT_FALSE(eng::ListensToContacts(*go->AddComponent<SilentWithAnotherBaseFirst>()));
  EXPECT_TRUE(eng::ListensToContacts(*go->AddComponent<test::Probe>()));
  EXPECT_TRUE(eng::ListensToContacts(*go->AddComponent<HearsTheEndOnly>()));
  EXPECT_TRUE(eng::ListensToContacts(*go->AddComponent<HeirOfAListener>()));
  EXPECT_TRUE(eng::ListensToContacts(*go->AddComponent<ListenerWithAnotherBaseFirst>()));
  // A component made from a template by its registered name says the same.
  for (auto [name, hears] : {std::pair{"HearsTheEndOnly", true}, std::pair{"Image", false}}) {
    eng::ComponentRegistry::Factory make = eng::ComponentRegistry::Find(name);
    ASSERT_NE(make, nullptr) << name;
    EXPECT_EQ(eng::ListensToContacts(*make()), hears) << name;
  }
}

}  // namespace
