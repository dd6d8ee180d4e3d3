#include "platform/object.h"

#include <cmath>
#include <cstring>
#include <typeinfo>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/templates.h"

namespace eng {
namespace {
// Turns counter-clockwise for positive angles: (1, 0) by 90 degrees gives (0, 1), up to rounding.
// The early return keeps unrotated values exact.
Vec2 Rotate(Vec2 v, float deg) {
  if (deg == 0) return v;
  float r = deg * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// A scale of 0 cannot be undone; the result 0 keeps infinities and NaN out of the local values.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

// ---- Transform ---------------------------------------------------------------------------

namespace {
// Compares bits, not numbers. A NaN equals itself here, so it does not force a new calculation at
// each read; 0 and -0 differ, which costs one needless calculation at most.
bool Same(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }
// Counted up before use, so the first stamp is 1 and 0 stays free to mean "never calculated" or
// "no parent".
thread_local uint64_t t_lastStamp = 0;  // stamps are unique within a thread's engine
}  // namespace

const Transform::World& Transform::WorldValues() const {
  const World* up = parent_ ? &parent_->WorldValues() : nullptr;
  const uint64_t upStamp = up ? up->stamp : 0;
  if (world_.stamp != 0 && made_.parent == parent_ && made_.parentStamp == upStamp &&
      Same(made_.localPosition, localPosition_) && Same(made_.localEulerAngles, localEulerAngles_) &&
      Same(made_.localScale, localScale_))
    return world_;
  made_ = {localPosition_, localEulerAngles_, localScale_, parent_, upStamp};
  if (!up) {
    world_.position = localPosition_;
    world_.euler = localEulerAngles_;
    world_.scale = localScale_;
  } else {
    const Vec3 s = up->scale;
    Vec2 v = Rotate({localPosition_.x * s.x, localPosition_.y * s.y}, up->euler.z);
    world_.position = {up->position.x + v.x, up->position.y + v.y, up->position.z + localPosition_.z * s.z};
    world_.euler = up->euler + localEulerAngles_;
    world_.scale = {s.x * localScale_.x, s.y * localScale_.y, s.z * localScale_.z};
  }
  world_.stamp = ++t_lastStamp;
  return world_;
}


void Transform::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}



void Transform::SetEulerAngles(Vec3 world) {
  SetLocalEulerAngles(parent_ ? world - parent_->eulerAngles() : world);
}


Vec3 Transform::TransformPoint(Vec3 local) const {
  const World& w = WorldValues();
  const Vec3 pos = w.position, s = w.scale;
  Vec2 v = Rotate({local.x * s.x, local.y * s.y}, w.euler.z);
  return {pos.x + v.x, pos.y + v.y, pos.z + local.z * s.z};
}

// Undoes TransformPoint in reverse order: shift back, turn back, divide by the scale. On an axis
// with scale 0 the result is 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const World& w = WorldValues();
  const Vec3 pos = w.position, s = w.scale;
  Vec2 v = Rotate({world.x - pos.x, world.y - pos.y}, -w.euler.z);
  return {SafeDiv(v.x, s.x), SafeDiv(v.y, s.y), SafeDiv(world.z - pos.z, s.z)};
}

Transform* Transform::GetChild(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return &children_[static_cast<size_t>(i)]->transform();
}

// Empty parts and "." are skipped, so "/A" finds the same as "A", and an empty path gives this
// transform. ".." above a root gives nullptr. Among children of the same name the first one wins,
// active or not.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const Transform* next = nullptr;
    if (part == "..") next = cur->parent_;
    else
      for (auto& ch : cur->children_)
        if (ch->name == part) { next = &ch->transform(); break; }
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

// The result 0 stands for the first place and also for an object that is in no list.
int Transform::GetSiblingIndex() const {
  const auto* list = parent_ ? &parent_->children_ : (Engine::Current() ? &Engine::Current()->roots() : nullptr);
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == owner_) return static_cast<int>(i);
  return 0;
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& list = parent_->children_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == owner_) {
      // Ownership is moved out first, so erase removes an empty pointer and the object lives on.
      auto keep = std::move(list[i]);
      list.erase(list.begin() + static_cast<long>(i));
      list.push_back(std::move(keep));
      owner_->MarkTreeChanged();
      return;
    }
}

std::string Transform::Path() const {
  return parent_ ? parent_->Path() + "/" + owner_->name : owner_->name;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_ || p == this) return;
  for (Transform* a = p; a; a = a->parent_)
    if (a == this) return;  // would make a cycle
  Vec3 wp = position(), wr = eulerAngles(), ws = lossyScale();
  Engine* eng = Engine::Current();
  // Take ownership out of the old list.
  std::unique_ptr<GameObject> self;
  auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].get() == owner_) {
        self = std::move(list[i]);
        list.erase(list.begin() + static_cast<long>(i));
        return;
      }
  };
  if (parent_) parent_->owner_->MarkTreeChanged();
  if (parent_) take(parent_->children_);
  else if (eng) take(const_cast<std::vector<std::unique_ptr<GameObject>>&>(eng->roots()));
  if (!self) return;  // not owned anywhere we know: leave it
  parent_ = p;
  if (p) p->owner_->MarkTreeChanged();
  if (p) p->children_.push_back(std::move(self));
  else if (eng) const_cast<std::vector<std::unique_ptr<GameObject>>&>(eng->roots()).push_back(std::move(self));
  if (worldPositionStays) {
    localPosition_ = p ? p->InverseTransformPoint(wp) : wp;
    localEulerAngles_ = p ? wr - p->eulerAngles() : wr;
    Vec3 ps = p ? p->lossyScale() : Vec3{1, 1, 1};
    localScale_ = {SafeDiv(ws.x, ps.x), SafeDiv(ws.y, ps.y), SafeDiv(ws.z, ps.z)};
  }
  Changed(kReparented | kMovedPosition | kMovedRotation | kMovedScale);
  if (owner_->inScene_) owner_->RefreshActive(p ? p->owner_->activeInHierarchy_ : true);
}

// ---- GameObject ------------------------------------------------------------------------------

void GameObject::MarkTreeChanged() {
  // Each ancestor's version goes up too, so a change deep in the tree can be noticed at the root.
  for (GameObject* g = this; g; g = g->transform_.parent_ ? g->transform_.parent_->owner_ : nullptr) ++g->treeVersion_;
}

GameObject::GameObject(std::string n) : name(std::move(n)) { transform_.owner_ = this; }

GameObject::~GameObject() {
  transform_.Changed(Transform::kGone);
  // Children first, then components; no callbacks here (the engine ran them before).
  transform_.children_.clear();
  components_.clear();
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  // Outside the scene only the flag is kept, and no callbacks run.
  if (!inScene_) return;
  Transform* p = transform_.parent_;
  RefreshActive(p ? p->owner_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_ && !tearingDown_;
  // If this object's state stays the same, its descendants have nothing to learn and the walk ends
  // here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Components: creation then enable (or disable), in order.
  for (size_t i = 0; i < components_.size(); ++i) {
    if (activeInHierarchy_ != now) return;  // a callback changed our state: it has notified
    Component* c = components_[i].get();
    if (now) {
      // awoken_ is set before the call, so Awake runs once even if it leads back here. It may also
      // switch the object off, hence the second look at activeInHierarchy_ before going live.
      if (!c->awoken_) { c->awoken_ = true; c->Awake(); }
      if (activeInHierarchy_ && c->enabled_) c->SetLive(true);
    } else {
      c->SetLive(false);
    }
  }
  // A separate list, because callbacks of the children may add to or reorder children_ while the
  // loop runs.
  std::vector<GameObject*> kids;
  kids.reserve(transform_.children_.size());
  for (auto& ch : transform_.children_) kids.push_back(ch.get());
  for (GameObject* k : kids) {
    if (k->transform_.parent_ != &transform_) continue;  // moved away meanwhile
    k->RefreshActive(activeInHierarchy_);
  }
}

// Takes ownership and returns a borrowed pointer. The owner is set before Awake, which may need
// it. On an object that is not active in the scene, Awake waits until RefreshActive switches the
// object on.
Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  MarkTreeChanged();
  // The engine is told only when the count goes from 0 to 1, not for further components that hear
  // contacts.
  if (raw->hearsContacts() && ++hearers_ == 1)
    if (Engine* e = Engine::Current()) e->OnHearingChanged(this);
  if (inScene_ && activeInHierarchy_) {
    raw->awoken_ = true;
    raw->Awake();
    if (raw->enabled_ && activeInHierarchy_) raw->SetLive(true);
  }
  return raw;
}

namespace {
// Depth first, the object before its children. An inactive object hides its whole branch from the
// search.
GameObject* FindIn(GameObject* go, std::string_view name) {
  if (!go->activeInHierarchy()) return nullptr;
  if (go->name == name) return go;
  for (int i = 0; i < go->transform().childCount(); ++i)
    if (auto* f = FindIn(go->transform().GetChild(i)->gameObject(), name)) return f;
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  for (auto& r : e->roots())
    if (auto* f = FindIn(r.get(), name)) return f;
  return nullptr;
}

// ---- Component ---------------------------------------------------------------------------

Component::~Component() = default;

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // While the object is inactive only the flag changes; RefreshActive reads it later.
  if (!owner_ || !owner_->inScene_ || !owner_->activeInHierarchy_) return;
  if (on && !awoken_) { awoken_ = true; Awake(); }
  SetLive(on);
}

// The early return makes OnEnable and OnDisable alternate, and live_ changes before the callback,
// so a nested call with the same value does nothing. Routines are stopped before OnDisable runs;
// calls made through Invoke are not cancelled here.
void Component::SetLive(bool on) {
  if (live_ == on) return;
  live_ = on;
  Engine* e = Engine::Current();
  if (e) e->OnLive(this, on);
  if (on) {
    OnEnable();
  } else {
    if (e) e->scheduler().StopRoutinesOf(this);
    OnDisable();
  }
}

std::string Component::TypeName() const {
  std::string n = ComponentRegistry::NameOf(std::type_index(typeid(*this)));
  return n.empty() ? typeid(*this).name() : n;
}

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
  if (auto* e = Engine::Current()) e->scheduler().AddCall(this, std::move(name), delay, -1, std::move(fn));
}
// A rate of zero or less is passed on as -1, the same value Invoke uses for a single call.
void Component::InvokeRepeating(std::string name, float first, float rate, std::function<void()> fn) {
  if (auto* e = Engine::Current()) e->scheduler().AddCall(this, std::move(name), first, rate > 0 ? rate : -1, std::move(fn));
}
bool Component::IsInvoking(std::string_view name) const {
  auto* e = Engine::Current();
  return e && e->scheduler().HasCall(this, name);
}
bool Component::IsInvoking() const {
  auto* e = Engine::Current();
  return e && e->scheduler().HasCall(this, {});
}
void Component::CancelInvoke(std::string_view name) {
  if (auto* e = Engine::Current()) e->scheduler().CancelCalls(this, name, false);
}
void Component::CancelInvoke() {
  if (auto* e = Engine::Current()) e->scheduler().CancelCalls(this, {}, true);
}

// Returns 0 if there is no engine or the component is not live; the routine is then dropped
// unstarted.
uint64_t Component::StartCoroutine(Routine r) {
  Engine* e = Engine::Current();
  if (!e) return 0;
  if (!live_) {
    Log::Warning("a routine cannot start on " + TypeName() + " of '" + (owner_ ? owner_->name : "?") +
                 "': it is not active");
    return 0;
  }
  return e->scheduler().StartRoutine(this, std::move(r));
}
void Component::StopCoroutine(uint64_t id) {
  if (auto* e = Engine::Current()) e->scheduler().StopRoutine(id);
}
void Component::StopAllCoroutines() {
  if (auto* e = Engine::Current()) e->scheduler().StopRoutinesOf(this);
}

// A null object is ignored, so callers need not check first.
void Destroy(GameObject* obj, float delay) {
  if (auto* e = Engine::Current(); e && obj) e->RequestDestroy(obj, delay);
}
void Destroy(Component* c) {
  if (auto* e = Engine::Current(); e && c) e->RequestDestroy(c);
}

}  // namespace eng
