#pragma once
// Enumerations whose member names are text keys: KEL_ENUM declares the enumeration with a
// signed 32-bit value counting up from 0 and makes its member names available by value.
//   KEL_ENUM(SCENE, Gameplay, Menu)          at namespace scope
//   KEL_NESTED_ENUM(GAME_STATUS, Loading)    inside a class
// eng::EnumName(SCENE::Menu) == "Menu"; eng::ParseEnum("Menu", out); eng::EnumCount<SCENE>().
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct EnumInfo {
  std::vector<std::string> names;
  explicit EnumInfo(std::string_view list);
};

}  // namespace eng

#define KEL_ENUM_BODY_(Name, ...)                                            \
  inline const ::eng::EnumInfo& KelEnumInfo(Name) {                          \
    static const ::eng::EnumInfo info(#__VA_ARGS__);                         \
    return info;                                                             \
  }

#define KEL_ENUM(Name, ...)                  \
  enum class Name : int32_t { __VA_ARGS__ }; \
  KEL_ENUM_BODY_(Name, __VA_ARGS__)

#define KEL_NESTED_ENUM(Name, ...)           \
  enum class Name : int32_t { __VA_ARGS__ }; \
  friend KEL_ENUM_BODY_(Name, __VA_ARGS__)

namespace eng {

template <class E>
concept NamedEnum = requires(E e) { { KelEnumInfo(e) } -> std::same_as<const EnumInfo&>; };

template <NamedEnum E>
const std::vector<std::string>& EnumNames() { return KelEnumInfo(E{}).names; }

template <NamedEnum E>
int EnumCount() { return static_cast<int>(EnumNames<E>().size()); }

// The member's exact name, or "" for a value outside the enumeration.
template <NamedEnum E>
const std::string& EnumName(E e) {
  static const std::string none;
  const auto& n = EnumNames<E>();
  auto v = static_cast<int32_t>(e);
  return v >= 0 && v < static_cast<int32_t>(n.size()) ? n[v] : none;
}

// Exact, case-sensitive match of the whole name; false (and out untouched) when none matches.
template <NamedEnum E>
bool ParseEnum(std::string_view name, E& out) {
  const auto& n = EnumNames<E>();
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) { out = static_cast<E>(i); return true; }
  return false;
}

template <NamedEnum E>
constexpr int32_t Value(E e) { return static_cast<int32_t>(e); }

}  // namespace eng
