#include "platform/audio.h"

#include <cmath>
#include <map>
#include <set>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ogg.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/wav.h"

namespace eng {
namespace {

class SilentAudio : public AudioDevice {
 public:
  void PlayOneShot(int, const AudioClip&, float, bool) override {}
  void PlayTrack(int, const AudioClip&, bool, float, bool) override {}
  void Stop(int) override {}
  void SetMute(int, bool) override {}
  void SetVolume(int, float) override {}
  const char* Name() const override { return "silent"; }
};

struct AudioSystem : EngineExtension {
  std::unique_ptr<AudioDevice> device;
  // Starts at 1 because 0 marks a source that has no number yet.
  int nextId = 1;
};

SilentAudio g_silent;
int g_looseIds = 1;

struct ClipCache {
  std::string root;
  std::map<std::string, AudioClipPtr, std::less<>> clips;
  std::set<std::string, std::less<>> reported;
};
ClipCache& Cache() {
  static ClipCache c;
  // The same path under another assets root is another file, so both the clips and the record of
  // reported paths start afresh.
  if (c.root != Resources::Root()) {
    c.root = Resources::Root();
    c.clips.clear();
    c.reported.clear();
  }
  return c;
}
}  // namespace

AudioDevice& Audio::Device() {
  Engine* e = Engine::Current();
  if (!e) return g_silent;
  auto& sys = e->Extension<AudioSystem>();
  return sys.device ? *sys.device : static_cast<AudioDevice&>(g_silent);
}

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
  if (Engine* e = Engine::Current()) e->Extension<AudioSystem>().device = std::move(device);
}

int Audio::NewOutputId() {
  Engine* e = Engine::Current();
  return e ? e->Extension<AudioSystem>().nextId++ : g_looseIds++;
}

// ---- clips ---------------------------------------------------------------------------------

// A clip is an Ogg Vorbis file (the music) or a WAV file (the effects).
std::string AudioClip::FileOf(std::string_view resourcePath) {
  if (Resources::Exists(resourcePath, ".ogg")) return Resources::FileOf(resourcePath, ".ogg");
  return Resources::FileOf(resourcePath, ".wav");
}

bool AudioClip::Exists(std::string_view resourcePath) {
  return Resources::Exists(resourcePath, ".ogg") || Resources::Exists(resourcePath, ".wav");
}

AudioClipPtr AudioClip::Load(std::string_view resourcePath) {
  auto& c = Cache();
  if (auto it = c.clips.find(resourcePath); it != c.clips.end()) return it->second;
  if (!Exists(resourcePath)) return nullptr;  // not cached: the file may appear later
  const std::string file = FileOf(resourcePath);
  WavInfo info;
  std::string error;
  AudioClipPtr out;
  const bool ogg = file.size() > 4 && file.compare(file.size() - 4, 4, ".ogg") == 0;
  if (ogg ? ReadOggVorbis(file, info, error) : ReadWav(file, info, nullptr, error)) {
    auto clip = std::make_shared<AudioClip>();
    clip->resourcePath_ = std::string(resourcePath);
    auto slash = clip->resourcePath_.find_last_of('/');
    clip->name_ = slash == std::string::npos ? clip->resourcePath_ : clip->resourcePath_.substr(slash + 1);
    clip->file_ = file;
    clip->length_ = static_cast<float>(info.seconds());
    clip->channels_ = info.channels;
    clip->sampleRate_ = info.sampleRate;
    out = clip;
  } else if (c.reported.insert(std::string(resourcePath)).second) {
    Log::Error("audio clip '" + std::string(resourcePath) + "' cannot be read: " + error);
  }
  c.clips.emplace(std::string(resourcePath), out);
  return out;
}

void AudioClip::ClearCache() {
  Cache().clips.clear();
  Cache().reported.clear();
}

// ---- outputs ---------------------------------------------------------------------------------

int AudioSource::Id() {
  // Numbered at first use, so a source that never reached the device has nothing to release.
  if (id_ == 0) id_ = Audio::NewOutputId();
  return id_;
}

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
  if (!c) return;
  // Leaves playing_ alone: isPlaying and time speak of the track only.
  Audio::Device().PlayOneShot(Id(), *c, volume * volumeScale, mute_);
}

void AudioSource::Play() {
  if (!clip) {
    playing_ = false;
    return;
  }
  Audio::Device().PlayTrack(Id(), *clip, loop, volume, mute_);
  playing_ = true;
  startedAt_ = Time::unscaledTimeExact();
}

void AudioSource::Stop() {
  Audio::Device().Stop(Id());
  playing_ = false;
}

void AudioSource::SetMute(bool on) {
  mute_ = on;
  Audio::Device().SetMute(Id(), on);
}

void AudioSource::SetVolume(float v) {
  volume = v < 0 ? 0 : v > 1 ? 1 : v;
  Audio::Device().SetVolume(Id(), volume);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  // playing_ stays true when a track runs out, so the clock decides: a 3 s clip started at 10 s
  // has ended at 13 s.
  return loop || Time::unscaledTimeExact() - startedAt_ < clip->length();
}

float AudioSource::time() const {
  // The length check also keeps fmod from dividing by 0. At 10 s into a looping 4 s clip the
  // result is 2.
  if (!isPlaying() || clip->length() <= 0) return 0;
  double t = Time::unscaledTimeExact() - startedAt_;
  return static_cast<float>(loop ? std::fmod(t, static_cast<double>(clip->length())) : t);
}

void ClipField(Fields& f, std::string_view name, AudioClipPtr& clip) {
  std::string path = clip ? clip->resourcePath() : std::string();
  f.Field(name, path);
  std::string why;
  if (path.empty()) {
    clip = nullptr;
  } else if (!Resources::IsResourceName(path, &why)) {
    clip = nullptr;
    f.Check(false, name, "a clip's resource name, but " + why);
  } else if (!clip || clip->resourcePath() != path) {
    clip = AudioClip::Load(path);
    if (!clip && Cache().reported.insert(path).second)
      Log::Warning("audio: no clip at '" + path + "' (" + Resources::FileOf(path, ".wav") + " or .ogg); it plays nothing");
  }
}

void AudioSource::Reflect(Fields& f) {
  ClipField(f, "clip", clip);
  f.Field("loop", loop);
  f.Field("volume", volume);
  f.Check(volume >= 0 && volume <= 1, "volume", "a volume from 0 to 1");
  f.Field("mute", mute_);
  f.Field("playOnAwake", playOnAwake);
}

void AudioSource::Awake() {
  // Reflect sets only the field, so the device hears of an authored mute here, before any track
  // starts.
  if (mute_) Audio::Device().SetMute(Id(), true);
  if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
  // Uses id_ and not Id(), which would take a new number just to release it.
  if (id_ != 0) Audio::Device().Release(id_);
}

KEL_REGISTER_COMPONENT(AudioSource);

}  // namespace eng
