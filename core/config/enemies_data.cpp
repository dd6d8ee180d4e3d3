/*
 * Computes an enemy kind's hit points for a wave, and reads and range-checks its authored record.
 * Reflect fills the fields; GetHp then starts from iConfig_BaseHp and adds an amount that grows
 * with the wave and depends on the difficulty held in the shared player record. Each GetHp call
 * also overwrites _currentHP, so that field holds the result of the latest call.
 */
#include "core/config/enemies_data.h"

#include "core/the_data_manager.h"

int EnemiesData::GetHp(int iCurrentWave, int iMaxWave) {
  const ThePlayerData& p = TheDataManager::THE_PLAYER_DATA;
  const DIFFICUFT m = p.GAME_DIFFICUFT;
  const int w = iCurrentWave;
  int k = 5;
  // Up to wave 10 the factor depends on difficulty alone, and iMaxWave is ignored.
  if (w <= 10) {
    k = m == DIFFICUFT::Hard ? 6 : m == DIFFICUFT::Nightmate ? 7 : 5;
  } else {
    // The casts keep the division fractional; a non-positive iMaxWave counts as full progress and
    // picks the last band.
    const float x = iMaxWave > 0 ? static_cast<float>(w) / static_cast<float>(iMaxWave) : 1.0f;
    const int band = x < 0.5f ? 0 : x <= 0.7f ? 1 : 2;
    static constexpr int kHard[3] = {5, 6, 7};
    static constexpr int kNightmate[3] = {6, 8, 10};
    k = m == DIFFICUFT::Hard ? kHard[band] : m == DIFFICUFT::Nightmate ? kNightmate[band] : 5;
  }
  // Wave 12 of 20 is 0.6, band 1, so Hard uses 6: a base of 100 gives 100 + 6 * 12 = 172, or 137
  // with the 0.8 cut below.
  int hp = iConfig_BaseHp + k * w;
  if (p.iCurrentLevel <= 2) hp = static_cast<int>(static_cast<float>(hp) * 0.8f);
  _currentHP = hp;
  return hp;
}

void EnemiesData::Reflect(eng::Fields& f) {
  f.Field("eEnemy", eEnemy);
  f.Field("objTemplate", objTemplate);
  f.Field("strName", strName);
  f.Check(!strName.empty(), "strName", "a display name");
  f.Field("strContent", strContent);
  f.Field("iHeart", iHeart);
  f.Check(iHeart >= 1 && iHeart <= 20, "iHeart", "1 to 20 hearts");
  f.Field("iConfig_Damage", iConfig_Damage);
  f.Check(iConfig_Damage >= 0, "iConfig_Damage", "damage of at least 0");
  f.Field("fConfig_RangeToAttack", fConfig_RangeToAttack);
  f.Check(fConfig_RangeToAttack >= 0.0f && fConfig_RangeToAttack <= 5.0f, "fConfig_RangeToAttack",
          "a range from 0 to 5 world units");
  f.Field("fConfig_AttackSpeed", fConfig_AttackSpeed);
  f.Check(fConfig_AttackSpeed > 0.0f && fConfig_AttackSpeed <= 10.0f, "fConfig_AttackSpeed",
          "seconds between attacks above 0 and at most 10");
  f.Field("fConfig_MoveSpeed", fConfig_MoveSpeed);
  f.Check(fConfig_MoveSpeed > 0.0f && fConfig_MoveSpeed <= 5.0f, "fConfig_MoveSpeed",
          "a speed above 0 and at most 5 world units per second");
  f.Field("iConfig_BaseHp", iConfig_BaseHp);
  f.Check(iConfig_BaseHp >= 1, "iConfig_BaseHp", "at least 1 hit point");
  f.Field("iConfigCoin", iConfigCoin);
  f.Check(iConfigCoin >= 0, "iConfigCoin", "coins of at least 0");
  f.Field("bIsInfantry", bIsInfantry);
  f.Field("bIsAirForece", bIsAirForece);
  f.Check(bIsInfantry != bIsAirForece, "bIsAirForece", "an enemy that either walks or flies");
  f.Field("bIsBoss", bIsBoss);
  // Compares against eEnemy, which must therefore be read before this check.
  f.Check(bIsBoss == TheEnumManager::IsBoss(eEnemy), "bIsBoss",
          "true exactly for the kinds whose name contains \"boss\"");
}
