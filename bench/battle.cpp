// The battle's frame costs (each checks that its battle stayed in play for every timed
// iteration and prints what it held: bench/in_play.h, which says why these worlds are upper
// bounds the real game never reaches): 300 enemies walking three roads with 100 effects running; the
// nearest-enemy search with 300 in play; the dense battle kept in play (300 to 10,000 enemies
// that die and are replaced, 40 or 100 towers firing on their own, coins paid) beside its
// floors, with the ns each enemy adds and its ratio to the 300-enemy case (linear: flat); the dense frame with 40 towers of every kind turned into a picture; the same
// frame with the power-ups at work (two groups of soldiers fighting, a poison pond on the road
// and a rain of fire falling); and the bot playing a 12-wave level, against real time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <utility>

#include "battle/enemy.h"
#include "battle/enemy_move.h"
#include "battle/hud/main_code_gameplay.h"
#include "battle/the_enemy_pooling.h"
#include "battle/the_level.h"
#include "battle/the_obj_pooling_manager.h"
#include "battle/the_road.h"
#include "battle/bullets.h"
#include "battle/play_area.h"
#include "battle/soldier.h"
#include "battle/supporter.h"
#include "battle/hud/the_skill_manager.h"
#include "battle/tower.h"
#include "bench/dense_battle.h"
#include "bench/in_play.h"
#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "core/the_game_status_manager.h"
#include "platform/camera.h"
#include "platform/draw/picture.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/templates.h"
#include "tools/bot/bot.h"

namespace {

// A battle world on a level template with every pool filled, and `enemies` walking.
struct World {
  eng::Harness h{eng::HarnessOptions{.seed = 3, .assetsRoot = KEL_TEST_ASSETS}};
  TheLevel* level = nullptr;
  int target = 0;       // the crowd Refill keeps
  int hp = 1 << 29;     // each enemy's hit points
  size_t nextRoad = 0, nextKind = 0;
  long long released = 0;

  // `lasting`: the enemies cannot be killed (a frame of a fixed crowd).
  explicit World(int enemies, int effects, const char* levelPath = "Levels/LEVEL_10", bool lasting = true) : target(enemies) {
    eng::Log::SetEcho(false);
    eng::Engine& e = h.engine();
    e.CreateObject("TheDataManager")->AddComponent<TheDataManager>();
    h.Step(1);
    auto* cam = e.CreateObject("Main Camera");
    cam->transform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<eng::Camera>();
    auto* pools = e.CreateObject("Pools")->AddComponent<TheObjPoolingManager>();
    for (int i = 0; i < eng::EnumCount<ITEMS_POOLING>(); ++i) {
      TheObjPoolingManager::OBJ_POOLING p;
      p.eItem = static_cast<ITEMS_POOLING>(i);
      p.objTemplate.path = "Effects/" + eng::EnumName(p.eItem);
      p.iNumberOfArray = 120;
      pools->LIST_OBJ_POOLING.push_back(p);
    }
    e.CreateObject("EnemyPools")->AddComponent<TheEnemyPooling>();
    eng::Instantiate(eng::Resources::LoadTemplate(levelPath), nullptr);
    h.Step(1);
    level = TheLevel::Instance.get();
    h.StepSeconds(0.6);  // planned; marks shown
    level->iCurrentHeart = 1 << 29;  // the crowd getting through costs hearts, never the battle
    auto& roads = level->LIST_THE_ROAD;
    auto* pool = TheEnemyPooling::Instance->GetZombiePool(level->LIST_CONFIG_ENEMY_FOR_LEVEL.front());
    for (int i = 0; i < enemies; ++i) {
      Enemy* en = pool->GetEnemy();
      en->gameObject()->SetActive(true);
      en->m_EnemyMove->SetRoad(roads[static_cast<size_t>(i) % roads.size()].get());
      en->SetStatus(Enemy::STATUS::Init);
    }
    h.Step(1);
    // Spread them along their roads, and make them last.
    for (auto& r : TheEnemyPooling::Instance->LIST_ENEMY_IN_GAMEPLAY) {
      Enemy* en = r.get();
      if (!en) continue;
      TheRoad* road = en->m_EnemyMove->m_theRoad.get();
      int seg = eng::Random::Range(0, std::max(1, road->iTotalPos - 1));
      eng::Vec2 p = road->PointAt(seg);
      en->transform().SetPosition({p.x, p.y, p.y});
      en->m_EnemyMove->iIndexTheRoad = seg;
      if (lasting) en->HEALTH.iOriginalHp = en->HEALTH.iCurrentHp = hp;
    }
    for (int i = 0; i < effects; ++i) {
      auto kind = static_cast<ITEMS_POOLING>(i % eng::EnumCount<ITEMS_POOLING>());
      if (eng::GameObject* fx = pools->GetObj(kind).GetItem()) {
        fx->transform().SetPosition({eng::Random::Range(-8.0f, 8.0f), eng::Random::Range(-4.0f, 4.0f), 0});
        fx->SetActive(true);
      }
    }
  }
  static int InPlay() {
    int n = 0;
    for (auto& r : TheEnemyPooling::Instance->LIST_ENEMY_IN_GAMEPLAY) n += r && r->ALIVE;
    return n;
  }
  // The crowd counted as it changes (a count of the whole list each frame would be a frame's
  // work of its own at 10,000): an enemy that dies or gets through leaves it.
  struct Leaving {
    int left = 0;
    void On(Enemy*) { ++left; }
  } leaving;
  int alive = -1;  // from the first Refill
  // Releases enemies of the level's kinds down its roads, in turn, until the crowd is whole
  // again: those killed or through come again from a road's start, as a wave would send them.
  void Refill() {
    auto& roads = level->LIST_THE_ROAD;
    auto& kinds = level->LIST_CONFIG_ENEMY_FOR_LEVEL;
    if (alive < 0) {
      TheEventManager::OnEnemyIsDetroyOnRoad.Subscribe(&leaving, &Leaving::On);
      TheEventManager::OnEnemyCompletedRoad.Subscribe(&leaving, &Leaving::On);
      alive = InPlay();
    }
    alive -= std::exchange(leaving.left, 0);
    for (int& n = alive; n < target; ++n) {
      auto* pool = TheEnemyPooling::Instance->GetZombiePool(kinds[nextKind++ % kinds.size()]);
      Enemy* e = pool ? pool->GetEnemy() : nullptr;
      if (!e) break;
      e->gameObject()->SetActive(true);
      e->m_EnemyMove->SetRoad(roads[nextRoad++ % roads.size()].get());
      e->SetStatus(Enemy::STATUS::Init);
      e->HEALTH.iOriginalHp = e->HEALTH.iCurrentHp = hp;
      ++released;
    }
  }
  ~World() {
    TheEventManager::OnEnemyIsDetroyOnRoad.Unsubscribe(&leaving, &Leaving::On);
    TheEventManager::OnEnemyCompletedRoad.Unsubscribe(&leaving, &Leaving::On);
  }
  // Whether the count kept is the crowd's (a benchmark that trusted a wrong one would measure
  // another crowd than its name says).
  bool CountHolds() const { return alive - leaving.left == InPlay(); }
};

void BM_BattleFrame_300Enemies_100Effects(benchmark::State& state) {
  World w(300, 100);
  bench::PlayCheck play(300);
  for (auto _ : state) {
    w.h.Step(1);
    w.Refill();
    play.Frame();
  }
  play.Finish(state);
}
BENCHMARK(BM_BattleFrame_300Enemies_100Effects)->Unit(benchmark::kMicrosecond);

void BM_FindNearestEnemy_300InPlay(benchmark::State& state) {
  World w(300, 0);
  TheEnemyPooling& pools = *TheEnemyPooling::Instance.get();
  float x = -8;
  bench::PlayCheck play(300);
  for (auto _ : state) {
    x = x > 8 ? -8 : x + 0.37f;
    benchmark::DoNotOptimize(pools.FindNearestEnemy({x, 0.5f}, 3.0f, ENEMY_KIND::All));
    play.Frame();
  }
  play.Finish(state);
}
BENCHMARK(BM_FindNearestEnemy_300InPlay);

// `towers` towers of every kind at mixed levels, in rows of ten across the map.
void PlaceTowers(int towers) {
  const TOWER kinds[] = {TOWER::tower_archer, TOWER::tower_magic, TOWER::tower_cannonner, TOWER::tower_gunmen,
                         TOWER::tower_poison, TOWER::tower_rocket_laucher, TOWER::tower_thunder};
  const int rows = (towers + 9) / 10;
  for (int i = 0; i < towers; ++i) {
    TOWER k = kinds[i % 7];
    eng::Vec3 at{-8.0f + 16.0f * static_cast<float>(i % 10) / 9.0f,
                 -3.5f + 7.0f * static_cast<float>(i / 10) / static_cast<float>(std::max(1, rows - 1)), 0};
    eng::GameObject* t = eng::Instantiate(eng::Resources::LoadTemplate("Towers/" + eng::EnumName(k)), at);
    if (auto* tower = t ? t->GetComponent<Tower>() : nullptr) tower->eTowerLevel = static_cast<TOWER_LEVEL>(i % 4);
  }
}

// 40 towers of every kind at mixed levels around the map, firing at 300 enemies.
struct DenseWorld : World {
  explicit DenseWorld(int enemies = 300, int towers = 40) : World(enemies, 60) {
    PlaceTowers(towers);
    h.StepSeconds(2.0);  // volleys under way
  }
};

double ThreadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The floor of a frame: the engine stepping a world with nothing in it.
double EmptyFrameMicros() {
  eng::Harness empty{eng::HarnessOptions{.seed = 3, .assetsRoot = KEL_TEST_ASSETS}};
  constexpr int kFrames = 2000;
  auto t0 = std::chrono::steady_clock::now();
  empty.Step(kFrames);
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / kFrames;
}

// The floor of a battle frame: the same level with no enemy and no tower in it.
double EmptyLevelFrameMicros() {
  World w(0, 0);
  constexpr int kFrames = 600;
  auto t0 = std::chrono::steady_clock::now();
  w.h.Step(kFrames);
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / kFrames;
}

// The dense battle kept in play: the enemies have the hit points of the level's last wave and
// can die; the towers find, fire at and kill them on their own, the level pays their coins, and
// every enemy killed or through is replaced, as a wave would release it, at the start of a
// road, so that the crowd stays the same size for the whole run.
struct KeptInPlayWorld : World {
  KeptInPlayWorld(int enemies, int towers) : World(enemies, 60, "Levels/LEVEL_10", false) {
    hp = 1;
    level->iCurrentHeart = 1 << 29;  // the crowd getting through costs hearts, never the battle
    if (auto& kinds = level->LIST_CONFIG_ENEMY_FOR_LEVEL; !kinds.empty())
      if (auto* pool = TheEnemyPooling::Instance->GetZombiePool(kinds.front()); pool && !pool->LIST_ENEMY.empty())
        if (Enemy* e = pool->LIST_ENEMY.front().get(); e && e->DATA) hp = e->DATA->GetHp(level->iMAX_WAVE_CONFIG, level->iMAX_WAVE_CONFIG);
    for (auto& r : TheEnemyPooling::Instance->LIST_ENEMY_IN_GAMEPLAY)
      if (Enemy* e = r.get()) e->HEALTH.iOriginalHp = e->HEALTH.iCurrentHp = hp;
    PlaceTowers(towers);
    h.StepSeconds(3.0);  // volleys under way, the first enemies killed and replaced
    Refill();
  }
};

// Args: enemies in play, towers firing. Each timed step is one frame and the releases that
// keep the crowd whole. The floors, measured in the same run: an engine with nothing in it,
// and the same level with no enemy and no tower.
void BM_DenseFrame_KeptInPlay(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0)), towers = static_cast<int>(state.range(1));
  const double floorLevel = EmptyLevelFrameMicros();
  KeptInPlayWorld w(enemies, towers);
  const double floorEngine = EmptyFrameMicros();
  const long long released0 = w.released;
  const int coins0 = w.level->iOriginalCoin;
  const double time0 = w.h.engine().time().time;
  double inFlight = 0, inPlay = 0;
  long long samples = 0, frames = 0;
  bench::PlayCheck play(enemies);
  double frameUs = 0;  // of this thread's CPU: a loaded machine's waits for a core left out
  for (auto _ : state) {
    const double f0 = ThreadCpuMicros();
    w.h.Step(1);
    w.Refill();
    frameUs += ThreadCpuMicros() - f0;
    play.Frame();
    if (++frames % 16 == 0) {
      state.PauseTiming();
      inFlight += bench::ProjectilesInFlight();
      inPlay += World::InPlay();
      ++samples;
      state.ResumeTiming();
    }
  }
  const double gameSeconds = std::max(1e-9, w.h.engine().time().time - time0);
  state.counters["floor_empty_engine_us"] = floorEngine;
  state.counters["floor_empty_level_us"] = floorLevel;
  // What each enemy adds to a frame, beyond the level's own: flat from 300 to 10,000 when the
  // frame stays linear.
  const double nsPerEnemy = frames ? (frameUs / static_cast<double>(frames) - floorLevel) * 1000 / enemies : 0;
  state.counters["ns_per_enemy"] = nsPerEnemy;
  // Beside the 300-enemy case of the same towers measured before it in this run: the figure
  // that says whether the frame stayed linear (1.3 at most by 10,000).
  static std::map<int, double> nsAt300;  // by towers
  if (enemies == 300) nsAt300[towers] = nsPerEnemy;
  if (auto it = nsAt300.find(towers); it != nsAt300.end() && it->second > 0) state.counters["ratio_to_300"] = nsPerEnemy / it->second;
  if (!w.CountHolds()) state.SkipWithError("the crowd kept by counting is not the crowd in play");
  play.Finish(state);
  state.counters["enemies_alive_mean"] = samples ? inPlay / static_cast<double>(samples) : 0;
  state.counters["projectiles_mean"] = samples ? inFlight / static_cast<double>(samples) : 0;
  state.counters["replaced_per_s"] = static_cast<double>(w.released - released0) / gameSeconds;
  state.counters["coins_per_s"] = (w.level->iOriginalCoin - coins0) / gameSeconds;
}
BENCHMARK(BM_DenseFrame_KeptInPlay)
    ->Args({300, 40})
    ->Args({1000, 40})
    ->Args({3000, 40})
    ->Args({10000, 40})
    ->Args({300, 100})
    ->Args({1000, 100})
    ->Args({3000, 100})
    ->Unit(benchmark::kMicrosecond);

// The dense frame with the power-ups at work: a group of three and a group of two soldiers
// fighting on two roads, a poison pond on a third, and fireballs falling 0.3 s apart without end.
struct PowerUpWorld : DenseWorld {
  TheSkillManager* skills = nullptr;
  eng::Ref<Supporter> pond;
  eng::Vec2 pondAt;

  PowerUpWorld() {
    skills = h.engine().CreateObject("Skills")->AddComponent<TheSkillManager>();
    auto& roads = level->LIST_THE_ROAD;
    const char* groups[] = {"Skills/Reinforcements_3Mans", "Skills/Reinforcements_2Mans"};
    for (size_t g = 0; g < 2; ++g) {
      eng::Vec2 at = InPlayPointOf(*roads[g % roads.size()]);
      eng::Instantiate(eng::Resources::LoadTemplate(groups[g]), {at.x, at.y, at.y});
    }
    pondAt = InPlayPointOf(*roads[2 % roads.size()]);
    h.Step(1);
    // They outlast the measurement: no death, no end of life.
    for (auto& r : h.engine().roots())
      for (Soldier* s : r->GetComponentsInChildren<Soldier>()) {
        s->iCurrentHP = 1 << 29;
        s->fTimelife = 1e6f;
        s->TimeLife();
      }
    skills->StartCoroutine(skills->IEFireFromSky(1 << 20, {0, 0}));
    KeepPond();
    h.StepSeconds(1.0);  // the fight joined, the fire falling
  }
  static eng::Vec2 InPlayPointOf(const TheRoad& road) {
    for (int i = road.iTotalPos / 2; i < road.iTotalPos; ++i)
      if (InPlayArea(road.PointAt(i))) return road.PointAt(i);
    return road.PointAt(road.iTotalPos / 2);
  }
  void KeepPond() {  // a pond lasts 10 s; the player lays the next
    if (pond) return;
    eng::GameObject* g = eng::Instantiate(eng::Resources::LoadTemplate("Skills/PondOfPoison"), {pondAt.x, pondAt.y, pondAt.y});
    pond = g ? g->GetComponent<Supporter>() : nullptr;
  }
  int Fighting() {
    int n = 0;
    for (auto& r : h.engine().roots())
      for (Soldier* s : r->GetComponentsInChildren<Soldier>()) n += s->CURRENT_ENEMY.get() != nullptr;
    return n;
  }
};

void BM_DenseFrame_Update_PowerUps(benchmark::State& state) {
  PowerUpWorld w;
  double sum = 0, fighting = 0, fire = 0;
  bench::PlayCheck play(300);
  for (auto _ : state) {
    state.PauseTiming();
    const int inFlight = bench::TopUpProjectiles(200);
    w.KeepPond();
    w.Refill();
    state.ResumeTiming();
    w.h.Step(1);
    play.Frame();
    sum += inFlight;
    state.PauseTiming();
    fighting += w.Fighting();
    for (auto& r : TheObjPoolingManager::Instance->GetObj(ITEMS_POOLING::FireFromSky).Array) fire += r && r->activeInHierarchy();
    state.ResumeTiming();
  }
  double n = state.iterations() ? static_cast<double>(state.iterations()) : 1;
  play.Finish(state, 200);
  state.counters["projectiles_mean"] = sum / n;
  state.counters["soldiers_with_target"] = fighting / n;
  state.counters["fireballs_falling"] = fire / n;
}
BENCHMARK(BM_DenseFrame_Update_PowerUps)->Unit(benchmark::kMicrosecond);

void BM_DenseFrame_Picture(benchmark::State& state) {
  DenseWorld w;
  eng::Picture pic;
  bench::PlayCheck play(300);
  for (auto _ : state) {
    eng::BuildPicture(w.h.engine(), pic);
    benchmark::DoNotOptimize(pic);
    play.Frame();
  }
  play.Finish(state);
}
BENCHMARK(BM_DenseFrame_Picture)->Unit(benchmark::kMicrosecond);

void BM_BotPlaysA12WaveLevel(benchmark::State& state) {
  double game = 0, wall = 0;
  for (auto _ : state) {
    BotOptions o;
    o.level = 5;  // twelve waves, a boss on the last
    o.assetsDir = KEL_TEST_ASSETS;
    BotResult r = PlayLevel(o);
    game += r.gameSeconds;
    wall += r.wallSeconds;
  }
  state.counters["times_real_time"] = wall > 0 ? game / wall : 0;
  // The machine is shared: its load says how far the wall time is the program's own.
  double load = 0;
  if (getloadavg(&load, 1) == 1) state.counters["load_average"] = load;
}
BENCHMARK(BM_BotPlaysA12WaveLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
