#include "platform/config.h"

#include "platform/files.h"
#include "platform/json_fields.h"

namespace eng {

bool ReadJsonText(std::string_view text, const std::string& file, const std::function<void(Fields&)>& visit,
                  LoadError& err, bool strict) {
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    try {
      auto again = nlohmann::json::parse(text);
      (void)again;
    } catch (const nlohmann::json::parse_error& e) {
      err = {file, "", std::string("not valid JSON: ") + e.what()};
      return false;
    }
    err = {file, "", "not valid JSON"};
    return false;
  }
  JsonFieldReader reader(doc, file, "", strict);
  if (reader.ok()) visit(reader);
  if (reader.ok()) reader.Finish();
  if (!reader.ok()) {
    err = reader.error();
    return false;
  }
  if (!reader.references().empty()) {
    err = {file, reader.references().front().jsonPath, "object references belong in templates, not in tables"};
    return false;
  }
  return true;
}

bool ReadJsonResource(std::string_view resourcePath, const std::function<void(Fields&)>& visit, LoadError& err,
                      bool strict) {
  std::string file = Resources::FileOf(resourcePath), text;
  if (!Files::ReadAllText(file, text)) {
    err = {file, "", "missing configuration file"};
    return false;
  }
  return ReadJsonText(text, file, visit, err, strict);
}

}  // namespace eng
