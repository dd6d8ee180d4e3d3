/*
 * Forwards sound requests to the live TheSound instance, and stays silent when there is none.
 */
#include "services/sfx.h"

#include "platform/audio.h"

void PlaySfx(SFX s) {
  if (TheSound* t = TheSound::Instance.get()) t->PlaySoundInGame(s);
}

void PlayClip(const std::string& clip) {
  if (clip.empty()) return;
  if (TheSound* t = TheSound::Instance.get()) t->PlaySound(eng::AudioClip::Load(clip));
}
