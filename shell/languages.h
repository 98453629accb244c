#pragma once
// The known languages: English and native names by language code, read once
// at start-up from the carried "languages.xml". The settings screen names
// the languages of the language file with them.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shell/utf16_order.h"

class TLanguage {
public:
  std::string iso;
  std::string language;  // English name
  std::string native;    // name in the language itself; may be empty

  static TLanguage Create(std::string iso, std::string language, std::string native);
  std::string getNative() const;
};

class TLanguages {
public:
  static std::map<std::string, TLanguage, Utf16Less> languageMap;

  // Rebuilds the map from the "lang" elements of the file (a later duplicate
  // code replaces an earlier one); the map stays empty when it does not parse.
  static void loadLanguages(std::string_view path = "incbin::languages.xml");
  // native != 0: the native name, or the English one where that is empty;
  // native == 0: the English name. "" for an unknown code.
  static std::string GetLanguage(const std::string& code, int native);
  // Every code of the map in ascending order.
  static std::vector<std::string> getLocales();
};
