#include "platform/json_fields.h"

#include <cmath>
#include <limits>

#include "platform/json_text.h"

namespace eng {
using nlohmann::json;

namespace {
// A whole number that fits 32 bits: written as an integer, or as a number with a point and no
// fraction ("2.0"); 3.0e9, 1e400 and 1.5 do not.
bool ReadInt(const json& j, int& out) {
  if (j.is_number_unsigned()) {
    auto x = j.get<unsigned long long>();
    if (x > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(x);
    return true;
  }
  if (j.is_number_integer()) {
    auto x = j.get<long long>();
    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(x);
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    if (!std::isfinite(d) || std::floor(d) != d || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
      return false;
    out = static_cast<int>(d);
    return true;
  }
  return false;
}
}  // namespace

std::string LoadError::ToString() const {
  std::string s = file;
  if (!path.empty()) s += ": " + path;
  if (!what.empty()) s += ": " + what;
  return s;
}

JsonFieldReader::JsonFieldReader(const json& obj, std::string file, std::string jsonPath, bool strict)
    : file_(std::move(file)), strict_(strict) {
  stack_.push_back({&obj, std::move(jsonPath), {}});
  if (!obj.is_object() && !obj.is_null()) Fail(stack_.back().path, "expected an object of fields");
}

void JsonFieldReader::Fail(const std::string& where, const std::string& what) {
  if (!error_.what.empty()) return;  // the first error is the one worth reading
  error_ = {file_, where.empty() ? "/" : where, what};
}

const json* JsonFieldReader::Take(std::string_view name, std::string& where) {
  Frame& f = stack_.back();
  if (name.empty()) {  // the current node itself (a list element)
    where = f.path;
    return f.node;
  }
  where = f.path + "/" + std::string(name);
  if (!f.node->is_object()) return nullptr;
  auto it = f.node->find(name);
  if (it == f.node->end()) {
    if (strict_) Fail(where, "missing field");
    return nullptr;
  }
  f.seen.insert(std::string(name));
  return &*it;
}

void JsonFieldReader::CheckUnknown(Frame& f) {
  if (!f.node->is_object()) return;
  for (auto& [k, v] : f.node->items()) {
    if (!k.empty() && k[0] == '_') continue;  // "_comment" and the like
    if (!f.seen.contains(k)) Fail(f.path + "/" + k, "unknown field '" + k + "'");
  }
}

void JsonFieldReader::Finish() { CheckUnknown(stack_.front()); }

void JsonFieldReader::Field(std::string_view name, int& v) {
  std::string w;
  const json* j = Take(name, w);
  if (!j) return;
  if (ReadInt(*j, v)) return;
  if (j->is_number()) return Fail(w, "expected a whole number from -2147483648 to 2147483647, found " + DescribeJson(*j));
  Fail(w, "expected an integer, found " + DescribeJson(*j));
}

void JsonFieldReader::Field(std::string_view name, float& v) {
  std::string w;
  const json* j = Take(name, w);
  if (!j) return;
  if (!j->is_number()) return Fail(w, "expected a number, found " + DescribeJson(*j));
  if (!ReadJsonFloat(*j, v)) return Fail(w, "expected a finite number within a float's range, found " + DescribeJson(*j));
}

void JsonFieldReader::Field(std::string_view name, bool& v) {
  std::string w;
  const json* j = Take(name, w);
  if (!j) return;
  if (!j->is_boolean()) return Fail(w, "expected true or false, found " + DescribeJson(*j));
  v = j->get<bool>();
}

void JsonFieldReader::Field(std::string_view name, std::string& v) {
  std::string w;
  const json* j = Take(name, w);
  if (!j) return;
  if (!j->is_string()) return Fail(w, "expected a text, found " + DescribeJson(*j));
  v = j->get<std::string>();
}

namespace {
bool Numbers(const json& j, size_t minN, size_t maxN, float* out) {
  if (!j.is_array() || j.size() < minN || j.size() > maxN) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!ReadJsonFloat(j[i], out[i])) return false;
  }
  return true;
}
}  // namespace

void JsonFieldReader::Field(std::string_view name, Vec2& v) {
  std::string w;
  const json* j = Take(name, w);
  if (!j) return;
  float a[2];
  if (!Numbers(*j, 2, 2, a)) return Fail(w, "expected [x, y], found " + DescribeJson(*j));
  v = {a[0], a[1]};
}

void JsonFieldReader::Field(std::string_view name, Vec3& v) {
  std::string w;
  const json* j = Take(name, w);
  if (!j) return;
  float a[3] = {0, 0, 0};
  if (!Numbers(*j, 2, 3, a)) return Fail(w, "expected [x, y] or [x, y, z], found " + DescribeJson(*j));
  v = {a[0], a[1], a[2]};
}

void JsonFieldReader::Field(std::string_view name, Color& v) {
  std::string w;
  const json* j = Take(name, w);
  if (!j) return;
  float a[4] = {1, 1, 1, 1};
  if (j->is_string()) {
    std::string s = j->get<std::string>();
    auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    if (s.size() != 7 && s.size() != 9) return Fail(w, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    if (s[0] != '#') return Fail(w, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    for (size_t i = 1, k = 0; i + 1 < s.size(); i += 2, ++k) {
      int hi = hex(s[i]), lo = hex(s[i + 1]);
      if (hi < 0 || lo < 0) return Fail(w, "expected hexadecimal digits in the colour");
      a[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
  } else if (!Numbers(*j, 3, 4, a)) {
    return Fail(w, "expected a colour [r, g, b, a] or \"#rrggbb\", found " + DescribeJson(*j));
  }
  v = {a[0], a[1], a[2], a[3]};
}

void JsonFieldReader::Field(std::string_view name, TemplateRef& v) {
  std::string w;
  const json* j = Take(name, w);
  if (!j) return;
  if (j->is_null()) { v.path.clear(); return; }
  if (!j->is_string()) return Fail(w, "expected a template's resource path, found " + DescribeJson(*j));
  v.path = j->get<std::string>();
  if (std::string why; !v.path.empty() && !Resources::IsResourceName(v.path, &why)) return Fail(w, why);
  if (!v.path.empty() && !Resources::Exists(v.path)) Fail(w, "no template at the resource path '" + v.path + "'");
}

void JsonFieldReader::Check(bool ok, std::string_view name, std::string_view what) {
  if (ok) return;
  std::string where = stack_.back().path;
  if (!name.empty()) where += "/" + std::string(name);
  Fail(where, "expected " + std::string(what));
}

void JsonFieldReader::EnumField(std::string_view name, int& v, const std::vector<std::string>& names) {
  std::string w;
  const json* j = Take(name, w);
  if (!j) return;
  if (j->is_string()) {
    std::string s = j->get<std::string>();
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == s) { v = static_cast<int>(i); return; }
  } else if (int x = -1; (j->is_number_integer() || j->is_number_unsigned()) && ReadInt(*j, x)) {
    if (x >= 0 && static_cast<size_t>(x) < names.size()) { v = x; return; }
  }
  std::string list;
  for (size_t i = 0; i < names.size() && i < 6; ++i) list += (i ? ", " : "") + names[i];
  if (names.size() > 6) list += ", ...";
  Fail(w, "expected one of " + list + "; found " + DescribeJson(*j));
}

void JsonFieldReader::ReferenceField(std::string_view name, std::function<bool(GameObject*)> set) {
  std::string w;
  const json* j = Take(name, w);
  if (!j) return;
  if (j->is_null()) { refs_.push_back({"", w, std::move(set)}); return; }
  if (!j->is_string()) return Fail(w, "expected a path to an object of this template, found " + DescribeJson(*j));
  refs_.push_back({j->get<std::string>(), w, std::move(set)});
}

bool JsonFieldReader::BeginRecord(std::string_view name) {
  std::string w;
  const json* j = Take(name, w);
  if (!j) return false;
  if (!j->is_object()) { Fail(w, "expected an object, found " + DescribeJson(*j)); return false; }
  stack_.push_back({j, w, {}});
  return true;
}

void JsonFieldReader::EndRecord() {
  CheckUnknown(stack_.back());
  stack_.pop_back();
}

bool JsonFieldReader::BeginList(std::string_view name, size_t& n) {
  std::string w;
  const json* j = Take(name, w);
  if (!j) return false;
  if (!j->is_array()) { Fail(w, "expected a list, found " + DescribeJson(*j)); return false; }
  n = j->size();
  stack_.push_back({j, w, {}});
  return true;
}

void JsonFieldReader::Element(size_t i, const std::function<void()>& visit) {
  const json& arr = *stack_.back().node;
  stack_.push_back({&arr[i], stack_.back().path + "/" + std::to_string(i), {}});
  visit();
  stack_.pop_back();
}

void JsonFieldReader::EndList() { stack_.pop_back(); }

}  // namespace eng
