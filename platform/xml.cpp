#include "platform/xml.h"

#include <pugixml.hpp>

namespace eng {

XmlElement::~XmlElement() {
  // Children are taken apart with a list of our own instead of the call stack, so a tree of
  // any depth is destroyed in constant stack space.
  if (children.empty()) return;
  std::vector<XmlElement> pending = std::move(children);
  while (!pending.empty()) {
    XmlElement e = std::move(pending.back());
    pending.pop_back();
    for (auto& c : e.children) pending.push_back(std::move(c));
    e.children.clear();
  }
}

namespace {
void CopyOwn(const pugi::xml_node& n, XmlElement& out) {
  out.name = n.name();
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
    out.attributes.emplace_back(a.name(), a.value());
}

// The tree copied into XmlElements with an explicit stack of (source, target, depth); false
// once an element lies deeper than `limit` (the root is at depth 1).
bool Copy(const pugi::xml_node& root, XmlElement& out, int limit) {
  struct Step {
    pugi::xml_node from;
    XmlElement* to;
    int depth;
  };
  std::vector<Step> todo{{root, &out, 1}};
  while (!todo.empty()) {
    Step s = todo.back();
    todo.pop_back();
    if (s.depth > limit) return false;
    CopyOwn(s.from, *s.to);
    size_t elements = 0;
    for (pugi::xml_node c = s.from.first_child(); c; c = c.next_sibling()) {
      if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) s.to->text += c.value();
      else if (c.type() == pugi::node_element) ++elements;
    }
    // Reserved before any address is taken, so the pointers pushed below stay valid.
    s.to->children.resize(elements);
    size_t i = 0;
    for (pugi::xml_node c = s.from.first_child(); c; c = c.next_sibling())
      if (c.type() == pugi::node_element) todo.push_back({c, &s.to->children[i++], s.depth + 1});
  }
  return true;
}

void Build(pugi::xml_node parent, const XmlElement& e) {
  pugi::xml_node n = parent.append_child(e.name.c_str());
  for (auto& [k, v] : e.attributes) n.append_attribute(k.c_str()) = v.c_str();
  if (!e.text.empty()) n.append_child(pugi::node_pcdata).set_value(e.text.c_str());
  for (auto& c : e.children) Build(n, c);
}

// A NUL byte, written as such or as a character reference (&#0;, &#x00;), would end a value
// early once parsed (<GEM>1&#0;234</GEM> reading as 1): it becomes U+FFFD instead, which no
// number reads, so the field is reported as damaged.
std::string WithoutNul(std::string_view text) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\0') {
      out += kReplacement;
      continue;
    }
    if (text[i] == '&' && i + 2 < text.size() && text[i + 1] == '#') {
      size_t j = i + 2;
      const bool hex = j < text.size() && (text[j] == 'x' || text[j] == 'X');
      if (hex) ++j;
      const size_t digits = j;
      while (j < text.size() && text[j] == '0') ++j;
      if (j > digits && j < text.size() && text[j] == ';') {
        out += kReplacement;
        i = j;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};
}  // namespace

bool Xml::Parse(std::string_view text, XmlElement& root, std::string& error) {
  if (text.size() > kMaxBytes) {
    error = "the XML text is " + std::to_string(text.size()) + " bytes; at most " + std::to_string(kMaxBytes) +
            " are read";
    return false;
  }
  std::string cleaned;
  if (text.find('\0') != std::string_view::npos || text.find("&#") != std::string_view::npos) {
    cleaned = WithoutNul(text);
    text = cleaned;
  }
  pugi::xml_document doc;
  // parse_ws_pcdata_single keeps a text of white space only (a string entry " "); a fragment
  // keeps text outside the root element, so junk after it can be refused below.
  pugi::xml_parse_result r = doc.load_buffer(
      text.data(), text.size(),
      pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment | pugi::parse_declaration,
      pugi::encoding_auto);
  if (!r) {
    error = "not well-formed XML at byte " + std::to_string(r.offset) + ": " + r.description();
    return false;
  }
  pugi::xml_node el;
  for (pugi::xml_node c = doc.first_child(); c; c = c.next_sibling()) {
    switch (c.type()) {
      case pugi::node_element:
        if (el) {
          error = "a second root element <" + std::string(c.name()) + "> after <" + el.name() + ">";
          return false;
        }
        el = c;
        break;
      case pugi::node_pcdata:
      case pugi::node_cdata:
        error = std::string("text outside the root element: '") + std::string(c.value()).substr(0, 40) + "'";
        return false;
      case pugi::node_declaration:
        if (el || c.previous_sibling()) {
          error = "an XML declaration that is not at the start";
          return false;
        }
        break;
      default: break;  // comments, processing instructions, a document type
    }
  }
  if (!el) {
    error = "the XML document has no root element";
    return false;
  }
  XmlElement read;
  if (!Copy(el, read, kMaxDepth)) {
    error = "elements nested more than " + std::to_string(kMaxDepth) + " deep";
    return false;
  }
  root = std::move(read);
  return true;
}

std::string Xml::Write(const XmlElement& root) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  Build(doc, root);
  StringWriter w;
  doc.save(w, "  ", pugi::format_default, pugi::encoding_utf8);
  return std::move(w.out);
}

}  // namespace eng
