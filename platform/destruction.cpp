// Destruction, deferred to the end of the frame (step 7 of engine.h), and the scene load that
// follows it: an object's tree is told in tree order (disable, then destroy), its routines
// and delayed calls end, then it is freed.
#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/templates.h"

namespace eng {
namespace {
constexpr double kEps = 1e-9;
}  // namespace

void Engine::RequestDestroy(GameObject* go, float delay) {
  if (delay > 0) delayedDestroy_.push_back({Ref<GameObject>(go), time_.time + delay});
  else pendingDestroy_.push_back(Ref<GameObject>(go));
}

void Engine::RequestDestroy(Component* c) { pendingComponentDestroy_.push_back(Ref<Component>(c)); }

void Engine::FlushDestroy() {
  for (auto& d : delayedDestroy_)
    if (d.target && time_.time + kEps >= d.due) { pendingDestroy_.push_back(d.target); d.target = nullptr; }
  std::erase_if(delayedDestroy_, [](const DelayedDestroy& d) { return !d.target; });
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
      scheduler_.StopRoutinesOf(c.get());
      scheduler_.CancelCalls(c.get(), {}, true);
      if (c->awoken_) c->OnDestroy();
    }
  // Release ownership: the unique_ptr in the parent's list (or the roots) goes.
  if (go->transform_.parent_) go->transform_.parent_->owner_->MarkTreeChanged();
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
  scheduler_.StopRoutinesOf(c);
  scheduler_.CancelCalls(c, {}, true);
  if (c->awoken_) c->OnDestroy();
  for (size_t i = 0; i < go->components_.size(); ++i)
    if (go->components_[i].get() == c) {
      auto doomed = std::move(go->components_[i]);
      go->components_.erase(go->components_.begin() + static_cast<long>(i));
      go->MarkTreeChanged();
      if (doomed->hearsContacts() && --go->hearers_ == 0) OnHearingChanged(go);
      return;
    }
}

void Engine::LoadPendingScene() {
  if (pendingScene_.empty()) return;
  std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  LoadSceneNow(name);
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

}  // namespace eng
