#include "platform/xml.h"

#include <pugixml.hpp>

namespace eng {
namespace {
void Read(const pugi::xml_node& n, XmlElement& out) {
  out.name = n.name();
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
    out.attributes.emplace_back(a.name(), a.value());
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
    switch (c.type()) {
      case pugi::node_pcdata:
      case pugi::node_cdata: out.text += c.value(); break;
      case pugi::node_element: Read(c, out.children.emplace_back()); break;
      default: break;
    }
  }
}

void Build(pugi::xml_node parent, const XmlElement& e) {
  pugi::xml_node n = parent.append_child(e.name.c_str());
  for (auto& [k, v] : e.attributes) n.append_attribute(k.c_str()) = v.c_str();
  if (!e.text.empty()) n.append_child(pugi::node_pcdata).set_value(e.text.c_str());
  for (auto& c : e.children) Build(n, c);
}

struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};
}  // namespace

bool Xml::Parse(std::string_view text, XmlElement& root, std::string& error) {
  pugi::xml_document doc;
  // parse_ws_pcdata_single keeps a text of white space only (a string entry " ").
  pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(),
                                             pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_auto);
  if (!r) {
    error = "not well-formed XML at byte " + std::to_string(r.offset) + ": " + r.description();
    return false;
  }
  pugi::xml_node el = doc.document_element();
  if (!el) {
    error = "the XML document has no root element";
    return false;
  }
  root = XmlElement();
  Read(el, root);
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
