/*
 * Plays sound effects by using the enum value as an index into a table of clips. Awake claims the
 * shared instance, finds the output and checks the table; Start restores the mute choice. The
 * table must hold every member at the position of its value, a rule tested both on reading and on
 * waking. The reported flags keep repeated play requests from flooding the log.
 */
#include "services/the_sound.h"

#include <string>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/reflect.h"
#include "platform/templates.h"

void TheSound::SOUND_IN_GAME_ELEMENT::Reflect(eng::Fields& f) {
  f.Field("eSound", eSound);
  eng::ClipField(f, "auSound", auSound);
}

bool TheSound::TableIsComplete(const std::vector<SOUND_IN_GAME_ELEMENT>& list) {
  // The right count plus a matching value at each position rules out gaps, duplicates and swapped
  // entries.
  if (static_cast<int>(list.size()) != eng::EnumCount<SOUND_IN_GAME>()) return false;
  for (size_t i = 0; i < list.size(); ++i)
    if (eng::Value(list[i].eSound) != static_cast<int32_t>(i)) return false;
  return true;
}

void TheSound::Reflect(eng::Fields& f) {
  f.Field("LIST_SOUND_IN_GAME", LIST_SOUND_IN_GAME);
  f.Check(TableIsComplete(LIST_SOUND_IN_GAME), "LIST_SOUND_IN_GAME",
          "all " + std::to_string(eng::EnumCount<SOUND_IN_GAME>()) +
              " members of SOUND_IN_GAME, each at the position of its value (got " +
              std::to_string(LIST_SOUND_IN_GAME.size()) + " entries)");
}

void TheSound::Awake() {
  if (!Instance.ClaimOrDestroy(this)) return;
  gameObject()->dontDestroyOnLoad = true;
  FindOutput("TheSound on '" + gameObject()->name + "' has no audio output; effects are skipped");
  if (!TableIsComplete(LIST_SOUND_IN_GAME)) {
    // Keeps PlaySoundInGame from reporting the same table fault again.
    tableReported_ = true;
    eng::Log::Error("TheSound: configuration error: the sound table holds " + std::to_string(LIST_SOUND_IN_GAME.size()) +
                    " entries; it must hold all " + std::to_string(eng::EnumCount<SOUND_IN_GAME>()) +
                    " members of SOUND_IN_GAME in value order");
  }
}

void TheSound::Start() {
  if (Instance.get() != this) return;  // a later copy, on its way out
  RestoreMute();
}

void TheSound::OnDestroy() { Instance.Release(this); }

void TheSound::PlaySoundInGame(SOUND_IN_GAME eSound) {
  if (!m_AudioSource) return;
  const int v = eng::Value(eSound);
  // With 38 entries, values 0 to 37 pass, while soldier_no_fair, value 38, is reported once and
  // skipped.
  if (v < 0 || v >= static_cast<int>(LIST_SOUND_IN_GAME.size())) {
    if (!tableReported_) {
      tableReported_ = true;
      eng::Log::Error("TheSound: configuration error: no table entry for " + eng::EnumName(eSound) + " (value " +
                      std::to_string(v) + "); the table holds " + std::to_string(LIST_SOUND_IN_GAME.size()) + " entries");
    }
    return;
  }
  const auto& clip = LIST_SOUND_IN_GAME[static_cast<size_t>(v)].auSound;
  if (!clip) {
    // insert returns true in second only for a new value, so each member without a clip is logged
    // once.
    if (reported_.insert(v).second)
      eng::Log::Warning("TheSound: no clip for " + eng::EnumName(eSound) + " (Audio/" + eng::EnumName(eSound) +
                        "); it plays nothing");
    return;
  }
  m_AudioSource->PlayOneShot(clip, 1.0f);
}

void TheSound::PlaySound(const eng::AudioClipPtr& clip) {
  if (!m_AudioSource || !clip) return;
  m_AudioSource->PlayOneShot(clip, 1.0f);
}

void TheSound::PlayerSoundSoldierAttack() {
  // The upper bound is excluded: the draw is 0, 1 or 2, and default handles 2.
  _rand = eng::Random::Range(0, 3);
  switch (_rand) {
    case 0: PlaySoundInGame(SOUND_IN_GAME::attack_soldier); break;
    case 1: PlaySoundInGame(SOUND_IN_GAME::attack_soldier1); break;
    default: PlaySoundInGame(SOUND_IN_GAME::attack_soldier2); break;
  }
}

void TheSound::AutoUpdateSound() {
  LIST_SOUND_IN_GAME.clear();
  // Both records are reset, so faults in the rebuilt table are logged afresh.
  reported_.clear();
  tableReported_ = false;
  for (int v = 0; v < eng::EnumCount<SOUND_IN_GAME>(); ++v) {
    auto e = static_cast<SOUND_IN_GAME>(v);
    // The entry is added even when its clip is absent, which keeps every later member at its own
    // index.
    LIST_SOUND_IN_GAME.push_back({e, eng::AudioClip::Load("Audio/" + eng::EnumName(e))});
  }
  eng::Log::Message("SOUND UPDATE: DONE");
}

KEL_REGISTER_COMPONENT(TheSound);
