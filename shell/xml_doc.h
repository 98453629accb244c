#pragma once
// Reading the game's own XML files (the language file and the list of known
// languages) with libxml2: a parsed document owned by a smart pointer, and
// small helpers for element names, attributes and text.
#include <libxml/tree.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct XmlDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

// Parses a whole document; the encoding comes from its byte-order mark or
// declaration. Never touches the network and never loads external entities
// or DTDs. Null when the bytes are not a well-formed document.
XmlDocPtr ParseXml(std::span<const uint8_t> bytes);

// True for an element node with this local name.
bool IsElement(const xmlNode* node, std::string_view name);

// The attribute's value, or "" when the element does not have it.
std::string XmlAttribute(const xmlNode* node, const char* name);

// The text content of a node (all its text, untouched).
std::string XmlText(const xmlNode* node);
