#pragma once
// Authored fields. A component (or a plain record) lists its fields in Reflect(Fields&); the
// template loader and the configuration tables fill them from JSON by name, and report an
// unknown field, a wrong type or a broken reference with the file and the path inside it.
//
//   void Reflect(eng::Fields& f) override {
//     f.Field("iHeart", iHeart);           // int, float, bool, string, Vec2, Vec3, Color
//     f.Field("eKindOfMap", eKindOfMap);   // a KEL_ENUM: authored by member name (or value)
//     f.Field("m_road", m_road);           // Ref<GameObject> or Ref<SomeComponent>: a path
//     f.Field("objEnemy", objEnemy);       // TemplateRef: a resource path
//     f.Field("LIST_WAVE", listWave);      // std::vector of any of these, or of records
//   }
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/enum.h"
#include "platform/math.h"
#include "platform/object.h"

namespace eng {

class Template;

// A template named by its resource path ("Enemies/enemy_bad"); loaded on first use.
struct TemplateRef {
  std::string path;
  const Template* Get() const;  // nullptr (and an error logged once) when it cannot load
  explicit operator bool() const { return !path.empty(); }
};

template <class T>
concept Record = requires(T& t, Fields& f) { t.Reflect(f); } && !std::is_base_of_v<Component, T>;

class Fields {
 public:
  virtual ~Fields() = default;

  virtual void Field(std::string_view name, int& v) = 0;
  virtual void Field(std::string_view name, float& v) = 0;
  virtual void Field(std::string_view name, bool& v) = 0;
  virtual void Field(std::string_view name, std::string& v) = 0;
  virtual void Field(std::string_view name, Vec2& v) = 0;
  virtual void Field(std::string_view name, Vec3& v) = 0;
  virtual void Field(std::string_view name, Color& v) = 0;
  virtual void Field(std::string_view name, TemplateRef& v) = 0;
  // A record's own rule about a value it has just read; a reader reports a failed one with
  // the file and the path of the field ("what" says what was expected).
  virtual void Check(bool ok, std::string_view name, std::string_view what) {}

  template <NamedEnum E>
  void Field(std::string_view name, E& v) {
    int i = static_cast<int>(v);
    EnumField(name, i, EnumNames<E>());
    v = static_cast<E>(i);
  }
  void Field(std::string_view name, Ref<GameObject>& r) {
    ReferenceField(name, [&r](GameObject* go) { r = go; return true; });
  }
  template <class T>
    requires std::is_base_of_v<Component, T>
  void Field(std::string_view name, Ref<T>& r) {
    ReferenceField(name, [&r](GameObject* go) {
      if (!go) { r = nullptr; return true; }
      T* c = go->GetComponent<T>();
      r = c;
      return c != nullptr;
    });
  }
  template <Record R>
  void Field(std::string_view name, R& rec) {
    if (BeginRecord(name)) { rec.Reflect(*this); EndRecord(); }
  }
  template <class T>
  void Field(std::string_view name, std::vector<T>& list) {
    size_t n = list.size();
    if (!BeginList(name, n)) return;
    list.resize(n);
    for (size_t i = 0; i < n; ++i) {
      T& item = list[i];
      Element(i, [this, &item] { Field(std::string_view{}, item); });
    }
    EndList();
  }
  // std::vector<bool> has no references to its elements.
  void Field(std::string_view name, std::vector<bool>& list) {
    std::vector<int> tmp(list.begin(), list.end());
    size_t n = tmp.size();
    if (!BeginList(name, n)) return;
    tmp.resize(n);
    list.assign(n, false);
    for (size_t i = 0; i < n; ++i) {
      bool b = false;
      Element(i, [this, &b] { Field(std::string_view{}, b); });
      list[i] = b;
    }
    EndList();
  }

 protected:
  // An empty name means "the current element" inside a list.
  virtual void EnumField(std::string_view name, int& v, const std::vector<std::string>& names) = 0;
  // The setter is called with the target object (nullptr for an empty path) and says whether
  // the target fits (a component reference needs that component on the object).
  virtual void ReferenceField(std::string_view name, std::function<bool(GameObject*)> set) = 0;
  virtual bool BeginRecord(std::string_view name) = 0;
  virtual void EndRecord() = 0;
  virtual bool BeginList(std::string_view name, size_t& n) = 0;
  virtual void Element(size_t i, const std::function<void()>& visit) = 0;
  virtual void EndList() = 0;
};

}  // namespace eng
