/*
 * Stores translated texts by key, each with one translation per language code, and answers lookups
 * that fall back from the asked language to the default one and then to "@" plus the key.
 * LoadFromBLF reads an XML language file whose root may name a default language and whose "tag"
 * elements hold "trans" children. Each child goes through addText, which parses its value, files
 * the text under its language and adds that language to the set. getText and getValue turn an
 * empty language into the current one before asking the entry. The text store, the two language
 * codes and the language set are statics shared by every caller.
 */
#include "shell/locale.h"

#include <climits>
#include <utility>

#include "platform/files.h"
#include "shell/stop.h"
#include "shell/xml_doc.h"

std::map<std::string, TLocalizedText, Utf16Less> TLocale::texts;
std::string TLocale::defaultLocale = "en";
std::string TLocale::currentLocale = "en";
std::set<std::string, Utf16Less> TLocale::languages = {"en"};

namespace {

// Leading decimal integer of a value text ("12", "-3", "7abc" -> 7); 0 when
// there is none. Out-of-range numbers are clamped rather than wrapped.
int ParseValue(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // The sign is consumed only once, so "--3" stops at the second '-' and gives 0.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    n = n * 10 + (text[i] - '0');
    // Stops once past the int range so the long long cannot overflow; the +1 keeps "-2147483648"
    // exact (INT_MIN), while "99999999999" breaks after ten digits and clamps to INT_MAX.
    if (n > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) n = -n;
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

// The marker shown for a missing text, e.g. "@Yes" for the key "Yes".
std::string Missing(const std::string& tag) { return "@" + tag; }

}  // namespace

TLocalePart TLocalePart::Create(std::string text, int value) {
  TLocalePart part;
  part.text = std::move(text);
  part.value = value;
  return part;
}

TLocalizedText TLocalizedText::create(const std::string& tag, const std::string& text, const std::string& lang,
                                      int value) {
  TLocalizedText entry;
  entry.tag = tag;
  entry.addLocale(text, lang, value);
  return entry;
}

void TLocalizedText::addLocale(const std::string& text, const std::string& lang, int value) {
  // A language listed twice for one key keeps the translation read last.
  locales.insert_or_assign(lang, TLocalePart::Create(text, value));
}

const TLocalePart* TLocalizedText::find(const std::string& lang) const {
  // Example: with current "de", default "en" and only an "en" translation, the English part is
  // returned; the second lookup is skipped when lang already is the default.
  if (const auto it = locales.find(lang); it != locales.end()) return &it->second;
  if (lang != TLocale::defaultLocale) {
    if (const auto it = locales.find(TLocale::defaultLocale); it != locales.end()) return &it->second;
  }
  return nullptr;
}

std::string TLocalizedText::getText(const std::string& lang) const {
  const TLocalePart* part = find(lang);
  return part ? part->text : Missing(tag);
}

int TLocalizedText::getValue(const std::string& lang) const {
  const TLocalePart* part = find(lang);
  return part ? part->value : 0;
}

int TLocale::LoadFromBLF(const std::string& path) {
  // Carried paths starting with "incbin" skip the existence check.
  if (!path.starts_with("incbin") && !plat::FileExists(path)) StopWithError("blf file '" + path + "' not found");
  const auto bytes = plat::ReadBinaryFile(path);
  // Read and parse failures return the same 0 as success, with nothing added.
  if (!bytes) return 0;
  const XmlDocPtr doc = ParseXml(*bytes);
  if (!doc) return 0;
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root) return 0;

  // The root's "default" sets both languages before any text is read, because addText files texts
  // that have no lang under the default language at that moment.
  const std::string fileDefault = XmlAttribute(root, "default");
  if (!fileDefault.empty()) {
    SetDefaultLocale(fileDefault);
    SetCurrentLocale(fileDefault);
  }
  for (const xmlNode* tag = root->children; tag; tag = tag->next) {
    if (!IsElement(tag, "tag")) continue;
    const std::string name = XmlAttribute(tag, "name");
    for (const xmlNode* trans = tag->children; trans; trans = trans->next) {
      if (!IsElement(trans, "trans")) continue;
      // A later SetDefaultLocale does not move texts already filed under the earlier default.
      addText(name, XmlText(trans), XmlAttribute(trans, "lang"), XmlAttribute(trans, "value"));
    }
  }
  return 0;
}

void TLocale::addText(const std::string& tag, const std::string& text, const std::string& lang,
                      const std::string& value) {
  const int number = value.empty() ? 0 : ParseValue(value);
  const std::string& code = lang.empty() ? defaultLocale : lang;
  if (auto it = texts.find(tag); it != texts.end()) {
    it->second.addLocale(text, code, number);
  } else {
    texts.emplace(tag, TLocalizedText::create(tag, text, code, number));
  }
  // Only an explicit lang adds a code to the language set.
  if (!lang.empty()) addLanguage(lang);
}

std::string TLocale::getText(const std::string& tag, const std::string& lang) {
  const auto it = texts.find(tag);
  if (it == texts.end()) return Missing(tag);
  // An empty lang is resolved to the current language at each call, so switching languages needs
  // no reload.
  return it->second.getText(lang.empty() ? currentLocale : lang);
}

int TLocale::getValue(const std::string& tag, const std::string& lang) {
  const auto it = texts.find(tag);
  if (it == texts.end()) return 0;
  return it->second.getValue(lang.empty() ? currentLocale : lang);
}

void TLocale::SetDefaultLocale(const std::string& code) { defaultLocale = code; }
std::string TLocale::GetDefaultLocale() { return defaultLocale; }
void TLocale::SetCurrentLocale(const std::string& code) { currentLocale = code; }
std::string TLocale::GetCurrentLocale() { return currentLocale; }

// Discards every added code; the filed texts keep all their translations.
void TLocale::initLanguages() { languages = {defaultLocale}; }

void TLocale::addLanguage(const std::string& code) { languages.insert(code); }

// The order is the set's UTF-16 order.
std::vector<std::string> TLocale::getLocales() { return {languages.begin(), languages.end()}; }
