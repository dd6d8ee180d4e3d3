#include "screens/button_level.h"

#include <string>
#include <vector>

#include "core/popup_kind.h"
#include "core/the_data_manager.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/main_code_level_selection.h"
#include "services/note_text.h"
#include "services/sfx.h"

namespace {
void Show(eng::Image* image, bool on) {
  if (image) image->gameObject()->SetActive(on);
}

// The picture of a mode at a star count, from the level map's lists (none without a map).
std::string PictureOf(DIFFICUFT mode, int star) {
  MainCode_LevelSelection* map = MainCode_LevelSelection::Instance.get();
  if (!map) return {};
  const std::vector<std::string>& list = map->SpritesOfMode(mode);
  // A star count outside the list gives an empty name, which ShowOnly takes as "keep the picture
  // already there". With four entries, 3 is the last count that finds a picture; 4 or -1 returns
  // empty.
  if (star < 0 || star >= static_cast<int>(list.size())) return {};
  return list[static_cast<size_t>(star)];
}
}  // namespace

void ButtonLevel::Reflect(eng::Fields& f) {
  f.Field("iLevel", iLevel);
  f.Field("txtText", txtText);
  f.Field("imaRenderNomarl", imaRenderNomarl);
  f.Field("imaRenderHard", imaRenderHard);
  f.Field("imaRenderNightmate", imaRenderNightmate);
  f.Field("imaLocked", imaLocked);
}

void ButtonLevel::Awake() {
  buThis = GetComponent<eng::Button>();
  if (buThis) buThis->AddListener([this] { ButtonClick(); });
}

void ButtonLevel::Init(int _level, int _star, DIFFICUFT _difficuft, bool _lock) {
  iLevel = _level;
  iStar = _star;
  eDifficuft = _difficuft;
  // Testing mode overrides the caller's lock.
  bLocked = _lock && !TheDataManager::THE_PLAYER_DATA.TESTING_MODE;
  // Levels count from 0, so level 0 reads "1". The colour goes back to opaque white because
  // Conceal makes it transparent.
  if (txtText) {
    txtText->text = std::to_string(_level + 1);
    txtText->color = {1, 1, 1, 1};
  }
  Show(imaLocked.get(), false);
  // Must come after the text is written: for a negative star count SetImage clears that number
  // again.
  SetImage();
}

void ButtonLevel::SetImage() {
  if (iStar < 0) {
    // The next level: the board above it carries the number.
    ShowOnly(imaRenderNomarl.get(), PictureOf(DIFFICUFT::Normal, 0));
    if (txtText) txtText->text.clear();
    return;
  }
  switch (eDifficuft) {
    case DIFFICUFT::Nightmate: ShowOnly(imaRenderNightmate.get(), PictureOf(DIFFICUFT::Nightmate, iStar)); break;
    case DIFFICUFT::Hard: ShowOnly(imaRenderHard.get(), PictureOf(DIFFICUFT::Hard, iStar)); break;
    case DIFFICUFT::Normal: ShowOnly(imaRenderNomarl.get(), PictureOf(DIFFICUFT::Normal, iStar)); break;
  }
}

void ButtonLevel::ShowOnly(eng::Image* shown, const std::string& sprite) {
  // Images are matched by pointer, so a null `shown` switches all three off.
  for (eng::Image* image : {imaRenderNomarl.get(), imaRenderHard.get(), imaRenderNightmate.get()})
    Show(image, image == shown);
  if (shown && !sprite.empty()) shown->sprite = sprite;
}

void ButtonLevel::Hide(int _index) {
  if (TheDataManager::THE_PLAYER_DATA.TESTING_MODE) {
    // A test build opens the level; the pictures stay as authored.
    bLocked = false;
    iLevel = _index;
    if (txtText) txtText->text = std::to_string(_index + 1);
    return;
  }
  Conceal();
}

void ButtonLevel::Conceal() {
  for (eng::Image* image : {imaRenderNomarl.get(), imaRenderHard.get(), imaRenderNightmate.get()}) Show(image, false);
  Show(imaLocked.get(), true);
  // The number is made transparent rather than erased; Init has to restore the colour.
  if (txtText) txtText->color = {0, 0, 0, 0};
}

void ButtonLevel::ButtonClick() {
  TheDataManager::THE_PLAYER_DATA.iCurrentLevel = iLevel;
  if (bLocked) {
    // Levels open one by one: this one opens with a win of the one before it.
    ShowTranslatedNote("level_locked_note", iLevel);
    return;
  }
  PlaySfx(SFX::battle_start);
  if (PopupRequests* p = PopupRequests::Current.get()) p->Show(POP_UP::Ready);
}

KEL_REGISTER_COMPONENT(ButtonLevel);
