#include "platform/draw/picture.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <typeinfo>
#include <unordered_map>

#include "platform/camera.h"
#include "platform/draw/fonts.h"
#include "platform/draw/renderers.h"
#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_system.h"

namespace eng {
namespace {

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// What a component is to the picture, known by its dynamic type: a dynamic_cast per component
// per frame costs more than the rest of the frame's list, so each type is cast once.
enum class Drawn { Nothing, Sprite, Text, Line, OtherRenderer, Group, UiImage, UiText };

// The order of the casts matters: sprite, text and line renderers are Renderers too, so asking for
// Renderer first would make them all OtherRenderer.
Drawn DrawnOf(Component* c) {
  static std::unordered_map<const std::type_info*, Drawn> known;
  const std::type_info* type = &typeid(*c);
  auto it = known.find(type);
  if (it != known.end()) return it->second;
  Drawn d = dynamic_cast<SpriteRenderer*>(c) ? Drawn::Sprite
            : dynamic_cast<TextMesh*>(c)     ? Drawn::Text
            : dynamic_cast<LineRenderer*>(c) ? Drawn::Line
            : dynamic_cast<Renderer*>(c)     ? Drawn::OtherRenderer
            : dynamic_cast<SortingGroup*>(c) ? Drawn::Group
            : dynamic_cast<Image*>(c)        ? Drawn::UiImage
            : dynamic_cast<Text*>(c)         ? Drawn::UiText
                                             : Drawn::Nothing;
  known.emplace(type, d);
  return d;
}

// A renderer with its sort key, worked out during the walk. `seq` is its place in the walk and
// settles ties.
struct WorldItem {
  Renderer* r;
  Drawn kind;
  int layer, order;
  float depth;
  int subLayer, subOrder;
  size_t seq;
};

// The group is passed by value, so one found here covers this object and its descendants but not
// its siblings. A nearer enabled group replaces the one from above.
void CollectRenderers(GameObject* go, const SortingGroup* group, float groupZ, std::vector<WorldItem>& out) {
  if (!go->activeInHierarchy()) return;
  for (auto& c : go->components())
    if (DrawnOf(c.get()) == Drawn::Group) {  // the first, as GetComponent finds it
      // A disabled group is passed over and the inherited one stays in force; the search still
      // ends here.
      if (c->isActiveAndEnabled()) {
        group = static_cast<SortingGroup*>(c.get());
        groupZ = go->transform().position().z;
      }
      break;
    }
  for (auto& c : go->components()) {
    Drawn kind = DrawnOf(c.get());
    bool renderer = kind == Drawn::Sprite || kind == Drawn::Text || kind == Drawn::Line || kind == Drawn::OtherRenderer;
    if (!renderer || !c->isActiveAndEnabled()) continue;
    auto* r = static_cast<Renderer*>(c.get());
    // Members of a group share its layer, order and depth, so no outside item with another key can
    // come between them; their own layer and order only rank them within it. A sprite of order 1
    // in a group of layer 2, order 5 sorts as layer 2, order 5, sub-order 1.
    if (group) out.push_back({r, kind, group->sortingLayer, group->sortingOrder, groupZ, r->sortingLayer, r->sortingOrder, out.size()});
    else out.push_back({r, kind, r->sortingLayer, r->sortingOrder, go->transform().position().z, 0, 0, out.size()});
  }
  Transform& t = go->transform();
  for (int i = 0; i < t.childCount(); ++i) CollectRenderers(t.GetChild(i)->gameObject(), group, groupZ, out);
}

void DrawWorld(const Camera& cam, const std::vector<WorldItem>& items, Picture& pic) {
  Rect view = cam.pixelRect();
  float ppu = cam.orthographicSize > 0 ? view.h / (2 * cam.orthographicSize) : 0;  // pixels per unit
  if (ppu <= 0) return;
  for (const WorldItem& it : items) {
    Transform& t = it.r->transform();
    Vec3 s = t.lossyScale();
    Vec3 rot = t.eulerAngles();
    DrawCommand cmd;
    // Clipped to the camera's viewport, unless that is the whole screen anyway.
    cmd.clipped = view.x > 0 || view.y > 0 || view.w < static_cast<float>(pic.width) || view.h < static_cast<float>(pic.height);
    cmd.clip = view;
    if (it.kind == Drawn::Sprite) {
      auto* sr = static_cast<SpriteRenderer*>(it.r);
      const SpriteInfo* info = sr->drawnSprite.Resolve(sr->sprite);
      if (!info || sr->color.a <= 0) continue;
      // A rotation of 180 about x or y mirrors the picture, as a negative scale does.
      bool mx = (std::fmod(std::abs(rot.y), 360.0f) > 90 && std::fmod(std::abs(rot.y), 360.0f) < 270) != (s.x < 0);
      bool my = (std::fmod(std::abs(rot.x), 360.0f) > 90 && std::fmod(std::abs(rot.x), 360.0f) < 270) != (s.y < 0);
      float w = info->width / Sprites::kPixelsPerUnit * std::abs(s.x);
      float h = info->height / Sprites::kPixelsPerUnit * std::abs(s.y);
      // The pivot sits at the object's position; the centre is offset from it.
      float px = (0.5f - sr->pivot.x) * w * (mx ? -1.0f : 1.0f), py = (0.5f - sr->pivot.y) * h * (my ? -1.0f : 1.0f);
      float r = rot.z * kDeg2Rad;
      Vec3 c = t.position();
      Vec3 centre{c.x + px * std::cos(r) - py * std::sin(r), c.y + px * std::sin(r) + py * std::cos(r), c.z};
      cmd.kind = DrawCommand::Kind::Sprite;
      cmd.sprite = info;
      cmd.center = cam.WorldToScreenPoint(centre);
      cmd.size = {w * ppu, h * ppu};
      cmd.rotation = rot.z;
      cmd.flipX = sr->flipX != mx;
      cmd.flipY = sr->flipY != my;
      cmd.color = sr->color;
    } else if (it.kind == Drawn::Text) {
      auto* tm = static_cast<TextMesh*>(it.r);
      if (tm->text.empty() || tm->color.a <= 0) continue;
      float px = tm->fontSize * tm->characterSize / Sprites::kPixelsPerUnit * ppu * std::abs(s.y);
      Vec2 at = cam.WorldToScreenPoint(t.position());
      float boxW = 4000;  // world text is not wrapped: the box only carries the alignment point
      cmd.kind = DrawCommand::Kind::Text;
      cmd.text = tm->text;
      cmd.font = Fonts::ForCurrentLanguage(tm->font);
      cmd.fontPx = px;
      cmd.color = tm->color;
      cmd.outline = tm->outlineColor;
      cmd.outlinePx = tm->outlineWidth * px / std::max(1, tm->fontSize);
      cmd.align = tm->alignment;
      float x0 = tm->alignment == TextAlign::Left ? at.x : tm->alignment == TextAlign::Right ? at.x - boxW : at.x - boxW / 2;
      cmd.box = {x0, at.y - px, boxW, 2 * px};
      cmd.rotation = rot.z;
    } else if (it.kind == Drawn::Line) {
      auto* lr = static_cast<LineRenderer*>(it.r);
      if (lr->positions.size() < 2) continue;
      Vec3 a = lr->positions[0], b = lr->positions[1];
      if (!lr->useWorldSpace) { a = t.TransformPoint(a); b = t.TransformPoint(b); }
      cmd.kind = DrawCommand::Kind::Line;
      cmd.a = cam.WorldToScreenPoint(a);
      cmd.b = cam.WorldToScreenPoint(b);
      cmd.widthA = lr->startWidth * ppu;
      cmd.widthB = lr->endWidth * ppu;
      cmd.color = lr->startColor;
      cmd.colorB = lr->endColor;
    } else {
      continue;
    }
    pic.commands.push_back(std::move(cmd));
  }
}

// ---- canvas ----------------------------------------------------------------------------------

struct CanvasMap {
  // Maps canvas units to screen pixels: `screen` gives the origin, `k` the pixels per unit.
  Rect screen;
  float k;
  Rect ToScreen(Rect r) const { return {screen.x + r.x * k, screen.y + r.y * k, r.w * k, r.h * k}; }
};

// Cuts a picture into three by three parts, so that the corners keep their proportions while the
// edges and middle stretch to fill `dst`. The command in `base` supplies colour, clip and the rest
// for each part.
void SlicedCommands(const DrawCommand& base, float border, Rect dst, float k, Picture& pic) {
  const SpriteInfo* s = base.sprite;
  // Borders stop at half the picture and half the target, so opposite ones never cross. A 100 by
  // 100 picture with border 20 and k = 2 in a target of 300 by 60 gets d = 30: columns of 30, 240
  // and 30, rows of 30, 0 and 30, and the empty middle row is skipped.
  float b = std::min({border, s->width / 2.0f, s->height / 2.0f});
  float d = std::min({b * k, dst.w / 2, dst.h / 2});  // the border on screen
  float sx[4] = {0, b, s->width - b, static_cast<float>(s->width)};
  float sy[4] = {0, b, s->height - b, static_cast<float>(s->height)};  // top-down in the picture
  float dx[4] = {dst.x, dst.x + d, dst.x + dst.w - d, dst.x + dst.w};
  float dy[4] = {dst.y + dst.h, dst.y + dst.h - d, dst.y + d, dst.y};  // screen y goes up
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // dy falls as j grows, because picture rows run down while screen y runs up.
      float w = dx[i + 1] - dx[i], h = dy[j] - dy[j + 1];
      if (w <= 0.01f || h <= 0.01f || sx[i + 1] <= sx[i] || sy[j + 1] <= sy[j]) continue;
      DrawCommand c = base;
      c.src = {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
      c.center = {dx[i] + w / 2, dy[j + 1] + h / 2};
      c.size = {w, h};
      pic.commands.push_back(std::move(c));
    }
}

void DrawNode(const UiNode& n, const CanvasMap& m, Picture& pic) {
  Rect dst = m.ToScreen(n.rect);
  DrawCommand base;
  if (n.clipped) { base.clipped = true; base.clip = m.ToScreen(n.clip); }
  for (auto& comp : n.go->components()) {
    if (!comp->isActiveAndEnabled()) continue;
    Drawn kind = DrawnOf(comp.get());
    if (kind == Drawn::UiImage) {
      auto* im = static_cast<Image*>(comp.get());
      const SpriteInfo* info = im->drawnSprite.Resolve(im->sprite);
      Color col = Mul(im->color, n.tint);
      if (!info || col.a <= 0) continue;
      DrawCommand c = base;
      c.kind = DrawCommand::Kind::Sprite;
      c.sprite = info;
      c.color = col;
      c.rotation = n.rotation;
      Rect r = dst;
      if (im->preserveAspect && info->height > 0 && r.h > 0) {
        float a = static_cast<float>(info->width) / info->height;
        if (r.w / r.h > a) { float w = r.h * a; r = {r.x + (r.w - w) / 2, r.y, w, r.h}; }
        else { float h = r.w / a; r = {r.x, r.y + (r.h - h) / 2, r.w, h}; }
      }
      c.center = {r.x + r.w / 2, r.y + r.h / 2};
      c.size = {r.w, r.h};
      if (im->type == ImageType::Sliced && im->sliceBorder > 0) {
        SlicedCommands(c, im->sliceBorder, r, m.k, pic);
      } else if (im->type == ImageType::Filled) {
        if (im->fillAmount <= 0) continue;
        c.kind = im->fillAmount >= 1 ? DrawCommand::Kind::Sprite : DrawCommand::Kind::RadialSprite;
        c.fill = im->fillAmount;
        c.fillStart = static_cast<float>(static_cast<int>(im->fillOrigin)) * 90.0f;
        c.clockwise = im->fillClockwise;
        pic.commands.push_back(std::move(c));
      } else {
        pic.commands.push_back(std::move(c));
      }
    } else if (kind == Drawn::UiText) {
      auto* tx = static_cast<Text*>(comp.get());
      Color col = Mul(tx->color, n.tint);
      if (tx->text.empty() || col.a <= 0) continue;
      DrawCommand c = base;
      c.kind = DrawCommand::Kind::Text;
      c.text = tx->text;
      c.font = Fonts::ForCurrentLanguage(tx->font);
      c.fontPx = tx->fontSize * m.k * n.scale;
      c.color = col;
      c.outline = Mul(tx->outlineColor, Color{1, 1, 1, n.tint.a});
      c.outlinePx = tx->outlineWidth * m.k * n.scale;
      c.lineSpacing = tx->lineSpacing;
      c.align = tx->alignment;
      c.wrap = tx->wrap;
      c.shrinkToFit = tx->shrinkToFit;
      c.box = dst;
      c.rotation = n.rotation;
      pic.commands.push_back(std::move(c));
    }
  }
}

void DrawOpenList(const Dropdown& d, const CanvasMap& m, Picture& pic) {
  Rect list = m.ToScreen(d.ListRect());
  if (const SpriteInfo* s = Sprites::ForDrawing(d.listSprite)) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite = s;
    c.center = {list.x + list.w / 2, list.y + list.h / 2};
    c.size = {list.w, list.h};
    SlicedCommands(c, 24, list, m.k, pic);
  }
  float ih = d.itemHeight * m.k, pad = 8 * m.k;
  for (size_t i = 0; i < d.options.size(); ++i) {
    Rect row{list.x + pad, list.y + list.h - pad - ih * static_cast<float>(i + 1), list.w - 2 * pad, ih};
    if (static_cast<int>(i) == d.value())
      if (const SpriteInfo* s = Sprites::ForDrawing(d.itemSprite)) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Sprite;
        c.sprite = s;
        c.center = {row.x + row.w / 2, row.y + row.h / 2};
        c.size = {row.w, row.h};
        SlicedCommands(c, 16, row, m.k, pic);
      }
    DrawCommand t;
    t.kind = DrawCommand::Kind::Text;
    t.text = d.options[i];
    t.font = Fonts::ForCurrentLanguage("");
    t.fontPx = d.fontSize * m.k;
    t.color = d.textColor;
    t.align = TextAlign::Center;
    t.box = row;
    pic.commands.push_back(std::move(t));
  }
}

// `nodes` is a buffer shared by all canvases to save allocations, and is emptied for each one.
void DrawCanvas(Canvas& c, Picture& pic, std::vector<UiNode>& nodes) {
  CanvasMap m{c.ScreenRect(), c.Scale()};
  nodes.clear();
  LayoutCanvas(c, nodes);
  for (const UiNode& n : nodes) DrawNode(n, m, pic);
  Dropdown* open = UISystem::Get().openDropdown();
  // The open list comes after all the nodes of its own canvas, so it covers them; other canvases
  // skip it.
  if (open && open->isActiveAndEnabled() && CanvasOf(open->gameObject()) == &c) DrawOpenList(*open, m, pic);
}
}  // namespace

void BuildPicture(Engine& engine, Picture& pic) {
  pic.width = Screen::width();
  pic.height = Screen::height();
  pic.commands.clear();
  Sprites::Refresh();

  std::vector<WorldItem> items;
  for (auto& r : engine.roots()) CollectRenderers(r.get(), nullptr, 0, items);
  // Depth is negated so that larger z comes first and smaller z is painted over it. Since `seq`
  // differs for every item, full ties fall back to the order of the walk.
  std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
    return std::tuple(a.layer, a.order, -a.depth, a.subLayer, a.subOrder, a.seq) <
           std::tuple(b.layer, b.order, -b.depth, b.subLayer, b.subOrder, b.seq);
  });

  auto canvases = CanvasesInDrawOrder();
  std::vector<UiNode> nodes;
  // Each camera's background goes in just before its world, so a later camera paints over an
  // earlier one where their views overlap.
  for (Camera* cam : Camera::allCameras()) {
    if (cam->clearBackground) {
      DrawCommand fill;
      fill.kind = DrawCommand::Kind::Fill;
      fill.box = cam->pixelRect();
      fill.color = cam->backgroundColor;
      pic.commands.push_back(std::move(fill));
    }
    if (cam->drawsWorld) DrawWorld(*cam, items, pic);
  }
  // Canvases come after every camera, which keeps the interface above the world.
  for (Canvas* c : canvases) DrawCanvas(*c, pic, nodes);
}

}  // namespace eng
