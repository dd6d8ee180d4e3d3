#pragma once
// The one persistent record of a player's progress. The field order below is the element
// order of the save file, so names and order are part of the stored format.
//
// Properties are written as a pair of overloads: GEM() reads, GEM(v) writes (and saves).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/saturating.h"
#include "core/the_enum_manager.h"

class ThePlayerData {
 public:
  DIFFICUFT GAME_DIFFICUFT = DIFFICUFT::Normal;
  bool TESTING_MODE = false;
  bool UnlockTower_RocketLaucher = false;
  bool UnlockTower_Poison = false;
  bool UnlockTower_Thunder = false;
  bool UnlockTower_Archer = false;
  bool UnlockTower_Mage = false;
  bool UnlockTower_Cannonner = false;
  bool UnlockTower_Gunner = false;

 private:
  int iPlayerGem = 80;

 public:
  int iCurrentLevel = 0;
  std::vector<int> LIST_STAR_NORMAL;
  std::vector<int> LIST_STAR_HARD;
  std::vector<int> LIST_STAR_NIGHTMATE;
  int iSkillGuardian = 2;
  int iSkillFreeze = 2;
  int iSkillBoomFromSky = 2;
  int iSkillMineOnRoad = 2;
  int iSkillPoison = 2;
  std::vector<std::string> LIST_ID_OF_UPGRADE_SYSTEM;
  std::vector<bool> LIST_VALUE_OF_UPGRADE_SYSTEM;
  int iNumberOfGiftsReceived = 0;
  int iCurrentYear = 0;
  int iCurrentDayOfYear = 0;
  LEVEL_DIFFICIFT CURRENT_LEVEL_DIFFICUFT_MODE_NORMAL = LEVEL_DIFFICIFT::Level_1;
  LEVEL_DIFFICIFT CURRENT_LEVEL_DIFFICUFT_MODE_HARD = LEVEL_DIFFICIFT::Level_1;
  LEVEL_DIFFICIFT CURRENT_LEVEL_DIFFICUFT_MODE_NIGHTMATE = LEVEL_DIFFICIFT::Level_1;
  int iNumberOfTimePlayed_ModeNormal = 0;
  int iNumberOfTimePlayed_ModeHard = 0;
  int iNumberOfTimePlayed_ModeNightmate = 0;
  int iNumberOfWinning_1star_ModeNormal = 0;
  int iNumberOfWinning_2star_ModeNormal = 0;
  int iNumberOfWinning_3star_ModeNormal = 0;
  int iNumberOfWinning_1star_ModeHard = 0;
  int iNumberOfWinning_2star_ModeHard = 0;
  int iNumberOfWinning_3star_ModeHard = 0;
  int iNumberOfWinning_1star_ModeNightmate = 0;
  int iNumberOfWinning_2star_ModeNightmate = 0;
  int iNumberOfWinning_3star_ModeNightmate = 0;
  int iNumberOfDefeat_ModeNormal = 0;
  int iNumberOfDefeat_ModeHard = 0;
  int iNumberOfDefeat_ModeNightmate = 0;
  std::vector<std::string> LIST_ID_OF_ARCHIVEMENT;
  std::vector<bool> LIST_VALUE_OF_ARCHIVEMENT;
  int iPlayerScore = 0;

  // The unlock flag of a tower kind; false for a kind without one (the soldier kinds).
  bool CheckUnlockTower(TOWER _tower) const;
  // Sets the flag; a kind without one is ignored. Does not save.
  void SetUnlockTower(TOWER _tower, bool _unlock);

  int GEM() const { return iPlayerGem; }
  // Stores the gems and saves the shared record at once.
  void GEM(int value);

  // The number of levels won in Normal: the index of the first level not yet won.
  int GetCurrentLevelOfPlayer() const { return static_cast<int>(LIST_STAR_NORMAL.size()); }
  int GetTotalStar(DIFFICUFT _difficuft) const;
  // Records a result (the best so far is kept). Does not save.
  void SetStar(int _indexLevel, int _star, DIFFICUFT _difficuft);
  // The stored stars; -1 at or beyond the end of that mode's list.
  int GetStar(int _indexoflevle, DIFFICUFT _difficuft) const;

  // The stock of a power-up; -1 for Null.
  int GetNumberOfSkill(POWER_UP e) const;
  // Sets the stock (a kind without one changes nothing), then always saves the shared record.
  void SetNumberOfSkill(POWER_UP e, int _number);

  void SetActiveOfUpgradeSystem(std::string_view _id, bool _value);
  bool GetActiveOfUpgradeSystem(std::string_view _id) const;
  void SetActiveOfArchivement(std::string_view _id, bool _value);
  bool GetActiveOfArchivement(std::string_view _id) const;

  void AddPlayerScore(int _score) { iPlayerScore = AddClamped(iPlayerScore, _score); }

  // Field by field; the save round trip is checked with it.
  bool operator==(const ThePlayerData&) const = default;

 private:
  friend class PlayerDataXml;
  const std::vector<int>* StarList(DIFFICUFT d) const;
  std::vector<int>* StarList(DIFFICUFT d) { return const_cast<std::vector<int>*>(std::as_const(*this).StarList(d)); }
  const bool* UnlockFlag(TOWER t) const;
  bool* UnlockFlag(TOWER t) { return const_cast<bool*>(std::as_const(*this).UnlockFlag(t)); }
  const int* SkillStock(POWER_UP e) const;
  int* SkillStock(POWER_UP e) { return const_cast<int*>(std::as_const(*this).SkillStock(e)); }
};
