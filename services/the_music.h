#pragma once
// TheMusic: the one music player. Track 0 of the soundtrack plays when the game starts; the
// tracks from 1 up are the ones drawn at random for battles and the end of the game.
#include <vector>

#include "platform/audio.h"
#include "platform/live.h"
#include "services/muted_output.h"

class TheMusic : public MutedOutput {
 public:
  static inline eng::Live<TheMusic> Instance;

  TheMusic() : MutedOutput("music") {}

  std::vector<eng::AudioClipPtr> LIST_SOUNDTRACK;  // authored as resource paths

  // Stops the output, selects track _index and starts it.
  void Play(int _index);
  // Stops the output and starts a track drawn from 1 to n - 1: never the title track 0.
  void Play();
  // Mute() and Stop() come from MutedOutput; the choice is the setting "music".

  void Reflect(eng::Fields& f) override;  // "LIST_SOUNDTRACK": resource paths
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
