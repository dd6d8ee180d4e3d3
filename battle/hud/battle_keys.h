#pragma once
// The battle's keys, each doing exactly what the matching touch does, through the same button
// or mark: Space calls the next wave (the first mark showing), F toggles the speed, 1 to 7 buy
// the n-th kind of the open buy board, U upgrades and S sells the selected tower, Q W E R T arm
// the five power-ups (opening their board first, as a finger must). Escape is the back key,
// heard by the HUD. Keys do nothing while a popup is open, as touches on the battle do not.
#include "platform/object.h"

namespace eng {
class Button;
}

class BattleKeys : public eng::Component {
 public:
  static constexpr const char* kPowerUpKeys = "qwert";  // in POWER_UP value order
  static constexpr int kBuyKeys = 7;

  // The button a key stands for now, or nullptr (the key does nothing now).
  static eng::Button* BuyButtonFor(int _n);  // 1-based
  static eng::Button* UpgradeButton();
  static eng::Button* SellButton();

  void Update() override;

 private:
  static void CallNextWave();
  static void ArmPowerUp(int _index);
};
