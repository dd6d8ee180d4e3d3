#pragma once
// Internal to platform/sdl: the atlas pages as the renderer holds them. A page on disk holds
// every sprite of its folders (every enemy kind of the game, say), while a screen draws a few
// of them; so each page becomes a texture that holds only the sprites drawn from it so far,
// each copied from the page file with the border the packer gave it, so it samples the same
// texels as on the page. New sprites go where the texture has room; a texture without room
// is laid out afresh on a new one, so a sprite's place holds only until the next Prepare.
//
// The page file is mapped only while sprites are copied from it, and each sprite decoded from
// its own compressed piece (platform/atlas_page.h) as it is copied, so neither the page's
// pixels nor the sprites not drawn are ever in memory beside the texture. A page that does not load (missing, the wrong size, not
// a page) is logged once with its file, and its sprites are drawn from their own pictures.
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/draw/picture.h"
#include "platform/draw/sprites.h"

namespace eng {

class LivePages {
 public:
  struct Place {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0;           // the trimmed part's top-left on the texture
    int width = 0, height = 0;  // the texture's size
    bool opaque = false;        // every pixel of the texture is solid (a page without alpha)
  };
  explicit LivePages(SDL_Renderer* r);
  ~LivePages();
  LivePages(const LivePages&) = delete;
  LivePages& operator=(const LivePages&) = delete;

  // Copies in every page sprite the picture draws that no texture holds yet: all of a frame's
  // new sprites of a page at once, so a page grows at most once a frame.
  void Prepare(const Picture& pic);
  // Where the sprite lies (copied in now if Prepare did not see it); false when its page does
  // not load.
  bool Find(const SpriteInfo& s, Place& out);
  // Lets every texture go (a new sprite table: ids and pages mean other pictures now).
  void Clear();
  // Where the sprite lies now, without copying anything in; false while no texture holds it.
  bool Where(const SpriteInfo& s, Place& out) const;

 private:
  struct Held {
    const SpriteInfo* sprite;
    int x, y;  // the trimmed part's top-left on the texture
  };
  struct Shelf {
    int y, h, used;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool broken = false;
    // Every sprite held covers its box fully: the texture then has no alpha channel, which a
    // renderer may draw without blending (a map filling the screen costs far less).
    bool opaque = false;
    std::vector<int> slot;  // by sprite id: index into held, -1 while not copied
    std::vector<bool> solid;  // by sprite id: known to cover its box fully
    std::vector<Held> held;
    std::vector<Shelf> shelves;
    int bottom = 0;  // rows the shelves use
  };
  Page& PageOf(int page);
  bool Holds(const Page& p, const SpriteInfo& s) const;
  void Add(int page, std::vector<const SpriteInfo*>& sprites);
  static bool Put(Page& p, const SpriteInfo& s, int width);
  void Fail(int page, const std::string& why);

  SDL_Renderer* r_;
  int maxW_ = 16384, maxH_ = 16384;  // when the renderer does not say
  std::vector<Page> pages_;
  std::vector<std::vector<const SpriteInfo*>> fresh_;  // Prepare's gathering, by page
};

}  // namespace eng
