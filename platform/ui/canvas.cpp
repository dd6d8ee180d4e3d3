#include "platform/ui/canvas.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/type_memo.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_system.h"

namespace eng {

// ---- Canvas ------------------------------------------------------------------------------------

Rect Canvas::ScreenRect() const {
  Rect base{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  if (renderMode == CanvasRenderMode::ScreenSpaceCamera && worldCamera) base = worldCamera->pixelRect();
  // The reference canvas is 16:9: fitted whole and centred, margins left outside.
  float want = kReferenceWidth / kReferenceHeight;
  // Returned as it is, because the ratio below would divide by zero.
  if (base.h <= 0 || base.w <= 0) return base;
  // Too wide: the height decides. A 2560 x 1080 screen gives w = 1920 and a margin of 320 on each
  // side.
  if (base.w / base.h > want) {
    float w = base.h * want;
    return {base.x + (base.w - w) / 2, base.y, w, base.h};
  }
  // Too tall or exact: the width decides. 1024 x 768 gives h = 576, with 96 left below and above.
  float h = base.w / want;
  return {base.x, base.y + (base.h - h) / 2, base.w, h};
}

float Canvas::Scale() const { return ScreenRect().h / kReferenceHeight; }

Vec2 Canvas::ScreenToCanvas(Vec2 s) const {
  Rect r = ScreenRect();
  float k = Scale();
  // A screen without height has scale 0, which cannot be inverted.
  return k > 0 ? Vec2{(s.x - r.x) / k, (s.y - r.y) / k} : Vec2{};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
  Rect r = ScreenRect();
  float k = Scale();
  return {r.x + p.x * k, r.y + p.y * k};
}

void Canvas::OnEnable() { UISystem::Get().Add(this); }
void Canvas::OnDisable() { UISystem::Get().Remove(this); }

void Canvas::Reflect(Fields& f) {
  f.Field("renderMode", renderMode);
  f.Field("worldCamera", worldCamera);
  f.Field("sortingOrder", sortingOrder);
}

// ---- RectTransform -----------------------------------------------------------------------------

namespace {
// The size is the anchors' span plus sizeDelta, so anchors 0 and 1 with sizeDelta.x -20 in a 1920
// wide parent give 1900. With both anchors and the pivot at 0.5, size 100 and offset 10, the pivot
// lands at x = 970 and the rectangle starts at 920.
Rect Place(const RectTransform& rt, Rect parent, Vec2 offset) {
  Vec2 aMin{parent.x + rt.anchorMin.x * parent.w, parent.y + rt.anchorMin.y * parent.h};
  Vec2 aMax{parent.x + rt.anchorMax.x * parent.w, parent.y + rt.anchorMax.y * parent.h};
  Vec2 size{aMax.x - aMin.x + rt.sizeDelta.x, aMax.y - aMin.y + rt.sizeDelta.y};
  // The offset is measured from the point that lies at the pivot's fraction between the two
  // anchors.
  Vec2 ref{aMin.x + (aMax.x - aMin.x) * rt.pivot.x, aMin.y + (aMax.y - aMin.y) * rt.pivot.y};
  Vec2 piv = ref + offset;
  return {piv.x - rt.pivot.x * size.x, piv.y - rt.pivot.y * size.y, size.x, size.y};
}

// The parts of an object that its layout reads, each the first of its kind on the object, as
// GetComponent finds it. A layout walk passes every component of every object it lays out,
// so each component's kind is looked up once, not once for every part asked about.
struct UiParts {
  RectTransform* rect = nullptr;
  Button* button = nullptr;
  Canvas* canvas = nullptr;
  ScrollView* scroll = nullptr;
};
enum : uint8_t { kRectPart = 1, kButtonPart = 2, kCanvasPart = 4, kScrollPart = 8 };

// Which parts a component's own type is, worked out once per type (a small table per thread).
uint8_t PartKinds(Component* c) {
  static thread_local TypeMemo<uint8_t, 256> kinds;
  return kinds.Get(typeid(*c), [c] {
    return static_cast<uint8_t>((ComponentCast<RectTransform>(c) ? kRectPart : 0) | (ComponentCast<Button>(c) ? kButtonPart : 0) |
                                (ComponentCast<Canvas>(c) ? kCanvasPart : 0) | (ComponentCast<ScrollView>(c) ? kScrollPart : 0));
  });
}

UiParts PartsOf(const GameObject* go) {
  UiParts p;
  for (auto& c : go->components()) {
    uint8_t k = PartKinds(c.get());
    if (!k) continue;
    if ((k & kRectPart) && !p.rect) p.rect = static_cast<RectTransform*>(c.get());
    if ((k & kButtonPart) && !p.button) p.button = static_cast<Button*>(c.get());
    if ((k & kCanvasPart) && !p.canvas) p.canvas = static_cast<Canvas*>(c.get());
    if ((k & kScrollPart) && !p.scroll) p.scroll = static_cast<ScrollView*>(c.get());
  }
  return p;
}

Rect LocalRect(const GameObject* go, const UiParts& parts, Rect parent) {
  Vec2 off = go->transform().localPosition.xy();
  if (parts.rect) return Place(*parts.rect, parent, off);
  return {parent.x + off.x, parent.y + off.y, parent.w, parent.h};
}
Rect LocalRect(const GameObject* go, Rect parent) { return LocalRect(go, PartsOf(go), parent); }
}  // namespace

Rect RectTransform::CanvasRect() const {
  Rect r;
  CanvasRectOf(gameObject(), r);
  return r;
}

void RectTransform::Reflect(Fields& f) {
  f.Field("anchorMin", anchorMin);
  f.Field("anchorMax", anchorMax);
  f.Field("pivot", pivot);
  f.Field("sizeDelta", sizeDelta);
}

Canvas* CanvasOf(const GameObject* go) {
  for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
  return nullptr;
}

// Climbs to the nearest Canvas, then places each object in its parent's rectangle as the recursion
// returns. Scales are not applied, and `out` is left untouched on failure.
bool CanvasRectOf(const GameObject* go, Rect& out, Canvas** canvas) {
  if (!go) return false;
  if (auto* c = go->GetComponent<Canvas>()) {
    out = {0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight};
    if (canvas) *canvas = c;
    return true;
  }
  Transform* p = go->transform().parent();
  Rect parent;
  if (!p || !CanvasRectOf(p->gameObject(), parent, canvas)) return false;
  out = LocalRect(go, parent);
  return true;
}

// ---- layout walk -------------------------------------------------------------------------------

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not meet give a zero size, never a negative one.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace {
// p' = p * k + t on each axis: the scales of the objects above, about their pivots.
struct Affine {
  float kx = 1, ky = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {p.x * kx + tx, p.y * ky + ty}; }
  Rect Apply(Rect r) const {
    // A negative scale swaps the corners, so the smaller one is taken as the origin and the size
    // stays positive.
    Vec2 a = Apply(Vec2{r.x, r.y}), b = Apply(Vec2{r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  // The inner map runs first. With this at k = 2, t = 10 and inner at k = 3, t = 5, the result is
  // k = 6, t = 20: 1 goes to 8, then to 26, either way.
  Affine Then(const Affine& inner) const {  // this ∘ inner
    return {kx * inner.kx, ky * inner.ky, kx * inner.tx + tx, ky * inner.ty + ty};
  }
};

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Where one object shows, given the looks of the objects above it, and what its children inherit.
struct Placed {
  UiNode node;
  Affine own;        // the scales its children are under
  bool clipped;      // its children's clip
  Rect clip;
};

Placed PlaceNode(GameObject* go, const UiParts& parts, Rect local, const Affine& m, Color tint, float rot, bool clipped, Rect clip) {
  Affine own = m;
  Vec3 s = go->transform().localScale;
  float scale = 1;
  if (auto* b = parts.button; b && b->isActiveAndEnabled()) {
    tint = Mul(tint, b->StateColor());
    scale = b->StateScale();
  }
  if (!parts.canvas && (s.x != 1 || s.y != 1 || scale != 1)) {
    Vec2 piv{local.x + local.w * 0.5f, local.y + local.h * 0.5f};
    if (auto* rt = parts.rect) piv = {local.x + local.w * rt->pivot.x, local.y + local.h * rt->pivot.y};
    Affine sc{s.x * scale, s.y * scale, piv.x - piv.x * s.x * scale, piv.y - piv.y * s.y * scale};
    own = m.Then(sc);
  }
  rot += go->transform().localEulerAngles.z;
  Rect shown = own.Apply(local);
  Placed out{{go, shown, tint, rot, clipped, clip, std::abs(own.ky)}, own, clipped, clip};
  if (auto* sv = parts.scroll; sv && sv->isActiveAndEnabled()) {
    float p = std::max(0.0f, sv->clipPadding) * std::abs(own.ky);
    Rect inner{shown.x + p, shown.y + p, std::max(0.0f, shown.w - 2 * p), std::max(0.0f, shown.h - 2 * p)};
    out.clip = clipped ? Intersect(clip, inner) : inner;
    out.clipped = true;
  }
  return out;
}

void Walk(GameObject* go, const UiParts& parts, Rect local, const Affine& m, Color tint, float rot, bool clipped, Rect clip,
          std::vector<UiNode>& out) {
  Placed pl = PlaceNode(go, parts, local, m, tint, rot, clipped, clip);
  out.push_back(pl.node);
  Transform& t = go->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    GameObject* ch = t.GetChild(i)->gameObject();
    if (!ch->activeInHierarchy()) continue;
    UiParts cp = PartsOf(ch);
    Walk(ch, cp, LocalRect(ch, cp, local), pl.own, pl.node.tint, pl.node.rotation, pl.clipped, pl.clip, out);
  }
}

// The draw order walked backwards (the last child's objects first, an object after its
// children), stopping at the first taker: the topmost, without laying out what lies under it.
GameObject* WalkBack(GameObject* go, const UiParts& parts, Rect local, const Affine& m, bool clipped, Rect clip, Vec2 p,
                     bool (*takes)(GameObject*)) {
  Placed pl = PlaceNode(go, parts, local, m, {1, 1, 1, 1}, 0, clipped, clip);
  Transform& t = go->transform();
  for (int i = t.childCount(); i-- > 0;) {
    GameObject* ch = t.GetChild(i)->gameObject();
    if (!ch->activeInHierarchy()) continue;
    UiParts cp = PartsOf(ch);
    if (GameObject* hit = WalkBack(ch, cp, LocalRect(ch, cp, local), pl.own, pl.clipped, pl.clip, p, takes)) return hit;
  }
  const UiNode& n = pl.node;
  return n.rect.Contains(p) && (!n.clipped || n.clip.Contains(p)) && takes(go) ? go : nullptr;
}
}  // namespace

void LayoutCanvas(const Canvas& canvas, std::vector<UiNode>& out) {
  GameObject* go = canvas.gameObject();
  if (!go->activeInHierarchy()) return;
  Walk(go, PartsOf(go), {0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight}, {}, {1, 1, 1, 1}, 0, false, {}, out);
}

GameObject* TopmostAt(const Canvas& canvas, Vec2 p, bool (*takes)(GameObject*)) {
  GameObject* go = canvas.gameObject();
  if (!go->activeInHierarchy()) return nullptr;
  return WalkBack(go, PartsOf(go), {0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight}, {}, false, {}, p, takes);
}

std::vector<Canvas*> CanvasesInDrawOrder() {
  std::vector<Canvas*> list;
  for (auto& r : UISystem::Get().canvases())
    if (r && r->isActiveAndEnabled()) list.push_back(r.get());
  // A canvas inside another canvas is drawn as part of it.
  std::erase_if(list, [](Canvas* c) {
    // The search starts at the parent, since from the canvas itself CanvasOf would find that same
    // canvas and empty the list.
    Transform* p = c->transform().parent();
    return p && CanvasOf(p->gameObject());
  });
  // Stable, so canvases of equal order keep their places from the UISystem list.
  std::stable_sort(list.begin(), list.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return list;
}

KEL_REGISTER_COMPONENT(Canvas);
KEL_REGISTER_COMPONENT(RectTransform);

}  // namespace eng
