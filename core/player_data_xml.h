#pragma once
// The player record as the save file's XML document: the root element ThePlayerData with one
// child element per saved member, in the record's field order, `GEM` last (it carries the
// private gem count). Reading accepts any well-formed document of that shape: other element
// order, missing elements (they keep their initial value), unknown elements (ignored), any
// white space, with or without namespace declarations or a byte-order mark.
#include <string>
#include <string_view>
#include <vector>

#include "core/the_player_data.h"

class PlayerDataXml {
 public:
  static std::string Write(const ThePlayerData& data);
  // A fresh record with every element present applied; false with `error` naming the element
  // when the text is not such a document or a value does not read.
  static bool Read(std::string_view xml, ThePlayerData& out, std::string& error);
  // The names of the saved elements, in stored order (45).
  static const std::vector<std::string>& ElementNames();
};
