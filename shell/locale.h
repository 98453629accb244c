#pragma once
// The language store: every text the player reads is looked up here by key.
// All languages of the language file are held at once; the current language
// picks the translation and the default language fills the gaps. Codes and
// keys are case-sensitive and sorted by UTF-16 code units.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/utf16_order.h"

class TLocalePart {
public:
  std::string text;
  int value = 0;
  static TLocalePart Create(std::string text, int value);
};

class TLocalizedText {
public:
  std::string tag;
  std::map<std::string, TLocalePart, Utf16Less> locales;

  static TLocalizedText create(const std::string& tag, const std::string& text, const std::string& lang, int value);
  // Adds a translation, replacing an earlier one of the same language.
  void addLocale(const std::string& text, const std::string& lang, int value);
  // The translation in lang, else in the default language, else "@" + tag.
  std::string getText(const std::string& lang) const;
  // The value of that same translation; 0 where getText gives "@" + tag.
  int getValue(const std::string& lang) const;

private:
  const TLocalePart* find(const std::string& lang) const;
};

class TLocale {
public:
  static std::map<std::string, TLocalizedText, Utf16Less> texts;
  static std::string defaultLocale;
  static std::string currentLocale;
  static std::set<std::string, Utf16Less> languages;

  // Adds the texts of a language file to the store and returns 0. A path
  // that is neither carried ("incbin...") nor an existing file stops the
  // program: without texts it cannot show anything. A file that does not
  // parse adds nothing.
  static int LoadFromBLF(const std::string& path);
  // value is a decimal integer text or empty; an empty lang files the text
  // under the default language.
  static void addText(const std::string& tag, const std::string& text, const std::string& lang, const std::string& value);
  // lang "" means the current language; a missing key gives "@" + tag.
  static std::string getText(const std::string& tag, const std::string& lang = "");
  static int getValue(const std::string& tag, const std::string& lang = "");
  static void SetDefaultLocale(const std::string& code);
  static std::string GetDefaultLocale();
  static void SetCurrentLocale(const std::string& code);
  static std::string GetCurrentLocale();
  // Resets the language set to hold only the default language.
  static void initLanguages();
  static void addLanguage(const std::string& code);
  // Every language code in ascending order.
  static std::vector<std::string> getLocales();
};
