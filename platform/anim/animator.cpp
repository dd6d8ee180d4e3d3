#include "platform/anim/animator.h"

#include <algorithm>
#include <map>

#include "platform/anim/clip_time.h"
#include "platform/config.h"
#include "platform/draw/renderers.h"
#include "platform/draw/sprites.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "platform/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace eng {
namespace {

// How many numbers a key of the property holds: 3 stands for two or three, 0 for a sprite name
// instead, and -1 for an unknown property, which the track check turns down.
int Arity(const std::string& prop) {
  if (prop == "position" || prop == "scale") return 3;
  if (prop == "rotation" || prop == "alpha" || prop == "active") return 1;
  if (prop == "sprite") return 0;
  return -1;
}

// The record shapes of a clip file, for the checked reader.
struct KeyFields {
  float t = 0;
  std::vector<float> v;
  std::string sprite;
  void Reflect(Fields& f) {
    f.Field("t", t);
    f.Check(t >= 0, "t", "a time of at least 0 seconds");
    f.Field("v", v);
    f.Field("sprite", sprite);
    f.Check(sprite.empty() || Sprites::Exists(sprite), "sprite", Sprites::Expectation(sprite));
  }
};
struct TrackFields {
  std::string path, property;
  std::vector<KeyFields> keys;
  void Reflect(Fields& f) {
    f.Field("path", path);
    f.Field("property", property);
    f.Check(Arity(property) >= 0, "property", "one of position, scale, rotation, alpha, sprite, active");
    f.Field("keys", keys);
    f.Check(!keys.empty(), "keys", "at least one key");
    // Value and SpriteAt rely on this order and on there being a first key. Equal times are
    // allowed and make a jump.
    for (size_t i = 1; i < keys.size(); ++i)
      f.Check(keys[i].t >= keys[i - 1].t, "keys", "keys in order of time");
    int n = Arity(property);
    for (auto& k : keys) {
      if (n == 0) f.Check(!k.sprite.empty(), "keys", "a \"sprite\" in every key of a sprite track");
      else if (n == 3) f.Check(k.v.size() == 2 || k.v.size() == 3, "keys", "\"v\": [x, y] or [x, y, z] in every key");
      else f.Check(k.v.size() == 1, "keys", "\"v\": [value] in every key");
    }
  }
};
struct ClipFields {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<TrackFields> tracks;
  void Reflect(Fields& f) {
    f.Field("name", name);
    f.Check(!name.empty(), "name", "the clip's name");
    f.Field("length", length);
    f.Check(length > 0, "length", "a length above 0 seconds");
    f.Field("loop", loop);
    f.Field("tracks", tracks);
  }
};

// Keyed by file. Players and bound tracks keep raw pointers into these clips, so an entry must not
// be dropped or replaced while they are in use.
std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>> c;
  return c;
}

float Lerp(float a, float b, float u) { return a + (b - a) * u; }

// The value of a number track at t: held before the first and after the last key. At most
// three numbers (x, y, z); `n` says how many the keys have.
struct Sampled {
  float v[3] = {0, 0, 0};
  size_t n = 0;
};
Sampled Value(const AnimationTrack& tr, float t) {
  const auto& k = tr.keys;
  auto copy = [](const std::vector<float>& from) {
    Sampled s;
    s.n = std::min<size_t>(from.size(), 3);
    for (size_t j = 0; j < s.n; ++j) s.v[j] = from[j];
    return s;
  };
  if (t <= k.front().t) return copy(k.front().v);
  if (t >= k.back().t) return copy(k.back().v);
  // Stops at the first key at or after t, so a is strictly before t. With 1200 at 0 s and 0 at 0.5
  // s, t = 0.125 gives u = 0.25 and a value of 900.
  size_t i = 1;
  while (i < k.size() && k[i].t < t) ++i;
  const AnimationKey &a = k[i - 1], &b = k[i];
  float u = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1;
  Sampled out;
  out.n = std::min<size_t>(a.v.size(), 3);
  // A number that only the earlier key has is held, not blended: from [0, 0, 5] to [10, 10] z
  // stays 5.
  for (size_t j = 0; j < out.n; ++j) out.v[j] = Lerp(a.v[j], j < b.v.size() ? b.v[j] : a.v[j], u);
  return out;
}

AnimatedProperty PropertyOf(const std::string& p) {
  if (p == "scale") return AnimatedProperty::Scale;
  if (p == "rotation") return AnimatedProperty::Rotation;
  if (p == "alpha") return AnimatedProperty::Alpha;
  if (p == "sprite") return AnimatedProperty::Sprite;
  if (p == "active") return AnimatedProperty::Active;
  return AnimatedProperty::Position;
}

// The last key at or before t wins, so of two keys at one time the later in the list shows. Before
// the first key, that first one is used.
const std::string& SpriteAt(const AnimationTrack& tr, float t) {
  const AnimationKey* cur = &tr.keys.front();
  for (auto& k : tr.keys)
    if (k.t <= t) cur = &k;
  return cur->sprite;
}

// Keys of two numbers leave the object's own z as it is.
Vec3 AsVec3(const Sampled& v, Vec3 keep) { return {v.v[0], v.v[1], v.n > 2 ? v.v[2] : keep.z}; }
}  // namespace

const AnimationClip* AnimationClip::Load(std::string_view path, LoadError& err) {
  auto& cache = Cache();
  std::string key = Resources::FileOf(path);  // the same path under another assets folder is another clip
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();
  ClipFields cf;
  if (!ReadJsonResource(path, [&cf](Fields& f) { cf.Reflect(f); }, err, false)) return nullptr;
  auto clip = std::make_unique<AnimationClip>();
  clip->name = cf.name;
  clip->length = cf.length;
  clip->loop = cf.loop;
  clip->file = Resources::FileOf(path);
  for (auto& t : cf.tracks) {
    AnimationTrack tr{t.path, t.property, {}, PropertyOf(t.property)};
    for (auto& k : t.keys) tr.keys.push_back({k.t, k.v, k.sprite});
    clip->tracks.push_back(std::move(tr));
  }
  const AnimationClip* raw = clip.get();
  cache.emplace(key, std::move(clip));
  return raw;
}

// Binds each track just before applying it, so a later track sees what an earlier one changed in
// the tree, at the price of a fresh binding per track on every call.
void AnimationClip::Sample(GameObject& root, float t) const {
  for (const AnimationTrack& tr : tracks) {
    BoundTrack b;
    b.track = &tr;
    b.Bind(root);
    b.Apply(t);
  }
}

void BoundTrack::Bind(GameObject& root) {
  Transform* at = track->path.empty() ? &root.transform() : root.transform().Find(track->path);
  target = at ? at->gameObject() : nullptr;
  sprite = nullptr;
  image = nullptr;
  text = nullptr;
  textMesh = nullptr;
  if (!target) return;
  if (track->what == AnimatedProperty::Sprite || track->what == AnimatedProperty::Alpha) {
    sprite = target->GetComponent<SpriteRenderer>();
    image = target->GetComponent<Image>();
  }
  if (track->what == AnimatedProperty::Alpha) {
    text = target->GetComponent<Text>();
    textMesh = target->GetComponent<TextMesh>();
  }
}

void BoundTrack::Apply(float t) const {
  if (!target) return;
  const AnimationTrack& tr = *track;
  if (tr.what == AnimatedProperty::Sprite) {
    const std::string& s = SpriteAt(tr, t);
    if (sprite && sprite->sprite != s) sprite->sprite = s;
    if (image && image->sprite != s) image->sprite = s;
    return;
  }
  Transform& tf = target->transform();
  Sampled v = Value(tr, t);
  switch (tr.what) {
    case AnimatedProperty::Position: tf.SetLocalPosition(AsVec3(v, tf.localPosition)); break;
    case AnimatedProperty::Scale: tf.SetLocalScale(AsVec3(v, tf.localScale)); break;
    case AnimatedProperty::Rotation: {
      Vec3 e = tf.localEulerAngles;
      e.z = v.v[0];
      tf.SetLocalEulerAngles(e);
      break;
    }
    case AnimatedProperty::Active: target->SetActive(v.v[0] >= 0.5f); break;
    case AnimatedProperty::Alpha:
      if (sprite) sprite->color.a = v.v[0];
      if (image) image->color.a = v.v[0];
      if (text) text->color.a = v.v[0];
      if (textMesh) textMesh->color.a = v.v[0];
      break;
    case AnimatedProperty::Sprite: break;
  }
}

void Animator::BindCurrent() {
  ++binding_;
  bound_.clear();
  firstSprite_ = nullptr;
  boundTree_ = gameObject()->treeVersion();
  if (!current_) return;
  bound_.resize(current_->tracks.size());
  for (size_t i = 0; i < bound_.size(); ++i) {
    bound_[i].track = &current_->tracks[i];
    bound_[i].outside = bound_[i].track->path.find("..") != std::string::npos;
    bound_[i].Bind(*gameObject());
  }
  if (!bound_.empty() && !bound_.front().outside) firstSprite_ = bound_.front().sprite;
}

void Animator::Apply(float t) {
  if (gameObject()->treeVersion() != boundTree_) BindCurrent();
  // A track that turns an object on or off runs callbacks: they may start another clip (whose
  // own pass has then run: this one stops) or change the tree (the rest are bound anew).
  uint32_t binding = binding_;
  for (size_t i = 0; i < bound_.size(); ++i) {
    BoundTrack& b = bound_[i];
    if (b.outside) b.Bind(*gameObject());
    b.Apply(t);
    // Checked before the tree version: going on would set the new clip's tracks at the old clip's
    // time.
    if (binding_ != binding) return;
    if (gameObject()->treeVersion() != boundTree_) {
      BindCurrent();
      // Taking the new count keeps this pass going; otherwise its own rebinding would look like a
      // clip switch at the next track.
      binding = binding_;
    }
  }
}

bool Animator::Play(std::string_view name) {
  // Clips load on the first Play. One that fails is left out, and if none loads the next Play
  // tries again.
  if (loaded_.empty() && !clips.empty()) {
    for (auto& p : clips) {
      LoadError err;
      if (const AnimationClip* c = AnimationClip::Load(p, err)) loaded_.push_back(c);
    }
  }
  for (const AnimationClip* c : loaded_)
    if (c->name == name) {
      current_ = c;
      time_ = 0;
      finished_ = false;
      BindCurrent();
      Apply(0);
      return true;
    }
  Log::Warning("animator on '" + gameObject()->name + "' has no clip named '" + std::string(name) + "'");
  return false;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return current_ ? current_->name : none;
}

// Not wrapped for a looping clip: 1.25 s into one of 0.5 s gives 2.5. The length check at load
// keeps the divisor above 0.
float Animator::normalizedTime() const { return current_ ? time_ / current_->length : 0; }

void Animator::Start() {
  if (!playOnStart.empty() && !current_) Play(playOnStart);
}

// Stage 0: its object (for the tree's version), its bound tracks and the first one's drawer.
// Stage 1: that drawer's sprite name, which the first track compares; read only while the
// bindings hold (the tree unchanged), so the drawer is there to read.
void Animator::LookAhead(int stage) const {
  if (!current_ || finished_) return;
  if (stage == 0) {
    __builtin_prefetch(&gameObject()->treeVersion());
    if (!bound_.empty()) __builtin_prefetch(bound_.data());
    if (firstSprite_) __builtin_prefetch(firstSprite_);
  } else if (firstSprite_ && gameObject()->treeVersion() == boundTree_) {
    __builtin_prefetch(firstSprite_->sprite.data());
  }
}

void Animator::Update() {
  if (!current_ || finished_) return;
  float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  time_ += dt * speed;
  float t = time_;
  if (current_->loop) {
    t = LoopTime(time_, current_->length);
  } else if (time_ >= current_->length) {
    t = current_->length;
    finished_ = true;
  }
  Apply(t);
}

void Animator::Reflect(Fields& f) {
  f.Field("clips", clips);
  for (auto& p : clips) {
    LoadError err;
    bool ok = AnimationClip::Load(p, err) != nullptr;
    f.Check(ok, "clips", "animation clips that load; " + err.ToString());
  }
  f.Field("speed", speed);
  f.Field("unscaledTime", unscaledTime);
  f.Field("playOnStart", playOnStart);
  loaded_.clear();
  current_ = nullptr;
  ++binding_;
  bound_.clear();
  firstSprite_ = nullptr;
}

KEL_REGISTER_COMPONENT(Animator);

}  // namespace eng
