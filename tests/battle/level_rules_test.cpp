// A level template that cannot make a battle (no wave, no kind of enemy, no heart) is an error
// of its file when it loads, naming the field, instead of a battle won at second 0 or one that
// never ends.
#include <gtest/gtest.h>

#include "platform/headless/harness.h"
#include "platform/templates.h"

namespace {

TEST(LevelTemplate, ALevelThatCannotMakeABattleIsAnErrorOfItsFile) {
  eng::Harness h(eng::HarnessOptions{.assetsRoot = KEL_TEST_ASSETS});
  auto level = [](const std::string& fields) {
    return "{\"name\": \"Level\", \"components\": [{\"type\": \"TheLevel\", \"fields\": {" + fields + "}}]}";
  };
  const std::string good = "\"iOriginalHeart\": 20, \"iMAX_WAVE_CONFIG\": 3, \"LIST_CONFIG_ENEMY_FOR_LEVEL\": [\"enemy_bad\"]";
  eng::LoadError err;
  ASSERT_NE(eng::Template::Parse(level(good), "LEVEL_X.json", "Levels/LEVEL_X", err), nullptr) << err.ToString();
  struct Case { std::string fields; const char* says; };
  for (const Case& c :
       {Case{"\"iOriginalHeart\": 20, \"iMAX_WAVE_CONFIG\": 0, \"LIST_CONFIG_ENEMY_FOR_LEVEL\": [\"enemy_bad\"]", "/iMAX_WAVE_CONFIG: expected at least 1 wave"},
        Case{"\"iOriginalHeart\": 20, \"iMAX_WAVE_CONFIG\": 3, \"LIST_CONFIG_ENEMY_FOR_LEVEL\": []", "/LIST_CONFIG_ENEMY_FOR_LEVEL: expected at least one kind"},
        Case{"\"iOriginalHeart\": -5, \"iMAX_WAVE_CONFIG\": 3, \"LIST_CONFIG_ENEMY_FOR_LEVEL\": [\"enemy_bad\"]", "/iOriginalHeart: expected at least 1 heart"},
        Case{"\"iOriginalHeart\": 3.0e9, \"iMAX_WAVE_CONFIG\": 3, \"LIST_CONFIG_ENEMY_FOR_LEVEL\": [\"enemy_bad\"]", "/iOriginalHeart: expected a whole number"},
        Case{good + ", \"iBasePriceForTowerPos\": 2000000000, \"iMAX_WAVE_CONFIG\": 900", "this key is written twice"},
        Case{"\"iOriginalHeart\": 20, \"iMAX_WAVE_CONFIG\": 900, \"iBasePriceForTowerPos\": 2000000000, \"LIST_CONFIG_ENEMY_FOR_LEVEL\": [\"enemy_bad\"]", "/iBasePriceForTowerPos: expected a price from 0 to 1000000"}}) {
    auto t = eng::Template::Parse(level(c.fields), "LEVEL_X.json", "Levels/LEVEL_X", err);
    EXPECT_EQ(t, nullptr) << c.fields;
    EXPECT_NE(err.ToString().find("LEVEL_X.json: /components/0/fields"), std::string::npos) << err.ToString();
    EXPECT_NE(err.ToString().find(c.says), std::string::npos) << err.ToString();
  }
}

}  // namespace
