// The object model: activation order, creation and first-frame calls, pooled objects,
// destruction through handles, hierarchy lookups, singletons and scenes.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/live.h"
#include "probe.h"

using eng::GameObject;
using test::Journal;
using test::Probe;

namespace {

// Each test builds its own engine through the harness, so objects and frame counts start afresh.
// The journal is different: it is a single list for the whole program, and without the clearing in
// SetUp the exact comparisons below would also see entries from earlier tests.
struct ObjectModel : ::testing::Test {
  eng::Harness h;
  void SetUp() override { Journal().clear(); }
  // A null parent is passed on as a null transform and gives a root object.
  GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    return h.engine().CreateObject(name, parent ? &parent->transform() : nullptr);
  }
  // The label is set once AddComponent has returned, so calls made during the add are written
  // under the default label "probe". Tests that compare entries by name therefore clear the
  // journal after this, or add the probe to an inactive object.
  Probe* WithProbe(GameObject* go) {
    auto* p = go->AddComponent<Probe>();
    p->label = go->name;
    return p;
  }
};

TEST_F(ObjectModel, DeactivationDisablesTheSubtreeInTreeOrderAndActivationReverses) {
  GameObject* a = Make("a");
  GameObject* b = Make("b", a);
  GameObject* c = Make("c", b);
  GameObject* d = Make("d", a);
  for (auto* g : {a, b, c, d}) WithProbe(g);
  Journal().clear();

  // Only a is switched off, yet the whole tree hears of it, depth first: c, a child of b, comes
  // before d, which is b's sibling.
  a->SetActive(false);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "c.OnDisable", "d.OnDisable"}));
  EXPECT_FALSE(c->activeInHierarchy());
  // activeSelf is the object's own flag and ignores its ancestors, while activeInHierarchy also
  // needs each ancestor to be active. That is how c can differ in the two.
  EXPECT_TRUE(c->activeSelf());

  Journal().clear();
  a->SetActive(true);
  // Enabling walks the tree from the top again; it is not the disabling order read backwards.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnEnable", "b.OnEnable", "c.OnEnable", "d.OnEnable"}));
}

TEST_F(ObjectModel, AnInactiveChildStaysDisabledWhenItsParentComesBack) {
  GameObject* a = Make("a");
  GameObject* b = Make("b", a);
  WithProbe(b);
  // b is switched off by its own flag first, so the later changes to a have nothing to alter in
  // it. Switching a on must respect that flag and send b no OnEnable.
  b->SetActive(false);
  a->SetActive(false);
  Journal().clear();
  a->SetActive(true);
  EXPECT_TRUE(Journal().empty());
  EXPECT_FALSE(b->activeInHierarchy());
}

TEST_F(ObjectModel, CreationRunsOnceAtFirstActivationAndStartBeforeTheFirstFrame) {
  GameObject* a = Make("a");
  // The object goes inactive before the probe is added, which holds back Awake and OnEnable until
  // the first activation.
  a->SetActive(false);
  Probe* p = WithProbe(a);
  EXPECT_TRUE(Journal().empty()) << "an inactive object is not yet created";
  a->SetActive(true);
  a->SetActive(false);
  a->SetActive(true);
  // Two activations give two OnEnable entries but one Awake. Start is missing because no frame has
  // run yet.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
  EXPECT_EQ(p->updates, 0);
  h.Step(2);
  // Updates are counted and not journaled, so Start is still the last entry after two frames. The
  // count of 2 shows that Update already runs in the same frame as Start.
  EXPECT_EQ(Journal().back(), "a.Start");
  EXPECT_EQ(p->updates, 2);
}

TEST_F(ObjectModel, APooledObjectIsFreeExactlyWhileInactive) {
  GameObject* pooled = Make("bullet");
  Probe* p = WithProbe(pooled);
  pooled->SetActive(false);
  EXPECT_FALSE(p->isActiveAndEnabled());
  h.Step(3);
  EXPECT_EQ(p->updates, 0) << "an object in the pool does not run";
  pooled->SetActive(true);
  h.Step(3);
  // Exactly 3, not 6: the frames spent inactive are not made up for later.
  EXPECT_EQ(p->updates, 3);
  EXPECT_TRUE(p->isActiveAndEnabled());
}

TEST_F(ObjectModel, DisablingAComponentStopsItsFramesWithoutTouchingTheObject) {
  GameObject* a = Make("a");
  Probe* p = WithProbe(a);
  // This flag belongs to the component alone. The object stays active in the hierarchy, so other
  // components on it would not be affected.
  p->SetEnabled(false);
  h.Step(2);
  EXPECT_EQ(p->updates, 0);
  EXPECT_TRUE(a->activeInHierarchy());
  p->SetEnabled(true);
  h.Step(1);
  EXPECT_EQ(p->updates, 1);
}

TEST_F(ObjectModel, ADestroyedObjectReadsAsAbsentAfterTheFrame) {
  GameObject* a = Make("a");
  GameObject* child = Make("child", a);
  Probe* p = WithProbe(child);
  // The handles are taken while both objects live. After the destroying frame the test asks only
  // them and leaves the raw pointers a, child and p alone.
  eng::Ref<GameObject> ra(a);
  eng::Ref<Probe> rp(p);
  // This frame gets Start out of the way, so that after the clearing the journal holds nothing but
  // the calls of the destruction.
  h.Step(1);
  Journal().clear();

  eng::Destroy(a);
  EXPECT_TRUE(ra) << "destruction waits for the end of the frame";
  h.Step(1);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rp);
  EXPECT_EQ(rp.get(), nullptr);
  // Destroying the parent takes the child along, and the child's probe hears OnDisable before
  // OnDestroy.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
}

TEST_F(ObjectModel, DelayedDestructionFollowsScaledTime) {
  GameObject* a = Make("a");
  eng::Ref<GameObject> ra(a);
  eng::Destroy(a, 1.0f);
  // 0.9 s is short of the delay of 1.0 and the next 0.2 s brings the total to 1.1. The margin of
  // 0.1 on both sides keeps the rounding to whole frames from deciding the result.
  h.StepSeconds(0.9);
  EXPECT_TRUE(ra);
  h.StepSeconds(0.2);
  EXPECT_FALSE(ra);
}

TEST_F(ObjectModel, ChildrenByIndexByNameAndByPath) {
  GameObject* root = Make("Root");
  Make("First", root);
  GameObject* second = Make("Second", root);
  GameObject* deep = Make("Deep", second);
  EXPECT_EQ(root->transform().childCount(), 2);
  EXPECT_EQ(root->transform().GetChild(1)->gameObject(), second);
  // Two children have the indices 0 and 1, so 2 is the first index past the end and gives null.
  EXPECT_EQ(root->transform().GetChild(2), nullptr);
  EXPECT_EQ(root->transform().Find("Second/Deep")->gameObject(), deep);
  EXPECT_EQ(root->transform().Find("Missing"), nullptr);
  // The harness searches from the top of the scene, so the path includes "Root". Transform::Find
  // starts below the transform it is called on and leaves that name out.
  EXPECT_EQ(h.Find("Root/Second/Deep"), deep);
  EXPECT_EQ(deep->transform().Path(), "Root/Second/Deep");
}

TEST_F(ObjectModel, WorldPositionComposesParentScaleAndRotation) {
  GameObject* parent = Make("p");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 1});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  GameObject* child = Make("c", parent);
  child->transform().SetLocalPosition({1, 0, 0});
  eng::Vec3 w = child->transform().position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  child->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(child->transform().position().x, 0, 1e-5);
  EXPECT_NEAR(child->transform().position().y, 0, 1e-5);
  // Re-parenting keeps the world position.
  child->transform().SetParent(nullptr);
  EXPECT_NEAR(child->transform().localPosition.x, 0, 1e-5);
}

// A singleton settled in Awake: whoever claims the slot first keeps it, and a later copy whose
// claim fails destroys its whole game object, not just this component.
struct Manager : eng::Component {
  static inline eng::Live<Manager> Instance;
  void Awake() override {
    if (!Instance.Claim(this)) eng::Destroy(gameObject());
  }
};

TEST_F(ObjectModel, TheFirstLiveSingletonWinsAndADestroyedOneCountsAsAbsent) {
  GameObject* first = Make("first");
  Manager* m1 = first->AddComponent<Manager>();
  GameObject* second = Make("second");
  second->AddComponent<Manager>();
  eng::Ref<GameObject> r2(second);
  // Both copies still exist here, as destruction waits for the end of the frame, but the slot must
  // already hold the first.
  EXPECT_EQ(Manager::Instance.get(), m1);
  h.Step(1);
  EXPECT_FALSE(r2) << "the later copy removes itself";

  eng::Destroy(first);
  h.Step(1);
  EXPECT_FALSE(Manager::Instance);
  GameObject* third = Make("third");
  Manager* m3 = third->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance.get(), m3);
  // Instance is static and outlives this test's engine. Destroying the holder and running a frame
  // leaves the slot empty, as shown above for the first one.
  eng::Destroy(third);
  h.Step(1);
}

TEST(Scenes, LoadingASceneReplacesItsObjectsButKeepsSurvivors) {
  eng::Harness h({.assetsRoot = KEL_TEST_FIXTURES "/templates"});
  ASSERT_TRUE(h.OpenScene("SceneA"));
  GameObject* keeper = h.engine().CreateObject("Keeper");
  keeper->dontDestroyOnLoad = true;
  // The handle is taken in SceneA so that it can show after the switch that the object itself is
  // gone, not merely that its name is no longer found.
  eng::Ref<GameObject> a(h.Find("OnlyInA"));
  ASSERT_TRUE(a);
  eng::SceneManager::LoadScene("SceneB");
  EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "SceneA") << "the load happens at the end of the frame";
  h.Step(1);
  EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "SceneB");
  EXPECT_FALSE(a);
  EXPECT_NE(h.Find("Keeper"), nullptr);
  EXPECT_NE(h.Find("OnlyInB"), nullptr);
  // An unknown scene leaves the current one in place.
  eng::SceneManager::LoadScene("NoSuchScene");
  h.Step(1);
  EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "SceneB");
}

}  // namespace

namespace {
// Two types with the same content, so that only the type can tell their entries apart.
struct Tally : eng::EngineExtension {
  int n = 0;
};
struct OtherTally : eng::EngineExtension {
  int n = 0;
};
}  // namespace

TEST(EngineExtensions, EachEngineHasItsOwnOfEachTypeUntilItEnds) {
  auto outer = std::make_unique<eng::Engine>();
  // The first request for a type creates its extension with n at 0; later requests on the same
  // engine give a reference to that same object.
  outer->Extension<Tally>().n = 3;
  outer->Extension<OtherTally>().n = 5;
  {
    eng::Engine inner;  // a second engine, as a tool's harness inside a test makes
    EXPECT_EQ(inner.Extension<Tally>().n, 0);
    inner.Extension<Tally>().n = 7;
    EXPECT_EQ(&inner.Extension<Tally>(), &inner.Extension<Tally>());
    EXPECT_EQ(inner.Extension<OtherTally>().n, 0);
  }
  EXPECT_EQ(outer->Extension<Tally>().n, 3);
  EXPECT_EQ(outer->Extension<OtherTally>().n, 5);
  // The engine lives on the heap so that it can end here, before next begins. Its extensions must
  // end with it: next starts at 0 and not at the old 3.
  outer.reset();
  eng::Engine next;
  EXPECT_EQ(next.Extension<Tally>().n, 0);
}
