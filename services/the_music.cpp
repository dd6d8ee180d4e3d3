/*
 * Loads the soundtrack from resource paths and plays one track at a time on one output. Awake
 * claims the shared instance and prepares the output, then Start plays track 0. A random draw ends
 * in the indexed Play, which stops, checks the range and starts.
 */
#include "services/the_music.h"

#include <set>
#include <string>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/reflect.h"
#include "platform/templates.h"

void TheMusic::Reflect(eng::Fields& f) {
  std::vector<std::string> paths;
  // A missing clip becomes an empty path, so list positions are kept.
  for (auto& c : LIST_SOUNDTRACK) paths.push_back(c ? c->resourcePath() : std::string());
  f.Field("LIST_SOUNDTRACK", paths);
  // Reloads only when paths and clips differ; an empty slot counts as different.
  if (paths.size() != LIST_SOUNDTRACK.size() ||
      [&] {
        for (size_t i = 0; i < paths.size(); ++i)
          if (!LIST_SOUNDTRACK[i] || LIST_SOUNDTRACK[i]->resourcePath() != paths[i]) return true;
        return false;
      }()) {
    LIST_SOUNDTRACK.clear();
    for (auto& p : paths) {
      auto clip = p.empty() ? nullptr : eng::AudioClip::Load(p);
      static std::set<std::string> reported;
      if (!clip && !p.empty() && reported.insert(p).second) eng::Log::Warning("TheMusic: no music clip at '" + p + "'; that track plays nothing");
      // A null clip still takes its slot, so later tracks keep their index.
      LIST_SOUNDTRACK.push_back(clip);
    }
  }
}

void TheMusic::Awake() {
  if (!Instance.ClaimOrDestroy(this)) return;
  gameObject()->dontDestroyOnLoad = true;
  FindOutput("TheMusic on '" + gameObject()->name + "' has no audio output; no music plays");
  // Done before Start, so the title track begins under the stored choice.
  RestoreMute();
}

void TheMusic::Start() {
  if (Instance.get() != this) return;  // a later copy, on its way out
  Play(0);
}

void TheMusic::OnDestroy() { Instance.Release(this); }

void TheMusic::Play(int _index) {
  if (!m_AudioSource) return;
  // Stopping comes before the range check, so a bad index leaves silence.
  m_AudioSource->Stop();
  if (_index < 0 || _index >= static_cast<int>(LIST_SOUNDTRACK.size())) {
    eng::Log::Error("TheMusic: no track " + std::to_string(_index) + " in a soundtrack of " +
                    std::to_string(LIST_SOUNDTRACK.size()));
    return;
  }
  m_AudioSource->clip = LIST_SOUNDTRACK[static_cast<size_t>(_index)];
  m_AudioSource->Play();
}

void TheMusic::Play() {
  if (!m_AudioSource) return;
  const int n = static_cast<int>(LIST_SOUNDTRACK.size());
  if (n < 2) {
    eng::Log::Error("TheMusic: a random track needs at least two tracks; the soundtrack holds " + std::to_string(n));
    return;
  }
  Play(eng::Random::Range(1, n));
}

KEL_REGISTER_COMPONENT(TheMusic);
