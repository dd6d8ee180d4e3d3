#include "battle/time_life.h"

#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/time.h"

void TimeLife::Reflect(eng::Fields& f) {
  f.Field("eActive", eActive);
  f.Field("fTimelife", fTimelife);
  f.Field("bUnscaleTime", bUnscaleTime);
}

void TimeLife::OnEnable() { StartCoroutine(Life()); }

eng::Routine TimeLife::Life() {
  float t = fTimelife;
  // A lifetime in real seconds, taken at the time scale of the moment it starts.
  if (bUnscaleTime) t *= eng::Time::timeScale();
  co_await eng::WaitSeconds(t);
  if (eActive == ACTIVE::ACTIVE) gameObject()->SetActive(false);
  else eng::Destroy(gameObject());
}

KEL_REGISTER_COMPONENT(TimeLife);
