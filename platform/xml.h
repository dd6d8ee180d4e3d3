#pragma once
// A small XML document model for plain records: elements with a name, text, attributes and
// child elements in order. Reading accepts any well-formed document (with or without an XML
// declaration or a UTF-8 byte-order mark); writing gives an indented UTF-8 document with a
// declaration. The game never sees the library behind it.
//
// Reading is bounded: a text larger than kMaxBytes or an element tree deeper than kMaxDepth is
// refused with a clear error (the save is a few kilobytes, three levels deep), anything after
// the root element but comments is an error, and neither reading nor destroying a tree
// recurses, so no document can exhaust the stack.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

struct XmlElement {
  std::string name;
  std::string text;  // the element's own character data, concatenated
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<XmlElement> children;  // child elements only, in document order

  XmlElement() = default;
  XmlElement(const XmlElement&) = default;
  XmlElement(XmlElement&&) noexcept = default;
  XmlElement& operator=(const XmlElement&) = default;
  XmlElement& operator=(XmlElement&&) noexcept = default;
  ~XmlElement();
  explicit XmlElement(std::string n, std::string t = {}) : name(std::move(n)), text(std::move(t)) {}
  XmlElement& Add(std::string n, std::string t = {}) {
    children.emplace_back(std::move(n), std::move(t));
    return children.back();
  }
  const XmlElement* Child(std::string_view n) const {
    for (auto& c : children)
      if (c.name == n) return &c;
    return nullptr;
  }
};

class Xml {
 public:
  static constexpr size_t kMaxBytes = 4u << 20;
  static constexpr int kMaxDepth = 32;
  // The document element of `text`; false with `error` ("offset 120: mismatched end tag").
  static bool Parse(std::string_view text, XmlElement& root, std::string& error);
  // `<?xml version="1.0" encoding="utf-8"?>` then the tree, indented by two spaces; an element
  // with neither text nor children is written empty (`<LIST />`).
  static std::string Write(const XmlElement& root);
};

}  // namespace eng
