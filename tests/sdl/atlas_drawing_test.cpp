// Drawing from the atlas pages in batches paints what the picture describes: every level's
// battle, the gallery and a battle in full swing, drawn once the reference way (every sprite a
// copy of its own picture, in the picture's order) and once batched, match pixel for pixel
// within a small tolerance. Both are drawn from the same frame, so nothing but the drawing
// differs. The batched way keeps the still head of a picture between frames: a frame drawn
// over the kept head, and the first frame after a change beneath it (a tower built or sold on
// a spot, a smaller window, another scene), must match too; so must a battle in play drawn over
// what of it stands still. It needs a display with an accelerated renderer: CTest runs it under Xvfb, whose
// Mesa renders OpenGL.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/enemy.h"
#include "battle/hud/the_button_tower.h"
#include "battle/enemy_move.h"
#include "battle/hud/main_code_gameplay.h"
#include "battle/the_enemy_pooling.h"
#include "battle/the_level.h"
#include "battle/the_road.h"
#include "battle/tower.h"
#include "platform/enum.h"
#include "platform/random.h"
#include "core/the_data_manager.h"
#include "platform/atlas_page.h"
#include "platform/camera.h"
#include "platform/draw/picture.h"
#include "platform/draw/renderers.h"
#include "platform/draw/sprites.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/sdl/painter.h"
#include "platform/templates.h"

// Leak checks are off in this program: fontconfig and the GL driver keep allocations for the
// life of the process; the other tests check ours.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

constexpr int kW = 1920, kH = 1080;
// Per colour channel, out of 255: the two ways sample the same texels at the same places, but
// a texture's edge and a turned copy may round a step apart.
constexpr int kTolerance = 12;

// A picture of one sprite at its own size, in the middle of the window's left half.
eng::Picture OneSpriteAtItsSize(const eng::SpriteInfo* sprite) {
  eng::Picture pic;
  pic.width = kW;
  pic.height = kH;
  eng::DrawCommand c;
  c.sprite = sprite;
  c.center = {600, 500};
  c.size = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
  pic.commands.push_back(c);
  return pic;
}

struct Canvas {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<eng::Painter> painter;
  std::string error;

  Canvas() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
      error = SDL_GetError();
      return;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // as the game's window asks
    window = SDL_CreateWindow("atlas", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) {
      error = std::string("no accelerated renderer on this display: ") + SDL_GetError();
      return;
    }
    // The software renderer blits copies on whole pixels and fills triangles unfiltered, so
    // its batched frame is not the GPU's; this compares what players' machines draw.
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) {
      error = std::string("the renderer '") + info.name + "' is SDL's software one; this needs an accelerated one (Xvfb has Mesa's)";
      return;
    }
    painter = std::make_unique<eng::Painter>(renderer);
    if (!painter->ResolveFonts(error)) painter.reset();
  }
  ~Canvas() {
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // A painter that holds nothing yet.
  void Renew() {
    painter = std::make_unique<eng::Painter>(renderer);
    if (!painter->ResolveFonts(error)) painter.reset();
  }
  std::vector<uint32_t> Draw(const eng::Picture& pic, eng::Painter::Path path) {
    painter->SetPath(path);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    painter->Draw(pic, {0, 0, pic.width, pic.height});
    std::vector<uint32_t> px(static_cast<size_t>(kW) * kH);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kW * 4);
    return px;
  }
};

void SavePng(const std::vector<uint32_t>& px, const std::string& file) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(px.data()), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
  if (s) IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
}

// Both pictures of a failing case, kept for a look.
std::string Keep(std::string what, const std::vector<uint32_t>& ref, const std::vector<uint32_t>& got) {
  std::replace(what.begin(), what.end(), ' ', '_');
  std::string base = ::testing::TempDir() + "atlas_" + what;
  SavePng(ref, base + "_reference.png");
  SavePng(got, base + "_batched.png");
  return base + "_{reference,batched}.png";
}

int Step(uint32_t a, uint32_t b) {
  int d = 0;
  for (int s : {0, 8, 16}) d = std::max(d, std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)));
  return d;
}

// The first pixel beyond the tolerance, as "x,y: reference #rrggbb, batched #rrggbb", or "".
std::string FirstDifference(const std::vector<uint32_t>& ref, const std::vector<uint32_t>& got, int& worst) {
  std::string first;
  worst = 0;
  for (size_t i = 0; i < ref.size(); ++i) {
    if (ref[i] == got[i]) continue;
    int d = Step(ref[i], got[i]);
    worst = std::max(worst, d);
    if (d > kTolerance && first.empty()) {
      char b[96];
      std::snprintf(b, sizeof b, "%zu,%zu: reference #%06x, batched #%06x", i % kW, i / kW, ref[i] & 0xffffff, got[i] & 0xffffff);
      first = b;
    }
  }
  return first;
}

class AtlasDrawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    eng::Resources::SetRoot(KEL_TEST_ASSETS);
    canvas_ = new Canvas();
  }
  static void TearDownTestSuite() {
    delete canvas_;
    canvas_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(canvas_->painter) << canvas_->error;
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Warning);
    Fresh();
  }
  void Fresh() {
    h_.reset();
    h_ = std::make_unique<eng::Harness>(eng::HarnessOptions{.seed = 5, .assetsRoot = KEL_TEST_ASSETS});
  }
  void TearDown() override { h_.reset(); }

  void Battle(int levelIndex) {
    ASSERT_TRUE(h_->OpenScene("Boot"));
    h_->StepSeconds(0.3);
    TheDataManager::THE_PLAYER_DATA.iCurrentLevel = levelIndex;
    ASSERT_TRUE(h_->OpenScene("Gameplay"));
    h_->StepSeconds(1.5);  // the curtain up, the wave marks shown
  }
  // The frame drawn both ways; the pages must have been used for it to prove anything.
  void ExpectSamePicture(const std::string& what) {
    eng::Picture pic;
    eng::BuildPicture(h_->engine(), pic);
    ExpectSamePicture(pic, what);
  }
  void ExpectSamePicture(const eng::Picture& pic, const std::string& what) {
    ASSERT_FALSE(pic.commands.empty()) << what;
    auto ref = canvas_->Draw(pic, eng::Painter::Path::Reference);
    auto got = canvas_->Draw(pic, eng::Painter::Path::Batched);
    int worst = 0;
    std::string diff = FirstDifference(ref, got, worst);
    EXPECT_EQ(diff, "") << what << " differs (worst channel step " << worst << "); the two pictures: " << Keep(what, ref, got);
    bool fromPages = false;
    for (const auto& c : pic.commands) fromPages = fromPages || (c.sprite && c.sprite->atlas.page >= 0);
    EXPECT_TRUE(fromPages) << what << " draws nothing from the atlas";
  }
  // Frames drawn batched, the game stepping between them, until the painter keeps the still
  // layer (the number of its commands), or 0 when it never does. A command that ended a layer
  // is left out of the next for a while (half a second the first time).
  int SettleStillHead() {
    for (int frame = 0; frame < 240; ++frame) {
      eng::Picture pic;
      eng::BuildPicture(h_->engine(), pic);
      canvas_->Draw(pic, eng::Painter::Path::Batched);
      if (int kept = canvas_->painter->counts().stillCommands) return kept;
      h_->Step(1);
    }
    return 0;
  }
  // The first level's battle with twenty enemies of each kind along its roads and fourteen
  // towers of every kind and level shooting at them.
  void FullSwing();
  static Canvas* canvas_;
  std::unique_ptr<eng::Harness> h_;
};
Canvas* AtlasDrawing::canvas_ = nullptr;

TEST_F(AtlasDrawing, EveryLevelLooksTheSameFromThePages) {
  ASSERT_FALSE(eng::Sprites::Pages().empty()) << "the build packs no atlas";
  int levels = 0;
  while (eng::Resources::Exists(MainCode_Gameplay::LevelPath(levels))) ++levels;
  ASSERT_GT(levels, 0);
  for (int i = 0; i < levels; ++i) {
    Fresh();
    Battle(i);
    ExpectSamePicture("level " + std::to_string(i + 1));
  }
}

// Enemies walking every road (turned and mirrored as they go), towers of every kind shooting
// at them, projectiles in flight, health bars: the frame where the order matters most.
TEST_F(AtlasDrawing, ABattleInFullSwingLooksTheSameFromThePages) {
  ASSERT_NO_FATAL_FAILURE(FullSwing());
  ExpectSamePicture("a battle in full swing");
}

// In play the map, the spots and the idle towers stay in the still layer while the crowd walks
// among them, in front of some and behind others: the frames drawn over it match.
TEST_F(AtlasDrawing, ABattleInPlayKeepsWhatStandsStillAndLooksTheSame) {
  ASSERT_NO_FATAL_FAILURE(FullSwing());
  int over = 0, repainted = 0;
  constexpr int kFrames = 40;
  for (int frame = 0; frame < kFrames; ++frame) {
    h_->Step(1);
    eng::Picture pic;
    eng::BuildPicture(h_->engine(), pic);
    if (frame % 10 == 9) ExpectSamePicture(pic, "a battle in play, frame " + std::to_string(frame));
    else canvas_->Draw(pic, eng::Painter::Path::Batched);
    over += canvas_->painter->counts().stillCommands > 0;
    repainted += canvas_->painter->counts().stillPainted;
  }
  EXPECT_GE(over, kFrames * 3 / 4) << "frames drawn over the still layer";
  EXPECT_LE(repainted, kFrames / 4) << "frames that painted the layer anew";
}

void AtlasDrawing::FullSwing() {
  Battle(0);
  TheLevel* level = TheLevel::Instance.get();
  ASSERT_NE(level, nullptr);
  ASSERT_FALSE(level->LIST_THE_ROAD.empty());
  auto& roads = level->LIST_THE_ROAD;
  for (size_t k = 0; k < level->LIST_CONFIG_ENEMY_FOR_LEVEL.size(); ++k) {
    auto* pool = TheEnemyPooling::Instance->GetZombiePool(level->LIST_CONFIG_ENEMY_FOR_LEVEL[k]);
    for (int i = 0; pool && i < 20; ++i) {
      Enemy* en = pool->GetEnemy();
      if (!en) break;
      en->gameObject()->SetActive(true);
      en->m_EnemyMove->SetRoad(roads[static_cast<size_t>(i) % roads.size()].get());
      en->SetStatus(Enemy::STATUS::Init);
    }
  }
  h_->Step(1);
  for (auto& r : TheEnemyPooling::Instance->LIST_ENEMY_IN_GAMEPLAY) {
    TheRoad* road = r->m_EnemyMove->m_theRoad.get();
    int seg = eng::Random::Range(0, std::max(1, road->iTotalPos - 1));
    eng::Vec2 p = road->PointAt(seg);
    r->transform().SetPosition({p.x, p.y, p.y});
    r->m_EnemyMove->iIndexTheRoad = seg;
    r->HEALTH.iOriginalHp = 1000;
    r->HEALTH.iCurrentHp = 400 + eng::Random::Range(0, 600);  // health bars part full
  }
  const TOWER kinds[] = {TOWER::tower_archer, TOWER::tower_magic, TOWER::tower_cannonner, TOWER::tower_gunmen,
                         TOWER::tower_poison, TOWER::tower_rocket_laucher, TOWER::tower_thunder};
  for (int i = 0; i < 14; ++i) {
    eng::Vec3 at{-7.5f + 15.0f * static_cast<float>(i % 7) / 6.0f, i < 7 ? -2.5f : 2.0f, 0};
    eng::GameObject* t = eng::Instantiate(eng::Resources::LoadTemplate("Towers/" + eng::EnumName(kinds[i % 7])), at);
    ASSERT_NE(t, nullptr);
    if (auto* tower = t->GetComponent<Tower>()) tower->eTowerLevel = static_cast<TOWER_LEVEL>(i % 4);
  }
  h_->StepSeconds(1.2);  // volleys under way
  ASSERT_GT(TheEnemyPooling::Instance->LIST_ENEMY_IN_GAMEPLAY.size(), 20u);
}

// A frame drawn over the kept head matches, a tower just built on it included; so does the
// first frame after each change beneath it, which must not show what the kept texture holds.
TEST_F(AtlasDrawing, AChangeBeneathTheStillHeadShowsAtOnce) {
  ASSERT_TRUE(h_->OpenScene("Boot"));
  h_->StepSeconds(0.3);
  TheDataManager::THE_PLAYER_DATA.iCurrentLevel = 0;
  TheDataManager::THE_PLAYER_DATA.GAME_DIFFICUFT = DIFFICUFT::Hard;  // no tutorial over the map
  ASSERT_TRUE(h_->OpenScene("Gameplay"));
  h_->StepSeconds(1.5);
  TheLevel* level = TheLevel::Instance.get();
  ASSERT_NE(level, nullptr);
  eng::Transform* spots = level->transform().Find("TowerPos");
  ASSERT_TRUE(spots && spots->childCount() > 0);
  const eng::Vec2 spot = spots->GetChild(0)->position().xy();
  level->iOriginalCoin = 100000;
  eng::SpriteRenderer* map = nullptr;
  for (auto& r : h_->engine().roots())
    for (eng::SpriteRenderer* sr : r->GetComponentsInChildren<eng::SpriteRenderer>())
      if (sr->sprite.rfind("Maps/level_", 0) == 0) map = sr;
  ASSERT_NE(map, nullptr) << "no map drawn in the battle";

  // Drawn both ways; `kept` says whether the batched frame must be drawn over a kept head or
  // must not be (a change beneath it); unset, either may be.
  auto expectFrame = [&](const std::string& what, std::optional<bool> kept) {
    eng::Picture pic;
    eng::BuildPicture(h_->engine(), pic);
    ExpectSamePicture(pic, what);
    if (kept == true) {
      EXPECT_GT(canvas_->painter->counts().stillCommands, 0) << what << " was not drawn over the kept head";
    } else if (kept == false) {
      EXPECT_EQ(canvas_->painter->counts().stillCommands, 0) << what << " is drawn over the head kept before it";
    }
  };

  // The first level's battle before its waves holds little beyond its map, less than a layer
  // must paint to be kept: a lower bar lets it show how the layer is kept and let go.
  canvas_->painter->SetStillMinimumScreens(0.5);
  ASSERT_GT(SettleStillHead(), 0) << "the battle's map is never kept";
  expectFrame("a battle over its kept head", true);

  // A tower built over the map (its range circle among the marks on the ground).
  h_->TouchWorld(spot);
  ASSERT_TRUE(h_->PressButton("BuildBoards/Canvas/BuyBoard/Buy_tower_archer"));
  h_->Step(1);
  expectFrame("a tower just built", std::nullopt);
  ASSERT_GT(SettleStillHead(), 0);
  expectFrame("a new tower over the kept head", true);

  map->color = {0.6f, 0.7f, 0.8f, 1};
  expectFrame("the map tinted", false);
  ASSERT_GT(SettleStillHead(), 0) << "the tinted map is never kept";
  expectFrame("the tinted map over its kept head", true);

  map->transform().SetLocalPosition(map->transform().localPosition + eng::Vec3{0.01f, 0, 0});  // one picture pixel
  expectFrame("the map moved a pixel", false);

  ASSERT_GT(SettleStillHead(), 0);
  eng::Screen::SetSize(1280, 720);
  expectFrame("a smaller window", false);
  ASSERT_GT(SettleStillHead(), 0) << "the smaller window's map is never kept";
  expectFrame("a smaller window over its kept head", true);
  eng::Screen::SetSize(kW, kH);
  expectFrame("the window made whole again", false);

  ASSERT_GT(SettleStillHead(), 0);
  ASSERT_TRUE(h_->OpenScene("Gallery"));
  h_->Step(30);
  expectFrame("another scene", false);
}

TEST_F(AtlasDrawing, TheGalleryLooksTheSameFromThePages) {
  ASSERT_TRUE(h_->OpenScene("Gallery"));
  h_->Step(30);
  ExpectSamePicture("the gallery");
}

// A page becomes a texture of the sprites drawn from it: the family of a sprite drawn comes
// along (an enemy's other frames), a kind not drawn stays on disk.
TEST_F(AtlasDrawing, APageHoldsTheFamiliesDrawnFromItAndNoOther) {
  canvas_->Renew();
  ASSERT_TRUE(canvas_->painter) << canvas_->error;
  const eng::SpriteInfo* drawn = eng::Sprites::Find("Enemies/enemy_wofl_blue/walk_0");
  const eng::SpriteInfo* sibling = eng::Sprites::Find("Enemies/enemy_wofl_blue/walk_1");
  const eng::SpriteInfo* other = eng::Sprites::Find("Enemies/boss_bear/walk_0");
  ASSERT_TRUE(drawn && sibling && other);
  ASSERT_GE(drawn->atlas.page, 0);
  ASSERT_EQ(sibling->atlas.page, drawn->atlas.page);
  ASSERT_EQ(other->atlas.page, drawn->atlas.page) << "the test needs two kinds on one page";
  eng::Picture pic = OneSpriteAtItsSize(drawn);
  ExpectSamePicture(pic, "one wolf");
  eng::LivePages::Place at;
  EXPECT_TRUE(canvas_->painter->pages().Where(*drawn, at));
  EXPECT_TRUE(canvas_->painter->pages().Where(*sibling, at));
  EXPECT_FALSE(canvas_->painter->pages().Where(*other, at));
}

// Sprites first drawn in a later frame join their page: when the texture has no room the
// page is laid out afresh, and the sprites drawn before, now elsewhere, still look the same.
TEST_F(AtlasDrawing, ScreensDrawnOneAfterTheOtherLookTheSameFromTheGrowingPages) {
  canvas_->Renew();
  ASSERT_TRUE(canvas_->painter) << canvas_->error;
  ASSERT_TRUE(h_->OpenScene("Boot"));
  h_->StepSeconds(0.3);
  ASSERT_TRUE(h_->OpenScene("Menu"));
  h_->StepSeconds(1.5);
  eng::Picture menu;
  eng::BuildPicture(h_->engine(), menu);
  ExpectSamePicture(menu, "the title screen");
  const eng::SpriteInfo* tower = eng::Sprites::Find("Towers/archer_3");
  ASSERT_NE(tower, nullptr);
  eng::LivePages::Place before, after;
  ASSERT_TRUE(canvas_->painter->pages().Where(*tower, before)) << "the title screen shows an archer tower";

  TheDataManager::THE_PLAYER_DATA.iCurrentLevel = 9;
  ASSERT_TRUE(h_->OpenScene("Gameplay"));
  h_->StepSeconds(1.5);
  ExpectSamePicture("a battle after the title screen");
  ASSERT_TRUE(canvas_->painter->pages().Where(*tower, after));
  EXPECT_TRUE(after.texture != before.texture || after.x != before.x || after.y != before.y)
      << "the battle's sprites were expected to need a new layout of the page";
  ExpectSamePicture(menu, "the title screen again");
}

// A page that does not load is named once with its file, and its sprites are drawn from
// their own pictures.
TEST_F(AtlasDrawing, ABrokenPageIsNamedAndItsSpritesDrawnFromTheirOwnPictures) {
  namespace fs = std::filesystem;
  const eng::SpriteInfo* real = eng::Sprites::Find("Enemies/enemy_wofl_blue/walk_0");
  ASSERT_NE(real, nullptr);
  const std::string picture = real->file;  // the table, and so `real`, is let go with the root
  const int w = real->width, h = real->height;
  struct Case {
    std::string what, bytes;
  };
  const std::vector<uint8_t> good = eng::EncodePage(64, 64, std::vector<uint8_t>(64 * 64 * 4, 255).data(), {{0, 0, 64, 64, false}});
  const std::string whole(good.begin(), good.end());
  const std::vector<Case> cases{{"a missing page", ""},
                                {"a page cut short", whole.substr(0, whole.size() - 12)},
                                {"a page of another size", "KELPAGE2" + std::string("\x40\0\0\0\x20\0\0\0\0\0\0\0", 12)},
                                {"not a page", std::string(16 + 64 * 64 * 4, 0)}};
  for (const Case& k : cases) {
    fs::path root = fs::path(::testing::TempDir()) / ("kel_broken_page_" + std::to_string(&k - cases.data()));
    fs::remove_all(root);
    fs::create_directories(root / "Art/T");
    fs::create_directories(root / "Atlas");
    fs::copy_file(picture, root / "Art/T/wolf.png");
    {
      std::ofstream m(root / "Atlas/atlas.txt", std::ios::binary);
      m << "keltrovia-atlas 1\npage\tpage_0.page\t64\t64\n"
        << "sprite\tT/wolf\t0\t2\t2\t0\t0\t" << std::min(w, 60) << "\t" << std::min(h, 60) << "\t" << w << "\t" << h << "\n";
    }
    if (!k.bytes.empty()) std::ofstream(root / "Atlas/page_0.page", std::ios::binary) << k.bytes;
    canvas_->Renew();  // its fonts from the game's settings
    ASSERT_TRUE(canvas_->painter) << canvas_->error;
    eng::Resources::SetRoot(root.string());
    const eng::SpriteInfo* wolf = eng::Sprites::Find("T/wolf");
    ASSERT_NE(wolf, nullptr) << k.what;
    ASSERT_EQ(wolf->atlas.page, 0) << k.what;
    eng::Picture pic = OneSpriteAtItsSize(wolf);
    eng::Log::Clear();
    auto ref = canvas_->Draw(pic, eng::Painter::Path::Reference);
    auto got = canvas_->Draw(pic, eng::Painter::Path::Batched);
    canvas_->Draw(pic, eng::Painter::Path::Batched);
    const std::string named = "cannot load the atlas page " + (root / "Atlas/page_0.page").string();
    EXPECT_EQ(eng::Log::Count(named), 1) << k.what;
    int worst = 0;
    EXPECT_EQ(FirstDifference(ref, got, worst), "") << k.what << ": " << Keep(k.what, ref, got);
    EXPECT_NE(std::count(ref.begin(), ref.end(), 0xff000000u), static_cast<long>(ref.size())) << k.what << " drew nothing";
    eng::Resources::SetRoot(KEL_TEST_ASSETS);
    fs::remove_all(root);
  }
}

// A page whose sprites so far cover their boxes fully is held without alpha, and copied without
// blending unless faded; the first sprite with transparent pixels makes it one with alpha
// again, even where it would fit.
TEST_F(AtlasDrawing, AnOpaquePageTakesATransparentSpriteAndStillLooksTheSame) {
  namespace fs = std::filesystem;
  fs::path root = fs::path(::testing::TempDir()) / "kel_opaque_page";
  fs::remove_all(root);
  fs::create_directories(root / "Art/T");
  fs::create_directories(root / "Atlas");
  constexpr int kPage = 64;
  // Pixels as 0xAARRGGBB: a solid red square, and a small one with a green middle in a
  // transparent edge, small enough to fit the rows the first texture has to spare.
  auto solid = [](int, int) { return 0xffd02020u; };
  auto clear = [](int x, int y) { return x >= 1 && x <= 2 && y >= 1 && y <= 2 ? 0xff20c040u : 0x00000000u; };
  std::vector<uint32_t> page(static_cast<size_t>(kPage) * kPage, 0);
  struct Put {
    const char* name;
    std::function<uint32_t(int, int)> px;
    int x, side;
  };
  const std::vector<Put> puts{{"solid", solid, 2, 20}, {"clear", clear, 30, 4}};
  for (const Put& p : puts) {
    std::vector<uint32_t> own(static_cast<size_t>(p.side) * p.side);
    for (int y = 0; y < p.side; ++y)
      for (int x = 0; x < p.side; ++x) own[static_cast<size_t>(y * p.side + x)] = p.px(x, y);
    SDL_Surface* sf = SDL_CreateRGBSurfaceWithFormatFrom(own.data(), p.side, p.side, 32, p.side * 4, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(sf, nullptr);
    ASSERT_EQ(IMG_SavePNG(sf, (root / "Art/T" / (std::string(p.name) + ".png")).c_str()), 0);
    SDL_FreeSurface(sf);
    // On the page with a border of its edge repeated, as the packer lays it.
    for (int dy = -2; dy < p.side + 2; ++dy)
      for (int dx = -2; dx < p.side + 2; ++dx)
        page[static_cast<size_t>((2 + dy) * kPage + p.x + dx)] = p.px(std::clamp(dx, 0, p.side - 1), std::clamp(dy, 0, p.side - 1));
  }
  {
    // As the packer stores it: each sprite with its border a piece of its own.
    std::vector<uint8_t> rgba(page.size() * 4);
    for (size_t i = 0; i < page.size(); ++i)
      for (int c = 0; c < 4; ++c) rgba[4 * i + static_cast<size_t>(c)] = static_cast<uint8_t>(page[i] >> (c == 3 ? 24 : 16 - 8 * c));
    std::vector<eng::PagePiece> pieces;
    for (const Put& p : puts) pieces.push_back({p.x - 2, 0, p.side + 4, p.side + 4, false});
    const std::vector<uint8_t> bytes = eng::EncodePage(kPage, kPage, rgba.data(), pieces);
    std::ofstream f(root / "Atlas/page_0.page", std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ofstream m(root / "Atlas/atlas.txt", std::ios::binary);
    m << "keltrovia-atlas 1\npage\tpage_0.page\t64\t64\n";
    for (const Put& p : puts)
      m << "sprite\tT/" << p.name << "\t0\t" << p.x << "\t2\t0\t0\t" << p.side << "\t" << p.side << "\t" << p.side << "\t" << p.side << "\n";
  }
  canvas_->Renew();
  ASSERT_TRUE(canvas_->painter) << canvas_->error;
  eng::Resources::SetRoot(root.string());
  auto sprite = [&](const char* name, float x) {
    eng::DrawCommand c;
    c.sprite = eng::Sprites::Find(name);
    c.center = {x, 500};
    c.size = {80, 80};  // scaled up, so filtering reads the border too
    return c;
  };
  eng::Picture one, both;
  one.width = both.width = kW;
  one.height = both.height = kH;
  one.commands = {sprite("T/solid", 600)};
  both.commands = {sprite("T/solid", 600), sprite("T/clear", 800)};
  ASSERT_TRUE(one.commands[0].sprite && both.commands[1].sprite);
  ASSERT_EQ(both.commands[1].sprite->atlas.page, 0);
  ExpectSamePicture(one, "an opaque sprite alone");
  // Faded over a light ground, it must still blend though its page has no alpha.
  eng::Picture faded = one;
  eng::DrawCommand ground;
  ground.kind = eng::DrawCommand::Kind::Fill;
  ground.box = {500, 400, 200, 200};
  ground.color = {0.9f, 0.9f, 0.9f, 1};
  faded.commands.insert(faded.commands.begin(), ground);
  faded.commands[1].color.a = 0.4f;
  ExpectSamePicture(faded, "an opaque sprite faded");
  ExpectSamePicture(both, "then a transparent one beside it");
  eng::Resources::SetRoot(KEL_TEST_ASSETS);
  fs::remove_all(root);
}

}  // namespace
