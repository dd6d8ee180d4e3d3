// The enemy kinds are declared once, in Enemies/kinds.json; the ENEMY enumeration is the one
// list of their names. The two must agree member for member, in order (table rows, the book's
// buttons and the pools count by place), and a kind is a boss in its numbers exactly when its
// name says so, as the game decides bosses by name.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/the_enum_manager.h"
#include "platform/enum.h"

namespace {
nlohmann::json Kinds() {
  std::ifstream in(std::string(KEL_TEST_ASSETS) + "/Enemies/kinds.json");
  return nlohmann::json::parse(in, nullptr, false);
}
}  // namespace

TEST(EnemyKinds, TheEnumerationAndTheKindsFileNameTheSameKindsInTheSameOrder) {
  nlohmann::json doc = Kinds();
  ASSERT_FALSE(doc.is_discarded()) << "Enemies/kinds.json is not JSON";
  ASSERT_TRUE(doc["kinds"].is_array()) << "Enemies/kinds.json: $.kinds is not a list";
  std::vector<std::string> declared;
  for (auto& k : doc["kinds"]) declared.push_back(k.value("name", std::string()));
  EXPECT_EQ(declared, eng::EnumNames<ENEMY>())
      << "core/the_enum_manager.h's ENEMY and assets/Enemies/kinds.json must list the same names in the same order";
}

TEST(EnemyKinds, AKindIsABossInItsNumbersExactlyWhenItsNameSaysSo) {
  nlohmann::json doc = Kinds();
  ASSERT_TRUE(doc["kinds"].is_array());
  for (auto& k : doc["kinds"]) {
    ENEMY e{};
    std::string name = k.value("name", std::string());
    if (!eng::ParseEnum(name, e)) continue;  // the test above names it
    EXPECT_EQ(k["numbers"].value("bIsBoss", !TheEnumManager::IsBoss(e)), TheEnumManager::IsBoss(e))
        << name << ": numbers.bIsBoss disagrees with its name";
  }
}
