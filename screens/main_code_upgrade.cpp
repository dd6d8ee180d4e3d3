#include "screens/main_code_upgrade.h"

#include <algorithm>

#include "core/config/upgrade_config.h"
#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/button_upgrade.h"
#include "screens/screen_links.h"
#include "services/note_text.h"
#include "services/sfx.h"
#include "services/the_platform_manager.h"
#include "core/config/text_keys.h"
#include "services/language_manager.h"

namespace {
// Half white in all four channels: the look of a button that would do nothing now.
constexpr eng::Color kIdleTint{0.5f, 0.5f, 0.5f, 0.5f};

// Only the picture's colour changes: the button still takes presses, so what a press may do is
// decided in its handler.
void Tint(eng::Button* b, bool open) {
  if (!b) return;
  if (auto* img = b->gameObject()->GetComponent<eng::Image>()) img->color = open ? kChosenTint : kIdleTint;
}

// A test build buys regardless of the stars; without a platform manager the stars decide, as
// in a release build.
bool ReleaseBuild() {
  ThePlatformManager* pm = ThePlatformManager::Instance.get();
  return !pm || pm->CHOOSING_MODE == ThePlatformManager::MODE::Release;
}
}  // namespace

void MainCode_Upgrade::Reflect(eng::Fields& f) {
  f.Field("buBack", buBack);
  f.Field("buReset", buReset);
  f.Field("buUpgrade", buUpgrade);
  f.Field("objMark", objMark);
  f.Field("txtName", txtName);
  f.Field("txtContent", txtContent);
  f.Field("imaPriceStar", imaPriceStar);
  f.Field("imaMainIcon", imaMainIcon);
  f.Field("imaAvailableStar", imaAvailableStar);
  f.Field("sprStar_Normal", sprStar_Normal);
  f.Field("sprStar_Hard", sprStar_Hard);
  f.Field("sprStar_Nightmate", sprStar_Nightmate);
}

void MainCode_Upgrade::Awake() {
  OpenScreenScene();
  Instance.Claim(this);
}

void MainCode_Upgrade::OnDestroy() { Instance.Release(this); }

void MainCode_Upgrade::Start() {
  BindBackToLevelSelection(buBack.get());
  if (buReset) buReset->AddListener([this] { ButtonReset(); });
  if (buUpgrade) buUpgrade->AddListener([this] { ButtonUpgrade(); });
  if (txtName) txtName->text.clear();
  if (txtContent) txtContent->text.clear();
  if (eng::Text* price = PriceText()) price->text.clear();
  if (eng::Text* free = AvailableText()) free->text.clear();
  // Nothing is selected yet, so this dims both buttons.
  SetStatus();
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
}

void MainCode_Upgrade::Update() {
  if (BackKeyForScreen()) BackToLevelSelection();
}

eng::Text* MainCode_Upgrade::PriceText() const {
  return imaPriceStar ? imaPriceStar->gameObject()->GetComponentInChildren<eng::Text>(true) : nullptr;
}

eng::Text* MainCode_Upgrade::AvailableText() const {
  return imaAvailableStar ? imaAvailableStar->gameObject()->GetComponentInChildren<eng::Text>(true) : nullptr;
}

// Pairs white with Normal, blue with Hard and yellow with Nightmate. The last return serves a
// value outside the enum.
const std::string& MainCode_Upgrade::StarPicture(STAR_TYPE t) const {
  switch (t) {
    case STAR_TYPE::white: return sprStar_Normal;
    case STAR_TYPE::blue: return sprStar_Hard;
    case STAR_TYPE::yellow: return sprStar_Nightmate;
  }
  return sprStar_Normal;
}

// Worked out afresh on each call, so there is no stored balance to keep in step: 12 stars earned
// with 7 held by bought upgrades leaves 5. Without a data manager no stars count as held.
int MainCode_Upgrade::AvailableStars(STAR_TYPE t) {
  // A star colour is earned in the mode of the same value.
  int earned = TheDataManager::THE_PLAYER_DATA.GetTotalStar(static_cast<DIFFICUFT>(eng::Value(t)));
  TheDataManager* dm = TheDataManager::Instance.get();
  return earned - (dm ? dm->UPGRADE_DATA_MANAGER.GetTotalStarWasUsed(t) : 0);
}

int MainCode_Upgrade::StarsMissing(const UpgradeConfig& rec) {
  if (rec.bActived || !ReleaseBuild()) return 0;
  return std::max(0, rec.iStarPrice - AvailableStars(rec.eStarType));
}

void MainCode_Upgrade::SetUpgrade(::ButtonUpgrade* _buttonUpgrade) {
  PlaySfx(SFX::ui_click_next);
  m_ButtonUpgrade = _buttonUpgrade;
  SetStatus();
  if (!_buttonUpgrade) return;
  if (objMark) {
    eng::Vec3 at = _buttonUpgrade->transform().localPosition;
    objMark->transform().SetLocalPosition({at.x, at.y + kMarkLift, at.z});
  }
  const UpgradeConfig* rec = _buttonUpgrade->m_UpgradeConfig;
  if (!rec) return;
  ShowRecordText(txtName.get(), text_keys::UpgradeName(rec->eUpgrade), rec->strName, true);
  ShowRecordText(txtContent.get(), text_keys::UpgradeText(rec->eUpgrade), rec->strContent);
  if (eng::Text* price = PriceText()) price->text = std::to_string(rec->iStarPrice);
  if (imaPriceStar) imaPriceStar->sprite = StarPicture(rec->eStarType);
}

void MainCode_Upgrade::SetStatus() {
  ::ButtonUpgrade* b = m_ButtonUpgrade.get();
  if (!b || !b->m_UpgradeConfig) {
    Tint(buReset.get(), false);
    Tint(buUpgrade.get(), false);
    return;
  }
  bool bought = b->m_UpgradeConfig->bActived;
  Tint(buReset.get(), bought);
  Tint(buUpgrade.get(), !bought && StarsMissing(*b->m_UpgradeConfig) == 0);
  if (imaMainIcon) imaMainIcon->sprite = b->CurrentPicture();
  const STAR_TYPE colour = b->m_UpgradeConfig->eStarType;
  if (imaAvailableStar) imaAvailableStar->sprite = StarPicture(colour);
  if (eng::Text* free = AvailableText()) free->text = std::to_string(AvailableStars(colour));
}

void MainCode_Upgrade::ButtonUpgrade() {
  ::ButtonUpgrade* b = m_ButtonUpgrade.get();
  if (!b || !b->m_UpgradeConfig) return;
  const UpgradeConfig& rec = *b->m_UpgradeConfig;
  if (const int missing = StarsMissing(rec); missing > 0) {
    if (missing == 1) ShowTranslatedNote("upgrade_star_missing", 1);
    else ShowTranslatedNote("upgrade_stars_missing", missing);
    return;
  }
  PlaySfx(SFX::ui_upgrade_upgrade);
  b->Upgrade(true);
  SetStatus();
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
}

void MainCode_Upgrade::ButtonReset() {
  ::ButtonUpgrade* b = m_ButtonUpgrade.get();
  // A reset needs a bought upgrade; otherwise the press ends here without sound or saving.
  if (!b || !b->m_UpgradeConfig || !b->m_UpgradeConfig->bActived) return;
  PlaySfx(SFX::ui_upgrade_reset);
  b->Upgrade(false);
  SetStatus();
  if (TheDataManager* dm = TheDataManager::Instance.get()) dm->SerialzerPlayerData();
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
}

KEL_REGISTER_COMPONENT(MainCode_Upgrade);
