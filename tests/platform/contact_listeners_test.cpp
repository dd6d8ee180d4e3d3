// Which components hear trigger contacts: the contact sweep skips pairs nobody hears, so a
// listener taken for silent would miss its contacts.
#include <gtest/gtest.h>

#include "platform/contact_listeners.h"
#include "platform/physics.h"
#include "probe.h"

namespace {

struct Silent : eng::Component {
  void Update() override {}
};
struct HearsTheEndOnly : eng::Component {
  void OnTriggerExit2D(eng::Collider2D*) override {}
};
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
  eng::Rigidbody2D body;
  eng::CircleCollider2D circle;
  Silent silent;
  SilentWithAnotherBaseFirst silentMixed;
  EXPECT_FALSE(eng::ListensToContacts(body));
  EXPECT_FALSE(eng::ListensToContacts(circle));
  EXPECT_FALSE(eng::ListensToContacts(silent));
  EXPECT_FALSE(eng::ListensToContacts(silentMixed));

  test::Probe probe;
  HearsTheEndOnly endOnly;
  HeirOfAListener heir;
  ListenerWithAnotherBaseFirst mixed;
  EXPECT_TRUE(eng::ListensToContacts(probe));
  EXPECT_TRUE(eng::ListensToContacts(endOnly));
  EXPECT_TRUE(eng::ListensToContacts(heir));
  EXPECT_TRUE(eng::ListensToContacts(mixed));
}

}  // namespace
