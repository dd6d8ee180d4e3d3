#pragma once
// The progression screens on the real scenes: Boot's managers with a private data folder that
// outlives a "restart" (a second world on the same folder), a recording scene manager, and the
// moves the tests make (open a scene and wait for it to be ready, press, read a label).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/scene_requests.h"
#include "core/the_data_manager.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/scene_recorder.h"
#include "tests/support/booted_game.h"

class ProgressionWorld {
 public:
  explicit ProgressionWorld(const std::string& dataDir) {
    h = StartGame({.seed = 5, .dataDir = dataDir});
    booted = h->OpenScene("Boot");
    h->Step(2);  // the data manager loads the record on its first frame
    booted = booted && TheDataManager::Instance.get() && TheDataManager::Instance->TablesLoaded();
    scenes.TakeOver();
  }
  ~ProgressionWorld() {
    SceneRequests::Current.Release(&scenes);
    h.reset();
  }

  TheDataManager& dm() { return *TheDataManager::Instance.get(); }
  ThePlayerData& record() { return TheDataManager::THE_PLAYER_DATA; }

  // Opens a scene and steps until `ready` holds (at most two seconds of frames).
  bool Open(const std::string& scene, const std::function<bool()>& ready) {
    if (!h->OpenScene(scene)) return false;
    return StepUntil(ready);
  }
  bool StepUntil(const std::function<bool()>& ready, int maxFrames = 120) {
    for (int i = 0; i < maxFrames; ++i) {
      if (ready()) return true;
      h->Step(1);
    }
    return ready();
  }
  std::string TextAt(const std::string& path) const {
    eng::GameObject* go = h->Find(path);
    auto* t = go ? go->GetComponent<eng::Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  eng::Image* ImageAt(const std::string& path) const {
    eng::GameObject* go = h->Find(path);
    return go ? go->GetComponent<eng::Image>() : nullptr;
  }
  std::string PictureAt(const std::string& path) const {
    eng::Image* i = ImageAt(path);
    return i ? i->sprite : "<no image at " + path + ">";
  }
  // The sound clips played since the last call, by their names.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (auto& c : h->audio().OneShots()) out.push_back(c.substr(c.find_last_of('/') + 1));
    h->audio().Clear();
    return out;
  }

  std::unique_ptr<eng::Harness> h;
  SceneRecorder scenes;
  bool booted = false;
};

// A data folder of the test's own, kept across restarts and removed at the end.
struct SavedFolder {
  std::filesystem::path path;
  SavedFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path = std::filesystem::path(::testing::TempDir()) /
           ("kel-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~SavedFolder() { std::filesystem::remove_all(path); }
};

// The fixture of the progression screens' tests: a booted world on a folder of the test's own,
// which Boot() starts again (a restart on the same save), and warnings only in the log.
struct ProgressionTest : ::testing::Test {
  SavedFolder folder;
  std::unique_ptr<ProgressionWorld> w;

  void SetUp() override { Boot(); }
  void TearDown() override { w.reset(); }
  void Boot() {
    w.reset();
    w = std::make_unique<ProgressionWorld>(folder.path.string());
    ASSERT_TRUE(w->booted);
  }
  bool Shown(const std::string& path) const {
    eng::GameObject* go = w->h->Find(path);
    return go && go->activeInHierarchy();
  }
};
