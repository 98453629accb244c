/*
 * Checks the shipped language file Languages/QB.blf against what the program and its skin need.
 * The LanguageFile fixture starts from the empty store that FreshLocale gives and loads that file
 * before each test, so every test sees the same store. The tests check that each of the four
 * shipped codes has a non-empty text for every key. They also check that the program's own keys,
 * the key-name table and every text attribute of the skin's panel and screen XML are present.
 * Finally they check that switching language changes the key names, the nation tag and the native
 * language names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "shell/controls.h"
#include "shell/globals.h"
#include "shell/languages.h"
#include "shell/locale.h"
#include "shell/xml_doc.h"
#include "tests/shell/locale_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// The shipped codes in sorted order. The first test compares getLocales() with this vector
// exactly, so a new language must be inserted here in order and must give every key a text.
const Strings kShipped = {"de", "en", "es", "fr"};

// Every text the program looks up itself (the skin's gadget texts come on top).
const Strings kProgramKeys = {
    "settings_Window", "settings_FullScreen", "settings_Graphics", "settings_Low", "settings_High",
    "settings_JOYFOUND", "settings_JOYNOTFOUND", "Tag_NationId", "CMESSAGE_QUITRACE", "Yes", "No", "OK", "Bomb",
    "Cannon", "Laser", "Mines", "Missile", "Plasma", "Shield", "Turbo", "Final Lap", "Lap", "Driver", "Lap Record",
    "GO!", "Race", "Racing", "Eliminated", "Ships left", "CMESSAGE_NEWRECORD", "CMESSAGE_NAMETOOSHORT", "CMESSAGE_ELIMINATOR_WIN",
    "CMESSAGE_ELIMINATOR_LOSE", "CMESSAGE_SURVIVAL_WIN", "CMESSAGE_SURVIVAL_LOSE", "New Track", "CMESSAGE_QUITEDITOR",
    "CMESSAGE_DELETE", "CMESSAGE_TRACKSAVED", "CMESSAGE_EDITORWARNING_GRID", "CMESSAGE_EDITORWARNING_RACINGLINES",
    "CMESSAGE_EDITORWARNING_PITLANE", "CMESSAGE_EDITORWARNING_CHECKPOINTS", "Tournament", "CMESSAGE_TOURNAMENTLOCKED",
    "CMESSAGE_SHIPLOCKED", "CMESSAGE_TRACKNOCHECKPOINTS", "CMESSAGE_TOURNAMENTOVER", "CMESSAGE_TOURNAMENTTRACKFAILED", "CMESSAGE_CONGRATSSUPER", "CMESSAGE_CONGRATSGOLD",
    "CMESSAGE_CONGRATSSILVER", "CMESSAGE_CONGRATSBRONZE", "CMESSAGE_TOURNAMENTUNLOCKED", "CMESSAGE_SHIPSUNLOCKED",
    "Your Time", "CMESSAGE_UPLOADNAME", "CMESSAGE_LEADERBOARDSUBMITTED", "CMESSAGE_LEADERBOARDNOTSUBMITTED",
    "CMESSAGE_LEADERBOARDREFUSED", "CMESSAGE_GHOSTREADY", "CMESSAGE_GHOSTFAILED", "Ghost",
    "CMESSAGE_CANNOTCONNECT", "Very Low", "Low", "Medium", "High", "Very High", "Up", "Down", "Left", "Right",
    "tla_JoyAxis", "tla_JoyButton", "tla_JoyHat", "CMESSAGE_GETKEY",
};

// The names of the key-name table, by key code order.
Strings KeyNameKeys() {
  // The tests here only look each name up in the store. A name in the wrong position would
  // therefore pass unnoticed here; only a missing or misspelt name fails.
  Strings keys = {"key_LeftMouseButton", "key_RightMouseButton", "key_MiddleMouseButton", "key_Backspace", "key_Tab",
                  "key_Clear", "key_Enter", "key_Shift", "key_Control", "key_Alt", "key_Pause", "key_CapsLock",
                  "key_Escape", "key_Space", "key_PageUp", "key_PageDown", "key_End", "key_Home", "key_CursorLeft",
                  "key_CursorUp", "key_CursorRight", "key_CursorDown", "key_Select", "key_Print", "key_Execute",
                  "key_Screen", "key_Insert", "key_Delete", "key_Help"};
  // std::string("key_") + c appends the single character, giving key_0 through key_9.
  for (char c = '0'; c <= '9'; ++c) keys.push_back(std::string("key_") + c);
  for (char c = 'A'; c <= 'Z'; ++c) keys.push_back(std::string("key_") + c);
  keys.insert(keys.end(), {"key_SyskeyLeft", "key_SyskeyRight"});
  for (char c = '0'; c <= '9'; ++c) keys.push_back(std::string("key_Numpad") + c);
  keys.insert(keys.end(), {"key_Numpad*", "key_Numpad+", "key_Numpad/", "key_Numpad-", "key_Numpad."});
  // std::to_string gives key_F1 through key_F12 with no zero padding.
  for (int f = 1; f <= 12; ++f) keys.push_back("key_F" + std::to_string(f));
  keys.insert(keys.end(), {"key_NumLock", "key_ScrollLock", "key_ShiftLeft", "key_ShiftRight", "key_ControlLeft",
                           "key_ControlRight", "key_AltKeyLeft", "key_AltKeyRight", "key_Semi-Colon", "key_Equals",
                           "key_Comma", "key_Minus", "key_Period", "key_Slash", "key_Tilde", "key_BracketOpen",
                           "key_BracketClose", "key_Quote", "key_Backslash"});
  return keys;
}

// The path is relative, so the test binary must run from a directory where Languages/, Skin/ and
// Media/ resolve. FreshLocale's TearDown resets the store after each test.
class LanguageFile : public FreshLocale {
protected:
  void SetUp() override {
    FreshLocale::SetUp();
    // LoadFromBLF also takes the default and current language from the file's default attribute
    // (see locale_test). The first test checks that both end up as en.
    TLocale::LoadFromBLF("Languages/QB.blf");
  }
};

TEST_F(LanguageFile, EnglishIsDefaultAndEveryTextIsTranslated) {
  EXPECT_EQ(TLocale::GetDefaultLocale(), "en");
  EXPECT_EQ(TLocale::GetCurrentLocale(), "en");
  EXPECT_EQ(TLocale::getLocales(), kShipped);
  // Guards the loop below: an empty store would otherwise pass with nothing checked.
  ASSERT_FALSE(TLocale::texts.empty());
  for (const auto& [key, entry] : TLocale::texts) {
    // Every entry must have exactly as many languages as are shipped, so an extra code fails just
    // as a missing one does.
    ASSERT_EQ(entry.locales.size(), kShipped.size()) << key;
    for (const std::string& lang : kShipped) {
      const auto it = entry.locales.find(lang);
      // ASSERT ends this test at the first missing language, because dereferencing the end
      // iterator on the next line would be invalid.
      ASSERT_NE(it, entry.locales.end()) << key << " lacks " << lang;
      EXPECT_FALSE(it->second.text.empty()) << key << " in " << lang;
    }
  }
}

TEST_F(LanguageFile, HoldsEveryKeyTheProgramUses) {
  Strings keys = kProgramKeys;
  const Strings keyNames = KeyNameKeys();
  keys.insert(keys.end(), keyNames.begin(), keyNames.end());
  // count on a map key is 0 or 1, so each missing program key or key-name key fails separately and
  // is reported by name.
  for (const std::string& key : keys) EXPECT_EQ(TLocale::texts.count(key), 1u) << key;
}

// The names the game actually fills in resolve in every language.
TEST_F(LanguageFile, FilledKeyNamesAreAllTranslated) {
  // Each language refills the key-name table. A name starting with @ is the marker getText returns
  // for a missing key (see locale_test), so no filled name may begin with it.
  for (const std::string& lang : kShipped) {
    TLocale::SetCurrentLocale(lang);
    FillKeyNames();
    for (size_t code = 0; code < g_KeyNames.size(); ++code) {
      EXPECT_FALSE(g_KeyNames[code].starts_with("@")) << lang << " key code " << code << ": " << g_KeyNames[code];
    }
    // Code 0 keeps an empty name in every language.
    EXPECT_EQ(g_KeyNames[0], "");
    EXPECT_FALSE(g_KeyNames[37].empty());
  }
  // Switches back to en and refills before the spot checks, so the English names are not read from
  // the table left over from fr, the last language in the loop.
  TLocale::SetCurrentLocale("en");
  FillKeyNames();
  EXPECT_EQ(g_KeyNames[27], "Esc");
  EXPECT_EQ(g_KeyNames[65], "A");
}

// Depth first: it walks siblings and recurses into each element's children, collecting every
// non-empty text attribute. Non-element nodes such as text and comments are skipped. An element
// without a text is still descended into.
void CollectTexts(const xmlNode* node, Strings& keys) {
  for (; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    const std::string text = XmlAttribute(node, "text");
    if (!text.empty()) keys.push_back(text);
    CollectTexts(node->children, keys);
  }
}

// Every caption and column title of the skin is a text key.
TEST_F(LanguageFile, HoldsEveryTextKeyOfTheSkin) {
  Strings keys;
  // Each literal is copied into a std::string so that folder + name joins as strings; the trailing
  // slash is part of the folder.
  for (const std::string folder : {"Skin/Panels/", "Skin/Screens/"}) {
    for (const std::string& name : plat::ListDir(folder)) {
      if (!name.ends_with(".xml")) continue;
      const auto bytes = plat::ReadBinaryFile(folder + name);
      ASSERT_TRUE(bytes) << name;
      const XmlDocPtr doc = ParseXml(*bytes);
      ASSERT_TRUE(doc) << name;
      CollectTexts(xmlDocGetRootElement(doc.get()), keys);
    }
  }
  // A lower bound on the keys found, so that a missing or empty skin folder fails instead of
  // passing with nothing checked.
  ASSERT_GT(keys.size(), 20u) << "the skin's panels were not found";
  for (const std::string& key : keys) EXPECT_EQ(TLocale::texts.count(key), 1u) << key;
}

TEST_F(LanguageFile, LanguagesShowTheirOwnTextsAndNames) {
  // Loads the known-languages list so that GetLanguage(code, 1) can return the native name.
  TLanguages::loadLanguages();
  struct Row {
    const char* lang;
    const char* native;
    const char* yes;
  };
  const Row rows[] = {
      {"en", "English", "Yes"}, {"de", "Deutsch", "Ja"}, {"fr", "Français", "Oui"}, {"es", "Español", "Sí"}};
  for (const Row& r : rows) {
    TLocale::SetCurrentLocale(r.lang);
    // In each language the text of Tag_NationId is that language's own code. The same text also
    // names the flag picture checked on the next line.
    EXPECT_EQ(TLocale::getText("Tag_NationId"), r.lang);
    EXPECT_TRUE(plat::FileExists("Media/Nations/NationIm_" + TLocale::getText("Tag_NationId") + ".png")) << r.lang;
    EXPECT_EQ(TLocale::getText("Yes"), r.yes);
    EXPECT_EQ(TLanguages::GetLanguage(r.lang, 1), r.native);
  }
  // The message box puts the track name where "$item" stands.
  for (const std::string& lang : kShipped) {
    // The language is passed explicitly here because the loop above leaves es as the current
    // language.
    EXPECT_NE(TLocale::getText("CMESSAGE_DELETE", lang).find("$item"), std::string::npos) << lang;
  }
}

}  // namespace
