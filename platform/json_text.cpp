#include "platform/json_text.h"

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "platform/templates.h"

namespace eng {
using nlohmann::json;

namespace {
// The deepest nesting of brackets outside strings, stopping early past `limit`; iterative, so
// the check itself cannot be what overflows.
int NestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > deepest && (deepest = depth) > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

std::string Escape(const std::string& key) {
  std::string s;
  for (char c : key) s += c == '/' ? std::string("~1") : c == '~' ? std::string("~0") : std::string(1, c);
  return s;
}
}  // namespace

bool ParseJsonText(std::string_view text, const std::string& file, json& out, LoadError& err) {
  if (text.size() > JsonLimits::kMaxBytes) {
    err = {file, "", "the file is " + std::to_string(text.size()) + " bytes; a JSON file may hold at most " +
                         std::to_string(JsonLimits::kMaxBytes)};
    return false;
  }
  if (NestingDepth(text, JsonLimits::kMaxDepth) > JsonLimits::kMaxDepth) {
    err = {file, "", "nested more than " + std::to_string(JsonLimits::kMaxDepth) + " lists or objects deep"};
    return false;
  }
  // The keys met so far in each open object (and an empty set for each open list), with the
  // path of each, so a repeated key is named where it stands.
  struct Open {
    std::set<std::string, std::less<>> keys;
    std::string path;
    std::string lastKey;
    size_t items = 0;
    bool isObject;
  };
  std::vector<Open> open;
  std::string duplicate;
  auto childPath = [&open]() -> std::string {
    if (open.empty()) return "";
    const Open& o = open.back();
    return o.path + "/" + (o.isObject ? Escape(o.lastKey) : std::to_string(o.items));
  };
  json::parser_callback_t cb = [&](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        open.push_back({{}, childPath(), {}, 0, event == json::parse_event_t::object_start});
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        if (!open.empty()) open.pop_back();
        if (!open.empty() && !open.back().isObject) ++open.back().items;
        break;
      case json::parse_event_t::key:
        if (!open.empty() && parsed.is_string()) {
          Open& o = open.back();
          o.lastKey = parsed.get<std::string>();
          if (!o.keys.insert(o.lastKey).second && duplicate.empty()) duplicate = childPath();
        }
        break;
      case json::parse_event_t::value:
        if (!open.empty() && !open.back().isObject) ++open.back().items;
        break;
    }
    return true;
  };
  try {
    out = json::parse(text, cb, true);
  } catch (const json::exception& e) {
    // Syntax errors and numbers out of a double's range (1e400) alike.
    err = {file, "", std::string("not valid JSON: ") + e.what()};
    return false;
  }
  if (!duplicate.empty()) {
    err = {file, duplicate, "this key is written twice in its object"};
    return false;
  }
  return true;
}

// A finite number that fits a float: 1e39 would become infinity and pass every ">= 0" rule.
bool ReadJsonFloat(const json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

std::string DescribeJson(const json& j) {
  if (j.is_array()) return "a list of " + std::to_string(j.size());
  if (j.is_object()) return "an object of " + std::to_string(j.size()) + " keys";
  std::string s = j.dump(-1, ' ', false, json::error_handler_t::replace);
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

}  // namespace eng
