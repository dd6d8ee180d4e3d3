// Templates: authored fields by name, references as paths, fresh copies, and errors that name
// the file and the place inside it.
#include <gtest/gtest.h>

#include "platform/config.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "platform/reflect.h"
#include "platform/templates.h"

namespace {

// The names given here are also the words used in template files, and the error for a wrong word
// lists them.
KEL_ENUM(Mood, Calm, Angry);

// Has one field of each kind a template can fill in these tests. The initial values matter: a
// field left out of the file keeps them.
struct Spawner : eng::Component {
  int iCount = 1;
  float fDelay = 0;
  std::string strName;
  Mood eMood = Mood::Calm;
  eng::Vec3 vOffset;
  std::vector<int> LIST_WAVE;
  // This points at a live object inside the same copy, while objChild below keeps only a resource
  // path, from which a new object is made when needed.
  eng::Ref<eng::GameObject> objTarget;
  eng::TemplateRef objChild;
  // The strings are the keys looked for in the file, and a key that is not named here is refused
  // as unknown. A new member needs its line here to be authored.
  void Reflect(eng::Fields& f) override {
    f.Field("iCount", iCount);
    f.Field("fDelay", fDelay);
    f.Field("strName", strName);
    f.Field("eMood", eMood);
    f.Field("vOffset", vOffset);
    f.Field("LIST_WAVE", LIST_WAVE);
    f.Field("objTarget", objTarget);
    f.Field("objChild", objChild);
  }
};
// Registration makes the type known by name, so that "type":"Spawner" in a file can create it.
KEL_REGISTER_COMPONENT(Spawner);

// Refers to a component and not to an object: the path in the file leads to an object, and the
// Spawner is then looked up on it. An object without one is an error, as a case below shows.
struct Marker : eng::Component {
  eng::Ref<Spawner> m_spawner;
  void Reflect(eng::Fields& f) override { f.Field("m_spawner", m_spawner); }
};
KEL_REGISTER_COMPONENT(Marker);

// Adjacent string literals are joined by the compiler, so the macro must itself be a quoted
// string.
const std::string kRoot = KEL_TEST_FIXTURES "/templates";

// Parses text that must fail and hands back the error for closer checks. The expectation does not
// stop the test, so the error is returned even if parsing succeeds.
eng::LoadError ParseError(const std::string& text) {
  eng::LoadError err;
  auto t = eng::Template::Parse(text, "bad.json", "bad", err);
  EXPECT_EQ(t, nullptr);
  return err;
}

TEST(Templates, FieldsAndReferencesAreFilledInEveryFreshCopy) {
  eng::Harness h({.assetsRoot = kRoot});
  auto* a = h.Place("Units/spawner", {3, 4, 0});
  // A second copy of the same template, needed below to show that references are resolved for each
  // copy and not once for the template.
  auto* b = h.Place("Units/spawner", {-1, 0, 0});
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  auto* s = a->GetComponent<Spawner>();
  // Asserting here and not just expecting stops the test before the null pointer would be used.
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->iCount, 5);
  EXPECT_FLOAT_EQ(s->fDelay, 0.25f);
  EXPECT_EQ(s->strName, "north gate");
  EXPECT_EQ(s->eMood, Mood::Angry);
  EXPECT_EQ(s->vOffset, (eng::Vec3{1, 2, 0}));
  EXPECT_EQ(s->LIST_WAVE, (std::vector<int>{3, 1, 4}));
  EXPECT_EQ(s->objTarget.get(), a->transform().Find("Road/End")->gameObject()) << "a path inside this copy";
  EXPECT_EQ(s->objChild.path, "Units/plain");
  EXPECT_EQ(a->transform().position(), (eng::Vec3{3, 4, 0}));
  auto* marker = a->transform().Find("Road")->gameObject()->GetComponent<Marker>();
  // The reference runs from the child Road to the Spawner on the root, so it can only be filled
  // once the objects of the copy exist.
  EXPECT_EQ(marker->m_spawner.get(), s);
  EXPECT_NE(b->GetComponent<Spawner>()->objTarget.get(), s->objTarget.get()) << "each copy refers to its own objects";
  ASSERT_NE(eng::Instantiate(s->objChild, {0, 0, 0}), nullptr);
}

TEST(Templates, PathsStartingWithADotStartAtTheObjectHoldingTheField) {
  eng::Harness h({.assetsRoot = kRoot});
  eng::LoadError err;
  // "./Child" starts at a, which holds the field, and goes down. "../a" starts at b, goes up to
  // the root and down again to its sibling a.
  auto t = eng::Template::Parse(
      R"({"name":"r","children":[{"name":"a","components":[{"type":"Spawner","fields":{"objTarget":"./Child"}}],
          "children":[{"name":"Child"}]},{"name":"b","components":[{"type":"Spawner","fields":{"objTarget":"../a"}}]}]})",
      "rel.json", "rel", err);
  ASSERT_NE(t, nullptr) << err.ToString();
  // The template stays owned by t; the copy is made from it with no parent and becomes a root
  // object.
  auto* root = eng::Instantiate(t.get(), nullptr);
  auto* a = root->transform().Find("a")->gameObject();
  auto* b = root->transform().Find("b")->gameObject();
  EXPECT_EQ(a->GetComponent<Spawner>()->objTarget.get(), a->transform().Find("Child")->gameObject());
  EXPECT_EQ(b->GetComponent<Spawner>()->objTarget.get(), a);
  // Here the object has no children, so the path leads nowhere. The message quotes it as written,
  // with its dot.
  eng::LoadError bad = ParseError(R"({"components":[{"type":"Spawner","fields":{"objTarget":"./Nope"}}]})");
  EXPECT_NE(bad.what.find("no object at the path './Nope'"), std::string::npos) << bad.ToString();
}

TEST(Templates, ANodeCanPlaceAnotherTemplate) {
  eng::Harness h({.assetsRoot = kRoot});
  auto* g = h.Place("Units/group", {});
  ASSERT_NE(g, nullptr);
  // The placed template has to appear as an ordinary child: found by name, at its own local
  // position and with its components.
  auto* inner = g->transform().Find("Leader");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->localPosition, (eng::Vec3{2, 0, 0}));
  EXPECT_NE(inner->gameObject()->GetComponent<Spawner>(), nullptr);
}

struct BadCase {
  const char* name;
  const char* json;
  const char* path;      // expected place inside the file
  const char* fragment;  // expected in the message
};

// GoogleTest finds this function by the type of its argument and uses it to describe a failing
// case. Without it the parameter would be printed as raw bytes. It must stay in the same namespace
// as BadCase.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BrokenTemplates : public ::testing::TestWithParam<BadCase> {};

// Runs once for each entry of the list below. Only a fragment of the message is compared, so its
// wording can grow, but the place must match exactly.
TEST_P(BrokenTemplates, FailWithTheFileAndThePlace) {
  eng::Harness h({.assetsRoot = kRoot});
  const BadCase& c = GetParam();
  eng::LoadError err = ParseError(c.json);
  EXPECT_EQ(err.file, "bad.json");
  EXPECT_EQ(err.path, c.path) << err.ToString();
  EXPECT_NE(err.what.find(c.fragment), std::string::npos) << err.ToString();
}

// A place is written as the keys and list positions leading to it, counted from 0:
// "/components/0/fields/LIST_WAVE/1" is the second item of that list in the first component. Text
// that is not JSON at all has no place, so its path is empty. The misspelt iCuont has to stay,
// because iCount would be accepted. The last argument names each test after its case; GoogleTest
// wants these names unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Errors, BrokenTemplates,
    ::testing::Values(
        BadCase{"UnknownComponent", R"({"components":[{"type":"NoSuchThing"}]})", "/components/0/type",
                "unknown component type 'NoSuchThing'"},
        BadCase{"UnknownField", R"({"children":[{"components":[{"type":"Spawner","fields":{"iCuont":2}}]}]})",
                "/children/0/components/0/fields/iCuont", "unknown field"},
        BadCase{"WrongType", R"({"components":[{"type":"Spawner","fields":{"iCount":"five"}}]})",
                "/components/0/fields/iCount", "expected an integer"},
        BadCase{"WrongEnum", R"({"components":[{"type":"Spawner","fields":{"eMood":"Sleepy"}}]})",
                "/components/0/fields/eMood", "expected one of Calm, Angry"},
        BadCase{"WrongListItem", R"({"components":[{"type":"Spawner","fields":{"LIST_WAVE":[1,"x"]}}]})",
                "/components/0/fields/LIST_WAVE/1", "expected an integer"},
        BadCase{"BrokenReference", R"({"components":[{"type":"Spawner","fields":{"objTarget":"Road/Nowhere"}}]})",
                "/components/0/fields/objTarget", "no object at the path 'Road/Nowhere'"},
        BadCase{"ReferenceToWrongComponent",
                R"({"name":"r","children":[{"name":"x"}],"components":[{"type":"Marker","fields":{"m_spawner":"x"}}]})",
                "/components/0/fields/m_spawner", "no component of the referenced type"},
        BadCase{"MissingTemplate", R"({"components":[{"type":"Spawner","fields":{"objChild":"Units/ghost"}}]})",
                "/components/0/fields/objChild", "no template at the resource path 'Units/ghost'"},
        BadCase{"UnknownObjectKey", R"({"name":"a","positon":[0,0]})", "/positon", "unknown key"},
        BadCase{"NotJson", R"({"name": )", "", "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Templates, AMissingTemplateIsAnErrorNotACrash) {
  eng::Harness h({.assetsRoot = kRoot});
  eng::LoadError err;
  EXPECT_EQ(eng::Resources::LoadTemplate("Levels/LEVEL_99", &err), nullptr);
  EXPECT_NE(err.ToString().find("LEVEL_99"), std::string::npos);
  // Placing gives null as well, so a caller has to check the result before using it.
  EXPECT_EQ(h.Place("Levels/LEVEL_99"), nullptr);
}

// A plain struct and not a component: for tables it is enough to have a Reflect that the reader
// can call.
struct Row {
  int iPrice = 0;
  std::string strId;
  void Reflect(eng::Fields& f) {
    f.Field("iPrice", iPrice);
    // The check has to follow the reading of the field, as it looks at the value just stored. Its
    // second argument puts the error at that field; 0 still passes and -1 fails.
    f.Check(iPrice >= 0, "iPrice", "a price of at least 0");
    f.Field("strId", strId);
  }
};
struct Table {
  std::vector<Row> LIST;
  void Reflect(eng::Fields& f) { f.Field("LIST", LIST); }
};

TEST(ConfigTables, StrictReadingNamesTheEntryThatIsWrong) {
  Table t;
  eng::LoadError err;
  EXPECT_TRUE(eng::ReadJsonText(R"({"LIST":[{"iPrice":5,"strId":"a"}]})", "t.json",
                                [&](eng::Fields& f) { t.Reflect(f); }, err));
  ASSERT_EQ(t.LIST.size(), 1u);
  EXPECT_EQ(t.LIST[0].strId, "a");

  struct Case { const char* json; const char* path; const char* fragment; };
  // Tables are stricter than templates. Above, a Spawner may give objTarget alone and keep its
  // defaults for the rest, whereas a row without strId is refused. The other cases are a value out
  // of range, a key too many and an object where a list belongs.
  for (const Case& c : {Case{R"({"LIST":[{"iPrice":5}]})", "/LIST/0/strId", "missing field"},
                        Case{R"({"LIST":[{"iPrice":-1,"strId":"a"}]})", "/LIST/0/iPrice", "a price of at least 0"},
                        Case{R"({"LIST":[{"iPrice":1,"strId":"a","extra":1}]})", "/LIST/0/extra", "unknown field"},
                        Case{R"({"LIST":{}})", "/LIST", "expected a list"}}) {
    // A new table and a new error for each case, so nothing left by the one before can satisfy the
    // checks.
    Table bad;
    eng::LoadError e;
    EXPECT_FALSE(eng::ReadJsonText(c.json, "t.json", [&](eng::Fields& f) { bad.Reflect(f); }, e)) << c.json;
    EXPECT_EQ(e.path, c.path) << e.ToString();
    EXPECT_NE(e.what.find(c.fragment), std::string::npos) << e.ToString();
  }
}

}  // namespace
