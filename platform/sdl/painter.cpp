#include "platform/sdl/painter.h"

#include <SDL_image.h>
#ifndef KEL_NO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/draw/fonts.h"
#include "platform/log.h"
#include "platform/templates.h"

namespace eng {
namespace {
// A sprite drawn one texel to a pixel, unturned, with its corners on pixels' edges: each
// pixel's centre falls on a texel's, where filtering reads that texel alone, so sampling the
// nearest one gives the same pixels. (The trim cuts whole texels, so its corners stay on the
// grid too.)
bool OnPixelGrid(const DrawCommand& c) {
  if (c.kind != DrawCommand::Kind::Sprite || !c.sprite || c.rotation != 0) return false;
  const float w = c.src.w > 0 ? static_cast<float>(static_cast<int>(c.src.w)) : static_cast<float>(c.sprite->width);
  const float h = c.src.w > 0 ? static_cast<float>(static_cast<int>(c.src.h)) : static_cast<float>(c.sprite->height);
  auto whole = [](float v) { return std::abs(v - std::round(v)) <= 1e-3f; };
  return std::abs(c.size.x - w) <= 1e-3f && std::abs(c.size.y - h) <= 1e-3f && whole(c.center.x - c.size.x / 2) &&
         whole(c.center.y - c.size.y / 2);
}

// Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and values outside 0 to 1 are held to 0
// or 255.
Uint8 U8(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color Col(Color c) { return {U8(c.r), U8(c.g), U8(c.b), U8(c.a)}; }
constexpr long long kTextKeepFrames = 120;  // a text line unused this long is let go

[[maybe_unused]] std::string Lower(std::string s) {
  for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// The installed font file for a fontconfig pattern, when one of the asked family exists.
bool Match(const std::string& pattern, std::string& file, std::string& why) {
  if (!pattern.empty() && pattern[0] == '/') {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(pattern, ec)) {
      why = "no font file " + pattern;
      return false;
    }
    if (!Fonts::IsFontFile(pattern, why)) return false;
    file = pattern;
    return true;
  }
#ifdef KEL_NO_FONTCONFIG
  // The browser has no installed fonts: its package ships the files and names them by path.
  why = "not a font file (this build takes font files only)";
  return false;
#else
  FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!p) { why = "not a fontconfig pattern"; return false; }
  FcChar8* want = nullptr;
  std::string family;
  if (FcPatternGetString(p, FC_FAMILY, 0, &want) == FcResultMatch) family = reinterpret_cast<char*>(want);
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult res;
  FcPattern* m = FcFontMatch(nullptr, p, &res);
  FcPatternDestroy(p);
  if (!m) { why = "fontconfig matches nothing"; return false; }
  FcChar8 *got = nullptr, *path = nullptr;
  bool ok = FcPatternGetString(m, FC_FAMILY, 0, &got) == FcResultMatch &&
            FcPatternGetString(m, FC_FILE, 0, &path) == FcResultMatch;
  // fontconfig always offers a fallback; only the family asked for will do.
  if (ok && !family.empty() && Lower(reinterpret_cast<char*>(got)) != Lower(family)) {
    why = "no installed font of the family '" + family + "' (fontconfig offers '" + reinterpret_cast<char*>(got) + "')";
    ok = false;
  } else if (ok) {
    file = reinterpret_cast<char*>(path);
    ok = Fonts::IsFontFile(file, why);  // an installed file damaged since fontconfig indexed it
  } else {
    why = "fontconfig gives no file";
  }
  FcPatternDestroy(m);
  return ok;
#endif
}
}  // namespace

// Decodes the line as UTF-8 by hand and stops at the first character the font has no glyph for.
bool Painter::Provides(TTF_Font* f, const std::string& line) {
  for (size_t i = 0; i < line.size();) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    // The lead byte gives the length: 0xC3 shifted right by 5 is 6, so two bytes. A byte that
    // can't lead a sequence counts as one character by itself.
    int n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off at the end of the line is not held against the font.
    if (i + static_cast<size_t>(n) > line.size()) return true;
    // The mask keeps the lead byte's payload, five bits for n = 2. For 0xC3 0xA9 that is 3, and
    // the loop makes it (3 << 6) | 0x29 = 0xE9.
    Uint32 cp = n == 1 ? c : c & (0xFF >> (n + 1));
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(line[i + static_cast<size_t>(k)]) & 0x3F);
    // Control characters below 0x20 need no glyph.
    if (cp >= 0x20 && !TTF_GlyphIsProvided32(f, cp)) return false;
    i += static_cast<size_t>(n);
  }
  return true;
}

Painter::Painter(SDL_Renderer* r) : r_(r), batch_(r), pages_(r) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The renderer and SDL_ttf must still be up here: destroying a renderer frees its textures too,
// and fonts can't be closed after SDL_ttf has quit.
Painter::~Painter() {
  for (auto& [k, t] : texts_) SDL_DestroyTexture(t.tex);
  ForgetSprites();
  for (auto& [k, f] : open_)
    if (f) TTF_CloseFont(f);
}

// Finds a file for each font setting and stops at the first that has none, with its place in the
// settings in the error. Nothing is opened yet; Font() does that on demand.
bool Painter::ResolveFonts(std::string& error) {
  std::string tableError;
  const auto& table = Fonts::Table(&tableError);
  if (!tableError.empty()) { error = "the font settings cannot load: " + tableError; return false; }
  std::string file = Resources::FileOf(Fonts::kResource);
  bool hasDefault = false;
  for (size_t i = 0; i < table.size(); ++i) {
    const FontSetting& f = table[i];
    std::string path, why;
    if (!Match(f.pattern, path, why)) {
      error = "the font setting '" + f.name + "' (" + file + ": /fonts/" + std::to_string(i) + "/pattern = '" +
              f.pattern + "') finds no font: " + why + ". Install the font (make deps) or change the setting.";
      return false;
    }
    fonts_[f.name] = {f.name, path};
    hasDefault = hasDefault || f.name == "default";
  }
  if (!hasDefault) { error = "the font settings (" + file + ") name no 'default' font"; return false; }
  return true;
}

TTF_Font* Painter::Font(const std::string& name, int px, int outline) {
  // Size and outline belong to an open TTF_Font, so each combination gets a handle of its own. An
  // empty name shares the entries of "default".
  auto key = std::tuple(name.empty() ? std::string("default") : name, px, outline);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  TTF_Font* f = nullptr;
  auto rf = fonts_.find(std::get<0>(key));
  if (rf != fonts_.end()) {
    f = TTF_OpenFont(rf->second.file.c_str(), px);
    if (!f) Log::Error("cannot open the font " + rf->second.file + ": " + TTF_GetError());
    else if (outline > 0) TTF_SetFontOutline(f, outline);
  } else if (!reported_[std::get<0>(key)]) {
    // Marked by name, not by key, so that an unknown font used at five sizes is logged once, not
    // five times.
    reported_[std::get<0>(key)] = true;
    Log::Error("no font named '" + std::get<0>(key) + "' in the font settings");
  }
  // A null is stored as well, so a font that can't be opened is not tried at each draw.
  open_[key] = f;
  return f;
}

void Painter::ForgetSprites() {
  still_.Forget();  // it holds pictures of the sprites of the old table
  for (SDL_Texture* t : sprites_)
    if (t) SDL_DestroyTexture(t);
  sprites_.clear();
  spriteTried_.clear();
  pages_.Clear();
}

SDL_Texture* Painter::SpriteTexture(const SpriteInfo* s) {
  const size_t id = static_cast<size_t>(s->id);
  // The flag tells a picture that failed from one not yet asked for; both have a null texture.
  if (id < sprites_.size() && spriteTried_[id]) return sprites_[id];
  if (id >= sprites_.size()) {
    sprites_.resize(id + 1, nullptr);
    spriteTried_.resize(id + 1, false);
  }
  SDL_Texture* t = IMG_LoadTexture(r_, s->file.c_str());
  if (!t) Log::Error("cannot load the picture " + s->file + " of sprite '" + s->name + "': " + IMG_GetError());
  else SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  sprites_[id] = t;
  spriteTried_[id] = true;
  return t;
}

// Sets SDL's clip from the command and remembers it in clip_ and clipOn_, so an unchanged one
// costs no call. In batched drawing the batch must be flushed before this.
void Painter::SetClip(const DrawCommand& c) {
  if (!c.clipped) {
    if (clipOn_) SDL_RenderSetClipRect(r_, nullptr);
    clipOn_ = false;
    return;
  }
  // The clip's upper edge, y + h, becomes the top of the SDL rectangle. The origin is rounded down
  // and the size up: x 10.4 and width 20.2 give 10 and 21.
  SDL_Rect r{static_cast<int>(std::floor(c.clip.x)), static_cast<int>(std::floor(Y(c.clip.y + c.clip.h))),
             static_cast<int>(std::ceil(c.clip.w)), static_cast<int>(std::ceil(c.clip.h))};
  if (clipOn_ && r.x == clip_.x && r.y == clip_.y && r.w == clip_.w && r.h == clip_.h) return;
  clip_ = r;
  clipOn_ = true;
  SDL_RenderSetClipRect(r_, &r);
}

void Painter::Draw(const Picture& pic, SDL_Rect area) {
  // The frame number is the clock for the age of cached text lines.
  ++frame_;
  area_ = area;
  if (spriteGeneration_ != Sprites::Generation()) {
    ForgetSprites();  // a new sprite table: ids and pages mean other pictures now
    spriteGeneration_ = Sprites::Generation();
  }
  batch_.ResetCounts();
  SDL_RenderSetViewport(r_, &area);
  // Reset along with SDL's own clip, so that SetClip starts from what the renderer really has.
  clipOn_ = false;
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  if (path_ == Path::Reference) DrawReference(pic);
  else DrawBatched(pic);
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_RenderSetViewport(r_, nullptr);
  // Let go of text lines not drawn for a while (counters, timers).
  if (frame_ % 60 == 0)
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (frame_ - it->second.used > kTextKeepFrames) {
        SDL_DestroyTexture(it->second.tex);
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
}

void Painter::DrawReference(const Picture& pic) {
  for (const DrawCommand& c : pic.commands) {
    SetClip(c);
    switch (c.kind) {
      case DrawCommand::Kind::Fill: {
        SDL_Color k = Col(c.color);
        SDL_SetRenderDrawColor(r_, k.r, k.g, k.b, k.a);
        SDL_FRect r{c.box.x, Y(c.box.y + c.box.h), c.box.w, c.box.h};
        batch_.Counted(nullptr, r);
        SDL_RenderFillRectF(r_, &r);
        break;
      }
      case DrawCommand::Kind::Sprite: DrawSprite(c); break;
      case DrawCommand::Kind::RadialSprite: DrawRadial(c); break;
      case DrawCommand::Kind::Text: DrawText(c); break;
      case DrawCommand::Kind::Line: DrawLine(c); break;
    }
  }
}

size_t Painter::FirstShown(const Picture& pic) {
  const float w = static_cast<float>(area_.w), h = static_cast<float>(area_.h);
  for (size_t i = pic.commands.size(); i-- > 0;) {
    const DrawCommand& c = pic.commands[i];
    if (c.clipped || c.color.a < 1.0f || c.rotation != 0) continue;
    if (c.kind == DrawCommand::Kind::Fill) {
      if (c.box.x <= 0 && c.box.y <= 0 && c.box.x + c.box.w >= w && c.box.y + c.box.h >= h) return i;
      continue;
    }
    if (c.kind != DrawCommand::Kind::Sprite || !c.sprite || c.src.w > 0) continue;
    if (c.center.x - c.size.x / 2 > 0 || c.center.y - c.size.y / 2 > 0 || c.center.x + c.size.x / 2 < w ||
        c.center.y + c.size.y / 2 < h)
      continue;
    // Solid only where its page is: every pixel of every sprite it holds covers its box, so
    // nothing of this one was trimmed away.
    const SpriteInfo& s = *c.sprite;
    LivePages::Place at;
    if (s.atlas.page >= 0 && s.atlas.trimX == 0 && s.atlas.trimY == 0 && s.atlas.trimW == s.width &&
        s.atlas.trimH == s.height && pages_.Find(s, at) && at.opaque)
      return i;
  }
  return 0;
}

bool Painter::StillLayerFor(const Picture& pic, size_t first) {
  if (!keepStill_) return false;
  const int w = area_.w, h = area_.h;
  StillLayer::Plan plan = still_.Choose(pic, first, w, h, stillMinimumScreens_);
  if (plan == StillLayer::Plan::Reuse) return true;
  if (plan == StillLayer::Plan::None || !still_.Begin(r_, w, h)) return false;
  // The target has its own viewport, the whole texture, which has the area's size.
  clipOn_ = false;
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  quadNudge_ = kTargetNudge;
  DrawBatchedRange(pic, first, pic.commands.size(), &still_.held(), true);
  quadNudge_ = 0;
  SDL_SetRenderTarget(r_, nullptr);
  SDL_RenderSetViewport(r_, &area_);
  still_.Keep(pic);
  ++batch_.counts().stillPainted;
  return true;
}

void Painter::ChooseSampling(const Picture& pic) {
  // One way a frame for each page: a page's texture changes its filter between frames, never
  // between its batches, which would split them and make the renderer finish its work so far.
  nearest_.assign(Sprites::Pages().size(), 1);
  for (const DrawCommand& c : pic.commands)
    if (c.sprite && c.sprite->atlas.page >= 0 && static_cast<size_t>(c.sprite->atlas.page) < nearest_.size() &&
        (c.kind != DrawCommand::Kind::Sprite || !OnPixelGrid(c)))
      nearest_[static_cast<size_t>(c.sprite->atlas.page)] = 0;
}

void Painter::DrawBatched(const Picture& pic) {
  pages_.Prepare(pic);
  ChooseSampling(pic);
  const size_t first = FirstShown(pic);
  const bool layered = StillLayerFor(pic, first);
  clipOn_ = false;
  SDL_RenderSetClipRect(r_, nullptr);
  if (layered) {
    SDL_Rect all{0, 0, area_.w, area_.h};
    batch_.Counted(still_.texture(), {0, 0, static_cast<float>(all.w), static_cast<float>(all.h)}, false);
    SDL_RenderCopy(r_, still_.texture(), nullptr, &all);
    batch_.counts().stillCommands = static_cast<int>(still_.heldCount());
    DrawBatchedRange(pic, first, pic.commands.size(), &still_.held(), false);
  } else {
    DrawBatchedRange(pic, first, pic.commands.size());
  }
}

void Painter::DrawBatchedRange(const Picture& pic, size_t first, size_t last, const std::vector<bool>* only, bool marked) {
  order_.Build(pic, first, last, only, marked);
  for (uint32_t i : order_.order()) {
    const DrawCommand& c = pic.commands[i];
    if (c.clipped != clipOn_ || c.clipped) {
      // The clip only changes between batches.
      SDL_Rect want{static_cast<int>(std::floor(c.clip.x)), static_cast<int>(std::floor(Y(c.clip.y + c.clip.h))),
                    static_cast<int>(std::ceil(c.clip.w)), static_cast<int>(std::ceil(c.clip.h))};
      bool same = c.clipped == clipOn_ && (!c.clipped || (want.x == clip_.x && want.y == clip_.y && want.w == clip_.w && want.h == clip_.h));
      if (!same) {
        batch_.Flush();
        SetClip(c);
      }
    }
    switch (c.kind) {
      case DrawCommand::Kind::Fill: BatchFill(c); break;
      case DrawCommand::Kind::Line: BatchLine(c); break;
      case DrawCommand::Kind::Sprite: BatchSprite(c); break;
      case DrawCommand::Kind::RadialSprite:
        batch_.Flush();
        DrawRadial(c);
        break;
      case DrawCommand::Kind::Text:
        batch_.Flush();
        DrawText(c);
        break;
    }
  }
  batch_.Flush();
}

void Painter::BatchFill(const DrawCommand& c) {
  batch_.Use(nullptr);
  float x0 = c.box.x, x1 = c.box.x + c.box.w, y0 = YQuad(c.box.y + c.box.h), y1 = YQuad(c.box.y);
  SDL_FPoint p[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  SDL_FPoint uv[4] = {};
  batch_.Quad(p, uv, Col(c.color));
}

void Painter::BatchLine(const DrawCommand& c) {
  float dx = c.b.x - c.a.x, dy = c.b.y - c.a.y, len = std::sqrt(dx * dx + dy * dy);
  if (len <= 0) return;
  batch_.Use(nullptr);
  float nx = -dy / len, ny = dx / len, ha = c.widthA / 2, hb = c.widthB / 2;
  SDL_FPoint p[4] = {{c.a.x + nx * ha, YQuad(c.a.y + ny * ha)}, {c.a.x - nx * ha, YQuad(c.a.y - ny * ha)},
                     {c.b.x - nx * hb, YQuad(c.b.y - ny * hb)}, {c.b.x + nx * hb, YQuad(c.b.y + ny * hb)}};
  SDL_FPoint uv[4] = {};
  if (c.color.r == c.colorB.r && c.color.g == c.colorB.g && c.color.b == c.colorB.b && c.color.a == c.colorB.a) {
    batch_.Quad(p, uv, Col(c.color));
    return;
  }
  // Two colours: the line's own call, its ends coloured apart.
  batch_.Flush();
  DrawLine(c);
}

void Painter::BatchSprite(const DrawCommand& c) {
  const SpriteInfo& s = *c.sprite;
  const AtlasPlace& a = s.atlas;
  SDL_Texture* t = nullptr;
  float texW = static_cast<float>(s.width), texH = static_cast<float>(s.height);
  // The trimmed part (picture pixels) and where picture pixel (0, 0) lies in the texture.
  float trimX0 = 0, trimY0 = 0, trimX1 = texW, trimY1 = texH, originX = 0, originY = 0;
  // A page that does not load leaves its sprites to their own pictures.
  LivePages::Place at;
  if (a.page >= 0 && pages_.Find(s, at)) {
    t = at.texture;
    texW = static_cast<float>(at.width);
    texH = static_cast<float>(at.height);
    trimX0 = static_cast<float>(a.trimX);
    trimY0 = static_cast<float>(a.trimY);
    trimX1 = trimX0 + static_cast<float>(a.trimW);
    trimY1 = trimY0 + static_cast<float>(a.trimH);
    originX = static_cast<float>(at.x - a.trimX);
    originY = static_cast<float>(at.y - a.trimY);
  } else {
    t = SpriteTexture(c.sprite);
    if (!t) return;
    if (!software_) {
      SDL_SetTextureColorMod(t, 255, 255, 255);
      SDL_SetTextureAlphaMod(t, 255);
    }
  }
  // The part of the picture the command draws (all of it, or a slice), cut to the trim.
  float sx0 = 0, sy0 = 0, sx1 = static_cast<float>(s.width), sy1 = static_cast<float>(s.height);
  if (c.src.w > 0) {  // whole picture pixels, as a copy's source rectangle takes them
    sx0 = static_cast<float>(static_cast<int>(c.src.x));
    sy0 = static_cast<float>(static_cast<int>(c.src.y));
    sx1 = sx0 + static_cast<float>(static_cast<int>(c.src.w));
    sy1 = sy0 + static_cast<float>(static_cast<int>(c.src.h));
  }
  float u0 = std::max(sx0, trimX0), v0 = std::max(sy0, trimY0), u1 = std::min(sx1, trimX1), v1 = std::min(sy1, trimY1);
  if (u1 <= u0 || v1 <= v0 || sx1 <= sx0 || sy1 <= sy0) return;  // only transparent pixels
  // Corners about the destination's centre (screen pixels, y down), as an unflipped copy
  // would place the part; flips mirror them, then the turn.
  float kx = c.size.x / (sx1 - sx0), ky = c.size.y / (sy1 - sy0);
  float x0 = -c.size.x / 2 + (u0 - sx0) * kx, x1 = -c.size.x / 2 + (u1 - sx0) * kx;
  float y0 = -c.size.y / 2 + (v0 - sy0) * ky, y1 = -c.size.y / 2 + (v1 - sy0) * ky;
  float cx = c.center.x, cy = YQuad(c.center.y);
  if (software_) {
    // A software renderer fills triangles unfiltered but blits copies filtered: there each
    // sprite stays a copy (from its page), which costs no more there.
    batch_.Flush();
    float dx0 = c.flipX ? -x1 : x0, dx1 = c.flipX ? -x0 : x1, dy0 = c.flipY ? -y1 : y0, dy1 = c.flipY ? -y0 : y1;
    SDL_FRect dst{cx + dx0, cy + dy0, dx1 - dx0, dy1 - dy0};
    SDL_FPoint turn{cx - dst.x, cy - dst.y};
    SDL_Rect src{static_cast<int>(originX + u0), static_cast<int>(originY + v0), static_cast<int>(u1 - u0), static_cast<int>(v1 - v0)};
    SDL_Color k = Col(c.color);
    SDL_SetTextureColorMod(t, k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(t, k.a);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);  // a batch may have left it copying
    int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    batch_.Counted(t, dst);
    ++batch_.counts().sprites;
    SDL_RenderCopyExF(r_, t, &src, &dst, -c.rotation, &turn, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  if (c.flipX) { x0 = -x0; x1 = -x1; }
  if (c.flipY) { y0 = -y0; y1 = -y1; }
  SDL_FPoint local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  SDL_FPoint p[4];
  if (c.rotation != 0) {
    // SDL turns a copy clockwise on screen by its angle: ours is counter-clockwise.
    double r = -static_cast<double>(c.rotation) * 3.14159265358979323846 / 180.0;
    float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
    for (int i = 0; i < 4; ++i) p[i] = {cx + local[i].x * cs - local[i].y * sn, cy + local[i].x * sn + local[i].y * cs};
  } else {
    for (int i = 0; i < 4; ++i) p[i] = {cx + local[i].x, cy + local[i].y};
  }
  float tu0 = (originX + u0) / texW, tu1 = (originX + u1) / texW, tv0 = (originY + v0) / texH, tv1 = (originY + v1) / texH;
  SDL_FPoint uv[4] = {{tu0, tv0}, {tu1, tv0}, {tu1, tv1}, {tu0, tv1}};
  batch_.Use(t, at.opaque && at.texture == t, at.texture == t && NearestPage(a.page));
  batch_.Quad(p, uv, Col(c.color));
  ++batch_.counts().sprites;
}

void Painter::DrawSprite(const DrawCommand& c) {
  SDL_Texture* t = SpriteTexture(c.sprite);
  if (!t) return;
  batch_.SampleWith(t, SDL_ScaleModeLinear);  // a batch may have left it sampling the nearest texel
  SDL_Color k = Col(c.color);
  SDL_SetTextureColorMod(t, k.r, k.g, k.b);
  SDL_SetTextureAlphaMod(t, k.a);
  SDL_FRect dst{c.center.x - c.size.x / 2, Y(c.center.y) - c.size.y / 2, c.size.x, c.size.y};
  SDL_Rect src{static_cast<int>(c.src.x), static_cast<int>(c.src.y), static_cast<int>(c.src.w), static_cast<int>(c.src.h)};
  int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
  batch_.Counted(t, dst);
  ++batch_.counts().sprites;
  SDL_RenderCopyExF(r_, t, c.src.w > 0 ? &src : nullptr, &dst, -c.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void Painter::DrawRadial(const DrawCommand& c) {
  SDL_Texture* t = SpriteTexture(c.sprite);
  if (!t) return;
  // A fan from the centre over the part of the rectangle swept from the start angle; the
  // rectangle's corners are vertices so the sweep fills it to its edges.
  float hw = c.size.x / 2, hh = c.size.y / 2;
  SDL_Color k = Col(c.color);
  auto vertexAt = [&](float deg) {
    float a = deg * 3.14159265f / 180.0f, dx = std::sin(a), dy = std::cos(a);  // 0 = up, clockwise
    float s = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f, std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f);
    float x = dx * s, y = dy * s;
    SDL_Vertex v;
    v.position = {c.center.x + x, YQuad(c.center.y + y)};
    v.color = k;
    v.tex_coord = {std::clamp(0.5f + x / (2 * hw), 0.0f, 1.0f), std::clamp(0.5f - y / (2 * hh), 0.0f, 1.0f)};
    return v;
  };
  float sweep = 360.0f * std::clamp(c.fill, 0.0f, 1.0f) * (c.clockwise ? 1.0f : -1.0f);
  std::vector<float> angles{c.fillStart};
  float cornerDeg[4] = {std::atan2(hw, hh) * 180 / 3.14159265f, 0, 0, 0};
  cornerDeg[1] = 180 - cornerDeg[0];
  cornerDeg[2] = 180 + cornerDeg[0];
  cornerDeg[3] = 360 - cornerDeg[0];
  // Walk the sweep in small steps; corners are added where a step crosses one.
  int steps = std::max(4, static_cast<int>(std::abs(sweep) / 3));
  for (int i = 1; i <= steps; ++i) angles.push_back(c.fillStart + sweep * static_cast<float>(i) / static_cast<float>(steps));
  std::vector<SDL_Vertex> verts;
  SDL_Vertex centre;
  centre.position = {c.center.x, YQuad(c.center.y)};
  centre.color = k;
  centre.tex_coord = {0.5f, 0.5f};
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    float a0 = angles[i], a1 = angles[i + 1];
    // A corner inside this step splits it, so the edge follows the rectangle.
    std::vector<float> pts{a0};
    for (int turn = -1; turn <= 2; ++turn)
      for (float cd : cornerDeg) {
        float a = cd + 360.0f * static_cast<float>(turn);
        if ((a > std::min(a0, a1)) && (a < std::max(a0, a1))) pts.push_back(a);
      }
    pts.push_back(a1);
    if (a1 < a0) std::sort(pts.begin() + 1, pts.end() - 1, std::greater<float>());
    else std::sort(pts.begin() + 1, pts.end() - 1);
    for (size_t j = 0; j + 1 < pts.size(); ++j) {
      verts.push_back(centre);
      verts.push_back(vertexAt(pts[j]));
      verts.push_back(vertexAt(pts[j + 1]));
    }
  }
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  batch_.Counted(t, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
  if (SDL_RenderGeometry(r_, t, verts.data(), static_cast<int>(verts.size()), nullptr, 0) != 0 && !reported_["radial"]) {
    reported_["radial"] = true;
    Log::Error(std::string("cannot draw a radial fill: ") + SDL_GetError());
  }
}

// Gives the texture for one line of text, from the cache or newly rendered, with its size in w and
// h. The cache keeps ownership, so callers must not destroy it; null means that there is nothing
// to draw.
SDL_Texture* Painter::TextLine(const std::string& labelFont, int px, int outline, SDL_Color fill, SDL_Color edge,
                               const std::string& line, int& w, int& h) {
  // The fallback is chosen before the key is built, so the key names the font really used.
  const std::string font = FontFor(labelFont, px, line);
  // Alpha is left out of the key because DrawText applies it when drawing, and so a fade reuses
  // the texture.
  std::string key = font + '\x1f' + std::to_string(px) + '\x1f' + std::to_string(outline) + '\x1f' +
                    std::to_string((fill.r << 16) | (fill.g << 8) | fill.b) + '\x1f' +
                    std::to_string((edge.r << 16) | (edge.g << 8) | edge.b) + '\x1f' + line;
  if (auto it = texts_.find(key); it != texts_.end()) {
    // Marks the line as in use, which keeps it from the sweep in Draw().
    it->second.used = frame_;
    w = it->second.w;
    h = it->second.h;
    return it->second.tex;
  }
  TTF_Font* f = Font(font, px, 0);
  if (!f) return nullptr;
  SDL_Color opaque{fill.r, fill.g, fill.b, 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), opaque);
  if (!s) return nullptr;
  if (outline > 0) {
    // The outlined text is rendered as a larger surface and the fill is laid over it, moved in by
    // the outline's width. If either step fails, the plain fill is used.
    if (TTF_Font* fo = Font(font, px, outline)) {
      SDL_Color e{edge.r, edge.g, edge.b, 255};
      if (SDL_Surface* o = TTF_RenderUTF8_Blended(fo, line.c_str(), e)) {
        // Blending lets the soft edges of the fill mix with the outline beneath.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_Rect at{outline, outline, s->w, s->h};
        SDL_BlitSurface(s, nullptr, o, &at);
        SDL_FreeSurface(s);
        s = o;
      }
    }
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
  w = s->w;
  h = s->h;
  SDL_FreeSurface(s);
  // Failures are not cached here, so the line is tried again at its next draw.
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  texts_[key] = {t, w, h, frame_};
  return t;
}

std::string Painter::FontFor(const std::string& font, int px, const std::string& line) {
  // A line with a letter the font lacks (Comic Neue has no Vietnamese vowels with hooks and
  // dots) is measured and drawn whole in the fallback font, when the settings name one.
  bool ascii = true;
  for (char ch : line) ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
  // Pure ASCII text skips the glyph check and stays in its font.
  if (ascii || !fonts_.contains(kFallbackFont)) return font;
  TTF_Font* f = Font(font, px, 0);
  // A font that can't be opened keeps its name; the caller then gets null from Font() and handles
  // it.
  return !f || Provides(f, line) ? font : std::string(kFallbackFont);
}

// Measures in the same font that TextLine would draw with, but without the outline, which callers
// have to allow for. An empty line or a failure counts as 0.
int Painter::LineWidth(const std::string& labelFont, int px, const std::string& line) {
  TTF_Font* f = Font(FontFor(labelFont, px, line), px, 0);
  int w = 0, h = 0;
  if (!f || line.empty() || TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Splits at line breaks, then fills lines with as many words as fit. The result has at least one
// entry, even for empty text, so callers may take size() - 1; empty paragraphs stay as empty
// lines.
std::vector<std::string> Painter::TextLines(const std::string& font, int px, const std::string& text, bool wrap,
                                            float maxW) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (;;) {
    size_t at = text.find('\n', from);
    std::string para = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
    if (!wrap || static_cast<float>(LineWidth(font, px, para)) <= maxW) {
      lines.push_back(para);
    } else {
      std::string cur;
      size_t w0 = 0;
      // The index may equal the size: after a trailing space the last word is empty, and that pass
      // ends the loop.
      while (w0 <= para.size()) {
        size_t sp = para.find(' ', w0);
        std::string word = para.substr(w0, sp == std::string::npos ? std::string::npos : sp - w0);
        std::string tryLine = cur.empty() ? word : cur + " " + word;
        // A word is taken into an empty line without a test, so one wider than maxW stands alone
        // and sticks out; words are not broken.
        if (!cur.empty() && static_cast<float>(LineWidth(font, px, tryLine)) > maxW) {
          lines.push_back(cur);
          cur = word;
        } else {
          cur = tryLine;
        }
        if (sp == std::string::npos) break;
        w0 = sp + 1;
      }
      lines.push_back(cur);
    }
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return lines;
}

std::vector<std::string> Painter::BalancedLines(const std::string& font, int px, const std::string& text, bool wrap,
                                                float maxW) {
  std::vector<std::string> lines = TextLines(font, px, text, wrap, maxW);
  if (!wrap || lines.size() < 2) return lines;
  const std::string key = font + '\x1f' + std::to_string(px) + '\x1f' + std::to_string(std::lround(maxW)) + '\x1f' + text;
  if (auto it = balanced_.find(key); it != balanced_.end()) return it->second;
  // The narrowest width that still takes as many lines: found by halving, to a pixel.
  float lo = 0, hi = maxW;
  std::vector<std::string> best = lines;
  while (hi - lo > 1) {
    const float mid = (lo + hi) / 2;
    std::vector<std::string> tryLines = TextLines(font, px, text, wrap, mid);
    bool fits = tryLines.size() == lines.size();
    for (const std::string& l : tryLines) fits = fits && static_cast<float>(LineWidth(font, px, l)) <= mid;
    if (fits) {
      hi = mid;
      best = std::move(tryLines);
    } else {
      lo = mid;
    }
  }
  if (balanced_.size() > 4096) balanced_.clear();  // labels change; the cache only spares re-measuring each frame
  balanced_[key] = best;
  return best;
}

Painter::TextBlock Painter::LayOut(const DrawCommand& c) {
  TextBlock b;
  int& px = b.px;
  int& outline = b.outline;
  px = std::max(1, static_cast<int>(std::lround(c.fontPx)));
  outline = c.outlinePx > 0 ? std::max(1, static_cast<int>(std::lround(c.outlinePx))) : 0;
  // A centred block is wrapped into lines of even length (no long line over a stray word).
  auto layout = [&](int size, int edge) {
    const float maxW = c.box.w - 2.0f * static_cast<float>(edge);
    return c.align == TextAlign::Center ? BalancedLines(c.font, size, c.text, c.wrap, maxW)
                                        : TextLines(c.font, size, c.text, c.wrap, maxW);
  };
  std::vector<std::string>& lines = b.lines;
  lines = layout(px, outline);
  if (c.shrinkToFit) {
    // Steps of about 6% down to half the size, until the block fits its rectangle.
    const int floorPx = std::max(1, px / 2);
    auto fits = [&](int size, int edge, const std::vector<std::string>& ls) {
      float block = static_cast<float>(size) * c.lineSpacing * static_cast<float>(ls.size() - 1) + static_cast<float>(size);
      if (block > c.box.h) return false;
      for (const std::string& l : ls)
        if (static_cast<float>(LineWidth(c.font, size, l) + 2 * edge) > c.box.w) return false;
      return true;
    };
    while (px > floorPx && !fits(px, outline, lines)) {
      int next = std::max(floorPx, px - std::max(1, px / 16));
      if (outline > 0) outline = std::max(1, static_cast<int>(std::lround(static_cast<float>(outline) * static_cast<float>(next) / static_cast<float>(px))));
      px = next;
      lines = layout(px, outline);
    }
  }
  return b;
}

void Painter::DrawText(const DrawCommand& c) {
  TextBlock b = LayOut(c);
  const int px = b.px, outline = b.outline;
  const std::vector<std::string>& lines = b.lines;
  float advance = static_cast<float>(px) * c.lineSpacing;
  float block = advance * static_cast<float>(lines.size() - 1) + static_cast<float>(px);
  float top = Y(c.box.y + c.box.h / 2) - block / 2;  // screen top of the block (SDL y down)
  SDL_Color fill = Col(c.color), edge = Col(c.outline);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    int w = 0, h = 0;
    // Without an outline a line is drawn white and tinted, so a label that changes colour (a
    // fade, a blink) keeps one texture; with one, both colours are baked in.
    SDL_Color white{255, 255, 255, 255};
    SDL_Texture* t = TextLine(c.font, px, outline, outline ? fill : white, outline ? edge : white, lines[i], w, h);
    if (!t) continue;
    if (outline) SDL_SetTextureColorMod(t, 255, 255, 255);
    else SDL_SetTextureColorMod(t, fill.r, fill.g, fill.b);
    SDL_SetTextureAlphaMod(t, fill.a);
    float x = c.align == TextAlign::Left    ? c.box.x
              : c.align == TextAlign::Right ? c.box.x + c.box.w - static_cast<float>(w)
                                            : c.box.x + (c.box.w - static_cast<float>(w)) / 2;
    // The line's box is centred on its slot: the font's own height is a little above px.
    float slotMid = top + advance * static_cast<float>(i) + static_cast<float>(px) / 2;
    // Whole pixels: glyphs drawn unscaled on the pixel grid stay sharp (and are a plain copy).
    SDL_FRect dst{std::round(x), std::round(slotMid - static_cast<float>(h) / 2), static_cast<float>(w), static_cast<float>(h)};
    batch_.Counted(t, dst);
    if (c.rotation != 0) SDL_RenderCopyExF(r_, t, nullptr, &dst, -c.rotation, nullptr, SDL_FLIP_NONE);
    else SDL_RenderCopyF(r_, t, nullptr, &dst);
  }
}

void Painter::DrawLine(const DrawCommand& c) {
  float dx = c.b.x - c.a.x, dy = c.b.y - c.a.y, len = std::sqrt(dx * dx + dy * dy);
  if (len <= 0) return;
  float nx = -dy / len, ny = dx / len;
  SDL_Color ka = Col(c.color), kb = Col(c.colorB);
  auto v = [&](float x, float y, SDL_Color k) {
    SDL_Vertex out;
    out.position = {x, YQuad(y)};
    out.color = k;
    out.tex_coord = {0, 0};
    return out;
  };
  float ha = c.widthA / 2, hb = c.widthB / 2;
  SDL_Vertex q[4] = {v(c.a.x + nx * ha, c.a.y + ny * ha, ka), v(c.a.x - nx * ha, c.a.y - ny * ha, ka),
                     v(c.b.x - nx * hb, c.b.y - ny * hb, kb), v(c.b.x + nx * hb, c.b.y + ny * hb, kb)};
  int idx[6] = {0, 1, 2, 0, 2, 3};
  batch_.Counted(nullptr, q, 4, idx, 6);
  SDL_RenderGeometry(r_, nullptr, q, 4, idx, 6);
}

}  // namespace eng
