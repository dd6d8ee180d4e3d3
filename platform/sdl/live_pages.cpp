#include "platform/sdl/live_pages.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/atlas_page.h"
#include "platform/log.h"

namespace eng {
namespace {
// Rows and columns of border each sprite has on its page (tools/atlas): its edge repeated.
constexpr int kGutter = 2;
// Widest texture a page becomes, unless the renderer's height runs out first: a sprite is at
// most 1024 pixels wide on its page.
constexpr int kLiveWidth = 2048;
// A texture's rows come in steps of this many.
constexpr int kRowStep = 16;

// A page file as tools/atlas writes it (platform/atlas_page.h), mapped for as long as sprites
// are copied from it: each sprite is decoded from its own piece, so the pieces not drawn are
// never read.
class MappedPage {
 public:
  MappedPage(const AtlasPage& page, std::string& why) {
    int fd = ::open(page.file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) { why = "no such file"; return; }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size <= 0) {
      ::close(fd);
      why = "it is empty";
      return;
    }
    const size_t size = static_cast<size_t>(st.st_size);
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) { why = "it cannot be read"; return; }
    base_ = static_cast<const unsigned char*>(map);
    size_ = size;
    ok_ = reader_.Open(base_, size_, page.width, page.height, why);
  }
  ~MappedPage() {
    if (base_) ::munmap(const_cast<unsigned char*>(base_), size_);
  }
  MappedPage(const MappedPage&) = delete;
  MappedPage& operator=(const MappedPage&) = delete;
  bool ok() const { return ok_; }
  const PageReader& reader() const { return reader_; }

 private:
  const unsigned char* base_ = nullptr;
  size_t size_ = 0;
  PageReader reader_;
  bool ok_ = false;
};
}  // namespace

LivePages::LivePages(SDL_Renderer* r) : r_(r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) == 0) {
    if (info.max_texture_width > 0) maxW_ = info.max_texture_width;
    if (info.max_texture_height > 0) maxH_ = info.max_texture_height;
  }
}

LivePages::~LivePages() { Clear(); }

void LivePages::Clear() {
  for (Page& p : pages_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  pages_.clear();
  fresh_.clear();
}

bool LivePages::Where(const SpriteInfo& s, Place& out) const {
  const size_t page = static_cast<size_t>(s.atlas.page);
  if (s.atlas.page < 0 || page >= pages_.size() || !Holds(pages_[page], s)) return false;
  const Page& p = pages_[page];
  const Held& h = p.held[static_cast<size_t>(p.slot[static_cast<size_t>(s.id)])];
  out = {p.texture, h.x, h.y, p.width, p.height, p.opaque};
  return true;
}

LivePages::Page& LivePages::PageOf(int page) {
  if (pages_.size() < Sprites::Pages().size()) pages_.resize(Sprites::Pages().size());
  return pages_[static_cast<size_t>(page)];
}

bool LivePages::Holds(const Page& p, const SpriteInfo& s) const {
  const size_t id = static_cast<size_t>(s.id);
  return id < p.slot.size() && p.slot[id] >= 0;
}

void LivePages::Prepare(const Picture& pic) {
  const int pages = static_cast<int>(Sprites::Pages().size());
  if (pages == 0) return;
  fresh_.resize(static_cast<size_t>(pages));
  bool any = false;
  for (const DrawCommand& c : pic.commands) {
    if (c.kind != DrawCommand::Kind::Sprite || !c.sprite) continue;
    const int page = c.sprite->atlas.page;
    if (page < 0 || page >= pages) continue;
    Page& p = PageOf(page);
    if (p.broken || Holds(p, *c.sprite)) continue;
    auto& list = fresh_[static_cast<size_t>(page)];
    if (std::find(list.begin(), list.end(), c.sprite) != list.end()) continue;
    // The rest of its family comes along: the next frames of an animation then cost nothing.
    for (const SpriteInfo* k : Sprites::Family(*c.sprite))
      if (!Holds(p, *k) && std::find(list.begin(), list.end(), k) == list.end()) list.push_back(k);
    if (std::find(list.begin(), list.end(), c.sprite) == list.end()) list.push_back(c.sprite);
    any = true;
  }
  if (!any) return;
  for (int page = 0; page < pages; ++page)
    if (!fresh_[static_cast<size_t>(page)].empty()) {
      Add(page, fresh_[static_cast<size_t>(page)]);
      fresh_[static_cast<size_t>(page)].clear();
    }
}

bool LivePages::Find(const SpriteInfo& s, Place& out) {
  const int page = s.atlas.page;
  if (page < 0 || page >= static_cast<int>(Sprites::Pages().size())) return false;
  Page& p = PageOf(page);
  if (!p.broken && !Holds(p, s)) {
    std::vector<const SpriteInfo*> family = Sprites::Family(s);
    std::erase_if(family, [&](const SpriteInfo* k) { return Holds(p, *k); });
    if (std::find(family.begin(), family.end(), &s) == family.end()) family.push_back(&s);
    Add(page, family);
  }
  return Where(s, out);
}

void LivePages::Fail(int page, const std::string& why) {
  Page& p = pages_[static_cast<size_t>(page)];
  Log::Error("cannot load the atlas page " + Sprites::Pages()[static_cast<size_t>(page)].file +
             " (its sprites are drawn from their own pictures): " + why);
  if (p.texture) SDL_DestroyTexture(p.texture);
  p = Page{};
  p.broken = true;
}

// Shelves across the texture, each as tall as the first sprite it took; a sprite goes on the
// lowest shelf it fits (the least height wasted), else on a new one at the bottom.
bool LivePages::Put(Page& p, const SpriteInfo& s, int width) {
  const int w = s.atlas.trimW + 2 * kGutter, h = s.atlas.trimH + 2 * kGutter;
  if (w > width) return false;
  Shelf* best = nullptr;
  for (Shelf& sh : p.shelves)
    if (sh.h >= h && sh.used + w <= width && (!best || sh.h < best->h)) best = &sh;
  if (!best) {
    p.shelves.push_back({p.bottom, h, 0});
    p.bottom += h;
    best = &p.shelves.back();
  }
  const size_t id = static_cast<size_t>(s.id);
  if (p.slot.size() <= id) p.slot.resize(id + 1, -1);
  p.slot[id] = static_cast<int>(p.held.size());
  p.held.push_back({&s, best->used + kGutter, best->y + kGutter});
  best->used += w;
  return true;
}

// New sprites go where the texture has room; when it has none, every sprite of the page is
// laid out afresh (tallest first, on a texture about as wide as it is tall) on a new one.
void LivePages::Add(int page, std::vector<const SpriteInfo*>& sprites) {
  Page& p = PageOf(page);
  const AtlasPage& source = Sprites::Pages()[static_cast<size_t>(page)];
  std::string why;
  MappedPage map(source, why);
  if (!map.ok()) return Fail(page, why);
  for (const SpriteInfo* s : sprites) {
    const AtlasPlace& a = s->atlas;
    if (a.x < kGutter || a.y < kGutter || a.x + a.trimW + kGutter > source.width || a.y + a.trimH + kGutter > source.height)
      return Fail(page, "the sprite '" + s->name + "' has no border on it");
  }
  // Whether each new sprite covers its box, border included, with no transparent pixel: the
  // packer marks its piece so.
  bool newOpaque = true;
  for (const SpriteInfo* s : sprites) {
    const AtlasPlace& a = s->atlas;
    const PagePiece* piece = map.reader().Holding(a.x - kGutter, a.y - kGutter, a.trimW + 2 * kGutter, a.trimH + 2 * kGutter);
    if (!piece) return Fail(page, "the sprite '" + s->name + "' is on no piece of it");
    const bool solid = piece->opaque && piece->x == a.x - kGutter && piece->y == a.y - kGutter &&
                       piece->w == a.trimW + 2 * kGutter && piece->h == a.trimH + 2 * kGutter;
    const size_t id = static_cast<size_t>(s->id);
    if (p.solid.size() <= id) p.solid.resize(id + 1, false);
    p.solid[id] = solid;
    newOpaque = newOpaque && solid;
  }
  auto tallestFirst = [](const SpriteInfo* a, const SpriteInfo* b) { return a->atlas.trimH > b->atlas.trimH; };
  std::stable_sort(sprites.begin(), sprites.end(), tallestFirst);
  size_t from = p.held.size();
  bool fits = p.texture != nullptr && (newOpaque || !p.opaque);
  if (fits) {
    Page trial = p;
    for (const SpriteInfo* s : sprites) fits = fits && Put(trial, *s, p.width);
    fits = fits && trial.bottom <= p.height;
    if (fits) p = std::move(trial);
  }
  if (!fits) {
    std::vector<const SpriteInfo*> all;
    for (const Held& h : p.held) all.push_back(h.sprite);
    all.insert(all.end(), sprites.begin(), sprites.end());
    std::stable_sort(all.begin(), all.end(), tallestFirst);
    double area = 0;
    int widest = 0;
    for (const SpriteInfo* s : all) {
      area += static_cast<double>(s->atlas.trimW + 2 * kGutter) * (s->atlas.trimH + 2 * kGutter);
      widest = std::max(widest, s->atlas.trimW + 2 * kGutter);
    }
    const int most = std::min(kLiveWidth, maxW_);
    int width = 64;
    while (width < most && static_cast<double>(width) * width < area * 1.25) width *= 2;
    width = std::min(most, std::max(width, widest));
    Page fresh;
    for (;;) {
      fresh = Page{};
      bool placed = true;
      for (const SpriteInfo* s : all) placed = placed && Put(fresh, *s, width);
      if (!placed) return Fail(page, "a sprite is wider than a texture of this renderer");
      if (fresh.bottom <= maxH_) break;
      if (width >= maxW_) return Fail(page, "its sprites need more rows than a texture of this renderer has");
      width = std::min(maxW_, width * 2);
    }
    // As narrow as the shelves came out (a lone picture: its own width), rows in steps.
    int used = 0;
    for (const Shelf& sh : fresh.shelves) used = std::max(used, sh.used);
    width = std::max(1, used);
    const int rows = (fresh.bottom + kRowStep - 1) / kRowStep * kRowStep;
    bool opaque = true;
    for (const SpriteInfo* s : all) opaque = opaque && p.solid[static_cast<size_t>(s->id)];
    // The page's bytes are B, G, R, A: as RGB888 the same bytes with the alpha left unread.
    SDL_Texture* t = SDL_CreateTexture(r_, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, width, rows);
    if (!t) return Fail(page, SDL_GetError());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (p.texture) SDL_DestroyTexture(p.texture);
    fresh.texture = t;
    fresh.width = width;
    fresh.height = rows;
    fresh.opaque = opaque;
    fresh.solid = std::move(p.solid);
    p = std::move(fresh);
    from = 0;
  }
  // One sprite decoded at a time, into one buffer as large as the largest: no more of the page
  // is ever in memory. The decoder writes every byte, so the buffer is never cleared first (a
  // screen's background is eight megabytes of it).
  size_t most = 0;
  for (size_t i = from; i < p.held.size(); ++i) {
    const AtlasPlace& a = p.held[i].sprite->atlas;
    most = std::max(most, static_cast<size_t>(a.trimW + 2 * kGutter) * static_cast<size_t>(a.trimH + 2 * kGutter) * 4);
  }
  std::unique_ptr<uint8_t[]> pixels(new uint8_t[most]);
  for (size_t i = from; i < p.held.size(); ++i) {
    const Held& h = p.held[i];
    const AtlasPlace& a = h.sprite->atlas;
    SDL_Rect to{h.x - kGutter, h.y - kGutter, a.trimW + 2 * kGutter, a.trimH + 2 * kGutter};
    const size_t pitch = static_cast<size_t>(to.w) * 4;
    if (!map.reader().Read(a.x - kGutter, a.y - kGutter, to.w, to.h, pixels.get(), pitch, why))
      return Fail(page, "the sprite '" + h.sprite->name + "': " + why);
    if (SDL_UpdateTexture(p.texture, &to, pixels.get(), static_cast<int>(pitch)) != 0) return Fail(page, SDL_GetError());
  }
}

}  // namespace eng
