#include "platform/json_fields.h"

#include <cmath>

namespace eng {
using nlohmann::json;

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
  if (j->is_number_integer() || j->is_number_unsigned()) {
    auto x = j->get<long long>();
    if (x < INT32_MIN || x > INT32_MAX) return Fail(w, "integer out of the 32-bit range");
    v = static_cast<int>(x);
  } else if (j->is_number_float() && std::floor(j->get<double>()) == j->get<double>()) {
    v = static_cast<int>(j->get<double>());
  } else {
    Fail(w, "expected an integer, found " + j->dump());
  }
}

void JsonFieldReader::Field(std::string_view name, float& v) {
  std::string w;
  const json* j = Take(name, w);
  if (!j) return;
  if (!j->is_number()) return Fail(w, "expected a number, found " + j->dump());
  v = j->get<float>();
}

void JsonFieldReader::Field(std::string_view name, bool& v) {
  std::string w;
  const json* j = Take(name, w);
  if (!j) return;
  if (!j->is_boolean()) return Fail(w, "expected true or false, found " + j->dump());
  v = j->get<bool>();
}

void JsonFieldReader::Field(std::string_view name, std::string& v) {
  std::string w;
  const json* j = Take(name, w);
  if (!j) return;
  if (!j->is_string()) return Fail(w, "expected a text, found " + j->dump());
  v = j->get<std::string>();
}

namespace {
bool Numbers(const json& j, size_t minN, size_t maxN, float* out) {
  if (!j.is_array() || j.size() < minN || j.size() > maxN) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}
}  // namespace

void JsonFieldReader::Field(std::string_view name, Vec2& v) {
  std::string w;
  const json* j = Take(name, w);
  if (!j) return;
  float a[2];
  if (!Numbers(*j, 2, 2, a)) return Fail(w, "expected [x, y], found " + j->dump());
  v = {a[0], a[1]};
}

void JsonFieldReader::Field(std::string_view name, Vec3& v) {
  std::string w;
  const json* j = Take(name, w);
  if (!j) return;
  float a[3] = {0, 0, 0};
  if (!Numbers(*j, 2, 3, a)) return Fail(w, "expected [x, y] or [x, y, z], found " + j->dump());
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
    return Fail(w, "expected a colour [r, g, b, a] or \"#rrggbb\", found " + j->dump());
  }
  v = {a[0], a[1], a[2], a[3]};
}

void JsonFieldReader::Field(std::string_view name, TemplateRef& v) {
  std::string w;
  const json* j = Take(name, w);
  if (!j) return;
  if (j->is_null()) { v.path.clear(); return; }
  if (!j->is_string()) return Fail(w, "expected a template's resource path, found " + j->dump());
  v.path = j->get<std::string>();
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
  } else if (j->is_number_integer() || j->is_number_unsigned()) {
    long long x = j->get<long long>();
    if (x >= 0 && x < static_cast<long long>(names.size())) { v = static_cast<int>(x); return; }
  }
  std::string list;
  for (size_t i = 0; i < names.size() && i < 6; ++i) list += (i ? ", " : "") + names[i];
  if (names.size() > 6) list += ", ...";
  Fail(w, "expected one of " + list + "; found " + j->dump());
}

void JsonFieldReader::ReferenceField(std::string_view name, std::function<bool(GameObject*)> set) {
  std::string w;
  const json* j = Take(name, w);
  if (!j) return;
  if (j->is_null()) { refs_.push_back({"", w, std::move(set)}); return; }
  if (!j->is_string()) return Fail(w, "expected a path to an object of this template, found " + j->dump());
  refs_.push_back({j->get<std::string>(), w, std::move(set)});
}

bool JsonFieldReader::BeginRecord(std::string_view name) {
  std::string w;
  const json* j = Take(name, w);
  if (!j) return false;
  if (!j->is_object()) { Fail(w, "expected an object, found " + j->dump()); return false; }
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
  if (!j->is_array()) { Fail(w, "expected a list, found " + j->dump()); return false; }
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
