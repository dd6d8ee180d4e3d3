#pragma once
// What the music player and the effect player share: their one audio output, muted by the
// player's stored choice (a setting: "mute" or "no") and stopped at once.
#include <string>

#include "platform/audio.h"
#include "platform/object.h"

class MutedOutput : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> m_AudioSource;

  bool Mute() const;
  // Mutes or unmutes the output (what plays goes on, unheard) and stores the choice. Without
  // an output the choice is still kept, so it holds when one exists.
  void Mute(bool value);
  // Stops the output, sounds still playing included.
  void Stop();

 protected:
  explicit MutedOutput(const char* muteSetting) : muteSetting_(muteSetting) {}
  // Takes the output on this object; `withoutIt` says what is lost when there is none.
  void FindOutput(const std::string& withoutIt);
  // Applies the stored choice.
  void RestoreMute();

 private:
  const char* muteSetting_;
};
