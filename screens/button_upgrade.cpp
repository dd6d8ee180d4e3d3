/*
 * Runs one button of the upgrade tree, from its upgrade's record to its look. Start finds the
 * record, writes the price, sets the bought or not-bought picture and fetches the star picture
 * from the screen. A press only passes the button to the screen's SetUpgrade; the purchase state
 * changes through Upgrade, which updates record and picture together.
 */
#include "screens/button_upgrade.h"

#include "core/config/upgrade_config.h"
#include "core/the_data_manager.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/main_code_upgrade.h"

void ButtonUpgrade::Reflect(eng::Fields& f) {
  f.Field("eUpgrade", eUpgrade);
  f.Field("sprIconImageGray", sprIconImageGray);
  f.Field("iPrice", iPrice);
}

void ButtonUpgrade::Start() {
  buButton = GetComponent<eng::Button>();
  auto* picture = GetComponent<eng::Image>();
  // Captured before SetStatus runs below, since that call may replace the picture with the gray
  // one and the bought look would be lost.
  if (picture) sprIconImageWhite = picture->sprite;
  if (buButton) buButton->AddListener([this] { ThisButton(); });

  if (TheDataManager* dm = TheDataManager::Instance.get()) m_UpgradeConfig = dm->UPGRADE_DATA_MANAGER.Get(eUpgrade);
  if (!m_UpgradeConfig) {
    eng::Log::Error("upgrade button " + gameObject()->name + ": no record for " + std::string(eng::EnumName(eUpgrade)));
    return;
  }
  for (eng::Text* t : gameObject()->GetComponentsInChildren<eng::Text>(true))
    t->text = std::to_string(m_UpgradeConfig->iStarPrice);
  SetStatus(m_UpgradeConfig->bActived);
  // The button whose upgrade has value 0 selects itself after 0.1 seconds, so the screen opens
  // with a selection without a press.
  if (eng::Value(eUpgrade) == 0) Invoke("ThisButton", kFirstSelectionDelay, [this] { ThisButton(); });

  // The star is the child at index 1, so at least two children are needed.
  if (transform().childCount() > 1)
    imaIconStar = transform().GetChild(1)->gameObject()->GetComponent<eng::Image>();
  if (MainCode_Upgrade* screen = MainCode_Upgrade::Instance.get(); screen && imaIconStar)
    imaIconStar->sprite = screen->StarPicture(m_UpgradeConfig->eStarType);
}

void ButtonUpgrade::ThisButton() {
  if (MainCode_Upgrade* screen = MainCode_Upgrade::Instance.get()) screen->SetUpgrade(this);
}

void ButtonUpgrade::SetStatus(bool _bought) {
  if (auto* picture = GetComponent<eng::Image>()) picture->sprite = _bought ? sprIconImageWhite : sprIconImageGray;
}

void ButtonUpgrade::Upgrade(bool _active) {
  if (m_UpgradeConfig) m_UpgradeConfig->ACTIVED(_active);
  SetStatus(_active);
}

std::string ButtonUpgrade::CurrentPicture() const {
  auto* picture = GetComponent<eng::Image>();
  return picture ? picture->sprite : std::string();
}

KEL_REGISTER_COMPONENT(ButtonUpgrade);
