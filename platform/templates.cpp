#include "platform/templates.h"

#include <deque>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/engine.h"
#include "platform/files.h"
#include "platform/json_fields.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/resets.h"

namespace eng {
using nlohmann::json;

// ---- component registry ---------------------------------------------------------------------

namespace {
struct RegistryData {
  std::map<std::string, ComponentRegistry::Factory, std::less<>> byName;
  std::unordered_map<std::type_index, std::string> nameOf;
};
// Constructed on first use, so an Add running during static initialisation finds it ready whatever
// the order of the source files.
RegistryData& Reg() { static RegistryData r; return r; }
}  // namespace

// The name is copied into nameOf before it is moved into byName. On duplicates the two maps
// differ: a type keeps its first name, while a name takes the latest factory. The constant result
// lets a call initialise a variable.
bool ComponentRegistry::Add(std::string name, Factory f, std::type_index type) {
  Reg().nameOf.emplace(type, name);
  Reg().byName[std::move(name)] = f;
  return true;
}
ComponentRegistry::Factory ComponentRegistry::Find(std::string_view name) {
  auto it = Reg().byName.find(name);
  return it == Reg().byName.end() ? nullptr : it->second;
}
// Empty for a type that was not registered.
std::string ComponentRegistry::NameOf(std::type_index type) {
  auto it = Reg().nameOf.find(type);
  return it == Reg().nameOf.end() ? std::string() : it->second;
}
std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Reg().byName) out.push_back(k);
  return out;
}

// ---- template data --------------------------------------------------------------------------

struct Node {
  // These defaults stand when the document leaves a key out; for a placed template, the inner
  // document's values take their place first.
  std::string name = "GameObject", tag;
  int layer = 0;
  Vec3 position, rotation, scale{1, 1, 1};
  bool active = true;
  bool placedTemplate = false;  // the root of another template placed here: paths start here
  struct Comp {
    std::string type;
    // Not null once ParseNode has succeeded, so Build calls it without a test.
    ComponentRegistry::Factory factory;
    bool enabled = true;
    // Not owned: points into Impl::doc, into one of nestedDocs, or at a shared empty object when
    // the component has no fields.
    const json* fields;
    std::string jsonPath;
    std::string file;  // the file it was written in (a placed template's own file)
  };
  std::vector<Comp> comps;
  std::vector<Node> children;
};

struct Template::Impl {
  json doc;
  std::deque<json> nestedDocs;  // documents of templates placed inside this one (stable addresses)
  Node root;
};

Template::Template() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
Template::~Template() = default;
const std::string& Template::rootName() const { return impl_->root.name; }

class TemplateBuilder {
 public:
  // Parses a node of the document. `depth` guards nested templates against cycles.
  static bool ParseNode(const json& j, const std::string& path, const std::string& file, Node& out,
                        Template::Impl& impl, LoadError& err, int depth);
  // Builds a tree of objects from a node (not yet in the scene); fills fields and collects
  // references. Returns nullptr with err set on failure.
  static std::unique_ptr<GameObject> Build(const Node& n, const std::string& file, std::vector<PendingReference>& refs,
                                           LoadError& err, GameObject* scope = nullptr);
  static std::unique_ptr<GameObject> BuildAndResolve(const Template& t, LoadError& err);
  // Sets the world position of a tree about to be placed under `parent`.
  static void PlaceAt(GameObject& root, Transform* parent, Vec3 world) {
    // The parent link is lent for the SetPosition call only. The parent's own list of children is
    // not touched, and the root leaves without a parent, since Adopt is given the parent
    // separately.
    root.transform_.parent_ = parent;
    root.transform_.SetPosition(world);
    root.transform_.parent_ = nullptr;
  }
};

namespace {
// Accepts two or three numbers; [3, 4] gives (3, 4, 0), so an omitted z becomes 0 and does not
// keep what v held. On failure v is unchanged.
bool ReadVec3(const json& j, Vec3& v) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
  float a[3] = {0, 0, 0};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!ReadJsonFloat(j[i], a[i])) return false;
  }
  v = {a[0], a[1], a[2]};
  return true;
}
}  // namespace

// Fills `out` from one object of the document and calls itself for children and for a placed
// template. On failure `err` names the file and the JSON path, and `out` may be partly filled, so
// the caller has to drop it.
bool TemplateBuilder::ParseNode(const json& j, const std::string& path, const std::string& file, Node& out,
                                Template::Impl& impl, LoadError& err, int depth) {
  // Returns false so that a check can record its error and leave in one statement; the document's
  // root, whose path is empty, is shown as "/".
  auto fail = [&](const std::string& where, const std::string& what) {
    err = {file, where.empty() ? "/" : where, what};
    return false;
  };
  if (!j.is_object()) return fail(path, "expected an object (a scene object)");
  // A node may place another template here, overriding its name, transform and activity.
  if (auto it = j.find("template"); it != j.end()) {
    if (!it->is_string()) return fail(path + "/template", "expected a template's resource path");
    // Depth grows with each template placed inside another, not with children. A template that
    // places itself is read again at depths 0 to 16 and refused at 17, which ends the recursion.
    if (depth > 16) return fail(path + "/template", "templates nested too deep (a cycle?)");
    std::string text, inner = it->get<std::string>(), why;
    if (!Resources::IsResourceName(inner, &why)) return fail(path + "/template", why);
    std::string innerFile = Resources::FileOf(inner);
    if (!Files::ReadAllText(innerFile, text)) return fail(path + "/template", "no template at the resource path '" + inner + "'");
    json doc;
    LoadError inErr;
    if (!ParseJsonText(text, innerFile, doc, inErr))
      return fail(path + "/template", "the template '" + inner + "' does not read: " + inErr.ToString());
    // Stored before it is parsed, because the nodes keep pointers into it. Appending to a deque
    // leaves references to its elements valid, so deeper templates can add their documents while
    // this one is still being read.
    impl.nestedDocs.push_back(std::move(doc));
    // The path starts over and the file changes, so errors inside point into the inner document.
    // It fills the same `out` before the keys below are read, so the placing object's values win,
    // while its components and children are added after the inner ones.
    if (!ParseNode(impl.nestedDocs.back(), "", innerFile, out, impl, err, depth + 1)) return false;
    out.placedTemplate = true;
  }
  for (auto& [k, v] : j.items()) {
    std::string where = path + "/" + k;
    // Keys starting with an underscore are ignored, here and in components, which leaves room for
    // notes; other unknown keys are errors, so a misspelt one does not pass unnoticed.
    if (k == "template" || (!k.empty() && k[0] == '_')) continue;
    if (k == "name") {
      if (!v.is_string()) return fail(where, "expected a text");
      out.name = v.get<std::string>();
    } else if (k == "tag") {
      if (!v.is_string()) return fail(where, "expected a text");
      out.tag = v.get<std::string>();
    } else if (k == "layer") {
      // Read as unsigned: 4294967296 must not wrap to layer 0.
      if (!v.is_number_unsigned() || v.get<unsigned long long>() > 31) return fail(where, "expected a layer from 0 to 31");
      // The cast cannot lose anything: the value is 0 to 31 here. -1 and 5.0 were refused above,
      // as neither is held as an unsigned integer.
      out.layer = static_cast<int>(v.get<unsigned long long>());
    } else if (k == "active") {
      if (!v.is_boolean()) return fail(where, "expected true or false");
      out.active = v.get<bool>();
    } else if (k == "position" || k == "rotation" || k == "scale") {
      Vec3& dst = k == "position" ? out.position : k == "rotation" ? out.rotation : out.scale;
      if (!ReadVec3(v, dst)) return fail(where, "expected [x, y] or [x, y, z]");
    } else if (k == "components") {
      if (!v.is_array()) return fail(where, "expected a list of components");
      for (size_t i = 0; i < v.size(); ++i) {
        const json& c = v[i];
        std::string cw = where + "/" + std::to_string(i);
        if (!c.is_object()) return fail(cw, "expected an object with \"type\"");
        Node::Comp comp;
        for (auto& [ck, cv] : c.items()) {
          if (ck == "type") {
            if (!cv.is_string()) return fail(cw + "/type", "expected a component type name");
            comp.type = cv.get<std::string>();
          } else if (ck == "enabled") {
            if (!cv.is_boolean()) return fail(cw + "/enabled", "expected true or false");
            comp.enabled = cv.get<bool>();
          } else if (ck != "fields" && !(ck.size() && ck[0] == '_')) {
            return fail(cw + "/" + ck, "unknown key '" + ck + "' (a component has type, enabled and fields)");
          }
        }
        if (comp.type.empty()) return fail(cw, "a component needs a \"type\"");
        comp.factory = ComponentRegistry::Find(comp.type);
        if (!comp.factory) return fail(cw + "/type", "unknown component type '" + comp.type + "'");
        // Static, so the pointer kept in the component outlives this call.
        static const json kNoFields = json::object();
        auto f = c.find("fields");
        comp.fields = f == c.end() ? &kNoFields : &*f;
        comp.jsonPath = cw + "/fields";
        // With a placed template, one object can hold components from two files, so each remembers
        // its own for error messages.
        comp.file = file;
        out.comps.push_back(std::move(comp));
      }
    } else if (k == "children") {
      if (!v.is_array()) return fail(where, "expected a list of scene objects");
      for (size_t i = 0; i < v.size(); ++i) {
        Node child;
        // Same file and same depth: only placing a template changes them.
        if (!ParseNode(v[i], where + "/" + std::to_string(i), file, child, impl, err, depth)) return false;
        out.children.push_back(std::move(child));
      }
    } else {
      return fail(where, "unknown key '" + k + "' (a scene object has name, tag, layer, active, position, "
                         "rotation, scale, components, children, template)");
    }
  }
  return true;
}

std::unique_ptr<GameObject> TemplateBuilder::Build(const Node& n, const std::string& file,
                                                   std::vector<PendingReference>& refs, LoadError& err,
                                                   GameObject* scope) {
  auto go = std::make_unique<GameObject>(n.name);
  if (n.placedTemplate) scope = go.get();
  go->tag = n.tag;
  go->layer = n.layer;
  go->activeSelf_ = n.active;
  go->transform_.localPosition_ = n.position;
  go->transform_.localEulerAngles_ = n.rotation;
  go->transform_.localScale_ = n.scale;
  for (auto& c : n.comps) {
    std::unique_ptr<Component> comp = c.factory();
    comp->owner_ = go.get();
    comp->enabled_ = c.enabled;
    JsonFieldReader reader(*c.fields, c.file, c.jsonPath, false);
    comp->Reflect(reader);
    reader.Finish();
    if (!reader.ok()) {
      err = reader.error();
      return nullptr;
    }
    for (auto& r : reader.references()) {
      r.base = scope;
      r.self = go.get();
      refs.push_back(std::move(r));
    }
    if (comp->hearsContacts()) ++go->hearers_;
    go->components_.push_back(std::move(comp));
  }
  for (auto& ch : n.children) {
    auto child = Build(ch, file, refs, err, scope);
    if (!child) return nullptr;
    child->transform_.parent_ = &go->transform_;
    go->transform_.children_.push_back(std::move(child));
  }
  return go;
}

// Works in two passes: the whole tree is built first, so a reference may name an object that comes
// later in the document. One reference that fails discards the entire tree.
std::unique_ptr<GameObject> TemplateBuilder::BuildAndResolve(const Template& t, LoadError& err) {
  std::vector<PendingReference> refs;
  auto root = Build(t.impl_->root, t.file(), refs, err);
  if (!root) return nullptr;
  for (auto& r : refs) {
    GameObject* target = nullptr;
    // An empty path skips the search and passes null to the setter.
    if (!r.path.empty()) {
      GameObject* base = r.base ? r.base : root.get();
      // "Gun" is looked up from the scope's root and "./Gun" from the object holding the
      // reference. A lone "." is not in this list, so it means the scope's root itself.
      bool fromSelf = r.path.starts_with("./") || r.path.starts_with("../") || r.path == "..";
      if (fromSelf) base = r.self;
      Transform* tr = r.path == "." ? &base->transform() : base->transform().Find(r.path);
      if (!tr) {
        err = {t.file(), r.jsonPath, "no object at the path '" + r.path + "' in this template"};
        return nullptr;
      }
      target = tr->gameObject();
    }
    // The setter refuses a target that lacks the component type the field asks for.
    if (!r.set(target)) {
      err = {t.file(), r.jsonPath, "the object '" + r.path + "' has no component of the referenced type"};
      return nullptr;
    }
  }
  return root;
}

// The JSON is parsed straight into the template's own document, since the nodes will point into
// it. The trial build runs real factories and Reflect and then throws the objects away, so
// components have to bear being made and destroyed without entering a scene.
std::unique_ptr<Template> Template::Parse(std::string_view text, std::string file, std::string resourcePath,
                                          LoadError& err) {
  std::unique_ptr<Template> t(new Template());
  t->file_ = std::move(file);
  t->resourcePath_ = std::move(resourcePath);
  if (!ParseJsonText(text, t->file_, t->impl_->doc, err)) return nullptr;
  if (!TemplateBuilder::ParseNode(t->impl_->doc, "", t->file_, t->impl_->root, *t->impl_, err, 0)) return nullptr;
  // A dry build checks every field and reference now, so a bad template fails at load.
  if (!TemplateBuilder::BuildAndResolve(*t, err)) return nullptr;
  return t;
}

// ---- resources ---------------------------------------------------------------------------------

namespace {
std::string& RootDir() { static std::string r = "assets"; return r; }
// Empty means that no overlay is in use.
std::string& OverlayDir() { static std::string r; return r; }
// Owns the loaded templates; the pointers LoadTemplate gives out are good until ClearCache.
std::map<std::string, std::unique_ptr<Template>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<Template>, std::less<>> c;
  return c;
}
// Paths whose load failure is already logged, so that TemplateRef::Get reports each one once.
std::set<std::string, std::less<>>& Reported() { static std::set<std::string, std::less<>> r; return r; }
}  // namespace

const std::string& Resources::Root() { return RootDir(); }
// Changing the folder destroys the cached templates, because the same name may now mean another
// file. Pointers from earlier LoadTemplate calls must not be used afterwards; setting the same
// folder again keeps them.
void Resources::SetRoot(std::string dir) {
  if (dir != RootDir()) ClearCache();
  RootDir() = std::move(dir);
}
void Resources::SetOverlay(std::string dir) {
  if (dir != OverlayDir()) ClearCache();
  OverlayDir() = std::move(dir);
}
bool Resources::IsResourceName(std::string_view p, std::string* why) {
  auto no = [&](const std::string& what) {
    // The name is cut to 80 bytes and its control bytes are shown as '?', so a bad name cannot
    // break up the message.
    std::string shown;
    for (char c : p.substr(0, 80))
      shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    if (why) *why = "'" + shown + "' is not a resource name: " + what;
    return false;
  };
  if (p.empty()) return no("it is empty");
  if (p.size() > kMaxResourceName) return no("it is longer than " + std::to_string(kMaxResourceName) + " bytes");
  for (char c : p)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return no("it holds a control byte");
  if (p.find('\\') != std::string_view::npos) return no("it holds a backslash");
  if (p.front() == '/') return no("it is an absolute path");
  size_t start = 0;
  // The loop also runs when start equals the size, which catches a trailing slash: for "ui/" the
  // second part starts at 3, is empty, and is refused. "ui/menu" passes with the parts "ui" and
  // "menu".
  while (start <= p.size()) {
    size_t slash = p.find('/', start);
    std::string_view seg = p.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (seg.empty()) return no("it has an empty part");
    if (seg == "." || seg == "..") return no("it steps out of its folder with '" + std::string(seg) + "'");
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::string Resources::FileOf(std::string_view p, std::string_view ext) {
  // A name that is not a resource name names no file, so nothing outside the folders opens.
  if (!IsResourceName(p)) return std::string();
  std::string rel = "/" + std::string(p) + std::string(ext);
  if (!OverlayDir().empty() && Files::Exists(OverlayDir() + rel)) return OverlayDir() + rel;
  return RootDir() + rel;
}
bool Resources::Exists(std::string_view p, std::string_view ext) { return Files::Exists(FileOf(p, ext)); }
bool Resources::ReadText(std::string_view p, std::string_view ext, std::string& out) {
  return Files::ReadAllText(FileOf(p, ext), out);
}
void Resources::ClearCache() { Cache().clear(); Reported().clear(); }
std::vector<std::string> Resources::CachedTemplates() {
  std::vector<std::string> out;
  for (auto& [path, t] : Cache()) out.push_back(path);
  return out;
}

// Only successes are cached, so a failed path is tried again from disk on the next call. Templates
// placed inside another are read by ParseNode and do not enter this cache.
const Template* Resources::LoadTemplate(std::string_view path, LoadError* errOut) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second.get();
  LoadError err;
  std::string file = FileOf(path), text, why;
  if (!IsResourceName(path, &why)) {
    if (errOut) *errOut = {std::string(path), "", why};
    return nullptr;
  }
  if (!Files::ReadAllText(file, text)) {
    err = {file, "", "no template at the resource path '" + std::string(path) + "'"};
    if (errOut) *errOut = err;
    return nullptr;
  }
  auto t = Template::Parse(text, file, std::string(path), err);
  if (!t) {
    if (errOut) *errOut = err;
    return nullptr;
  }
  // Taken before the unique_ptr moves into the cache, which leaves t empty.
  const Template* raw = t.get();
  cache.emplace(std::string(path), std::move(t));
  return raw;
}

// An empty path is a reference left unset and gives null without a message. A failing path is
// retried on each call but logged only once until the cache is cleared.
const Template* TemplateRef::Get() const {
  if (path.empty()) return nullptr;
  LoadError err;
  const Template* t = Resources::LoadTemplate(path, &err);
  if (!t && Reported().insert(path).second) Log::Error("template cannot load: " + err.ToString());
  return t;
}

// ---- placing copies ---------------------------------------------------------------------------

GameObject* Instantiate(const Template* t, Transform* parent) {
  Engine* e = Engine::Current();
  if (!t || !e) return nullptr;
  LoadError err;
  // Each copy is built anew from the shared, unchanged template, so copies have no objects in
  // common.
  auto root = TemplateBuilder::BuildAndResolve(*t, err);
  if (!root) {
    Log::Error("template cannot be placed: " + err.ToString());
    return nullptr;
  }
  return e->Adopt(std::move(root), parent);
}

// Takes a world position, also when a parent is given. Returns null when there is no template or
// no current engine, or when the build fails; only the last is logged here.
GameObject* Instantiate(const Template* t, Vec3 position, Transform* parent) {
  Engine* e = Engine::Current();
  if (!t || !e) return nullptr;
  LoadError err;
  auto root = TemplateBuilder::BuildAndResolve(*t, err);
  if (!root) {
    Log::Error("template cannot be placed: " + err.ToString());
    return nullptr;
  }
  // Place before the lifecycle runs, so creation already sees the final position.
  TemplateBuilder::PlaceAt(*root, parent, position);
  return e->Adopt(std::move(root), parent);
}

// When the reference does not load, Get returns null and the call above passes that null on.
GameObject* Instantiate(const TemplateRef& t, Vec3 position, Transform* parent) {
  return Instantiate(t.Get(), position, parent);
}

}  // namespace eng

// No overlay folder over the assets (a test may lay one).
KEL_RESET_AT_TEARDOWN(resource_overlay, [] { eng::Resources::SetOverlay(""); });
