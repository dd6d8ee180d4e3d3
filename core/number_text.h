#pragma once
// How the game writes numbers: whole numbers in plain decimal; floats in general form with up
// to 7 significant digits and no trailing zeros (50 -> "50", 12.5 -> "12.5").
#include <cstdio>
#include <string>

inline std::string FloatText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}
