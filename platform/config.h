#pragma once
// Configuration tables: JSON resources read into records (anything with Reflect(Fields&)).
// Strict: every field a record lists must be present, unknown keys and wrong types fail, and
// a record may add its own checks with Fields::Check. Errors name the file and the path.
#include <functional>
#include <string>
#include <string_view>

#include "platform/reflect.h"
#include "platform/templates.h"

namespace eng {

bool ReadJsonText(std::string_view text, const std::string& file, const std::function<void(Fields&)>& visit,
                  LoadError& err, bool strict = true);
bool ReadJsonResource(std::string_view resourcePath, const std::function<void(Fields&)>& visit, LoadError& err,
                      bool strict = true);

// Whether a JSON text is within the readers' bounds and well formed (no record read); `err`
// names the file.
bool CheckJsonText(std::string_view text, const std::string& file, LoadError& err);

template <Record R>
bool ReadConfig(std::string_view resourcePath, R& rec, LoadError& err) {
  return ReadJsonResource(resourcePath, [&rec](Fields& f) { rec.Reflect(f); }, err);
}

}  // namespace eng
