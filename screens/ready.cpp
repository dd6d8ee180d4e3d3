#include "screens/ready.h"

#include "core/popup_kind.h"
#include "core/scene_requests.h"
#include "core/the_data_manager.h"
#include "platform/draw/sprites.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/main_code_level_selection.h"
#include "services/note_link.h"
#include "services/sfx.h"
#include "core/config/text_keys.h"
#include "services/language_manager.h"

namespace {
constexpr eng::Color kOpenMode{1, 1, 1, 1};
constexpr eng::Color kClosedMode{0.5f, 0.5f, 0.5f, 1};

void CheckSprite(eng::Fields& f, std::string_view name, const std::string& s) {
  f.Check(eng::Sprites::Exists(s), name, eng::Sprites::Expectation(s));
}
}  // namespace

void Ready::Reflect(eng::Fields& f) {
  PopUp::Reflect(f);
  f.Field("buPlay", buPlay);
  f.Field("buMode_Normal", buMode_Normal);
  f.Field("buMode_Hard", buMode_Hard);
  f.Field("buMore_Nightmate", buMore_Nightmate);
  f.Field("m_sprNormalButton", m_sprNormalButton);
  f.Field("m_sprChoosedButton", m_sprChoosedButton);
  f.Field("txtLevelTitle", txtLevelTitle);
  f.Field("txtContentOfTips", txtContentOfTips);
  f.Field("sprStar_empty", sprStar_empty);
  f.Field("sprStar_Normal", sprStar_Normal);
  f.Field("sprStar_Hard", sprStar_Hard);
  f.Field("sprStar_Difficuft", sprStar_Difficuft);
  f.Field("imaIconMap", imaIconMap);
  f.Field("LIST_IMAGE_STAR", LIST_IMAGE_STAR);
  CheckSprite(f, "m_sprNormalButton", m_sprNormalButton);
  CheckSprite(f, "m_sprChoosedButton", m_sprChoosedButton);
  CheckSprite(f, "sprStar_empty", sprStar_empty);
  CheckSprite(f, "sprStar_Normal", sprStar_Normal);
  CheckSprite(f, "sprStar_Hard", sprStar_Hard);
  CheckSprite(f, "sprStar_Difficuft", sprStar_Difficuft);
  f.Check(LIST_IMAGE_STAR.size() == 3, "LIST_IMAGE_STAR", "three star images");
}

void Ready::Start() {
  PopUp::Start();
  Bind(buPlay, [] {
    // The scene manager is looked up at the click, not at binding; false marks a move that is not
    // a back move.
    if (SceneRequests* s = SceneRequests::Current.get()) s->LoadScene(SCENE::Gameplay, false);
    else eng::Log::Warning("no scene manager to start the battle");
  });
  Bind(buMode_Normal, [this] { GameMode(DIFFICUFT::Normal); });
  Bind(buMode_Hard, [this] { GameMode(DIFFICUFT::Hard); });
  Bind(buMore_Nightmate, [this] { GameMode(DIFFICUFT::Nightmate); });
}

void Ready::OnEnable() {
  isShowing = true;
  const ThePlayerData& rec = TheDataManager::THE_PLAYER_DATA;
  const int level = rec.iCurrentLevel;
  ShowTranslated(txtLevelTitle.get(), "ready_level", {eng::Plain(std::to_string(level + 1))});
  if (txtContentOfTips) {
    TheDataManager* dm = TheDataManager::Instance.get();
    const int tip = dm ? dm->TIP_MANAGER.GetRandomTipIndex() : -1;
    if (tip >= 0) ShowRecordText(txtContentOfTips.get(), text_keys::Tip(tip), dm->TIP_MANAGER.GetTips(tip));
    else ShowUntranslated(txtContentOfTips.get(), "");
  }
  _currentStar_Normal = rec.GetStar(level, DIFFICUFT::Normal);
  _currentStar_Hard = rec.GetStar(level, DIFFICUFT::Hard);
  _currentStar_Nightmate = rec.GetStar(level, DIFFICUFT::Nightmate);
  ShowModeLocked(DIFFICUFT::Normal, false);
  ShowModeLocked(DIFFICUFT::Hard, _currentStar_Normal != 3);
  ShowModeLocked(DIFFICUFT::Nightmate, _currentStar_Hard != 3);
  if (imaIconMap) {
    MainCode_LevelSelection* map = MainCode_LevelSelection::Instance.get();
    imaIconMap->sprite = map ? map->GetSpriteIconMap(level) : std::string();
  }
  GameMode(DIFFICUFT::Normal);
}

eng::Button* Ready::ModeButton(DIFFICUFT mode) const {
  switch (mode) {
    case DIFFICUFT::Normal: return buMode_Normal.get();
    case DIFFICUFT::Hard: return buMode_Hard.get();
    case DIFFICUFT::Nightmate: return buMore_Nightmate.get();
  }
  return nullptr;
}

eng::Image* Ready::ModeImage(DIFFICUFT mode) const {
  eng::Button* b = ModeButton(mode);
  return b ? b->GetComponent<eng::Image>() : nullptr;
}

// A locked mode is greyed whole, its star and caption with it, as a disabled button looks; it
// still takes a press, which says what unlocks it.
void Ready::ShowModeLocked(DIFFICUFT mode, bool locked) {
  if (eng::Image* i = ModeImage(mode)) i->color = locked ? kClosedMode : kOpenMode;
  if (eng::Button* b = ModeButton(mode)) b->normalColor = locked ? b->disabledColor : kOpenMode;
}

void Ready::GameMode(DIFFICUFT eDifficuft) {
  const bool testing = TheDataManager::THE_PLAYER_DATA.TESTING_MODE;
  const bool allowed = testing || eDifficuft == DIFFICUFT::Normal ||
                       (eDifficuft == DIFFICUFT::Hard && _currentStar_Normal == 3) ||
                       (eDifficuft == DIFFICUFT::Nightmate && _currentStar_Hard == 3);
  // A refusal returns before the choice is touched, so the mode chosen earlier keeps its button
  // sprite, its stars and its place in the record.
  if (!allowed) {
    if (PopupRequests* p = PopupRequests::Current.get()) p->Show(POP_UP::Note);
    if (NoteMessages* n = NoteMessages::Current.get()) n->ShowPopupNote(NoteMessages::NOTE::Need3StarToUnlock);
    return;
  }
  PlaySfx(SFX::ui_click_next);
  for (DIFFICUFT m : {DIFFICUFT::Normal, DIFFICUFT::Hard, DIFFICUFT::Nightmate})
    if (eng::Image* i = ModeImage(m)) i->sprite = m == eDifficuft ? m_sprChoosedButton : m_sprNormalButton;
  TheDataManager::THE_PLAYER_DATA.GAME_DIFFICUFT = eDifficuft;
  switch (eDifficuft) {
    case DIFFICUFT::Normal: SetShowStar(_currentStar_Normal, sprStar_Normal); break;
    case DIFFICUFT::Hard: SetShowStar(_currentStar_Hard, sprStar_Hard); break;
    case DIFFICUFT::Nightmate: SetShowStar(_currentStar_Nightmate, sprStar_Difficuft); break;
  }
}

void Ready::SetShowStar(int _star, const std::string& _sprite) {
  // With 2 stars images 0 and 1 are filled and image 2 is empty; a count of 0 or below, such as
  // the initial -1, empties them all.
  for (size_t i = 0; i < LIST_IMAGE_STAR.size(); ++i)
    if (eng::Image* im = LIST_IMAGE_STAR[i].get()) im->sprite = static_cast<int>(i) < _star ? _sprite : sprStar_empty;
}

KEL_REGISTER_COMPONENT(Ready);
