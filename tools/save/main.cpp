// keltrovia-save: reads and writes the game's enciphered save file with the same key setting
// the game uses (settings.json in the data folder, KEY_FOR_ENCRYPTION).
//
//   keltrovia-save [--data-dir DIR] decode FILE        prints the plain XML
//   keltrovia-save [--data-dir DIR] encode XML FILE    writes an enciphered save from XML
//   keltrovia-save [--data-dir DIR] check FILE         says whether FILE reads, and sums it up
//   keltrovia-save [--data-dir DIR] restore [N]        lists the save and its backups; restores backup N
//
// A command that writes takes the folder's lock first, so it never writes under a running game.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/player_data_xml.h"
#include "core/save_copies.h"
#include "core/the_data_manager.h"
#include "core/the_encryption_manager.h"
#include "platform/data_folder_lock.h"
#include "platform/files.h"

namespace {
int Usage(const char* why) {
  if (why) std::fprintf(stderr, "keltrovia-save: %s\n\n", why);
  std::fprintf(stderr,
               "usage: keltrovia-save [--data-dir DIR] decode FILE\n"
               "       keltrovia-save [--data-dir DIR] encode XML FILE\n"
               "       keltrovia-save [--data-dir DIR] check FILE\n"
               "       keltrovia-save [--data-dir DIR] restore [N]   (lists the save and its backups; N: restores backup N)\n"
               "The key is the game's setting KEY_FOR_ENCRYPTION in DIR/settings.json (DIR: the game's data\n"
               "folder unless given), or its default.\n");
  return 2;
}

// On failure error starts with the file name, which the check command relies on when it decides
// whether to add that name itself.
bool Decode(const std::string& file, std::string& plain, std::string& error) {
  std::string text;
  std::uintmax_t size = 0;
  // The size is tested before reading, so an oversized file is not loaded into memory. If the size
  // can't be found, the read below gets to report the trouble.
  if (eng::Files::Size(file, size) && size > TheDataManager::kMaxSaveBytes) {
    error = file + ": " + std::to_string(size) + " bytes; a save holds at most " +
            std::to_string(TheDataManager::kMaxSaveBytes);
    return false;
  }
  if (!eng::Files::ReadAllText(file, text)) {
    error = file + ": cannot be read";
    return false;
  }
  if (!TheEncryptionManager::DecryptData(text, plain, error)) {
    error = file + ": " + error;
    return false;
  }
  return true;
}

// Space-separated list for the report: {3, 2, 0} gives "3 2 0", and an empty list gives "-" so the
// brackets around it aren't blank.
std::string Join(const std::vector<int>& v) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) s += ' ';
    s += std::to_string(v[i]);
  }
  return s.empty() ? "-" : s;
}

// Writing into a folder a running game holds would race its saves.
bool MayWriteInto(const std::string& file) {
  std::filesystem::path parent = std::filesystem::path(file).parent_path();
  const std::string dir = parent.empty() ? std::string(".") : parent.string();
  if (eng::DataFolderLock::MayWrite(dir)) return true;
  std::fprintf(stderr, "keltrovia-save: %s: the game is open with the folder %s; close it first\n", file.c_str(), dir.c_str());
  return false;
}

const char* ReadingName(SaveCopies::Reading r) {
  switch (r) {
    case SaveCopies::Reading::Missing: return "missing";
    case SaveCopies::Reading::Whole: return "readable";
    case SaveCopies::Reading::Partly: return "partly readable";
    case SaveCopies::Reading::Unreadable: return "unreadable";
  }
  return "?";
}

int Restore(const std::vector<std::string>& args) {
  const std::string dir = eng::Files::PersistentDataPath();
  if (args.size() == 1) {
    for (int n = 0; n <= SaveCopies::kBackups; ++n) {
      const std::string path = n == 0 ? SaveCopies::MainPath(dir) : SaveCopies::BackupPath(dir, n);
      SaveCopies::Copy c = SaveCopies::Read(path);
      std::printf("%d %s: %s", n, path.c_str(), ReadingName(c.reading));
      if (c.reading == SaveCopies::Reading::Whole || c.reading == SaveCopies::Reading::Partly)
        std::printf(", %s", SaveCopies::Summary(c.record).c_str());
      if (c.reading == SaveCopies::Reading::Unreadable) std::printf(" (%s)", c.why.c_str());
      std::printf("\n");
    }
    return 0;
  }
  int n = 0;
  if (args.size() != 2 || args[1].size() != 1 || args[1][0] < '1' || args[1][0] > '0' + SaveCopies::kBackups)
    return Usage("restore takes the number of a backup, 1 to 3");
  n = args[1][0] - '0';
  const std::string main = SaveCopies::MainPath(dir);
  if (!MayWriteInto(main)) return 1;
  SaveCopies::Copy b = SaveCopies::Read(SaveCopies::BackupPath(dir, n));
  if (b.reading != SaveCopies::Reading::Whole) {
    std::fprintf(stderr, "keltrovia-save: %s: %s%s; not restored\n", b.path.c_str(), ReadingName(b.reading),
                 b.why.empty() ? "" : (" (" + b.why + ")").c_str());
    return 1;
  }
  std::string error, kept;
  if (std::string current; eng::Files::ReadAllText(main, current)) {
    kept = SaveCopies::AsideName(dir, "replaced");
    if (!eng::Files::WriteAllTextAtomic(kept, current, &error)) {
      std::fprintf(stderr, "keltrovia-save: %s: the save could not be kept aside (%s); not restored\n", main.c_str(), error.c_str());
      return 1;
    }
  }
  if (!eng::Files::WriteAllTextAtomic(main, b.bytes, &error)) {
    std::fprintf(stderr, "keltrovia-save: %s: %s\n", main.c_str(), error.c_str());
    return 1;
  }
  std::printf("%s: restored from %s (%s)%s\n", main.c_str(), b.path.c_str(), SaveCopies::Summary(b.record).c_str(),
              kept.empty() ? "" : ("; the save it replaced is kept as " + kept).c_str());
  return 0;
}

void Summarise(const ThePlayerData& d) {
  std::printf("GEM %d\n", d.GEM());
  // One value is printed twice: with level indexes counted from 0, the number of levels won is
  // also the index of the next one.
  std::printf("levels won in Normal %d (next level index %d, chosen level index %d)\n", d.GetCurrentLevelOfPlayer(),
              d.GetCurrentLevelOfPlayer(), d.iCurrentLevel);
  for (DIFFICUFT m : {DIFFICUFT::Normal, DIFFICUFT::Hard, DIFFICUFT::Nightmate}) {
    const auto& l = m == DIFFICUFT::Normal ? d.LIST_STAR_NORMAL : m == DIFFICUFT::Hard ? d.LIST_STAR_HARD : d.LIST_STAR_NIGHTMATE;
    std::printf("stars %s: total %d [%s]\n", eng::EnumName(m).c_str(), d.GetTotalStar(m), Join(l).c_str());
  }
  std::printf("power-ups:");
  for (POWER_UP p : {POWER_UP::guardian, POWER_UP::freeze, POWER_UP::fire_of_lord, POWER_UP::mine_on_road, POWER_UP::poison})
    std::printf(" %s %d", eng::EnumName(p).c_str(), d.GetNumberOfSkill(p));
  std::printf("\nunlocked towers:");
  int unlocked = 0;
  // Walks the enum by number, so it needs the TOWER values to run from 0 without gaps.
  for (int i = 0; i < eng::EnumCount<TOWER>(); ++i)
    if (d.CheckUnlockTower(static_cast<TOWER>(i))) {
      std::printf(" %s", eng::EnumName(static_cast<TOWER>(i)).c_str());
      ++unlocked;
    }
  if (!unlocked) std::printf(" none");
  int bought = 0;
  for (bool b : d.LIST_VALUE_OF_UPGRADE_SYSTEM) bought += b;
  std::printf("\nupgrades bought %d of %zu stored\n", bought, d.LIST_ID_OF_UPGRADE_SYSTEM.size());
  std::printf("check-in gifts taken %d (last on day %d of %d)\n", d.iNumberOfGiftsReceived, d.iCurrentDayOfYear,
              d.iCurrentYear);
  std::printf("mode %s, test mode %s\n", eng::EnumName(d.GAME_DIFFICUFT).c_str(), d.TESTING_MODE ? "on" : "off");
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 2 && args[0] == "--data-dir") {
    if (args[1].empty()) return Usage("--data-dir needs a folder, not an empty name");
    eng::Files::SetPersistentDataPath(args[1]);
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) return Usage(nullptr);
  std::string error;
  if (!TheEncryptionManager::CheckKeySetting(error)) {
    std::fprintf(stderr, "keltrovia-save: configuration error: %s\n", error.c_str());
    return 2;
  }
  const std::string& cmd = args[0];
  if (cmd == "decode" && args.size() == 2) {
    std::string plain;
    if (!Decode(args[1], plain, error)) {
      std::fprintf(stderr, "keltrovia-save: %s\n", error.c_str());
      return 1;
    }
    std::fwrite(plain.data(), 1, plain.size(), stdout);
    if (!plain.empty() && plain.back() != '\n') std::fputc('\n', stdout);
    return 0;
  }
  if (cmd == "encode" && args.size() == 3) {
    std::string xml, cipher;
    if (!eng::Files::ReadAllText(args[1], xml)) {
      std::fprintf(stderr, "keltrovia-save: %s: cannot be read\n", args[1].c_str());
      return 1;
    }
    ThePlayerData d;
    std::vector<std::string> problems;
    if (!PlayerDataXml::Read(xml, d, error, &problems)) {
      std::fprintf(stderr, "keltrovia-save: %s: not a player record: %s\n", args[1].c_str(), error.c_str());
      return 1;
    }
    if (!problems.empty()) {
      for (auto& p : problems) std::fprintf(stderr, "keltrovia-save: %s: %s\n", args[1].c_str(), p.c_str());
      std::fprintf(stderr, "keltrovia-save: %s: not written; the game would not read every element\n", args[1].c_str());
      return 1;
    }
    if (!MayWriteInto(args[2])) return 1;
    if (!TheEncryptionManager::EncryptData(xml, cipher, error) ||
        !eng::Files::WriteAllTextAtomic(args[2], cipher, &error)) {
      std::fprintf(stderr, "keltrovia-save: %s: %s\n", args[2].c_str(), error.c_str());
      return 1;
    }
    std::printf("%s: written\n", args[2].c_str());
    return 0;
  }
  if (cmd == "restore") return Restore(args);
  if (cmd == "check" && args.size() == 2) {
    std::string plain;
    ThePlayerData d;
    std::vector<std::string> problems;
    if (!Decode(args[1], plain, error) || !PlayerDataXml::Read(plain, d, error, &problems)) {
      if (error.rfind(args[1], 0) != 0) error = args[1] + ": " + error;
      std::printf("%s\nunreadable\n", error.c_str());
      return 1;
    }
    // The game reads such a save field by field: what reads loads, the rest keeps its default.
    for (auto& p : problems) std::printf("%s: %s\n", args[1].c_str(), p.c_str());
    std::printf("%s: %s\n", args[1].c_str(), problems.empty() ? "readable save" : "partly readable save");
    Summarise(d);
    return problems.empty() ? 0 : 1;
  }
  return Usage(("unknown command or wrong number of arguments: " + cmd).c_str());
}
