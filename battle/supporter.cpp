#include "battle/supporter.h"

#include "battle/enemy.h"
#include "battle/the_obj_pooling_manager.h"
#include "core/the_event_manager.h"
#include "platform/physics.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "services/sfx.h"

void Supporter::Reflect(eng::Fields& f) {
  f.Field("eSupporter", eSupporter);
  f.Field("fTimelife", fTimelife);
}

void Supporter::OnEnable() {
  if (eSupporter != SUPPORTER::PondOfWater) return;
  fTimelife = kPondLife;
  eng::Destroy(gameObject(), kPondLife);
}

void Supporter::OnTriggerEnter2D(eng::Collider2D* other) {
  Enemy* enemy = other ? other->GetComponent<Enemy>() : nullptr;
  if (!enemy) return;  // only enemies set a trap off
  if (eSupporter == SUPPORTER::PondOfWater) enemy->HitPondOfPoison();
  else Explode();
}

void Supporter::Explode() {
  if (exploded_) return;
  exploded_ = true;
  eng::Vec3 at = transform().position();
  TheEventManager::PostPowerUpEvent(POWER_UP::mine_on_road, at.xy());
  TheObjPoolingManager::SpawnAt(ITEMS_POOLING::Explosion_of_mine, at);
  PlaySfx(SFX::explosion_mine_on_road);
  eng::Destroy(gameObject());
}

KEL_REGISTER_COMPONENT(Supporter);
