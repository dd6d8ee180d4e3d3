#pragma once
// Internal to platform/: fills Fields from a JSON object, tracking the JSON path for errors.
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/reflect.h"
#include "platform/templates.h"

namespace eng {

struct PendingReference {
  std::string path;      // the authored path inside the template
  std::string jsonPath;  // where it was written
  std::function<bool(GameObject*)> set;
  GameObject* base = nullptr;  // the root the path starts from (a placed template's own root)
  GameObject* self = nullptr;  // the object holding the field ("./" and "../" paths start here)
};

class JsonFieldReader : public Fields {
 public:
  // strict: every reflected field must be present (configuration tables); otherwise a missing
  // field keeps its default (templates).
  JsonFieldReader(const nlohmann::json& obj, std::string file, std::string jsonPath, bool strict);

  // Call after Reflect: reports keys of the object that no field took.
  void Finish();
  bool ok() const { return error_.what.empty(); }
  const LoadError& error() const { return error_; }
  std::vector<PendingReference>& references() { return refs_; }

  void Field(std::string_view name, int& v) override;
  void Field(std::string_view name, float& v) override;
  void Field(std::string_view name, bool& v) override;
  void Field(std::string_view name, std::string& v) override;
  void Field(std::string_view name, Vec2& v) override;
  void Field(std::string_view name, Vec3& v) override;
  void Field(std::string_view name, Color& v) override;
  void Field(std::string_view name, TemplateRef& v) override;
  void Check(bool ok, std::string_view name, std::string_view what) override;
  using Fields::Field;

 protected:
  void EnumField(std::string_view name, int& v, const std::vector<std::string>& names) override;
  void ReferenceField(std::string_view name, std::function<bool(GameObject*)> set) override;
  bool BeginRecord(std::string_view name) override;
  void EndRecord() override;
  bool BeginList(std::string_view name, size_t& n) override;
  void Element(size_t i, const std::function<void()>& visit) override;
  void EndList() override;

 private:
  struct Frame {
    const nlohmann::json* node;
    std::string path;
    std::set<std::string, std::less<>> seen;
  };
  // The value for a field, or nullptr when absent (a missing-field error when strict).
  const nlohmann::json* Take(std::string_view name, std::string& where);
  void Fail(const std::string& where, const std::string& what);
  void CheckUnknown(Frame& f);

  std::string file_;
  bool strict_;
  LoadError error_;
  std::vector<Frame> stack_;
  std::vector<PendingReference> refs_;
};

}  // namespace eng
