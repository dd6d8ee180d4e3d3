/*
 * Turns JSON text into a record by running a caller's callback on a field reader, and puts the
 * reason for a failure in `err`. The resource form finds and reads the file, then hands its text
 * to the text form. The callback may already have run when false comes back, so a record can be
 * partly filled.
 */
#include "platform/config.h"

#include "platform/files.h"
#include "platform/json_fields.h"
#include "platform/json_text.h"

namespace eng {

bool ReadJsonText(std::string_view text, const std::string& file, const std::function<void(Fields&)>& visit,
                  LoadError& err, bool strict) {
  nlohmann::json doc;
  if (!ParseJsonText(text, file, doc, err)) return false;
  JsonFieldReader reader(doc, file, "", strict);
  if (reader.ok()) visit(reader);
  // Finish runs only after a visit without errors, so an error of the visit is the one reported.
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

bool CheckJsonText(std::string_view text, const std::string& file, LoadError& err) {
  nlohmann::json doc;
  return ParseJsonText(text, file, doc, err);
}

bool ReadJsonResource(std::string_view resourcePath, const std::function<void(Fields&)>& visit, LoadError& err,
                      bool strict) {
  std::string file = Resources::FileOf(resourcePath), text, why;
  if (!Resources::IsResourceName(resourcePath, &why)) {
    err = {std::string(resourcePath), "", why};
    return false;
  }
  if (!Files::ReadAllText(file, text)) {
    err = {file, "", "missing configuration file"};
    return false;
  }
  return ReadJsonText(text, file, visit, err, strict);
}

}  // namespace eng
