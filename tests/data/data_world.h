#pragma once
// A headless world with the real assets and a data manager on its own object, for the tests of
// the player record, the configuration rules and the save file.
#include <string>

#include "core/the_data_manager.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/log.h"

struct DataWorld {
  eng::Harness h;
  TheDataManager* dm = nullptr;

  DataWorld() : h(Options()) { eng::Log::SetEcho(false); }
  // A start on a given folder (a second start on the same folder: a restart).
  explicit DataWorld(const std::string& dir) : h(Options(dir)) { eng::Log::SetEcho(false); }
  ~DataWorld() { eng::Log::SetEcho(true); }

  static eng::HarnessOptions Options(const std::string& dir = {}) {
    eng::HarnessOptions o;
    o.assetsRoot = KEL_TEST_ASSETS;
    o.dataDir = dir;
    return o;
  }
  std::string SavePath() const { return h.dataDir() + "/PlayerData.xml"; }

  // Creates the manager (creation reads the tables) and runs its first frame (the record).
  TheDataManager* Boot() {
    eng::GameObject* go = h.engine().CreateObject("TheDataManager");
    dm = go->AddComponent<TheDataManager>();
    h.Step(1);
    return dm;
  }
  int Saves() const { return eng::Log::Count("SERIALZER: SAVE DONE!!!!"); }
  std::string FileText() const {
    std::string t;
    eng::Files::ReadAllText(SavePath(), t);
    return t;
  }
};
