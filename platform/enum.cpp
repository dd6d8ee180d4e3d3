/*
 * Splits a comma-separated member list into names, dropping white space; a name's index matches
 * its enumeration value.
 */
#include "platform/enum.h"

#include <cctype>

namespace eng {

EnumInfo::EnumInfo(std::string_view list) {
  std::string cur;
  for (char c : list) {
    if (c == ',') { names.push_back(cur); cur.clear(); }
    else if (!std::isspace(static_cast<unsigned char>(c))) cur += c;
  }
  if (!cur.empty()) names.push_back(cur);
}

}  // namespace eng
