#include "platform/engine.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/templates.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
constexpr double kEps = 1e-9;
}  // namespace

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
    GameObject* last = roots_.back().get();
    DestroyTree(last);
    // A root already being torn down (a callback re-entered) is let go of here.
    if (!roots_.empty() && roots_.back().get() == last) roots_.pop_back();
  }
  for (auto& r : routines_)
    if (r.root) r.root.destroy();
  routines_.clear();
  invokes_.clear();
  extensions_.clear();
  g_current = previous_;
}

Engine& Engine::Get() { return *g_current; }
Engine* Engine::Current() { return g_current; }

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  return Adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

namespace {
void MarkInScene(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (int i = 0; i < go->transform().childCount(); ++i) MarkInScene(go->transform().GetChild(i)->gameObject(), out);
}
}  // namespace

GameObject* Engine::Adopt(std::unique_ptr<GameObject> root, Transform* parent) {
  GameObject* raw = root.get();
  raw->transform_.parent_ = parent;
  if (parent) parent->children_.push_back(std::move(root));
  else roots_.push_back(std::move(root));
  std::vector<GameObject*> all;
  MarkInScene(raw, all);
  for (GameObject* g : all) { g->inScene_ = true; g->activeInHierarchy_ = false; }
  raw->RefreshActive(parent ? parent->owner_->activeInHierarchy_ : true);
  return raw;
}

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

void Engine::Frame(double realDelta) {
  if (realDelta < 0) realDelta = 0;
  time_.frame++;
  time_.unscaledDelta = static_cast<float>(realDelta);
  time_.delta = static_cast<float>(realDelta * time_.scale);
  time_.unscaled += realDelta;
  time_.time += realDelta * time_.scale;

  UpdateContacts();
  if (input_.pressed) RunHooks(FramePhase::PointerRouting);
  RoutePointer();

  if (liveHoles_ > 0) {
    size_t j = 0;
    for (Component* c : live_)
      if (c) {
        c->liveIndex_ = static_cast<int>(j);
        live_[j++] = c;
      }
    live_.resize(j);
    liveHoles_ = 0;
  }
  // Components that become live during this frame start on the next one.
  const size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->live_ && !c->started_) { c->started_ = true; c->Start(); }
  }
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->live_ && c->started_) c->Update();
  }
  RunInvokes();
  RunRoutines();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->live_ && c->started_) c->LateUpdate();
  }
  RunHooks(FramePhase::AfterUpdate);

  for (auto& d : delayedDestroy_)
    if (d.target && time_.time + kEps >= d.due) { pendingDestroy_.push_back(d.target); d.target = nullptr; }
  std::erase_if(delayedDestroy_, [](const DelayedDestroy& d) { return !d.target; });
  FlushDestroy();
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    LoadSceneNow(name);
  }
  input_.EndFrame();
}

void Engine::Run(long long maxFrames) {
  for (long long n = 0; maxFrames < 0 || n < maxFrames; ++n) {
    if (backend_ && !backend_->PumpEvents()) { BroadcastQuit(); break; }
    Frame(backend_ ? backend_->NextFrameDelta() : 1.0 / 60.0);
    RunHooks(FramePhase::BeforeDraw);
    if (backend_) backend_->Present(*this);
    if (quitRequested) { BroadcastQuit(); break; }
  }
}

void Engine::RunHooks(FramePhase p) {
  auto it = hooks_.find(p);
  if (it == hooks_.end()) return;
  for (size_t i = 0; i < it->second.size(); ++i) it->second[i]();
}

void Engine::CollectLive(GameObject* go, std::vector<Component*>& out) {
  if (!go->activeInHierarchy_) return;
  for (auto& c : go->components_)
    if (c->live_) out.push_back(c.get());
  for (auto& ch : go->transform_.children_) CollectLive(ch.get(), out);
}

void Engine::OnLive(Component* c, bool live) {
  if (live) {
    c->liveIndex_ = static_cast<int>(live_.size());
    live_.push_back(c);
  } else if (c->liveIndex_ >= 0 && static_cast<size_t>(c->liveIndex_) < live_.size() && live_[static_cast<size_t>(c->liveIndex_)] == c) {
    live_[static_cast<size_t>(c->liveIndex_)] = nullptr;
    c->liveIndex_ = -1;
    ++liveHoles_;
  }
  if (auto* col = dynamic_cast<Collider2D*>(c)) {
    if (live) {
      col->hasBody_ = col->gameObject()->GetComponent<Rigidbody2D>() != nullptr;
      colliders_.push_back(col);
    } else {
      std::erase(colliders_, col);
    }
  }
  if (dynamic_cast<Rigidbody2D*>(c))  // a body added or removed later
    for (Collider2D* col : c->gameObject()->GetComponents<Collider2D>()) col->hasBody_ = live;
  if (auto* cam = dynamic_cast<Camera*>(c)) {
    if (live) cameras_.push_back(cam);
    else std::erase(cameras_, cam);
  }
}

// ---- pointer and contacts ----------------------------------------------------------------

void Engine::RoutePointer() {
  if (!input_.pressed || input_.overUI) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  Vec3 w = cam->ScreenToWorldPoint(input_.position);
  Collider2D* hit = Physics2D::OverlapPoint(w.xy());
  if (!hit) return;
  GameObject* go = hit->gameObject();
  std::vector<Component*> receivers;
  for (auto& c : go->components_) receivers.push_back(c.get());
  for (Component* c : receivers)
    if (c->live_) c->OnMouseDown();
}

namespace {
struct Shape {
  Collider2D* c;
  bool body;
  bool circle;
  Vec2 center;
  float r;      // circle radius, or bounding radius of a box
  Vec2 half;    // box half extents (axis aligned)
  float minX, maxX;
};

bool Overlaps(const Shape& a, const Shape& b) {
  if (a.circle && b.circle) {
    float dx = a.center.x - b.center.x, dy = a.center.y - b.center.y, rr = a.r + b.r;
    return dx * dx + dy * dy <= rr * rr;
  }
  if (!a.circle && !b.circle)
    return std::abs(a.center.x - b.center.x) <= a.half.x + b.half.x &&
           std::abs(a.center.y - b.center.y) <= a.half.y + b.half.y;
  const Shape& c = a.circle ? a : b;
  const Shape& x = a.circle ? b : a;
  float px = std::clamp(c.center.x, x.center.x - x.half.x, x.center.x + x.half.x);
  float py = std::clamp(c.center.y, x.center.y - x.half.y, x.center.y + x.half.y);
  float dx = c.center.x - px, dy = c.center.y - py;
  return dx * dx + dy * dy <= c.r * c.r;
}
}  // namespace

void Engine::UpdateContacts() {
  // Broad phase: sweep along x. Narrow phase: circle/box tests.
  static thread_local std::vector<Shape> shapes;
  shapes.clear();
  for (Collider2D* c : colliders_) {
    Shape s{c, c->hasBody_, c->IsCircle(), {}, 0, {}, 0, 0};
    c->Bounds(s.center, s.r);
    s.half = c->HalfExtents();
    s.minX = s.center.x - s.half.x;
    s.maxX = s.center.x + s.half.x;
    shapes.push_back(s);
  }
  std::sort(shapes.begin(), shapes.end(), [](const Shape& a, const Shape& b) { return a.minX < b.minX; });

  // Overlapping pairs of this frame, as raw keys: handles are made only for new contacts.
  using Key = std::pair<Collider2D*, Collider2D*>;
  static thread_local std::vector<Key> now;
  now.clear();
  for (size_t i = 0; i < shapes.size(); ++i)
    for (size_t j = i + 1; j < shapes.size() && shapes[j].minX <= shapes[i].maxX; ++j) {
      const Shape &a = shapes[i], &b = shapes[j];
      if (!(a.c->isTrigger || b.c->isTrigger) || !(a.body || b.body)) continue;
      if (LayersIgnored(a.c->gameObject()->layer, b.c->gameObject()->layer)) continue;
      if (a.c->gameObject() == b.c->gameObject() || !Overlaps(a, b)) continue;
      now.emplace_back(std::min(a.c, b.c), std::max(a.c, b.c));
    }
  std::sort(now.begin(), now.end());

  // Merge with last frame's contacts (kept sorted): what is only there has ended, what is only
  // here begins. A pair whose colliders were destroyed (and whose memory was reused) is new.
  struct Event {
    Ref<Collider2D> a, b;
    bool enter;
  };
  std::vector<Event> events;
  std::vector<ContactPair> next;
  next.reserve(now.size());
  size_t i = 0, j = 0;
  while (i < contacts_.size() || j < now.size()) {
    ContactPair* o = i < contacts_.size() ? &contacts_[i] : nullptr;
    const Key* n = j < now.size() ? &now[j] : nullptr;
    Key ok = o ? Key(const_cast<Collider2D*>(o->a), const_cast<Collider2D*>(o->b)) : Key();
    if (o && (!n || ok < *n)) {  // ended
      if (o->ra && o->rb) events.push_back({o->ra, o->rb, false});
      ++i;
    } else if (n && (!o || *n < ok)) {  // begun
      next.push_back({n->first, n->second, Ref<Collider2D>(n->first), Ref<Collider2D>(n->second)});
      events.push_back({next.back().ra, next.back().rb, true});
      ++j;
    } else {  // both: the same contact goes on, unless its colliders are not the ones we knew
      if (o->ra && o->rb) {
        next.push_back(std::move(*o));
      } else {
        next.push_back({n->first, n->second, Ref<Collider2D>(n->first), Ref<Collider2D>(n->second)});
        events.push_back({next.back().ra, next.back().rb, true});
      }
      ++i;
      ++j;
    }
  }
  contacts_ = std::move(next);

  auto notify = [](Collider2D* self, Collider2D* other, bool enter) {
    std::vector<Component*> rec;
    for (auto& c : self->gameObject()->components()) rec.push_back(c.get());
    Ref<Collider2D> otherRef(other);
    for (Component* c : rec) {
      if (!c->isActiveAndEnabled() || !otherRef) continue;
      if (enter) c->OnTriggerEnter2D(other);
      else c->OnTriggerExit2D(other);
    }
  };
  for (auto& e : events) {
    if (e.a && e.b) notify(e.a.get(), e.b.get(), e.enter);
    if (e.a && e.b) notify(e.b.get(), e.a.get(), e.enter);
  }
}

// ---- delayed calls -----------------------------------------------------------------------------

void Engine::AddInvoke(Component* owner, std::string name, double delay, double rate, std::function<void()> fn) {
  invokes_.push_back({nextInvoke_++, owner, Ref<Component>(owner), std::move(name),
                      time_.time + std::max(0.0, delay), rate, std::move(fn)});
}

bool Engine::HasInvoke(const Component* owner, std::string_view name) const {
  for (auto& e : invokes_)
    if (!e.cancelled && e.owner == owner && e.ownerRef && (name.empty() || e.name == name)) return true;
  return false;
}

void Engine::CancelInvokes(const Component* owner, std::string_view name, bool all) {
  for (auto& e : invokes_)
    if (e.owner == owner && (all || e.name == name)) e.cancelled = true;
}

void Engine::RunInvokes() {
  std::vector<std::pair<double, uint64_t>> due;
  for (auto& e : invokes_)
    if (!e.cancelled && e.due <= time_.time + kEps) due.emplace_back(e.due, e.seq);
  std::sort(due.begin(), due.end());
  for (const auto& entry : due) {
    const uint64_t seq = entry.second;  // a plain copy: Clang 14 cannot capture a structured binding
    auto find = [&]() -> InvokeEntry* {
      for (auto& e : invokes_)
        if (e.seq == seq) return &e;
      return nullptr;
    };
    for (int guard = 0; guard < 1000; ++guard) {
      InvokeEntry* e = find();
      if (!e || e->cancelled || e->due > time_.time + kEps) break;
      if (!e->ownerRef) { e->cancelled = true; break; }
      if (e->rate < 0) e->cancelled = true;
      else e->due += e->rate;
      auto fn = e->fn;  // the call may add entries and move the list
      fn();
    }
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled || !e.ownerRef; });
}

// ---- routines ------------------------------------------------------------------------------

uint64_t Engine::StartRoutine(Component* owner, Routine r) {
  if (!r.valid()) return 0;
  uint64_t id = nextRoutine_++;
  routines_.push_back({id, owner, Ref<Component>(owner), r.Release(), true, false});
  Routine::Handle h = routines_.back().root;
  h.resume();
  for (auto& e : routines_)
    if (e.id == id) {
      e.running = false;
      if (h.done() || e.stopped) { h.destroy(); e.root = {}; e.stopped = true; }
      break;
    }
  return id;
}

void Engine::StopRoutine(uint64_t id) {
  for (auto& e : routines_)
    if (e.id == id && !e.stopped) {
      e.stopped = true;
      if (!e.running && e.root) { e.root.destroy(); e.root = {}; }
    }
}

void Engine::StopRoutinesOf(Component* owner) {
  for (auto& e : routines_)
    if (e.owner == owner && !e.stopped) {
      e.stopped = true;
      if (!e.running && e.root) { e.root.destroy(); e.root = {}; }
    }
}

namespace {
bool Ready(const WaitState& w, const TimeState& t) {
  switch (w.kind) {
    case WaitKind::None: return true;
    case WaitKind::Frame: return t.frame > w.frame;
    case WaitKind::Scaled: return t.time + kEps >= w.until;
    case WaitKind::Real: return t.unscaled + kEps >= w.until;
    case WaitKind::Until: return !w.pred || w.pred();
  }
  return true;
}
}  // namespace

void Engine::RunRoutines() {
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    if (routines_[i].stopped || !routines_[i].root) continue;
    if (!routines_[i].ownerRef) { StopRoutine(routines_[i].id); continue; }
    Routine::Handle root = routines_[i].root;
    Routine::Handle leaf = root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    if (!Ready(leaf.promise().wait, time_)) continue;
    routines_[i].running = true;
    leaf.promise().wait = {};
    leaf.resume();
    while (leaf.done() && leaf != root && !routines_[i].stopped) {
      Routine::Handle parent = root;
      while (parent.promise().child != leaf) parent = parent.promise().child;
      parent.promise().child = {};
      parent.resume();  // continues after its co_await; the awaited routine is released there
      leaf = parent;
    }
    RoutineEntry& e = routines_[i];
    e.running = false;
    if (e.stopped || root.done()) {
      e.stopped = true;
      root.destroy();
      e.root = {};
    }
  }
  std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped && !e.running; });
}

// ---- destruction and scenes ------------------------------------------------------------------

void Engine::RequestDestroy(GameObject* go, float delay) {
  if (delay > 0) delayedDestroy_.push_back({Ref<GameObject>(go), time_.time + delay});
  else pendingDestroy_.push_back(Ref<GameObject>(go));
}

void Engine::RequestDestroy(Component* c) { pendingComponentDestroy_.push_back(Ref<Component>(c)); }

void Engine::FlushDestroy() {
  // Destruction may ask for more (OnDestroy destroying others): loop until quiet.
  for (int guard = 0; guard < 64 && (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()); ++guard) {
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (auto& c : comps)
      if (c) DestroyComponentNow(c.get());
    auto objs = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& o : objs)
      if (o) DestroyTree(o.get());
  }
}

namespace {
void PreOrder(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (int i = 0; i < go->transform().childCount(); ++i) PreOrder(go->transform().GetChild(i)->gameObject(), out);
}
}  // namespace

void Engine::DestroyTree(GameObject* go) {
  if (go->tearingDown_) return;
  std::vector<GameObject*> all;
  PreOrder(go, all);
  for (GameObject* g : all) g->tearingDown_ = true;
  // Disable notifications in tree order, then destruction notifications.
  if (go->inScene_ && go->activeInHierarchy_) {
    Transform* p = go->transform_.parent_;
    go->RefreshActive(p ? p->owner_->activeInHierarchy_ : true);
  }
  for (GameObject* g : all)
    for (auto& c : g->components_) {
      StopRoutinesOf(c.get());
      CancelInvokes(c.get(), {}, true);
      if (c->awoken_) c->OnDestroy();
    }
  // Release ownership: the unique_ptr in the parent's list (or the roots) goes.
  auto& list = go->transform_.parent_ ? go->transform_.parent_->children_ : roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == go) {
      auto doomed = std::move(list[i]);
      list.erase(list.begin() + static_cast<long>(i));
      doomed.reset();
      return;
    }
}

void Engine::DestroyComponentNow(Component* c) {
  GameObject* go = c->owner_;
  c->SetLive(false);
  StopRoutinesOf(c);
  CancelInvokes(c, {}, true);
  if (c->awoken_) c->OnDestroy();
  for (size_t i = 0; i < go->components_.size(); ++i)
    if (go->components_[i].get() == c) {
      auto doomed = std::move(go->components_[i]);
      go->components_.erase(go->components_.begin() + static_cast<long>(i));
      return;
    }
}

void Engine::LoadSceneNow(const std::string& name) {
  LoadError err;
  const Template* t = Resources::LoadTemplate("Scenes/" + name, &err);
  if (!t) {
    Log::Error("scene '" + name + "' cannot load: " + err.ToString());
    return;
  }
  std::vector<GameObject*> leaving;
  for (auto& r : roots_)
    if (!r->dontDestroyOnLoad) leaving.push_back(r.get());
  for (GameObject* g : leaving) DestroyTree(g);
  activeScene_ = name;
  GameObject* holder = Instantiate(t, nullptr);
  if (!holder) return;
  // The scene's objects are the children of the template's root.
  std::vector<Transform*> kids;
  for (int i = 0; i < holder->transform().childCount(); ++i) kids.push_back(holder->transform().GetChild(i));
  for (Transform* k : kids) k->SetParent(nullptr, true);
  DestroyTree(holder);
}

void Engine::BroadcastPause(bool p) {
  paused = p;
  snapshot_.clear();
  for (auto& r : roots_) CollectLive(r.get(), snapshot_);
  auto list = snapshot_;
  for (Component* c : list) c->OnApplicationPause(p);
}

void Engine::BroadcastQuit() {
  std::vector<Component*> list;
  for (auto& r : roots_) CollectLive(r.get(), list);
  for (Component* c : list) c->OnApplicationQuit();
}

}  // namespace eng
