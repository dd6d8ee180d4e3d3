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
  // Bounds no real record comes near: a level index beyond any campaign, list lengths.
  static constexpr int kMaxLevelIndex = 9999;
  static constexpr size_t kMaxListEntries = 10000;

  // A fresh record with every element present applied; false with `error` only when the text
  // is not such a document at all (not XML, another root element). Field by field otherwise:
  // a value that does not read or lies out of its range (a GEM of 99999999999, a star of 7, a
  // boolean "yes") keeps the field's initial value, and each such element is described in
  // `problems` with its name and value, as is an element written twice (the first is read).
  // Lists read entry by entry the same way: an entry of another kind or one that does not read
  // keeps the value at its place. With `base` (an older copy that reads whole), what is missing
  // or does not read keeps the base's value instead of the initial one.
  static bool Read(std::string_view xml, ThePlayerData& out, std::string& error,
                   std::vector<std::string>* problems = nullptr, const ThePlayerData* base = nullptr);
  // The names of the saved elements, in stored order (45).
  static const std::vector<std::string>& ElementNames();
};
