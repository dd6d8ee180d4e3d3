// Hostile JSON in tables and templates: numbers out of their type's range, duplicate keys,
// nesting and sizes no real file reaches, and content paths that try to leave the assets
// folder. Each is a clear error naming the file and the path, never a crash or a wrapped value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/config.h"
#include "platform/headless/harness.h"
#include "platform/json_text.h"
#include "platform/reflect.h"
#include "platform/templates.h"

namespace {
namespace fs = std::filesystem;

// Each case pairs a hostile text with a fragment its error must hold, so both the refusal and the
// message are tested. Table cases are read into a small reflected struct; template cases are
// parsed against a temporary assets folder with a file planted just outside it. Resource names are
// tested on their own and again through templates, where nested templates and clips must obey the
// same rule. Both tests of JSON text end with good input, which shows that the refusals are not
// simply a reader that refuses everything.
struct Numbers {
  int iCount = 0;
  float fSpeed = 0;
  eng::Vec2 vAt;
  std::vector<int> LIST;
  // The names given here are the keys looked up in the JSON, and they return as the path in an
  // error, such as /LIST/1 for the second element.
  void Reflect(eng::Fields& f) {
    f.Field("iCount", iCount);
    f.Field("fSpeed", fSpeed);
    f.Field("vAt", vAt);
    f.Field("LIST", LIST);
  }
};

// Reads into a fresh struct and hands back only the error text and the result, so no value carries
// over from one case to the next.
std::string Read(std::string_view text, bool& ok) {
  Numbers n;
  eng::LoadError err;
  ok = eng::ReadJsonText(text, "table.json", [&n](eng::Fields& f) { n.Reflect(f); }, err, false);
  return err.ToString();
}

// Nested(2, "[", "]") gives {"LIST": [[]]}. With an object as the opener the innermost key has no
// value, so the expected depth error also shows that reading stopped before reaching the middle.
std::string Nested(int depth, const char* open, const char* close) {
  std::string s = "{\"LIST\": ";
  for (int i = 0; i < depth; ++i) s += open;
  for (int i = 0; i < depth; ++i) s += close;
  return s + "}";
}

TEST(HostileJson, TablesRefuseWhatNoRealFileHoldsNamingFileAndPath) {
  struct Case { std::string text; const char* says; };
  // The limits differ by type. 1e400 is too large even for a double, so the text itself is
  // refused; 1e39 fits a double but would become infinity as a float. Wrapped to 32 bits,
  // 4294967296 would pass as 0 and 18446744073709551615 as -1. The string of kMaxBytes characters
  // goes over the size limit through the text around it. The number of 200 digits is still a valid
  // double, and its message must describe the list without copying it out.
  const Case cases[] = {
      {"{\"iCount\": 1e400}", "table.json: not valid JSON"},
      {"{\"fSpeed\": -1e400}", "table.json: not valid JSON"},
      {"{\"iCount\": 3.0e9}", "table.json: /iCount: expected a whole number from -2147483648 to 2147483647, found 3000000000.0"},
      {"{\"iCount\": 4294967296}", "/iCount: expected a whole number"},
      {"{\"iCount\": 18446744073709551615}", "/iCount: expected a whole number"},
      {"{\"iCount\": -2147483649}", "/iCount: expected a whole number"},
      {"{\"iCount\": 2.5}", "/iCount: expected a whole number"},
      {"{\"fSpeed\": 1e39}", "/fSpeed: expected a finite number within a float's range, found 1e+39"},
      {"{\"vAt\": [1e39, 0]}", "/vAt: expected [x, y]"},
      {"{\"LIST\": [1, 5000000000]}", "/LIST/1: expected a whole number"},
      {"{\"iCount\": 1, \"iCount\": 2}", "table.json: /iCount: this key is written twice in its object"},
      {"{\"LIST\": [{\"a\": 1, \"b\": {\"a\": 1, \"a\": 2}}]}", "/LIST/0/b/a: this key is written twice"},
      {Nested(100000, "[", "]"), "nested more than 64"},
      {Nested(5000, "{\"a\":", "}"), "nested more than 64"},
      {"{\"iCount\": \"" + std::string(eng::JsonLimits::kMaxBytes, 'x') + "\"}", "a JSON file may hold at most"},
      {"{\"iCount\": [" + std::string(200, '1') + "]}", "found a list of 1"},
  };
  for (const Case& c : cases) {
    bool ok = true;
    std::string err = Read(c.text, ok);
    // Only the start of the text is printed, as some cases are hundreds of thousands of characters
    // long.
    EXPECT_FALSE(ok) << c.text.substr(0, 80);
    EXPECT_NE(err.find(c.says), std::string::npos) << c.text.substr(0, 80) << "\n  said: " << err.substr(0, 300);
    EXPECT_LT(err.size(), 400u) << "an error message stays short whatever the value";
  }
  // What real files hold still reads: whole numbers with a point, the ends of the range.
  bool ok = false;
  // 3.4e38 lies just below the largest float, and 2.0 counts as whole because its fraction is
  // zero.
  Read("{\"iCount\": 2147483647, \"fSpeed\": 3.4e38, \"vAt\": [1.5, -2], \"LIST\": [2.0, -2147483648]}", ok);
  EXPECT_TRUE(ok);
}

TEST(HostileJson, ResourceNamesStayInsideTheAssetsFolder) {
  struct Case { std::string name; bool ok; };
  // The name with a zero byte is built with its length of 16, or the string would end at that byte
  // and become the valid name above it. A file call taking a C string would stop there too, and
  // open something other than the name that was checked.
  const Case cases[] = {{"Levels/LEVEL_3", true},      {"UI/close", true},
                        {"../../../../etc/passwd", false}, {"Levels/../../x", false},
                        {"/etc/passwd", false},          {"Levels//LEVEL_3", false},
                        {"./Levels/LEVEL_3", false},     {std::string("Levels/LEVEL_3\0x", 16), false},
                        {"Levels/LEVEL_3\n", false},     {"Levels\\LEVEL_3", false},
                        {"", false},                     {std::string(300, 'a'), false}};
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(eng::Resources::IsResourceName(c.name, &why), c.ok) << c.name << ": " << why;
    if (!c.ok) {
      // FileOf applies the rule itself, so a caller that did not check the name first still gets
      // no path.
      EXPECT_EQ(eng::Resources::FileOf(c.name), "") << "names no file: " << c.name;
      EXPECT_FALSE(why.empty());
    }
  }
}

struct HostileTemplates : ::testing::Test {
  // Held by pointer because the assets folder must be filled before the harness is made with it,
  // and must outlast it.
  std::unique_ptr<eng::Harness> h;
  fs::path dir;
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    dir = fs::path(::testing::TempDir()) / ("hostile-templates-" + std::to_string(::getpid()));
    fs::create_directories(dir / "assets/Nested");
    // A file just outside the assets folder that a path with ".." would reach.
    std::ofstream(dir / "outside.json") << "{\"name\": \"Outside\"}";
    std::ofstream(dir / "assets/Nested/Inner.json") << "{\"name\": \"Inner\"}";
    h = std::make_unique<eng::Harness>(eng::HarnessOptions{.assetsRoot = (dir / "assets").string()});
  }
  void TearDown() override {
    // The harness goes first, while the folder it was given as its assets root still exists.
    h.reset();
    fs::remove_all(dir);
  }
};

TEST_F(HostileTemplates, AreErrorsOfTheirFileNotCrashesOrFilesFromElsewhere) {
  struct Case { std::string text; const char* says; };
  // One round gives {"name": "r", "children": [{"name": "c"}]}, two levels deeper than none. The
  // brackets balance, so the text is valid JSON and only its depth can be refused.
  std::string deepChildren = "{\"name\": \"r\"";
  for (int i = 0; i < 100000; ++i) deepChildren += ", \"children\": [{\"name\": \"c\"";
  for (int i = 0; i < 100000; ++i) deepChildren += "}]";
  deepChildren += "}";
  const Case cases[] = {
      {"{\"children\": [{\"template\": \"../outside\"}]}", "/children/0/template: '../outside' is not a resource name"},
      {"{\"template\": \"Nested/../../outside\"}", "is not a resource name"},
      {"{\"template\": \"/etc/passwd\"}", "it is an absolute path"},
      {std::string("{\"template\": \"../../../../etc/passwd\\u0000\"}"), "is not a resource name"},
      {"{\"template\": \"Nested/Inner\\u0000x\"}", "it holds a control byte"},
      {"{\"layer\": 4294967296}", "/layer: expected a layer from 0 to 31"},
      {"{\"layer\": -1}", "/layer: expected a layer from 0 to 31"},
      {"{\"position\": [1e39, 0, 0]}", "/position: expected [x, y] or [x, y, z]"},
      {"{\"position\": [1e400, 0, 0]}", "not valid JSON"},
      {"{\"name\": \"a\", \"name\": \"b\"}", "/name: this key is written twice"},
      {"{\"components\": [{\"type\": \"AudioSource\", \"fields\": {\"clip\": \"../../../etc/x\"}}]}",
       "/components/0/fields/clip: expected a clip's resource name, but '../../../etc/x' is not a resource name"},
      {deepChildren, "nested more than 64"},
  };
  for (const Case& c : cases) {
    eng::LoadError err;
    auto t = eng::Template::Parse(c.text, "hostile.json", "Hostile", err);
    EXPECT_EQ(t, nullptr) << c.text.substr(0, 80);
    // The error must name its file, so that whoever reads the message knows which template to
    // correct.
    EXPECT_EQ(err.file.empty(), false);
    EXPECT_NE(err.ToString().find(c.says), std::string::npos) << c.text.substr(0, 80) << "\n  said: " << err.ToString();
  }
  // The inner file of the folder itself places fine.
  eng::LoadError err;
  // Shows that the folder is in place and nested templates load from it, so the refusals above are
  // not due to missing assets.
  EXPECT_NE(eng::Template::Parse("{\"template\": \"Nested/Inner\"}", "ok.json", "Ok", err), nullptr) << err.ToString();
  // The same rule guards loading by name: the file exists one folder up, yet the name is refused.
  EXPECT_EQ(eng::Resources::LoadTemplate("../outside", &err), nullptr);
  EXPECT_NE(err.ToString().find("not a resource name"), std::string::npos) << err.ToString();
}

}  // namespace
