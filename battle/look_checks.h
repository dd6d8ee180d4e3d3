#pragma once
// A tower template's looks are checked when it loads: every sprite named, every level present,
// so a broken template is reported at its field rather than drawn as nothing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/sprites.h"
#include "platform/reflect.h"

namespace tower_looks {

inline void CheckSprite(eng::Fields& f, std::string_view field, const std::string& sprite) {
  f.Check(sprite.empty() || eng::Sprites::Exists(sprite), field, eng::Sprites::Expectation(sprite));
}

inline void CheckSprites(eng::Fields& f, std::string_view field, const std::vector<std::string>& list, size_t count) {
  f.Check(list.size() == count, field, std::to_string(count) + " entries, one per level");
  for (auto& s : list) CheckSprite(f, field, s);
}

template <class R>
void CheckCount(eng::Fields& f, std::string_view field, const std::vector<R>& list, size_t count) {
  f.Check(list.size() == count, field, std::to_string(count) + " entries");
}

}  // namespace tower_looks
