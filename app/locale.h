/*
 * Declares the language store. Each text is kept under a tag, with one part per language code, and
 * each part holds a string and an integer value. TLocale keeps all texts, the default and current
 * language codes, and the set of known languages as static members, so every caller shares a
 * single store. The texts are filled by LoadFromBLF or addText and read back with getText or
 * getValue.
 */
#pragma once
// The language store: every text the player reads is looked up here by key.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// One language's entry for a tag: the text to show and an integer value.
class TLocalePart {
public:
  std::string text;
  int value = 0;
  static TLocalePart Create(std::string text, int value);
};

class TLocalizedText {
public:
  std::string tag;
  // Parts of this tag keyed by language code; a code added twice is stored only once.
  std::map<std::string, TLocalePart> locales;
  static TLocalizedText create(const std::string& tag, const std::string& text, const std::string& lang, int value);
  void addLocale(const std::string& text, const std::string& lang, int value);
  std::string getText(const std::string& lang) const;
  int getValue(const std::string& lang) const;
};

class TLocale {
public:
  // Every tag's text, shared by the whole program.
  static std::map<std::string, TLocalizedText> texts;
  static std::string defaultLocale;
  static std::string currentLocale;
  static std::set<std::string> languages;

  static int LoadFromBLF(const std::string& path);
  static void addText(const std::string& tag, const std::string& text, const std::string& lang, const std::string& value);
  // lang "" means the current language; a missing key gives "@" + tag.
  static std::string getText(const std::string& tag, const std::string& lang = "");
  static int getValue(const std::string& tag, const std::string& lang = "");
  static void SetDefaultLocale(const std::string& code);
  static std::string GetDefaultLocale();
  static void SetCurrentLocale(const std::string& code);
  static std::string GetCurrentLocale();
  static void initLanguages();
  static void addLanguage(const std::string& code);
  static std::vector<std::string> getLocales();
};
