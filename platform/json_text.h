#pragma once
// Internal to platform/: the one way outside JSON text becomes a document. Bounded so that no
// file can exhaust the stack or the memory: a document larger than kMaxBytes or nested deeper
// than kMaxDepth is refused before it is parsed (the largest shipped file is about 64 KB and
// nests 19 deep). Duplicate keys in an object are an error (a reader would silently take
// one). Numbers that do not fit a double (1e400) are an error of the file, not an exception.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

struct LoadError;

struct JsonLimits {
  static constexpr size_t kMaxBytes = 4u << 20;
  static constexpr int kMaxDepth = 64;
};

// False with `err` naming `file` (and, for a duplicate key, the path of the key).
bool ParseJsonText(std::string_view text, const std::string& file, nlohmann::json& out, LoadError& err);

// A finite number that fits a float; false for 1e39, which would become infinity.
bool ReadJsonFloat(const nlohmann::json& j, float& out);

// A short, bounded picture of a value for an error message: scalars as written (cut at 40
// characters), lists and objects by their size.
std::string DescribeJson(const nlohmann::json& j);

}  // namespace eng
