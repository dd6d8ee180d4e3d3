#pragma once
// Templates: object trees with components and authored values, kept as JSON files under the
// assets folder and loaded by resource path ("Levels/LEVEL_3" is assets/Levels/LEVEL_3.json).
//
//   { "name": "Root", "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//     "active": true, "tag": "",
//     "components": [ { "type": "TheLevel", "enabled": true, "fields": { "iHeart": 20 } } ],
//     "children": [ ... ] }
//
// References between objects of one template are paths from its root ("Roads/Road_1";
// "." is the root itself), or from the object holding the field when they start with "./"
// or "../" ("./Text" is its child Text, "../Bar" a sibling). Everything is checked when the file loads: an unknown component,
// an unknown field, a wrong type or a broken reference fails with the file and the path.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/object.h"
#include "platform/reflect.h"

namespace eng {

class Template;

struct LoadError {
  std::string file;  // the file concerned
  std::string path;  // where inside it ("/children/0/components/1/fields/iHeart")
  std::string what;  // what was expected
  std::string ToString() const;
};

// Component types by name, so templates can name them.
class ComponentRegistry {
 public:
  using Factory = std::unique_ptr<Component> (*)();
  static bool Add(std::string name, Factory f, std::type_index type);
  static Factory Find(std::string_view name);
  static std::string NameOf(std::type_index type);  // "" when unregistered
  static std::vector<std::string> Names();
};

#define KEL_REGISTER_COMPONENT(T)                                                      \
  [[maybe_unused]] static const bool kel_registered_##T = ::eng::ComponentRegistry::Add( \
      #T,                                                                                  \
      []() -> std::unique_ptr<::eng::Component> {                                         \
        auto c = std::make_unique<T>();                                                   \
        ::eng::MarkHooks(*c, ::eng::HooksOf<T>());                                         \
        return c;                                                                         \
      },                                                                                  \
      typeid(T))

class Resources {
 public:
  // The folder of assets; every resource path is relative to it.
  static const std::string& Root();
  static void SetRoot(std::string dir);
  // A folder searched before the root (test fixtures over the real assets); "" for none.
  static void SetOverlay(std::string dir);
  // A resource name is a relative path inside the assets folder: parts joined by "/", none
  // empty, "." or ".."; no leading "/", no backslash, no control byte (NUL included), at most
  // kMaxResourceName bytes. Every lookup of a file by resource name goes through this check.
  static constexpr size_t kMaxResourceName = 256;
  static bool IsResourceName(std::string_view resourcePath, std::string* why = nullptr);
  // The file a resource path names (root + path + ext); "" when it is not a resource name.
  static std::string FileOf(std::string_view resourcePath, std::string_view ext = ".json");
  static bool Exists(std::string_view resourcePath, std::string_view ext = ".json");
  // A checked template, cached; nullptr with `err` filled when it cannot load.
  static const Template* LoadTemplate(std::string_view resourcePath, LoadError* err = nullptr);
  // Reads a whole text resource; false when absent.
  static bool ReadText(std::string_view resourcePath, std::string_view ext, std::string& out);
  static void ClearCache();
  // The resource paths of the templates in the cache, so a process can load them ahead for
  // the processes it forks.
  static std::vector<std::string> CachedTemplates();
};

class Template {
 public:
  ~Template();
  const std::string& resourcePath() const { return resourcePath_; }
  const std::string& file() const { return file_; }
  const std::string& rootName() const;

  // Parses and checks a template from JSON text; `file` names it in errors.
  static std::unique_ptr<Template> Parse(std::string_view text, std::string file, std::string resourcePath,
                                         LoadError& err);

 private:
  friend class TemplateBuilder;
  friend class Engine;
  Template();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string resourcePath_, file_;
};

// Places a fresh copy of a template. Without a position the template's own root transform is
// kept; with one, the copy is placed there (world position). Returns the copy's root.
GameObject* Instantiate(const Template* t, Transform* parent = nullptr);
GameObject* Instantiate(const Template* t, Vec3 position, Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& t, Vec3 position, Transform* parent = nullptr);

}  // namespace eng
