/*
 * Turns the road object's children into a list of flat points and answers lookups by index. Start
 * fills that list and adds the road to the level's own list if there is a level.
 */
#include "battle/the_road.h"

#include "battle/the_level.h"
#include "platform/random.h"
#include "platform/templates.h"

void TheRoad::ReadPoints() {
  LIST_POS.clear();
  for (int i = 0; i < transform().childCount(); ++i) LIST_POS.push_back(transform().GetChild(i)->position().xy());
  iTotalPos = static_cast<int>(LIST_POS.size());
}

void TheRoad::Start() {
  ReadPoints();
  if (TheLevel* level = TheLevel::Instance.get()) level->LIST_THE_ROAD.push_back(eng::Ref<TheRoad>(this));
}

eng::Vec2 TheRoad::PointAt(int _index) const {
  if (LIST_POS.empty()) return {};
  // Past the end gives the last point: with 5 points, 7 becomes 4.
  if (_index >= iTotalPos) _index = iTotalPos - 1;
  if (_index < 0) _index = 0;
  return LIST_POS[static_cast<size_t>(_index)];
}

eng::Vec2 TheRoad::GetPos(int _index) const {
  eng::Vec2 p = PointAt(_index);
  float dy = eng::Random::Range(-1.0f, 1.0f);
  float dx = eng::Random::Range(-0.4f, 0.4f);
  return {p.x + dx, p.y + dy};
}

KEL_REGISTER_COMPONENT(TheRoad);
