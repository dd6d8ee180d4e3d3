#pragma once
// Trigger contacts, found once a frame (step 2 of engine.h): a grid over the live
// colliders, circle and box tests, then a merge with last frame's pairs, so that a contact is
// told once when it begins (OnTriggerEnter2D) and once when it ends (OnTriggerExit2D).
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/object.h"

namespace eng {

class Collider2D;

class PhysicsContacts {
 public:
  // `anyListens`: some live collider's object hears contacts (else no contact can be told).
  void Update(const std::vector<Collider2D*>& colliders, bool anyListens = true);

  // Layer pairs that make no contacts (see Physics2D::IgnoreLayerCollision).
  void SetLayersIgnored(int a, int b, bool ignore);
  bool LayersIgnored(int a, int b) const {
    return a >= 0 && a <= 31 && b >= 0 && b <= 31 && (ignoredLayers_[a] >> b) & 1u;
  }

 private:
  using Pair = std::pair<Collider2D*, Collider2D*>;
  struct Event {
    Ref<Collider2D> a, b;
    bool enter;
  };
  void FindOverlaps(const std::vector<Collider2D*>& colliders, std::vector<Pair>& now) const;
  void Merge(const std::vector<Pair>& now, std::vector<Event>& events);

  struct ContactPair {
    const Collider2D* a;
    const Collider2D* b;
    Ref<Collider2D> ra, rb;
  };
  std::vector<ContactPair> contacts_;  // sorted by (a, b)
  uint32_t ignoredLayers_[32] = {};
};

}  // namespace eng
