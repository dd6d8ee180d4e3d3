#pragma once
// The object model: scene objects with a transform and a hierarchy, components with their
// lifecycle, and handles (Ref) that read as absent once their target has been destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/component_cast.h"
#include "platform/math.h"

namespace eng {

class GameObject;
class Component;
// Whether a component type overrides a trigger-contact hook (defined after Component).
template <class T>
constexpr bool OverridesContactHooks();
// The per-frame hooks a component type overrides (ComponentHooks bits, defined after Component).
template <class T>
constexpr unsigned HooksOf();
void MarkHooks(Component& c, unsigned hooks);
class Collider2D;
class Fields;
class Engine;
struct Routine;

// Anything a Ref can point at. The life token dies with the object; handles hold it weakly.
class Object {
 public:
  Object() : life_(std::make_shared<const bool>(true)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;
  const std::shared_ptr<const bool>& LifeToken() const { return life_; }

 private:
  std::shared_ptr<const bool> life_;
};

// A handle to an object or component. After the target is destroyed (at the end of the frame in
// which Destroy was asked) it reads as null; it never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : life_(p ? std::weak_ptr<const bool>(p->LifeToken()) : std::weak_ptr<const bool>()), ptr_(p) {}  // NOLINT
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}  // NOLINT

  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  template <class U>
  bool operator==(const Ref<U>& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  template <class U>
  Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

 private:
  std::weak_ptr<const bool> life_;
  T* ptr_ = nullptr;
};

// Position, rotation (degrees about x, y, z) and scale, relative to the parent, and the
// hierarchy of children in order. World values compose the parents' z rotation and scale
// (a 2D engine: x and y rotations are carried for drawing, e.g. a y of 180 mirrors a sprite).
//
// The world values are cached. The local values are plain fields the game writes freely, so
// a cache is dirty when the local values differ from those it was made from, or when the
// parent (or its cache, stamped anew at each remaking) is another than it was made under: a
// moved, turned or scaled ancestor moves every cached descendant, and an unchanged chain costs
// a comparison per level instead of the sines and products of every level.
class Transform {
  // First, so that a step reads and writes one cache line: where it is, and who hears of it.
  Vec3 localPosition_;
  Transform* parent_ = nullptr;
  class TransformWatcher* watcher_ = nullptr;
  int64_t watchKey_ = -1;
  Vec3 localEulerAngles_;
  Vec3 localScale_{1, 1, 1};

 public:
  // The local values, read freely; written through the setters, so that a watcher hears of
  // every change (the battle's enemy grid files enemies by where they stand).
  const Vec3& localPosition{localPosition_};
  const Vec3& localEulerAngles{localEulerAngles_};
  const Vec3& localScale{localScale_};
  void SetLocalPosition(Vec3 v) {
    localPosition_ = v;
    Changed(kMovedPosition);
  }
  void SetLocalEulerAngles(Vec3 v) {
    localEulerAngles_ = v;
    Changed(kMovedRotation);
  }
  void SetLocalScale(Vec3 v) {
    localScale_ = v;
    Changed(kMovedScale);
  }

  GameObject* gameObject() const { return owner_; }
  Vec3 position() const { return parent_ ? WorldValues().position : localPosition_; }
  void SetPosition(Vec3 world);
  Vec3 eulerAngles() const { return parent_ ? WorldValues().euler : localEulerAngles_; }
  void SetEulerAngles(Vec3 world);
  Vec3 lossyScale() const { return parent_ ? WorldValues().scale : localScale_; }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  Transform* parent() const { return parent_; }
  // Moves this object under `p` (nullptr: the scene's roots). With worldPositionStays the
  // world position, rotation and scale are kept.
  void SetParent(Transform* p, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  // A direct child by name, or a path of names separated by '/'; nullptr when absent.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  // "Root/Child/Grandchild" from the top of the hierarchy.
  std::string Path() const;

  // What changed, as a watcher is told.
  enum Change : unsigned { kMovedPosition = 1, kMovedRotation = 2, kMovedScale = 4, kReparented = 8, kGone = 16 };
  // One watcher at a time hears every change of this transform's local values and parent,
  // and its destruction, with the key it gave (which may carry what the watcher needs to
  // decide at once, without a look elsewhere); nullptr stops. Another watcher replaces it.
  void Watch(TransformWatcher* w, int64_t key) {
    watcher_ = w;
    watchKey_ = key;
  }
  const TransformWatcher* watcher() const { return watcher_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class TemplateBuilder;
  struct World {
    Vec3 position, euler, scale;
    uint64_t stamp = 0;  // 0: never made
  };
  struct Made {  // what the cache was made from
    Vec3 localPosition, localEulerAngles, localScale;
    const Transform* parent = nullptr;
    uint64_t parentStamp = 0;
  };
  const World& WorldValues() const;
  inline void Changed(unsigned what);
  GameObject* owner_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  mutable World world_;
  mutable Made made_;
};

// Told of a watched transform's changes (Transform::Watch).
class TransformWatcher {
 public:
  virtual void TransformChanged(Transform& t, int64_t key, unsigned what) = 0;

 protected:
  ~TransformWatcher() = default;
};

inline void Transform::Changed(unsigned what) {
  if (watcher_) watcher_->TransformChanged(*this, watchKey_, what);
}

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag;
  // The collision layer (0..31): pairs of layers can be told not to touch (Physics2D).
  int layer = 0;
  // Kept alive across scene loads (the long-lived managers).
  bool dontDestroyOnLoad = false;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation notifies: deactivating disables the components of this object and every active
  // descendant in tree order; activating enables them (running creation first if needed).
  void SetActive(bool on);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    MarkHooks(*c, HooksOf<T>());
    return static_cast<T*>(AddComponent(std::move(c)));
  }
  Component* AddComponent(std::unique_ptr<Component> c);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : transform_.children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  std::span<const std::unique_ptr<Component>> components() const { return components_; }

  // The first active object with this name anywhere in the scene; nullptr when absent.
  static GameObject* Find(std::string_view name);

 private:
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (auto& ch : transform_.children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend class TemplateBuilder;
  void RefreshActive(bool parentActive);  // recomputes activeInHierarchy and notifies
  void Attach(bool parentActive);         // first placement into the live scene

  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool inScene_ = false;        // placed into the live scene (lifecycle runs)
  bool tearingDown_ = false;    // being destroyed: reads as inactive from now on
  int hearers_ = 0;             // components that hear trigger contacts
  uint32_t treeVersion_ = 0;
 public:
  // Whether any of its components hears trigger contacts (kept as components come and go).
  bool hearsContacts() const { return hearers_ > 0; }
  // Changes whenever an object or a component is added below (or on) this object, destroyed,
  // moved away or reordered: what was looked up below it by path may have changed.
  const uint32_t& treeVersion() const { return treeVersion_; }
  void MarkTreeChanged();  // this object and its ancestors
};

// Which of the per-frame hooks a component type overrides: the engine keeps a list of the
// components of each hook, so the many that need no Update cost a frame nothing.
enum ComponentHooks : unsigned {
  kHookUpdate = 1u << 0,
  kHookLateUpdate = 1u << 1,
  kHookContacts = 1u << 2,
  kHookAhead = 1u << 3,  // overrides LookAhead
  kHookAll = kHookUpdate | kHookLateUpdate | kHookContacts,
};

// The engine's own kinds of component, which it files in lists of their own as they become live.
enum class EngineRole : unsigned char { None, Collider, Body, Camera };

// A behaviour attached to a scene object. Override the hooks you need.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const { return owner_->transform(); }
  template <class T>
  T* GetComponent() const { return owner_->GetComponent<T>(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const { return live_; }
  // The registered type name ("TheLevel"), or the C++ type's name when unregistered.
  std::string TypeName() const;

  // Lifecycle, in the order the engine calls them.
  virtual void Awake() {}                    // at creation (first activation of its object)
  virtual void OnEnable() {}                 // each time it becomes active and enabled
  virtual void Start() {}                    // once, before its first frame
  virtual void Update() {}                   // each frame while active and enabled
  // Called twice before this component's Update in the frame's pass, eight places (stage 0)
  // and four places (stage 1) ahead: asks the memory for what its Update will read
  // (__builtin_prefetch), what stage 0 asked for being at hand in stage 1, and does nothing
  // else. A crowd of components made wherever the heap put them then waits on memory in
  // overlap, not in turn.
  virtual void LookAhead(int stage) const {}
  virtual void LateUpdate() {}               // each frame, after routines and delayed calls
  virtual void OnDisable() {}                // each time it stops being active and enabled
  virtual void OnDestroy() {}                // when destroyed (only if it was created)
  virtual void OnTriggerEnter2D(Collider2D* other) {}  // a trigger contact begins
  virtual void OnTriggerExit2D(Collider2D* other) {}   // and ends
  virtual void OnMouseDown() {}              // the primary pointer pressed this object's collider
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

  // Whether this component hears trigger contacts (its type overrides a trigger hook): a contact
  // between objects none of whose components does is told to nobody, so the contact search
  // skips it. Known where the type is (AddComponent<T>, the component registry); a component
  // made any other way counts as hearing, which is only slower.
  bool hearsContacts() const { return (hooks_ & kHookContacts) != 0; }
  unsigned hooks() const { return hooks_; }
  EngineRole role() const { return role_; }

  // Authored fields, filled from a template by name.
  virtual void Reflect(Fields& f) {}

  // Delayed and repeating calls by name, in scaled time. They outlive disabling and end with
  // the component's destruction. Starting a name that is already pending adds another call.
  void Invoke(std::string name, float delay, std::function<void()> fn);
  void InvokeRepeating(std::string name, float first, float rate, std::function<void()> fn);
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;
  void CancelInvoke(std::string_view name);
  void CancelInvoke();

  // Routines run from here until they finish, are stopped, or this component stops being
  // active and enabled (disabled, deactivated or destroyed). Returns an id for StopCoroutine;
  // 0 when the component is not active (the routine is not started).
  uint64_t StartCoroutine(Routine r);
  void StopCoroutine(uint64_t id);
  void StopAllCoroutines();

  // Places in the engine's lists (components to start, to update, to update late, colliders).
  enum Slot { kSlotStart, kSlotUpdate, kSlotLateUpdate, kSlotRole, kSlots };

 protected:
  explicit Component(EngineRole role) : role_(role) {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class TemplateBuilder;
  template <class T>
  friend class SlotList;
  void SetLive(bool on);  // runs OnEnable/OnDisable and the bookkeeping around them
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;
  EngineRole role_ = EngineRole::None;
  unsigned hooks_ = kHookAll;  // a component made without its type known: every hook
  int slots_[kSlots] = {-1, -1, -1, -1};
  friend void MarkHooks(Component& c, unsigned hooks);
};

template <class T>
constexpr bool OverridesContactHooks() {
  // Name lookup finds the nearest declaration: Component's own unless T or a base overrides it.
  using Hook = void (Component::*)(Collider2D*);
  return !std::is_same_v<decltype(&T::OnTriggerEnter2D), Hook> || !std::is_same_v<decltype(&T::OnTriggerExit2D), Hook>;
}
template <class T>
constexpr unsigned HooksOf() {
  using Hook = void (Component::*)();
  return (std::is_same_v<decltype(&T::LookAhead), void (Component::*)(int) const> ? 0u : kHookAhead) |
         (std::is_same_v<decltype(&T::Update), Hook> ? 0u : kHookUpdate) |
         (std::is_same_v<decltype(&T::LateUpdate), Hook> ? 0u : kHookLateUpdate) |
         (OverridesContactHooks<T>() ? kHookContacts : 0u);
}
inline void MarkHooks(Component& c, unsigned hooks) { c.hooks_ = hooks; }

// Destroy at the end of this frame (or after `delay` scaled seconds).
void Destroy(GameObject* obj, float delay = 0);
void Destroy(Component* c);

}  // namespace eng
