#pragma once
// The animation player. Clips are authored JSON under assets/ ("Animations/Loading/LoadingIn"
// is assets/Animations/Loading/LoadingIn.json):
//
//   { "name": "LoadingIn", "length": 0.5, "loop": false,
//     "tracks": [
//       { "path": "Cover", "property": "position", "keys": [ { "t": 0, "v": [0, 1200, 0] },
//                                                            { "t": 0.5, "v": [0, 0, 0] } ] },
//       { "path": "", "property": "sprite", "keys": [ { "t": 0, "sprite": "Units/wolf_walk_0" } ] } ] }
//
// A track animates the object at `path` below the animator's object ("" is the object itself):
// position, scale (x, y, z), rotation (degrees about z), alpha (of its sprite, image and text
// drawers), sprite (its sprite drawer or image; held until the next key), or active (1 or 0).
// Number keys are joined linearly. A looping clip wraps; another holds its last keys and ends.
//
// A player binds the clip's tracks when the clip starts: each track's object and the drawers it
// sets are found once, not by path every frame. The bindings are made again whenever the tree
// below the player changes (GameObject::treeVersion: an object or component added, destroyed,
// moved away), so a track never sets what is gone and finds what has come; an object renamed
// after the clip started is not looked up again. A path that climbs out of the player's tree
// ("..") is looked up every time.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"
#include "platform/templates.h"

namespace eng {

struct AnimationKey {
  float t = 0;
  std::vector<float> v;
  std::string sprite;
};

enum class AnimatedProperty { Position, Scale, Rotation, Alpha, Sprite, Active };

struct AnimationTrack {
  std::string path, property;
  std::vector<AnimationKey> keys;
  AnimatedProperty what = AnimatedProperty::Position;  // `property`, read once at load
};

struct AnimationClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::string file;
  // Reads and checks a clip; nullptr with `err` naming the file and the place inside it.
  static const AnimationClip* Load(std::string_view resourcePath, LoadError& err);
  // Sets every track's value at time t (seconds) on the objects under `root`.
  void Sample(GameObject& root, float t) const;
};

class SpriteRenderer;
class Image;
class Text;
class TextMesh;

// A track of a clip bound to what it sets under a player's object (valid while the tree below
// that object is unchanged).
struct BoundTrack {
  const AnimationTrack* track = nullptr;
  GameObject* target = nullptr;  // nullptr: no object at the track's path
  SpriteRenderer* sprite = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
  TextMesh* textMesh = nullptr;
  bool outside = false;  // the path climbs out of the player's tree (".."): looked up each time
  void Bind(GameObject& root);
  void Apply(float t) const;
};

class Animator : public Component {
 public:
  std::vector<std::string> clips;  // resource paths of the clips this player knows
  float speed = 1;                 // playback speed (the loading overlay plays at 2)
  bool unscaledTime = false;       // real time: plays on while the game is paused
  std::string playOnStart;         // a clip name played when the object starts; "" none

  // Plays the clip of that name from its start; false (and a warning) when no clip has it.
  bool Play(std::string_view stateName);
  void Stop() {
    current_ = nullptr;
    ++binding_;
    bound_.clear();
    firstSprite_ = nullptr;
  }
  bool isPlaying() const { return current_ && !finished_; }
  const std::string& currentState() const;
  float normalizedTime() const;
  void Start() override;
  void Update() override;
  void LookAhead(int stage) const override;
  void Reflect(Fields& f) override;

 private:
  void BindCurrent();
  void Apply(float t);

  std::vector<const AnimationClip*> loaded_;
  const AnimationClip* current_ = nullptr;
  std::vector<BoundTrack> bound_;  // the current clip's tracks
  SpriteRenderer* firstSprite_ = nullptr;  // the first track's drawer, to look ahead at
  uint32_t boundTree_ = 0;         // the treeVersion they were bound at
  uint32_t binding_ = 0;           // counts bindings, so that a pass sees a clip switch
  float time_ = 0;
  bool finished_ = false;
};

}  // namespace eng
