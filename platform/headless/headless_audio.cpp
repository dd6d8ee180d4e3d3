/*
 * Turns each audio request into an event at the end of one list, in call order, and answers
 * queries by scanning it.
 */
#include "platform/headless/headless_audio.h"

namespace eng {

void HeadlessAudio::PlayOneShot(int output, const AudioClip& clip, float volume, bool muted) {
  // Audibility is fixed at the moment of play; a later Mute does not change it.
  events.push_back({AudioEvent::Kind::OneShot, output, clip.resourcePath(), volume, false, !muted});
}
void HeadlessAudio::PlayTrack(int output, const AudioClip& clip, bool loop, float volume, bool muted) {
  events.push_back({AudioEvent::Kind::Track, output, clip.resourcePath(), volume, loop, !muted});
}
// Fields left out keep their defaults, so audible is true here too; check the kind first.
void HeadlessAudio::Stop(int output) { events.push_back({AudioEvent::Kind::Stop, output, {}}); }
void HeadlessAudio::SetMute(int output, bool muted) {
  events.push_back({muted ? AudioEvent::Kind::Mute : AudioEvent::Kind::Unmute, output, {}});
}
void HeadlessAudio::SetVolume(int output, float volume) {
  events.push_back({AudioEvent::Kind::Volume, output, {}, volume});
}
void HeadlessAudio::Release(int output) { events.push_back({AudioEvent::Kind::Release, output, {}}); }

std::vector<std::string> HeadlessAudio::OneShots(bool includeMuted) const {
  std::vector<std::string> out;
  for (auto& e : events)
    if (e.kind == AudioEvent::Kind::OneShot && (includeMuted || e.audible)) out.push_back(e.clip);
  return out;
}

std::string HeadlessAudio::LastTrack() const {
  // Searches from the newest event and ignores Stop, so a stopped track is still named.
  for (auto it = events.rbegin(); it != events.rend(); ++it)
    if (it->kind == AudioEvent::Kind::Track) return it->clip;
  return {};
}

int HeadlessAudio::Count(std::string_view clip) const {
  int n = 0;
  // Muted plays count too, unlike in OneShots by default.
  for (auto& e : events) n += (e.kind == AudioEvent::Kind::OneShot || e.kind == AudioEvent::Kind::Track) && e.clip == clip;
  return n;
}

}  // namespace eng
