/*
 * Works through the direct children of one group object, pairing each child's position with an
 * enum value.
 */
#include "screens/upgrade_tools.h"

#include <algorithm>
#include <cctype>

#include "core/the_enum_manager.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "screens/button_upgrade.h"

void Upgrade_tools::Reflect(eng::Fields& f) { f.Field("GROUP_UPGRADE_BUTTON", GROUP_UPGRADE_BUTTON); }

void Upgrade_tools::AutoSetContentForUpgradeButton() {
  eng::GameObject* group = GROUP_UPGRADE_BUTTON.get();
  if (!group) return;
  // The smaller count bounds the loop: with 5 children and 3 upgrades, children 3 and 4 keep their
  // names and upgrades.
  const int n = std::min(group->transform().childCount(), eng::EnumCount<UPGRADE>());
  for (int i = 0; i < n; ++i) {
    eng::GameObject* child = group->transform().GetChild(i)->gameObject();
    auto u = static_cast<UPGRADE>(i);
    // A child without the component is still renamed below.
    if (auto* b = child->GetComponent<ButtonUpgrade>()) b->eUpgrade = u;
    std::string name(eng::EnumName(u));
    // std::tolower is undefined for negative values, hence the cast through unsigned char.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    child->name = name;
  }
  eng::Log::Message("DONE");
}

KEL_REGISTER_COMPONENT(Upgrade_tools);
