// atlas-pack: packs the game's rasterised sprites into atlas pages at build time.
//
//   atlas-pack --art DIR --out DIR [--page N] [--largest N] [--first FOLDER,FOLDER...] [--png]
//
// Every PNG under the art folder (Art/UI/coin.png is the sprite "UI/coin") is trimmed of its
// transparent margins and packed with stb_rect_pack into pages of N x N pixels, the sprites of
// one folder next to each other, the folders named by --first before the others (the battle's
// folders first: a battle then draws from one page, the title screen from another); the
// other folders start a page of their own after them. Each page shrinks to what it holds, in
// steps of 64 pixels. A picture larger than --largest on a side (a map, a background, the
// curtain) gets a page to itself after those. The manifest, atlas.txt, is written last, so its presence means the pages are
// complete (each sprite compressed on its own on its page, platform/atlas_page.h; --png writes
// a PNG of each page too):
//
//   keltrovia-atlas 1
//   page <TAB> <file> <TAB> <w> <TAB> <h>
//   sprite <TAB> <name> <TAB> <page> <TAB> <x> <TAB> <y> <TAB> <trim x> <TAB> <trim y> <TAB> <trim w> <TAB> <trim h> <TAB> <w> <TAB> <h>
//
// (x, y) is where the trimmed part lies on its page, the trim box is that part's place in the
// whole picture, and w, h the whole picture's size: the pivot stays where it was.
#include <stb_rect_pack.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "atlas_image.h"

namespace fs = std::filesystem;

namespace {

constexpr int kGutter = 2;  // pixels around each sprite: one of repeated edge, one of spacing

struct Sprite {
  std::string name, group;
  atlas::Image img;
  atlas::Box trim;
  int page = -1, x = 0, y = 0;
};

int Fail(const std::string& why) {
  std::fprintf(stderr, "atlas-pack: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string art, out;
  int pageSize = 2048, largest = 1024;
  std::vector<std::string> first;
  bool png = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--art") art = value();
    else if (a == "--out") out = value();
    else if (a == "--page") pageSize = std::atoi(value().c_str());
    else if (a == "--largest") largest = std::atoi(value().c_str());
    else if (a == "--png") png = true;
    else if (a == "--first") {
      std::string list = value();
      for (size_t at = 0; at <= list.size();) {
        size_t comma = list.find(',', at);
        if (comma == std::string::npos) comma = list.size();
        if (comma > at) first.push_back(list.substr(at, comma - at));
        at = comma + 1;
      }
    }
    else return Fail("unknown argument '" + a + "' (usage: atlas-pack --art DIR --out DIR [--page N] [--largest N] [--first FOLDER,...] [--png])");
  }
  if (art.empty() || out.empty()) return Fail("usage: atlas-pack --art DIR --out DIR [--page N] [--largest N] [--first FOLDER,...] [--png]");
  if (pageSize < 64 || largest + 2 * kGutter > pageSize) return Fail("--page must hold a sprite of --largest pixels");
  std::error_code ec;
  if (!fs::is_directory(art, ec)) return Fail("no art folder " + art);

  std::vector<std::string> files;
  for (auto& e : fs::recursive_directory_iterator(art))
    if (e.is_regular_file() && e.path().extension() == ".png") files.push_back(fs::relative(e.path(), art).generic_string());
  std::sort(files.begin(), files.end());

  std::vector<Sprite> sprites, alone;
  for (const std::string& rel : files) {
    Sprite s;
    s.name = rel.substr(0, rel.size() - 4);
    if (s.name.find_first_of("\t\n") != std::string::npos) return Fail("the picture name '" + rel + "' holds a tab or line break");
    // The group: the folder, and for a family of frames (Enemies/<kind>/...) the kind's folder.
    size_t slash = s.name.find('/');
    size_t second = slash == std::string::npos ? slash : s.name.find('/', slash + 1);
    s.group = second == std::string::npos ? s.name.substr(0, slash) : s.name.substr(0, second);
    std::string error;
    if (!atlas::Load(art + "/" + rel, s.img, error)) return Fail(error);
    s.trim = atlas::VisibleBox(s.img);
    if (s.img.w > largest || s.img.h > largest) {
      // A page of its own, when one holds it; else the picture stays the only copy.
      if (s.trim.w + 2 * kGutter <= pageSize && s.trim.h + 2 * kGutter <= pageSize) alone.push_back(std::move(s));
      continue;
    }
    sprites.push_back(std::move(s));
  }

  // The --first folders in their order, then the rest by name; inside a folder, by name.
  auto rank = [&](const Sprite& s) {
    std::string top = s.group.substr(0, s.group.find('/'));
    auto it = std::find(first.begin(), first.end(), top);
    return static_cast<size_t>(it - first.begin());
  };
  std::stable_sort(sprites.begin(), sprites.end(), [&](const Sprite& a, const Sprite& b) { return rank(a) < rank(b); });

  // One group after the other into the open page; what does not fit opens the next one.
  std::vector<stbrp_node> nodes(static_cast<size_t>(pageSize));
  stbrp_context ctx;
  int pages = 0;
  auto openPage = [&] {
    stbrp_init_target(&ctx, pageSize, pageSize, nodes.data(), static_cast<int>(nodes.size()));
    ++pages;
  };
  openPage();
  for (size_t g0 = 0; g0 < sprites.size();) {
    if (g0 > 0 && rank(sprites[g0 - 1]) < first.size() && rank(sprites[g0]) == first.size()) openPage();
    size_t g1 = g0;
    while (g1 < sprites.size() && sprites[g1].group == sprites[g0].group) ++g1;
    std::vector<size_t> left;
    for (size_t i = g0; i < g1; ++i) left.push_back(i);
    bool freshPage = false;
    while (!left.empty()) {
      std::vector<stbrp_rect> rects;
      for (size_t i : left) {
        stbrp_rect r{};
        r.id = static_cast<int>(i);
        r.w = sprites[i].trim.w + 2 * kGutter;
        r.h = sprites[i].trim.h + 2 * kGutter;
        rects.push_back(r);
      }
      stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()));
      std::vector<size_t> still;
      for (const stbrp_rect& r : rects) {
        Sprite& s = sprites[static_cast<size_t>(r.id)];
        if (r.was_packed) {
          s.page = pages - 1;
          s.x = r.x + kGutter;
          s.y = r.y + kGutter;
        } else {
          still.push_back(static_cast<size_t>(r.id));
        }
      }
      if (!still.empty() && freshPage && still.size() == left.size()) return Fail("a sprite does not fit an empty page");
      left = std::move(still);
      if (!left.empty()) {
        openPage();
        freshPage = true;
      }
    }
    g0 = g1;
  }
  for (Sprite& s : alone) {
    s.page = pages++;
    s.x = s.y = kGutter;
    sprites.push_back(std::move(s));
  }

  fs::create_directories(out, ec);
  std::vector<atlas::Image> images(static_cast<size_t>(pages));
  for (auto& p : images) p.w = p.h = pageSize;
  // Every page shrinks to what it holds (in steps of 64 pixels): memory is the pages' area.
  for (int p = 0; p < pages; ++p) {
    int usedW = 1, usedH = 1;
    for (const Sprite& s : sprites)
      if (s.page == p) {
        usedW = std::max(usedW, s.x + s.trim.w + kGutter);
        usedH = std::max(usedH, s.y + s.trim.h + kGutter);
      }
    atlas::Image& img = images[static_cast<size_t>(p)];
    img.w = std::min(pageSize, (usedW + 63) / 64 * 64);
    img.h = std::min(pageSize, (usedH + 63) / 64 * 64);
  }
  std::string manifest = "keltrovia-atlas 1\n";
  // One page in memory at a time, its sprites' pictures let go once on it.
  for (int p = 0; p < pages; ++p) {
    atlas::Image& img = images[static_cast<size_t>(p)];
    img.rgba.assign(static_cast<size_t>(img.w) * static_cast<size_t>(img.h) * 4, 0);
    std::vector<atlas::Box> boxes;  // each sprite with its border: what the game copies out
    for (Sprite& s : sprites)
      if (s.page == p) {
        atlas::Blit(s.img, s.trim, img, s.x, s.y, kGutter);
        std::vector<uint8_t>().swap(s.img.rgba);
        boxes.push_back({s.x - kGutter, s.y - kGutter, s.trim.w + 2 * kGutter, s.trim.h + 2 * kGutter});
      }
    std::string file = "page_" + std::to_string(p) + ".page";
    std::string error;
    if (!atlas::SavePage(out + "/" + file, img, boxes, error)) return Fail(error);
    // Beside it a PNG of the same page, to look at (nothing loads it).
    if (png && !atlas::SavePng(out + "/page_" + std::to_string(p) + ".png", img, error)) return Fail(error);
    manifest += "page\t" + file + "\t" + std::to_string(img.w) + "\t" + std::to_string(img.h) + "\n";
    std::vector<uint8_t>().swap(img.rgba);
  }
  for (const Sprite& s : sprites) {
    manifest += "sprite\t" + s.name;
    for (int v : {s.page, s.x, s.y, s.trim.x, s.trim.y, s.trim.w, s.trim.h, s.img.w, s.img.h}) manifest += "\t" + std::to_string(v);
    manifest += "\n";
  }
  std::string tmp = out + "/atlas.txt.tmp";
  {
    std::ofstream f(tmp, std::ios::binary);
    f << manifest;
    if (!f) return Fail("cannot write " + tmp);
  }
  fs::rename(tmp, out + "/atlas.txt", ec);
  if (ec) return Fail("cannot write " + out + "/atlas.txt: " + ec.message());
  std::printf("atlas-pack: %zu sprites on %d pages:", sprites.size(), pages);
  for (const auto& img : images) std::printf(" %d x %d", img.w, img.h);
  std::printf("\n");
  return 0;
}
