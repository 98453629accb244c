/*
 * Reads a language list from XML into one static map keyed by iso code, which GetLanguage and
 * getLocales then read; each load replaces the whole map.
 */
#include "shell/languages.h"

#include <utility>

#include "platform/files.h"
#include "shell/xml_doc.h"

std::map<std::string, TLanguage, Utf16Less> TLanguages::languageMap;

TLanguage TLanguage::Create(std::string iso, std::string language, std::string native) {
  TLanguage entry;
  entry.iso = std::move(iso);
  entry.language = std::move(language);
  entry.native = std::move(native);
  return entry;
}

std::string TLanguage::getNative() const { return native; }

void TLanguages::loadLanguages(std::string_view path) {
  // Cleared first, so an unreadable or unparsable file leaves no languages at all.
  languageMap.clear();
  const auto bytes = plat::ReadBinaryFile(path);
  if (!bytes) return;
  const XmlDocPtr doc = ParseXml(*bytes);
  if (!doc) return;
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root) return;
  for (const xmlNode* node = root->children; node; node = node->next) {
    // Only lang elements directly under the root count; others are skipped.
    if (!IsElement(node, "lang")) continue;
    TLanguage entry =
        TLanguage::Create(XmlAttribute(node, "iso"), XmlAttribute(node, "language"), XmlAttribute(node, "native"));
    std::string code = entry.iso;
    // A repeated iso code keeps the entry read last.
    languageMap.insert_or_assign(std::move(code), std::move(entry));
  }
}

std::string TLanguages::GetLanguage(const std::string& code, int native) {
  const auto it = languageMap.find(code);
  if (it == languageMap.end()) return "";
  const TLanguage& entry = it->second;
  // With native asked but empty, the language name is given instead.
  if (native != 0 && !entry.native.empty()) return entry.native;
  return entry.language;
}

std::vector<std::string> TLanguages::getLocales() {
  std::vector<std::string> codes;
  codes.reserve(languageMap.size());
  // Codes come out in the map's Utf16Less order.
  for (const auto& [code, entry] : languageMap) codes.push_back(code);
  return codes;
}
