#pragma once
// A layout tool of the upgrade tree: the tree's buttons stand in UPGRADE order, the i-th child
// of GROUP_UPGRADE_BUTTON showing the upgrade of value i. The game never calls it.
#include "platform/object.h"

class Upgrade_tools : public eng::Component {
 public:
  eng::Ref<eng::GameObject> GROUP_UPGRADE_BUTTON;

  // Sets each child's upgrade by its index and names the child after it, in lower case.
  void AutoSetContentForUpgradeButton();
  void Reflect(eng::Fields& f) override;
};
