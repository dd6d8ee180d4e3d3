/*
 * Reads and changes the player record through small lookups that map a difficulty, tower or
 * power-up to its field and give null when there is none. The public methods turn that null into a
 * neutral answer or do nothing. Setting gems or a power-up stock saves the shared record at once;
 * the other setters change memory only, so their caller has to save afterwards.
 */
#include "core/the_player_data.h"

#include <utility>

#include "core/saturating.h"
#include "core/shared_record_save.h"

namespace {
// `ids` and `values` are parallel lists: the flag for ids[i] is values[i].
void SetFlag(std::vector<std::string>& ids, std::vector<bool>& values, std::string_view id, bool v) {
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i] == id) {
      // The value list may be shorter than the id list. With 3 ids and 1 value, setting the third
      // id grows the values to 3, the gap reading false.
      if (i < values.size()) values[i] = v;
      else { values.resize(i + 1, false); values[i] = v; }
      return;
    }
  ids.emplace_back(id);
  // Brings the values level with the ids that were there before, so that the push lands at the new
  // id's index.
  values.resize(ids.size() - 1, false);
  values.push_back(v);
}

bool GetFlag(const std::vector<std::string>& ids, const std::vector<bool>& values, std::string_view id) {
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i] == id) return i < values.size() && values[i];
  // An id that was never set reads the same as one set to false.
  return false;
}
}  // namespace

const std::vector<int>* ThePlayerData::StarList(DIFFICUFT d) const {
  switch (d) {
    case DIFFICUFT::Normal: return &LIST_STAR_NORMAL;
    case DIFFICUFT::Hard: return &LIST_STAR_HARD;
    case DIFFICUFT::Nightmate: return &LIST_STAR_NIGHTMATE;
  }
  return nullptr;
}

const bool* ThePlayerData::UnlockFlag(TOWER t) const {
  switch (t) {
    case TOWER::tower_magic: return &UnlockTower_Mage;
    case TOWER::tower_archer: return &UnlockTower_Archer;
    case TOWER::tower_cannonner: return &UnlockTower_Cannonner;
    case TOWER::tower_gunmen: return &UnlockTower_Gunner;
    case TOWER::tower_poison: return &UnlockTower_Poison;
    case TOWER::tower_rocket_laucher: return &UnlockTower_RocketLaucher;
    case TOWER::tower_thunder: return &UnlockTower_Thunder;
    default: return nullptr;
  }
}

const int* ThePlayerData::SkillStock(POWER_UP e) const {
  switch (e) {
    case POWER_UP::guardian: return &iSkillGuardian;
    case POWER_UP::freeze: return &iSkillFreeze;
    // The stock of fire_of_lord is kept under the name iSkillBoomFromSky.
    case POWER_UP::fire_of_lord: return &iSkillBoomFromSky;
    case POWER_UP::mine_on_road: return &iSkillMineOnRoad;
    case POWER_UP::poison: return &iSkillPoison;
    default: return nullptr;
  }
}

bool ThePlayerData::CheckUnlockTower(TOWER _tower) const {
  const bool* f = UnlockFlag(_tower);
  return f && *f;
}

void ThePlayerData::SetUnlockTower(TOWER _tower, bool _unlock) {
  if (bool* f = UnlockFlag(_tower)) *f = _unlock;
}

void ThePlayerData::GEM(int value) {
  iPlayerGem = value;
  SaveSharedRecord();
}

int ThePlayerData::GetTotalStar(DIFFICUFT _difficuft) const {
  const std::vector<int>* l = StarList(_difficuft);
  if (!l) return 0;
  int sum = 0;
  for (int s : *l) sum = AddClamped(sum, s);
  return sum;
}

void ThePlayerData::SetStar(int _indexLevel, int _star, DIFFICUFT _difficuft) {
  if (_indexLevel < 0) return;
  const size_t i = static_cast<size_t>(_indexLevel);
  switch (_difficuft) {
    case DIFFICUFT::Normal:
      if (i < LIST_STAR_NORMAL.size()) {
        // A replay can only raise the result: 2 stars stay 2 after a 1-star win and become 3 after
        // a 3-star win.
        if (_star > LIST_STAR_NORMAL[i]) LIST_STAR_NORMAL[i] = _star;
      } else {
        // Levels are won in order: a new result goes at the end, whatever the index.
        LIST_STAR_NORMAL.push_back(_star);
        // A first win in Normal also opens a 0-star entry in the other two modes. With 2 entries
        // in each list, winning index 2 leaves 3 in each. At most one entry is added per call.
        if (LIST_STAR_HARD.size() < LIST_STAR_NORMAL.size()) LIST_STAR_HARD.push_back(0);
        if (LIST_STAR_NIGHTMATE.size() < LIST_STAR_NORMAL.size()) LIST_STAR_NIGHTMATE.push_back(0);
      }
      break;
    case DIFFICUFT::Hard:
    case DIFFICUFT::Nightmate: {
      std::vector<int>& l = *StarList(_difficuft);
      // A level without an entry in this mode is ignored, since entries are created only by the
      // Normal branch.
      if (i < l.size() && l[i] < _star) l[i] = _star;
      break;
    }
  }
}

int ThePlayerData::GetStar(int _indexoflevle, DIFFICUFT _difficuft) const {
  const std::vector<int>* l = StarList(_difficuft);
  // The sign check comes before the cast, which would turn a negative index into a huge one. A
  // result of -1 means no entry, while 0 is an entry without stars.
  if (!l || _indexoflevle < 0 || static_cast<size_t>(_indexoflevle) >= l->size()) return -1;
  return (*l)[static_cast<size_t>(_indexoflevle)];
}

int ThePlayerData::GetNumberOfSkill(POWER_UP e) const {
  const int* s = SkillStock(e);
  return s ? *s : -1;
}

void ThePlayerData::SetNumberOfSkill(POWER_UP e, int _number) {
  if (int* s = SkillStock(e)) *s = _number;
  SaveSharedRecord();
}

void ThePlayerData::SetActiveOfUpgradeSystem(std::string_view _id, bool _value) {
  SetFlag(LIST_ID_OF_UPGRADE_SYSTEM, LIST_VALUE_OF_UPGRADE_SYSTEM, _id, _value);
}
bool ThePlayerData::GetActiveOfUpgradeSystem(std::string_view _id) const {
  return GetFlag(LIST_ID_OF_UPGRADE_SYSTEM, LIST_VALUE_OF_UPGRADE_SYSTEM, _id);
}
void ThePlayerData::SetActiveOfArchivement(std::string_view _id, bool _value) {
  SetFlag(LIST_ID_OF_ARCHIVEMENT, LIST_VALUE_OF_ARCHIVEMENT, _id, _value);
}
bool ThePlayerData::GetActiveOfArchivement(std::string_view _id) const {
  return GetFlag(LIST_ID_OF_ARCHIVEMENT, LIST_VALUE_OF_ARCHIVEMENT, _id);
}
