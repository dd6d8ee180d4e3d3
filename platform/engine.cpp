#include "platform/engine.h"

#include <algorithm>
#include <atomic>

#include "platform/camera.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/templates.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
}  // namespace

// The engine that was current is remembered before this one takes its place and comes back in the
// destructor, so nested engines must be destroyed in reverse order of creation.
Engine::Engine(EngineConfig cfg, Backend* backend) : backend_(backend), previous_(g_current) {
  g_current = this;
  if (!cfg.assetsRoot.empty()) Resources::SetRoot(cfg.assetsRoot);
  if (!cfg.dataDir.empty()) Files::SetPersistentDataPath(cfg.dataDir);
  Random::InitState(cfg.seed);
  Screen::SetSize(cfg.screenWidth, cfg.screenHeight);
}

Engine::~Engine() {
  // Tear everything down with the usual notifications, then release the routines.
  while (!roots_.empty()) {
    // The last root is read afresh each round, since teardown callbacks may add or remove roots.
    GameObject* last = roots_.back().get();
    DestroyTree(last);
    // A root already being torn down (a callback re-entered) is let go of here.
    if (!roots_.empty() && roots_.back().get() == last) roots_.pop_back();
  }
  scheduler_.Clear();
  extensions_.clear();
  // Restored last, so callbacks run during the teardown still reach this engine through Get.
  g_current = previous_;
}

// One counter serves every engine in the process, so an extension type has the same slot number in
// each of them.
size_t Engine::NextExtensionId() {
  static std::atomic<size_t> next{0};
  return next++;
}

// Needs a current engine, as it dereferences the pointer; Current returns null when there is none.
Engine& Engine::Get() { return *g_current; }
Engine* Engine::Current() { return g_current; }

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  return Adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

namespace {
// Only collects the tree, each parent before its children; Adopt does the marking.
void MarkInScene(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (int i = 0; i < go->transform().childCount(); ++i) MarkInScene(go->transform().GetChild(i)->gameObject(), out);
}
}  // namespace

GameObject* Engine::Adopt(std::unique_ptr<GameObject> root, Transform* parent) {
  GameObject* raw = root.get();
  raw->transform_.parent_ = parent;
  if (parent) parent->owner_->MarkTreeChanged();
  if (parent) parent->children_.push_back(std::move(root));
  else roots_.push_back(std::move(root));
  std::vector<GameObject*> all;
  MarkInScene(raw, all);
  // The whole tree is set inactive before RefreshActive, so activation starts from one known
  // state. A root without a parent is treated as if its parent were active.
  for (GameObject* g : all) { g->inScene_ = true; g->activeInHierarchy_ = false; }
  raw->RefreshActive(parent ? parent->owner_->activeInHierarchy_ : true);
  return raw;
}

// For "Root/Child" the head is "Root" and the rest is searched below it. Several roots may share a
// name: when one lacks the child, the search goes on to the next.
GameObject* Engine::FindByPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& r : roots_)
    if (r->name == head) {
      if (slash == std::string_view::npos) return r.get();
      if (Transform* t = r->transform().Find(path.substr(slash + 1))) return t->gameObject();
    }
  return nullptr;
}

// ---- the frame -----------------------------------------------------------------------------

// The steps of engine.h, in order.
void Engine::Frame(double realDelta) {
  // 1. time
  if (realDelta < 0) realDelta = 0;
  time_.frame++;
  time_.unscaledDelta = static_cast<float>(realDelta);
  time_.delta = static_cast<float>(realDelta * time_.scale);
  time_.unscaled += realDelta;
  time_.time += realDelta * time_.scale;

  // 2. contacts, 3. the pointer
  contacts_.Update(colliders_.Items(), listening_ > 0);
  if (input_.pressed) RunHooks(FramePhase::PointerRouting);
  RoutePointer();
  RunHooks(FramePhase::BeforeUpdate);

  // 4. Start and Update. Components that become live during this frame start on the next one.
  CloseListHoles();
  const size_t starting = toStart_.size(), updating = updating_.size(), late = lateUpdating_.size();
  for (size_t i = 0; i < starting; ++i) {
    Component* c = toStart_[i];
    if (!c) continue;
    toStart_.Remove(c);
    if (c->live_ && !c->started_) { c->started_ = true; c->Start(); }
  }
  // The components lie wherever they were made: in a crowd of thousands (more than the caches
  // hold), ask for the one twelve places on while this one runs, and let those eight and four
  // places on (by now at hand) ask for what they will read, so that they do not wait on memory
  // one by one. A smaller world is at hand already and would pay the asking for nothing.
  constexpr size_t kFar = 12, kMid = 8, kNear = 4, kCrowd = 2048;
  auto lookAhead = [&](size_t at, int stage) {
    if (at >= updating) return;
    if (Component* c = updating_[at]; c && (c->hooks_ & kHookAhead) && c->live_) c->LookAhead(stage);
  };
  const bool crowd = updating > kCrowd;
  for (size_t i = 0; i < updating; ++i) {
    if (crowd) {
      if (i + kFar < updating)
        if (Component* far = updating_[i + kFar]) __builtin_prefetch(far);
      lookAhead(i + kMid, 0);
      lookAhead(i + kNear, 1);
    }
    Component* c = updating_[i];
    if (c && c->live_ && c->started_) c->Update();
  }
  // 5. delayed calls, routines, 6. LateUpdate
  scheduler_.RunDueCalls();
  scheduler_.RunRoutines();
  for (size_t i = 0; i < late; ++i) {
    Component* c = lateUpdating_[i];
    if (c && c->live_ && c->started_) c->LateUpdate();
  }
  RunHooks(FramePhase::AfterUpdate);

  // 7. destruction, the scene load, 8. input flags
  FlushDestroy();
  LoadPendingScene();
  input_.EndFrame();
}

void Engine::CloseListHoles() {
  toStart_.CompactWhenHoley();
  updating_.CompactWhenHoley();
  lateUpdating_.CompactWhenHoley();
}

bool Engine::Iterate() {
  if (backend_ && !backend_->PumpEvents()) { BroadcastQuit(); return false; }
  Frame(backend_ ? backend_->NextFrameDelta() : 1.0 / 60.0);
  RunHooks(FramePhase::BeforeDraw);
  if (backend_) backend_->Present(*this);
  if (quitRequested) { BroadcastQuit(); return false; }
  return true;
}

void Engine::Run(long long maxFrames) {
  for (long long n = 0; maxFrames < 0 || n < maxFrames; ++n)
    if (!Iterate()) break;
}

void Engine::RunHooks(FramePhase p) {
  auto it = hooks_.find(p);
  if (it == hooks_.end()) return;
  for (size_t i = 0; i < it->second.size(); ++i) it->second[i]();
}

// An inactive object ends the walk for everything below it.
void Engine::CollectLive(GameObject* go, std::vector<Component*>& out) {
  if (!go->activeInHierarchy_) return;
  for (auto& c : go->components_)
    if (c->live_) out.push_back(c.get());
  for (auto& ch : go->transform_.children_) CollectLive(ch.get(), out);
}

void Engine::OnLive(Component* c, bool live) {
  if (live) {
    // A component that has started once is not queued again when it becomes live anew.
    if (!c->started_) toStart_.Add(c);
    if (c->hooks_ & kHookUpdate) updating_.Add(c);
    if (c->hooks_ & kHookLateUpdate) lateUpdating_.Add(c);
  } else {
    toStart_.Remove(c);
    updating_.Remove(c);
    lateUpdating_.Remove(c);
  }
  switch (c->role_) {
    case EngineRole::None: break;
    case EngineRole::Collider: {
      auto* col = static_cast<Collider2D*>(c);
      if (live) {
        col->hasBody_ = false;
        for (auto& other : c->owner_->components_)
          if (other->role_ == EngineRole::Body) col->hasBody_ = true;
        col->listens_ = c->owner_->hearsContacts();
        // The flag counts as 0 or 1. Stopping subtracts the stored flag, so it must always match
        // what was added; OnHearingChanged changes both together.
        listening_ += col->listens_;
        colliders_.Add(col);
      } else {
        listening_ -= col->listens_;
        colliders_.Remove(col);
      }
      break;
    }
    case EngineRole::Body:  // a body added or removed later
      for (auto& other : c->owner_->components_)
        if (other->role_ == EngineRole::Collider) static_cast<Collider2D*>(other.get())->hasBody_ = live;
      break;
    case EngineRole::Camera: {
      auto* cam = static_cast<Camera*>(c);
      if (live) cameras_.push_back(cam);
      else std::erase(cameras_, cam);
      break;
    }
  }
}

void Engine::OnHearingChanged(GameObject* go) {
  const bool hears = go->hearsContacts();
  for (auto& c : go->components_)
    if (c->role_ == EngineRole::Collider) {
      auto* col = static_cast<Collider2D*>(c.get());
      // Skipping colliders that already agree keeps them from being counted twice. Two live
      // colliders on an object that begins to hear add 2; a stopped one only has its flag changed.
      if (col->listens_ == hears) continue;
      if (c->live_) listening_ += hears ? 1 : -1;
      col->listens_ = hears;
    }
}

// ---- the pointer ---------------------------------------------------------------------------

void Engine::RoutePointer() {
  if (!input_.pressed || input_.overUI) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  Vec3 w = cam->ScreenToWorldPoint(input_.position);
  Collider2D* hit = Physics2D::OverlapPoint(w.xy());
  if (!hit) return;
  GameObject* go = hit->gameObject();
  // Copied first, since OnMouseDown may add components to this object. Whether each is live is
  // asked just before its call, as an earlier receiver may have stopped it.
  std::vector<Component*> receivers;
  for (auto& c : go->components_) receivers.push_back(c.get());
  for (Component* c : receivers)
    if (c->live_) c->OnMouseDown();
}

void Engine::BroadcastPause(bool p) {
  paused = p;
  snapshot_.clear();
  for (auto& r : roots_) CollectLive(r.get(), snapshot_);
  // The calls run over a copy, so a callback that broadcasts again may refill snapshot_ without
  // disturbing this loop.
  auto list = snapshot_;
  for (Component* c : list) c->OnApplicationPause(p);
}

void Engine::BroadcastQuit() {
  std::vector<Component*> list;
  for (auto& r : roots_) CollectLive(r.get(), list);
  for (Component* c : list) c->OnApplicationQuit();
}

}  // namespace eng
