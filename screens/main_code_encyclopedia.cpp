#include "screens/main_code_encyclopedia.h"

#include <algorithm>

#include "core/config/text_keys.h"
#include "core/number_text.h"
#include "core/the_data_manager.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/item_info.h"
#include "screens/power_up_numbers.h"
#include "screens/screen_links.h"
#include "services/language_manager.h"
#include "services/sfx.h"

namespace {
// Tolerates an unset reference, so a scene without one of the labels still fills the others.
void SetText(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (t) t->text = s;
}
void TintButton(eng::Button* b, eng::Color c) {
  if (!b) return;
  if (auto* img = b->gameObject()->GetComponent<eng::Image>()) img->color = c;
}
TheDataManager* Data() { return TheDataManager::Instance.get(); }
}  // namespace

void MainCode_Encyclopedia::Reflect(eng::Fields& f) {
  f.Field("buBack", buBack);
  f.Field("buScreenTips", buScreenTips);
  f.Field("LIST_BUTTON_GROUP", LIST_BUTTON_GROUP);
  f.Field("LIST_PANEL_GROUP", LIST_PANEL_GROUP);
  f.Field("tranParent_ButtonTower", tranParent_ButtonTower);
  f.Field("tranParent_ButtonEnemy", tranParent_ButtonEnemy);
  f.Field("tranParent_ButtonSkill", tranParent_ButtonSkill);
  f.Field("GROUP_ENEMY_INFO_DATA", GROUP_ENEMY_INFO_DATA);
  f.Field("txtDamage", txtDamage);
  f.Field("txtAttackSpeed", txtAttackSpeed);
  f.Field("txtHP", txtHP);
  f.Field("txtRange", txtRange);
  f.Field("txtMoveSpeed", txtMoveSpeed);
  f.Field("txtDefense", txtDefense);
  f.Field("txtName", txtName);
  f.Field("txtContent", txtContent);
  f.Field("imgMainIcon", imgMainIcon);
  f.Field("objBoardInfo", objBoardInfo);
  f.Field("objTipsScreen", objTipsScreen);
  f.Field("txtTipsContent", txtTipsContent);
  f.Field("buNextTips", buNextTips);
  f.Field("buBackTips", buBackTips);
  f.Field("buGotIt", buGotIt);
  // The order of both lists matters as well as their size: ShowPanel uses one page number for the
  // tab, the panel and the button list.
  f.Check(LIST_BUTTON_GROUP.size() == 3, "LIST_BUTTON_GROUP", "three page tabs: towers, enemies, power-ups");
  f.Check(LIST_PANEL_GROUP.size() == 3, "LIST_PANEL_GROUP", "three pages: towers, enemies, power-ups");
}

void MainCode_Encyclopedia::Awake() {
  OpenScreenScene();
  Instance.Claim(this);
  BindBackToLevelSelection(buBack.get());
  // Capturing i by value gives each tab its own page number.
  for (size_t i = 0; i < LIST_BUTTON_GROUP.size(); ++i)
    if (eng::Button* tab = LIST_BUTTON_GROUP[i].get()) tab->AddListener([this, i] { ShowPanel(static_cast<int>(i)); });
  // Must be done by the time Start calls ShowPanel, which finds nothing to select in an empty
  // list.
  AddButtonToList(LIST_IMAGE_BUTTON_TOWERS, tranParent_ButtonTower.get());
  AddButtonToList(LIST_IMAGE_BUTTON_ENEMIES, tranParent_ButtonEnemy.get());
  AddButtonToList(LIST_IMAGE_BUTTON_SKILL, tranParent_ButtonSkill.get());
}

void MainCode_Encyclopedia::OnDestroy() { Instance.Release(this); }

void MainCode_Encyclopedia::Start() {
  ShowPanel(0);
  // Until this runs every enemy button holds index 0. The tower page opened above does not need
  // the indexes, but the enemy page does.
  SetIndexForEnemyInfoData();
  if (buNextTips) buNextTips->AddListener([this] { ButtonNextTip(); });
  if (buBackTips) buBackTips->AddListener([this] { ButtonBackTip(); });
  if (buGotIt) buGotIt->AddListener([this] { ShowTipsScreen(false); });
  if (buScreenTips) buScreenTips->AddListener([this] { ShowTipsScreen(true); });
}

void MainCode_Encyclopedia::Update() {
  if (!BackKeyForScreen()) return;
  // The back key closes the topmost layer first: the tips panel if it is open, otherwise the whole
  // screen.
  if (objTipsScreen && objTipsScreen->activeSelf()) ShowTipsScreen(false);
  else BackToLevelSelection();
}

void MainCode_Encyclopedia::AddButtonToList(std::vector<eng::Button*>& _list, eng::GameObject* _parent) {
  if (!_parent) return;
  // Only direct children are taken, in scene order, and those without a button are skipped. The
  // first one found becomes the page's opening entry. Buttons are appended, so a second call on
  // the same list would duplicate them.
  for (int i = 0; i < _parent->transform().childCount(); ++i)
    if (auto* b = _parent->transform().GetChild(i)->gameObject()->GetComponent<eng::Button>()) _list.push_back(b);
}

void MainCode_Encyclopedia::SetIndexForEnemyInfoData() {
  if (!GROUP_ENEMY_INFO_DATA || GROUP_ENEMY_INFO_DATA->transform().childCount() == 0) return;
  // The entries sit one level down, under the group's first child. A child's position there is its
  // ENEMY value, so reordering the children changes which enemy each one shows. A child without
  // EnemyInfo still uses up its number.
  eng::Transform* holder = GROUP_ENEMY_INFO_DATA->transform().GetChild(0);
  for (int j = 0; j < holder->childCount(); ++j) {
    if (auto* e = holder->GetChild(j)->gameObject()->GetComponent<EnemyInfo>()) {
      e->iIndex = j;
      e->Init();
    }
  }
}

void MainCode_Encyclopedia::ShowPanel(int _page) {
  PlaySfx(SFX::ui_click_next);
  for (size_t i = 0; i < LIST_PANEL_GROUP.size(); ++i)
    if (eng::GameObject* p = LIST_PANEL_GROUP[i].get()) p->SetActive(static_cast<int>(i) == _page);
  for (size_t i = 0; i < LIST_BUTTON_GROUP.size(); ++i)
    TintButton(LIST_BUTTON_GROUP[i].get(), static_cast<int>(i) == _page ? kChosenTint : kOtherTint);
  // A page number other than 0, 1 or 2 selects no list; by then the loops above have already
  // hidden every panel and dimmed every tab.
  const std::vector<eng::Button*>* items = _page == 0   ? &LIST_IMAGE_BUTTON_TOWERS
                                           : _page == 1 ? &LIST_IMAGE_BUTTON_ENEMIES
                                           : _page == 2 ? &LIST_IMAGE_BUTTON_SKILL
                                                        : nullptr;
  if (!items || items->empty()) return;
  eng::GameObject* first = items->front()->gameObject();
  // The entry's component type decides which show method runs, so the board is filled the same way
  // as by a press, including its click sound.
  if (auto* t = first->GetComponent<TowerInfo>()) t->ShowTowerInfo();
  else if (auto* e = first->GetComponent<EnemyInfo>()) e->ShowEnemyInfo();
  else if (auto* s = first->GetComponent<SkillInfo>()) s->ShowSkillinfo();
}

std::string MainCode_Encyclopedia::TowerContent(const TowerData& t, TOWER_LEVEL level) {
  std::vector<eng::TextArg> args;
  const std::string key = TowerContentKey(t, level, args);
  return eng::Localization::Translate(key, args);
}

// "{0} - Unlocked", "{0} With {1} bullets - Unlock at level {2}" and the two between, {0} the
// kind's own description.
std::string MainCode_Encyclopedia::TowerContentKey(const TowerData& t, TOWER_LEVEL level, std::vector<eng::TextArg>& args) {
  const int bullets = t.GetNumberOfBullet(level);
  args = {eng::RecordArg(text_keys::TowerText(t.eTower), t.strContent)};
  if (bullets != 1) args.push_back(eng::Plain(std::to_string(bullets)));
  if (t.iLevelToUnlock != 0) args.push_back(eng::Plain(std::to_string(t.iLevelToUnlock)));
  return std::string("encyclopedia_tower") + (bullets != 1 ? "_bullets" : "") + (t.iLevelToUnlock == 0 ? "_unlocked" : "_locked");
}

std::string MainCode_Encyclopedia::ButtonPicture(const eng::Button* b) {
  if (!b) return {};
  // A child named "Icon" takes precedence, as the button's own image may be just its frame. If
  // that child is absent or has no image, the own image is used, and without either the name is
  // empty.
  if (eng::Transform* icon = b->transform().Find("Icon"))
    if (auto* img = icon->gameObject()->GetComponent<eng::Image>()) return img->sprite;
  auto* own = b->gameObject()->GetComponent<eng::Image>();
  return own ? own->sprite : std::string();
}

void MainCode_Encyclopedia::ShowTowerInfo(TowerData* _mytowerdata, TOWER_LEVEL _towerLevel, eng::Button* _button) {
  if (!_mytowerdata) return;
  const TowerData& t = *_mytowerdata;
  if (objBoardInfo) objBoardInfo->SetActive(true);
  ShowRecordText(txtName.get(), text_keys::TowerName(t.eTower), t.strTowerName, true);
  std::vector<eng::TextArg> args;
  const std::string key = TowerContentKey(t, _towerLevel, args);
  ShowTranslated(txtContent.get(), key, std::move(args));
  SetText(txtDamage, std::to_string(t.GetDamage(_towerLevel)));
  SetText(txtAttackSpeed, FloatText(t.GetFireRate(_towerLevel)) + " s");
  SetText(txtRange, FloatText(t.GetRange(_towerLevel)) + " m");
  SetText(txtMoveSpeed, " ...");
  SetText(txtDefense, "...");
  SetText(txtHP, "...");
  ColorButtonWasChoose(_button, LIST_IMAGE_BUTTON_TOWERS);
  if (imgMainIcon) imgMainIcon->sprite = ButtonPicture(_button);
}

void MainCode_Encyclopedia::ShowEnemyInfo(EnemiesData* _enemydata, eng::Button* _button) {
  if (!_enemydata) return;
  EnemiesData& e = *_enemydata;
  if (objBoardInfo) objBoardInfo->SetActive(true);
  ShowRecordText(txtName.get(), text_keys::EnemyName(e.eEnemy), e.strName, true);
  ShowRecordText(txtContent.get(), text_keys::EnemyText(e.eEnemy), e.strContent);
  SetText(txtDamage, std::to_string(e.iConfig_Damage));
  SetText(txtAttackSpeed, FloatText(e.fConfig_AttackSpeed) + " s");
  SetText(txtRange, FloatText(e.fConfig_RangeToAttack) + " m");
  SetText(txtMoveSpeed, FloatText(e.GetSpeed()));
  SetText(txtDefense, "...");
  SetText(txtHP, std::to_string(e.iConfig_BaseHp));
  ColorButtonWasChoose(_button, LIST_IMAGE_BUTTON_ENEMIES);
  // The pressed enemy's own picture: a book that kept the last one would show the wrong one.
  if (imgMainIcon) imgMainIcon->sprite = ButtonPicture(_button);
}

void MainCode_Encyclopedia::ShowSkillInfo(POWER_UP _skill, const std::string& _icon, eng::Button* _button) {
  if (objBoardInfo) objBoardInfo->SetActive(true);
  if (imgMainIcon) imgMainIcon->sprite = _icon;
  const SellingSkillData* offer = Data() ? Data()->SELLING_SKILL_MANAGER.Get(_skill) : nullptr;
  const PowerUpNumbers n = NumbersOf(_skill);
  if (offer) {
    ShowRecordText(txtName.get(), text_keys::PowerUpName(_skill), offer->strName());
    eng::TextArg text = eng::RecordArg(text_keys::PowerUpText(_skill), offer->strContent());
    if (n.seconds > 0)
      ShowTranslated(txtContent.get(), "encyclopedia_power_up_lasting",
                     {std::move(text), eng::KeyArg("power_up_lasts", {eng::Plain(std::to_string(static_cast<int>(n.seconds)))})});
    else
      ShowRecordText(txtContent.get(), text_keys::PowerUpText(_skill), offer->strContent());
  } else {
    ShowUntranslated(txtName.get(), "");
    ShowUntranslated(txtContent.get(), "");
  }
  ColorButtonWasChoose(_button, LIST_IMAGE_BUTTON_SKILL);
  SetText(txtDamage, n.damage);
  SetText(txtAttackSpeed, n.attackSpeed);
  SetText(txtHP, n.hp);
  SetText(txtRange, n.range);
  SetText(txtMoveSpeed, "-");
  SetText(txtDefense, "-");
}

void MainCode_Encyclopedia::ColorButtonWasChoose(eng::Button* _button, const std::vector<eng::Button*>& _list) {
  // The rest of the list is dimmed on each choice, so no record of the previous choice is needed.
  // A null button leaves the whole list dimmed.
  for (eng::Button* b : _list)
    if (b != _button) TintButton(b, kOtherTint);
  TintButton(_button, kChosenTint);
  if (_button) eng::Log::Message(_button->gameObject()->name);
}

void MainCode_Encyclopedia::ShowTipsScreen(bool _active) {
  PlaySfx(_active ? SFX::ui_click_next : SFX::ui_click_back);
  if (objTipsScreen) objTipsScreen->SetActive(_active);
  // Starting from -1 makes the ButtonNextTip call below land on tip 0, so the panel always opens
  // on the first tip.
  _index = -1;
  ButtonNextTip();
}

void MainCode_Encyclopedia::ButtonNextTip() {
  PlaySfx(SFX::ui_click_next);
  const int total = Data() ? Data()->TIP_MANAGER.iTotal() : 0;
  _index = _index + 1 >= total ? 0 : _index + 1;
  ShowTip();
}

void MainCode_Encyclopedia::ShowTip() {
  const int total = Data() ? Data()->TIP_MANAGER.iTotal() : 0;
  if (total == 0) return ShowUntranslated(txtTipsContent.get(), "");
  const int at = std::clamp(_index, 0, total - 1);
  ShowTranslated(txtTipsContent.get(), "encyclopedia_tip", {eng::RecordArg(text_keys::Tip(at), Data()->TIP_MANAGER.GetTips(at))});
}

void MainCode_Encyclopedia::ButtonBackTip() {
  PlaySfx(SFX::ui_click_back);
  const int total = Data() ? Data()->TIP_MANAGER.iTotal() : 0;
  _index = _index <= 0 ? std::max(0, total - 1) : _index - 1;
  ShowTip();
}

KEL_REGISTER_COMPONENT(MainCode_Encyclopedia);
