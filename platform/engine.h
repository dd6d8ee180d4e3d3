#pragma once
// The engine: owns the scene's objects and runs frames. One engine is current at a time
// (tests make one per case); the static facades (Time, Input, Physics2D, ...) reach it.
//
// A frame, in this order (Engine::Frame; the steps in brackets live in their own files):
//   1. time advances by the real step, scaled by the time scale
//   2. trigger contacts begin and end (OnTriggerEnter2D / OnTriggerExit2D)  [physics_contacts]
//   3. a pointer press goes to the user interface, else to the collider under it (OnMouseDown);
//      then the BeforeUpdate hooks (the popup layer takes the back key from the screen there)
//   4. Start for components new since the last frame, then Update
//   5. delayed and repeating calls that are due, then routines whose wait is over  [scheduler]
//   6. LateUpdate
//   7. destruction asked during the frame, then a scene load asked during it  [destruction]
//   8. per-frame input flags clear
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/backend.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/physics_contacts.h"
#include "platform/scheduler.h"
#include "platform/slot_list.h"
#include "platform/time.h"

namespace eng {

class Camera;

struct EngineConfig {
  std::string assetsRoot;   // empty: keep the current resource root
  std::string dataDir;      // empty: keep the current persistent data folder
  uint64_t seed = 0;
  int screenWidth = 1920, screenHeight = 1080;
};

// A subsystem added to the engine by a module (user interface, audio, drawing).
class EngineExtension {
 public:
  virtual ~EngineExtension() = default;
};

enum class FramePhase {
  PointerRouting,  // may take the pointer press (Input::MarkPointerOverUI) before the world
  BeforeUpdate,    // every frame, before any Update (a layer above the screen may take a key)
  AfterUpdate,     // after LateUpdate
  BeforeDraw,
};

class Engine {
 public:
  explicit Engine(EngineConfig cfg = {}, Backend* backend = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static Engine* Current();

  void Frame(double realDelta);
  // One whole frame of the host's loop: pump the backend's events, advance, draw, present.
  // Returns false once the game is over (the window closed or the game quit); a host that
  // owns the loop (the browser's animation callback) calls this once per tick.
  bool Iterate();
  // Runs frames from the backend until it stops, the game quits, or maxFrames have run.
  void Run(long long maxFrames = -1);

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* FindByPath(std::string_view path) const;  // "Root/Child"; nullptr when absent

  Backend* backend() const { return backend_; }
  TimeState& time() { return time_; }
  InputState& input() { return input_; }

  // Reached many times a frame: a slot per extension type, numbered once, not a hashed lookup.
  template <class T>
  T& Extension() {
    static const size_t id = NextExtensionId();
    if (id >= extensions_.size()) extensions_.resize(id + 1);
    auto& slot = extensions_[id];
    if (!slot) slot = std::make_unique<T>();
    return static_cast<T&>(*slot);
  }
  void AddFrameHook(FramePhase phase, std::function<void()> fn) { hooks_[phase].push_back(std::move(fn)); }

  // Places a built tree into the live scene and runs its lifecycle (used by Instantiate).
  GameObject* Adopt(std::unique_ptr<GameObject> root, Transform* parent);

  // Delayed calls and routines (used by Component); trigger contacts and the layer pairs that
  // make none (used by Physics2D).
  Scheduler& scheduler() { return scheduler_; }
  PhysicsContacts& contacts() { return contacts_; }

  void RequestDestroy(GameObject* go, float delay);
  void RequestDestroy(Component* c);
  void RequestSceneLoad(std::string name) { pendingScene_ = std::move(name); }
  const std::string& activeScene() const { return activeScene_; }
  void LoadSceneNow(const std::string& name);

  // Component lists kept current as components become live or stop.
  void OnLive(Component* c, bool live);
  // The hearing of trigger contacts on this object changed (a hearing component came or went).
  void OnHearingChanged(GameObject* go);
  // The live colliders in the order they became live.
  const std::vector<Collider2D*>& colliders() { return colliders_.Items(); }
  const std::vector<Camera*>& cameras() const { return cameras_; }

  void BroadcastPause(bool paused);
  void BroadcastQuit();
  bool quitRequested = false;
  bool paused = false;

 private:
  void RunHooks(FramePhase p);
  void CollectLive(GameObject* go, std::vector<Component*>& out);
  void RoutePointer();
  void CloseListHoles();
  void FlushDestroy();
  void LoadPendingScene();
  void DestroyTree(GameObject* go);
  void DestroyComponentNow(Component* c);

  Backend* backend_;
  Engine* previous_;
  TimeState time_;
  InputState input_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> snapshot_;
  // Live components in the order they became live: those still to start, and those whose type
  // has an Update or a LateUpdate. A stopped one leaves a hole until the next frame closes
  // the holes; the frame runs the entries present at its start.
  SlotList<Component> toStart_{Component::kSlotStart};
  SlotList<Component> updating_{Component::kSlotUpdate};
  SlotList<Component> lateUpdating_{Component::kSlotLateUpdate};
  SlotList<Collider2D> colliders_{Component::kSlotRole};
  int listening_ = 0;  // live colliders whose object hears contacts
  std::vector<Camera*> cameras_;

  Scheduler scheduler_{time_};

  struct DelayedDestroy {
    Ref<GameObject> target;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroy_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  std::string pendingScene_, activeScene_;

  PhysicsContacts contacts_;

  std::map<FramePhase, std::vector<std::function<void()>>> hooks_;
  static size_t NextExtensionId();
  std::vector<std::unique_ptr<EngineExtension>> extensions_;  // by extension type's number
  friend class Component;
};

}  // namespace eng
