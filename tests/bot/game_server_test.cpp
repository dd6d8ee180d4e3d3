// The campaign's game servers: a request reads back as it was written, and a game a server
// plays ends exactly as the same game played by a program of its own, also once the server
// has loaded the templates of its earlier games. The pool gives every asker its own answer,
// and a server that cannot run answers nothing instead of hanging.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/enum.h"
#include "tools/bot/game_server.h"
#include "tools/bot/server_environment.h"
#include "tools/bot/server_pool.h"

namespace {

TEST(GameRequest, ReadsBackWhatItWrites) {
  struct Case {
    int level;
    const char* mode;
    int seed;
    const char* budget;
    double fraction;
  } cases[] = {{1, "Normal", 1, "1.000000", 1.0}, {17, "Hard", 0, "0.350000", 0.35}, {30, "Nightmate", 12345, "0.050000", 0.05}};
  for (const Case& c : cases) {
    BotOptions opt;
    std::string error;
    ASSERT_TRUE(ReadGameRequest(GameRequest(c.level, c.mode, c.seed, c.budget), opt, error)) << error;
    EXPECT_EQ(opt.level, c.level);
    EXPECT_EQ(eng::EnumName(opt.mode), std::string(c.mode));
    EXPECT_EQ(opt.seed, static_cast<uint64_t>(c.seed));
    EXPECT_EQ(opt.budget, c.fraction);  // the same double as --budget reads
  }
}

TEST(GameRequest, ABadRequestNamesWhatIsWrong) {
  struct Case {
    const char* line;
    const char* named;
  } cases[] = {
      {"level=0 mode=Normal seed=1 budget=1", "level"},
      {"level=x mode=Normal seed=1 budget=1", "level"},
      {"level=3 mode=Easy seed=1 budget=1", "mode"},
      {"level=3 mode=normal seed=1 budget=1", "mode"},
      {"level=3 mode=Normal seed=-1 budget=1", "seed"},
      {"level=3 mode=Normal seed=1 budget=1.5", "budget"},
      {"level=3 mode=Normal seed=1 budget=0", "budget"},
      {"level=3 mode=Normal seed=1 budget=1 colour=red", "colour"},
      {"level=3 mode=Normal seed=1", "needs level, mode, seed and budget"},
      {"", "needs level, mode, seed and budget"},
  };
  for (const Case& c : cases) {
    BotOptions opt;
    std::string error;
    EXPECT_FALSE(ReadGameRequest(c.line, opt, error)) << c.line;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.line << ": " << error;
  }
}

std::string WithoutWallTime(const std::string& line) { return std::regex_replace(line, std::regex(" wall_seconds=[0-9.]+"), ""); }

// The result line of a program of its own.
std::string PlayAlone(int level, const char* mode, int seed, const char* budget) {
  std::string cmd = std::string("'") + KEL_BOT_PROGRAM + "' --assets '" + KEL_TEST_ASSETS + "' --bot-data '" + KEL_BOT_DATA +
                    "' --upgrades progress --level " + std::to_string(level) + " --mode " + mode + " --seed " + std::to_string(seed) +
                    " --budget " + budget + " 2>/dev/null";
  std::string last;
  if (FILE* f = popen(cmd.c_str(), "r")) {
    std::array<char, 1024> buf{};
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), f)) last = buf.data();
    pclose(f);
  }
  if (!last.empty() && last.back() == '\n') last.pop_back();
  return last;
}

TEST(GameServer, AServedGameEndsAsTheSameGameInAProgramOfItsOwn) {
  ServerPool pool(KEL_BOT_PROGRAM, {"--serve", "--assets", KEL_TEST_ASSETS, "--bot-data", KEL_BOT_DATA, "--upgrades", "progress"}, 2);
  struct Game {
    int level;
    const char* mode;
    int seed;
    const char* budget;
  } games[] = {
      {1, "Normal", 1, "0.150000"},
      {2, "Hard", 2, "0.100000"},
      {1, "Normal", 1, "0.150000"},  // again, from a server that has loaded the level already
      {2, "Nightmate", 3, "0.150000"},
  };
  std::vector<std::string> served(std::size(games));
  std::vector<std::thread> askers;
  for (size_t i = 0; i < std::size(games); ++i)
    askers.emplace_back([&, i] { served[i] = pool.Ask(GameRequest(games[i].level, games[i].mode, games[i].seed, games[i].budget), games[i].level); });
  for (auto& t : askers) t.join();
  for (size_t i = 0; i < std::size(games); ++i) {
    const Game& g = games[i];
    std::string alone = PlayAlone(g.level, g.mode, g.seed, g.budget);
    ASSERT_TRUE(alone.rfind("victory", 0) == 0 || alone.rfind("defeat", 0) == 0) << "the program alone gave '" << alone << "'";
    EXPECT_EQ(WithoutWallTime(served[i]), WithoutWallTime(alone)) << "level " << g.level << " " << g.mode << " seed " << g.seed;
  }
}

TEST(GameServer, AGameThatCannotBePlayedIsAnsweredAndTheNextIsServed) {
  ServerPool pool(KEL_BOT_PROGRAM, {"--serve", "--assets", KEL_TEST_ASSETS, "--bot-data", KEL_BOT_DATA}, 1);
  EXPECT_EQ(pool.Ask("level=99 mode=Normal seed=1 budget=1", 0).rfind("error: there is no level 99", 0), 0u);
  EXPECT_EQ(pool.Ask("level=1 mode=Easy seed=1 budget=1", 0).rfind("error: mode", 0), 0u);
  std::string next = pool.Ask(GameRequest(1, "Normal", 1, "0.050000"), 0);
  EXPECT_TRUE(next.rfind("victory", 0) == 0 || next.rfind("defeat", 0) == 0) << "a game after the errors: '" << next << "'";
}

TEST(ServerPool, EveryAskerGetsItsOwnAnswer) {
  ServerPool pool("/bin/cat", {}, 3);  // answers each line with itself
  constexpr int kAskers = 12, kEach = 20;
  std::vector<int> wrong(kAskers, 0);
  std::vector<std::thread> askers;
  for (int a = 0; a < kAskers; ++a)
    askers.emplace_back([&, a] {
      for (int k = 0; k < kEach; ++k) {
        std::string q = "asker " + std::to_string(a) + " question " + std::to_string(k);
        wrong[a] += pool.Ask(q, a % 3) != q;
      }
    });
  for (auto& t : askers) t.join();
  for (int a = 0; a < kAskers; ++a) EXPECT_EQ(wrong[a], 0) << "asker " << a;
}

// One server, held on its first request until the test lets it go: the requests that queue
// meanwhile are served highest priority first, and in the order asked among equals.
TEST(ServerPool, AFreeServerGoesToTheHighestPriorityThenToTheFirstAsked) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kel-pool-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string gate = (dir / "gate").string(), served = (dir / "served").string();
  ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
  std::string script = "while IFS= read -r l; do echo \"$l\" >> '" + served + "'; if [ \"$l\" = hold ]; then read -r _ < '" + gate +
                       "'; fi; echo \"$l\"; done";
  ServerPool pool("/bin/sh", {"-c", script}, 1);
  std::thread holder([&] { EXPECT_EQ(pool.Ask("hold", 0), "hold"); });
  // The server has taken "hold" once it is written down.
  auto servedSoFar = [&] {
    std::ifstream f(served);
    std::vector<std::string> lines;
    for (std::string l; std::getline(f, l);) lines.push_back(l);
    return lines;
  };
  while (servedSoFar().empty()) std::this_thread::yield();
  const std::pair<const char*, int> asks[] = {{"low", 1}, {"high", 9}, {"middle-first", 5}, {"middle-second", 5}};
  std::vector<std::thread> askers;
  for (size_t i = 0; i < std::size(asks); ++i) {
    askers.emplace_back([&, i] { EXPECT_EQ(pool.Ask(asks[i].first, asks[i].second), asks[i].first); });
    while (pool.Waiting() < i + 1) std::this_thread::yield();  // queued in this order
  }
  { std::ofstream(gate) << "go\n"; }
  holder.join();
  for (auto& t : askers) t.join();
  EXPECT_EQ(servedSoFar(), (std::vector<std::string>{"hold", "high", "middle-first", "middle-second", "low"}));
  std::filesystem::remove_all(dir);
}

TEST(ServerPool, AServerThatCannotRunOrStopsAnswersNothing) {
  ServerPool missing("/no/such/program", {}, 2);
  EXPECT_EQ(missing.Ask("anything", 0), "");
  ServerPool quitting("/bin/true", {}, 2);  // reads nothing and ends
  EXPECT_EQ(quitting.Ask("anything", 0), "");
  EXPECT_EQ(quitting.Ask("again", 0), "");
}

// The servers run in the campaign's environment: their temporary folder is its folder in memory
// (where a game's data folder goes, and is removed again by the game), the heap tunable is set,
// and the folder goes with the campaign.
TEST(ServerEnvironment, ServersPlayInItsFolderWhichGoesWithIt) {
  std::string folder;
  {
    ServerEnvironment env;
    folder = env.ScratchFolder();
    if (folder.empty()) GTEST_SKIP() << "no /dev/shm here";
    ServerPool shell("/bin/sh", {"-c", "while read -r l; do echo \"$TMPDIR $GLIBC_TUNABLES\"; done"}, 1, env.Variables());
    EXPECT_EQ(shell.Ask("which", 0), folder + " glibc.malloc.hugetlb=1");
    ServerPool games(KEL_BOT_PROGRAM, {"--serve", "--assets", KEL_TEST_ASSETS, "--bot-data", KEL_BOT_DATA}, 1, env.Variables());
    std::string played = games.Ask(GameRequest(1, "Normal", 1, "0.050000"), 0);
    EXPECT_TRUE(played.rfind("victory", 0) == 0 || played.rfind("defeat", 0) == 0) << played;
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "a game left its data folder behind";
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
