/*
 * Wraps libxml2 parsing and node reading. ParseXml turns bytes into an owned document, and the
 * helpers copy libxml2's allocated strings into std::string, freeing each one through XmlCharPtr.
 */
#include "shell/xml_doc.h"

#include <libxml/parser.h>
#include <libxml/xmlmemory.h>

#include <climits>

namespace {

struct XmlCharFree {
  void operator()(xmlChar* text) const { xmlFree(text); }
};
using XmlCharPtr = std::unique_ptr<xmlChar, XmlCharFree>;

// Takes ownership, so the libxml2 buffer is freed on return. A null result, such as a missing
// attribute, becomes an empty string.
std::string ToString(XmlCharPtr text) {
  return text ? std::string(reinterpret_cast<const char*>(text.get())) : std::string();
}

}  // namespace

XmlDocPtr ParseXml(std::span<const uint8_t> bytes) {
  // xmlReadMemory takes an int length, so inputs longer than INT_MAX, and empty ones, return null
  // without being parsed.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return nullptr;
  // No XML_PARSE_NOENT / DTDLOAD: external entities stay unresolved.
  constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  return XmlDocPtr(xmlReadMemory(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()),
                                 nullptr, nullptr, kOptions));
}

bool IsElement(const xmlNode* node, std::string_view name) {
  return node && node->type == XML_ELEMENT_NODE && node->name &&
         name == reinterpret_cast<const char*>(node->name);
}

std::string XmlAttribute(const xmlNode* node, const char* name) {
  return ToString(XmlCharPtr(xmlGetProp(node, reinterpret_cast<const xmlChar*>(name))));
}

std::string XmlText(const xmlNode* node) { return ToString(XmlCharPtr(xmlNodeGetContent(node))); }
