// The battle boards' captions on the real fonts: a locked kind's pill names the level that opens
// it in a single line within the pill, and the upgrade-or-sell and information boards' labels
// speak the player's language, each within its label, in every language of the map.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/hud/the_button_tower.h"
#include "battle/the_level.h"
#include "battle/tower_records.h"
#include "core/the_data_manager.h"
#include "platform/draw/picture.h"
#include "platform/headless/harness.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sdl/painter.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include "game_on_real_fonts.h"

namespace {

class BoardCaptions : public GameOnRealFonts {
 protected:
  // The battle of the first level, without its tutorial; `spot` is its first build spot.
  void OpenBattle(eng::Vec2* spot) {
    ASSERT_TRUE(h->OpenScene("Boot"));
    TheDataManager::THE_PLAYER_DATA.GAME_DIFFICUFT = DIFFICUFT::Hard;  // no tutorial
    eng::SceneManager::LoadScene("Gameplay");
    h->Step(2);
    h->StepSeconds(1.0);
    TheLevel* level = TheLevel::Instance.get();
    ASSERT_TRUE(TheButtonTower::Instance.get() && level);
    eng::Transform* spots = level->transform().Find("TowerPos");
    ASSERT_TRUE(spots && spots->childCount() > 0);
    *spot = spots->GetChild(0)->position().xy();
  }
};

TEST_F(BoardCaptions, ALockedKindsLevelFitsItsPillInEveryLanguage) {
  eng::Vec2 spot;
  // A failed assertion inside OpenBattle only leaves that helper; this wrapper ends the test too,
  // before an unset spot is used.
  ASSERT_NO_FATAL_FAILURE(OpenBattle(&spot));
  TheButtonTower* boards = TheButtonTower::Instance.get();
  h->TouchWorld(spot);
  ASSERT_TRUE(boards->objBoardBuyTower->activeSelf());

  int locked = 0;
  for (eng::Language lang : eng::Localization::Map().languages()) {
    SCOPED_TRACE(eng::EnumName(lang));
    eng::Localization::SetCurrentLanguage(lang);
    // No frame is stepped between the language change and the picture, so the board is refreshed
    // directly.
    boards->UpdateBuyTowerUiInfo();
    for (auto& ui : boards->LIST_BUY_TOWER_UI) {
      eng::Transform* pill = ui.buButtonBuyTower->transform().Find("PriceTag/Unlock");
      ASSERT_NE(pill, nullptr) << eng::EnumName(ui.eTowerKind) << " has no unlock caption in its pill";
      const std::string caption = pill->gameObject()->GetComponent<eng::Text>()->text;
      // Every kind must have the pill, but only a locked one has its caption checked.
      if (RecordUnlocked(ui.TOWER_DATA)) continue;
      // Counts once per language: two locked kinds in three languages make 6.
      ++locked;
      EXPECT_NE(caption.find(std::to_string(RecordLevelToUnlock(ui.TOWER_DATA))), std::string::npos)
          << eng::EnumName(ui.eTowerKind) << ": '" << caption << "' names not its level";
      eng::Picture pic;
      eng::BuildPicture(h->engine(), pic);
      bool drawn = false;
      for (const eng::DrawCommand& c : pic.commands) {
        // Kinds that open at the same level may share a caption; each matching command is then
        // measured.
        if (c.kind != eng::DrawCommand::Kind::Text || c.text != caption) continue;
        drawn = true;
        EXPECT_LE(painter->LineWidth(c.font, static_cast<int>(c.fontPx), caption), c.box.w)
            << "'" << caption << "' is wider than its pill at " << c.fontPx << " px";
      }
      // Without this, a caption missing from the picture would pass, as no width would be
      // compared.
      EXPECT_TRUE(drawn) << "'" << caption << "' is not drawn";
    }
  }
  EXPECT_GT(locked, 0) << "the first level opens every kind: no caption to measure";
}

// Each caption of the upgrade-or-sell board and the information board, by its language-map key.
TEST_F(BoardCaptions, TheTowerBoardsLabelsSpeakEveryLanguageWithinTheirRectangles) {
  eng::Vec2 spot;
  ASSERT_NO_FATAL_FAILURE(OpenBattle(&spot));
  TheButtonTower* boards = TheButtonTower::Instance.get();
  h->TouchWorld(spot);
  ASSERT_FALSE(boards->LIST_BUY_TOWER_UI.empty());
  boards->LIST_BUY_TOWER_UI[0].BuyTower();
  h->Step(2);
  h->TouchWorld(spot + eng::Vec2{0, 0.6f});
  h->Step(1);
  ASSERT_TRUE(boards->objBoardUpradeTower->activeSelf()) << "touching the built tower opens no upgrade board";

  static const std::pair<const char*, const char*> kLabels[] = {
      {"Canvas/UpgradeBoard/Upgrade/Label", "board_upgrade"}, {"Canvas/UpgradeBoard/Sell/Label", "board_sell"},
      // The information board names its numbers in the words of the buy preview's panel.
      {"Canvas/InfoBoard/Range/Label", "label_range"},        {"Canvas/InfoBoard/Speed/Label", "preview_interval"},
      {"Canvas/InfoBoard/Damage/Label", "label_damage"}};
  for (eng::Language lang : eng::Localization::Map().languages()) {
    SCOPED_TRACE(eng::EnumName(lang));
    eng::Localization::SetCurrentLanguage(lang);
    h->Step(1);
    eng::Picture pic;
    eng::BuildPicture(h->engine(), pic);
    for (auto [path, key] : kLabels) {
      eng::Transform* label = boards->transform().Find(path);
      ASSERT_NE(label, nullptr) << "no label " << path;
      const std::string caption = label->gameObject()->GetComponent<eng::Text>()->text;
      EXPECT_EQ(caption, eng::Localization::Translate(key)) << path << " does not follow the language";
      bool drawn = false;
      for (const eng::DrawCommand& c : pic.commands) {
        if (c.kind != eng::DrawCommand::Kind::Text || c.text != caption) continue;
        drawn = true;
        EXPECT_LE(painter->LineWidth(c.font, static_cast<int>(c.fontPx), caption), c.box.w)
            << "'" << caption << "' is wider than its label at " << c.fontPx << " px";
      }
      EXPECT_TRUE(drawn) << "'" << caption << "' is not drawn";
    }
  }
}

}  // namespace
