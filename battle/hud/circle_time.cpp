#include "battle/hud/circle_time.h"

#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/ui/image.h"

void CircleTime::Reflect(eng::Fields& f) { f.Field("fTimeLife", fTimeLife); }

void CircleTime::Awake() { m_Image = GetComponent<eng::Image>(); }

void CircleTime::Fill() {
  if (fCountTime > 0) fCountTime -= eng::Time::deltaTime();
  if (eng::Image* img = m_Image.get()) img->fillAmount = fTimeLife > 0 && fCountTime > 0 ? fCountTime / fTimeLife : 0;
}

KEL_REGISTER_COMPONENT(CircleTime);
