#pragma once
// TheSound: the one effect player. Every sound effect of the game is played by naming a member
// of SOUND_IN_GAME; the clip of member m is the audio resource "Audio/" + m's name. The table
// is authored on the player (the first scene) and holds all 39 members in value order.
#include <cstdint>
#include <set>
#include <vector>

#include "platform/audio.h"
#include "platform/enum.h"
#include "platform/live.h"
#include "services/muted_output.h"

class TheSound : public MutedOutput {
 public:
  KEL_NESTED_ENUM(SOUND_IN_GAME, ui_buy_something, ui_can_not, ui_click_back, ui_click_next, ui_coin, ui_winning,
                  ui_defeat, ui_upgrade_upgrade, ui_upgrade_reset, ui_star_1, ui_star_2, ui_star_3,
                  battle_new_wave, battle_start, battle_last_wave, heart, stone_crack, explosion,
                  explosion_mine_on_road, explosion_poison, skill_freeze, skill_lord_fire, skill_soldier,
                  skill_poison, touch_tower_pos, tower_build, tower_sell, tower_upgrade, attack_archer,
                  attack_cannonner, attack_gunmen, attack_thunder, attack_magic, attack_rocket_laucher,
                  attack_soldier, attack_soldier1, attack_soldier2, attack_poison, soldier_no_fair);

  struct SOUND_IN_GAME_ELEMENT {
    SOUND_IN_GAME eSound = SOUND_IN_GAME::ui_buy_something;
    eng::AudioClipPtr auSound;  // may be absent: the entry then plays nothing
    void Reflect(eng::Fields& f);  // "eSound" by member name, "auSound" a resource path
  };

  static inline eng::Live<TheSound> Instance;

  TheSound() : MutedOutput("sound") {}

  std::vector<SOUND_IN_GAME_ELEMENT> LIST_SOUND_IN_GAME;
  int32_t _rand = 0;

  // Plays the table clip of the member once at volume 1.0, over whatever is playing.
  void PlaySoundInGame(SOUND_IN_GAME eSound);
  // Plays a clip the caller carries, once, in the same way.
  void PlaySound(const eng::AudioClipPtr& clip);
  // One of the three soldier attack sounds, drawn at random.
  void PlayerSoundSoldierAttack();
  // Mute() and Stop() come from MutedOutput; the choice is the setting "sound".
  // Rebuilds the table from the resources: one entry per member in value order.
  void AutoUpdateSound();

  // True when the table holds every member at its own position.
  static bool TableIsComplete(const std::vector<SOUND_IN_GAME_ELEMENT>& list);

  void Reflect(eng::Fields& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::set<int> reported_;  // members whose missing clip has been logged
  bool tableReported_ = false;
};
