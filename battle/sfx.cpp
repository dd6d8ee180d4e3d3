#include "battle/sfx.h"

#include "platform/log.h"

// Until the sound players are in, effects are written to the log.
void PlaySfx(SFX s) { eng::Log::Message("sound: " + eng::EnumName(s)); }
void PlayClip(const std::string& clip) {
  if (!clip.empty()) eng::Log::Message("sound: " + clip);
}
