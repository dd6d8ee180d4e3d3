#include "battle/hud/victory.h"

#include <string>

#include "battle/the_level.h"
#include "core/scene_requests.h"
#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/test_signals.h"
#include "services/game_links.h"
#include "services/sfx.h"
#include "services/the_music.h"
#include "services/the_platform_manager.h"
#include "services/the_popup_manager.h"

namespace {
void Load(SCENE scene) {
  if (SceneRequests* s = SceneRequests::Current.get()) s->LoadScene(scene, false);
}
}  // namespace

void Victory::Reflect(eng::Fields& f) {
  PopUp::Reflect(f);
  f.Field("EFF_STAR_FALL", EFF_STAR_FALL);
  f.Field("sprStar_Normal", sprStar_Normal);
  f.Field("sprStar_Hard", sprStar_Hard);
  f.Field("sprStar_Nightmate", sprStar_Nightmate);
  f.Field("sprStar_Empty", sprStar_Empty);
  f.Field("sprCurrentStar", sprCurrentStar);
  f.Field("buContinue", buContinue);
  f.Field("buReplay", buReplay);
  f.Field("txtGemGift", txtGemGift);
  f.Field("LIST_STAR", LIST_STAR);
  f.Check(LIST_STAR.size() == 3, "LIST_STAR", "three star images");
}

void Victory::Start() {
  PopUp::Start();
  Bind(buContinue, [this] { ButtonContinue(); });
  Bind(buReplay, [this] { ButtonReplay(); });
}

int Victory::StarsFor(int heartsLeft, int heartsAtStart) {
  const float r = static_cast<float>(heartsLeft) / static_cast<float>(heartsAtStart);
  if (r > 0.8f) return 3;
  if (r >= 0.5f) return 2;
  return 1;
}

int Victory::GetStar() const {
  TheLevel* level = TheLevel::Instance.get();
  if (!level) return 1;
  return StarsFor(level->iCurrentHeart, level->iOriginalHeart);
}

int Victory::ScaleByMode(int gems, DIFFICUFT mode) {
  float factor = 1.0f;
  if (mode == DIFFICUFT::Hard) factor = 1.3f;
  else if (mode == DIFFICUFT::Nightmate) factor = 1.5f;
  const float scaled = static_cast<float>(gems) * factor;
  return static_cast<int>(scaled);
}

int Victory::GetGiftGem(int _star) const {
  int gems = 0;
  switch (_star) {
    case 3: gems = eng::Random::Range(50, 80); break;
    case 2: gems = eng::Random::Range(40, 50); break;
    case 1: gems = eng::Random::Range(30, 40); break;
    default: return 0;
  }
  return ScaleByMode(gems, TheDataManager::THE_PLAYER_DATA.GAME_DIFFICUFT);
}

void Victory::OnEnable() {
  isShowing = true;
  PlaySfx(SFX::attack_magic);
  iStar = GetStar();
  iGemVitory = GetGiftGem(iStar);
  ThePlayerData& rec = TheDataManager::THE_PLAYER_DATA;
  if (!rec.TESTING_MODE) {
    rec.SetStar(rec.iCurrentLevel, iStar, rec.GAME_DIFFICUFT);
    switch (rec.GAME_DIFFICUFT) {
      case DIFFICUFT::Nightmate: sprCurrentStar = sprStar_Nightmate; break;
      case DIFFICUFT::Hard: sprCurrentStar = sprStar_Hard; break;
      default: sprCurrentStar = sprStar_Normal; break;
    }
    eng::Log::Message(eng::EnumName(rec.GAME_DIFFICUFT) + ": " + std::to_string(rec.iCurrentLevel));
    rec.GEM(rec.GEM() + iGemVitory);  // saves the record, the new stars with it
    TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  }
  StartCoroutine(AnimationStar(kStarAnimationDelay));
  if (rec.iCurrentLevel % 4 == 0 && rec.iCurrentLevel >= 2)
    if (ThePopupManager* pm = ThePopupManager::Instance.get()) pm->Show(POP_UP::Rate, kRatePopupDelay);
  TheEventManager::EventGameWinning(iStar);
}

void Victory::OnDisable() {
  isShowing = false;
  if (eng::GameObject* fx = starFall_.get()) eng::Destroy(fx);
  starFall_ = nullptr;
  if (TheMusic* m = TheMusic::Instance.get()) m->Play();
}

eng::Routine Victory::AnimationStar(float _time) {
  for (auto& ref : LIST_STAR)
    if (eng::Image* img = ref.get()) {
      img->sprite = sprStar_Empty;
      img->color = {0.3f, 0.3f, 0.3f, 0.3f};
    }
  if (txtGemGift) txtGemGift->text = "...";
  co_await eng::WaitRealSeconds(_time);
  static constexpr SFX kStarSounds[] = {SFX::ui_star_1, SFX::ui_star_2, SFX::ui_star_3};
  for (int i = 0; i < static_cast<int>(LIST_STAR.size()); ++i) {
    if (i >= iStar) continue;
    if (i < 3) PlaySfx(kStarSounds[i]);
    if (eng::Image* img = LIST_STAR[static_cast<size_t>(i)].get()) {
      img->color = {1, 1, 1, 1};
      img->sprite = sprCurrentStar;
    }
    co_await eng::WaitRealSeconds(0.5f);
  }
  co_await eng::WaitRealSeconds(0.8f);
  PlaySfx(SFX::ui_coin);
  if (txtGemGift) txtGemGift->text = "+" + std::to_string(iGemVitory);
  PlaySfx(SFX::ui_winning);
  if (TheMusic* m = TheMusic::Instance.get()) m->Stop();
  if (const eng::Template* t = EFF_STAR_FALL.Get()) starFall_ = eng::Instantiate(t, &transform());
  eng::TestSignals::Emit("victory shown " + std::to_string(iStar) + " stars");
}

void Victory::ButtonContinue() {
  ShowFullAdsIgnoringErrors();
  ThePlatformManager* platform = ThePlatformManager::Instance.get();
  const int total = platform ? platform->TOTAL_LEVEL_IN_GAME : 0;
  const bool wonTheLast = TheDataManager::THE_PLAYER_DATA.iCurrentLevel + 1 == total;
  Load(wonTheLast ? SCENE::EndGame : SCENE::LevelSelection);
}

void Victory::ButtonReplay() {
  ShowFullAdsIgnoringErrors();
  Load(SCENE::Gameplay);
}

KEL_REGISTER_COMPONENT(Victory);
