/*
 * Unit tests of TLocale, the global text store. Texts are keyed by tag and then by language code,
 * and each part holds a text and a value string that getValue reads as an integer. LocaleTest adds
 * a temporary directory on top of FreshLocale so that tests can write .blf files and load them.
 * Together the tests pin down lookup fallback, how addText files entries, value parsing and the
 * order of language codes. They also cover the .blf rules, merging of several files, broken or
 * randomly damaged input, and what happens when a file is missing.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "shell/locale.h"
#include "tests/shell/locale_fixture.h"
#include "tests/support/env_var.h"
#include "tests/support/temp_dir.h"

namespace {

using Strings = std::vector<std::string>;

class LocaleTest : public FreshLocale {
protected:
  // Writes text into the test's directory and returns the full path. A failed write is recorded as
  // a failure, but the test goes on with the path.
  std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = dir_.Path() + name;
    EXPECT_TRUE(plat::WriteTextFile(path, text));
    return path;
  }

  testsupport::TempDir dir_;
};

TEST_F(LocaleTest, LookupFallsBackToDefaultThenToMarker) {
  TLocale::addText("both", "Both EN", "en", "1");
  TLocale::addText("both", "Beide DE", "de", "2");
  TLocale::addText("enOnly", "Only EN", "en", "3");
  TLocale::addText("deOnly", "Nur DE", "de", "4");
  // Current becomes de while the default stays en from the fixture; every case below depends on
  // both.
  TLocale::SetCurrentLocale("de");

  struct Case {
    const char* tag;
    const char* lang;
    const char* text;
    int value;
  };
  const Case cases[] = {
      {"both", "", "Beide DE", 2},         // current language
      {"both", "en", "Both EN", 1},        // explicit language
      {"enOnly", "", "Only EN", 3},        // current missing: default
      {"enOnly", "fr", "Only EN", 3},      // unknown language: default
      {"deOnly", "fr", "@deOnly", 0},      // neither asked nor default
      {"deOnly", "en", "@deOnly", 0},      // asked is the default and lacks it
      {"deOnly", "", "Nur DE", 4},         //
      {"noSuchKey", "", "@noSuchKey", 0},  // key not in the store
      {"Both", "", "@Both", 0},            // keys are case-sensitive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " in '" + c.lang + "'");
    EXPECT_EQ(TLocale::getText(c.tag, c.lang), c.text);
    // getValue follows the same fallback as getText, and gives 0 wherever the text comes back as
    // the @ marker.
    EXPECT_EQ(TLocale::getValue(c.tag, c.lang), c.value);
  }
}

TEST_F(LocaleTest, AddTextFilesEmptyLanguageUnderDefaultAndReplaces) {
  TLocale::SetDefaultLocale("de");
  // An empty language files the text under the current default (de here), not under en.
  TLocale::addText("k", "ohne Sprache", "", "");
  EXPECT_EQ(TLocale::texts.at("k").locales.count("de"), 1u);
  EXPECT_EQ(TLocale::getLocales(), Strings({"en"}));  // an empty lang adds no code

  // A second addText for the same tag and language replaces both the text and the value.
  TLocale::addText("k", "first", "fr", "1");
  TLocale::addText("k", "second", "fr", "2");
  EXPECT_EQ(TLocale::getText("k", "fr"), "second");
  EXPECT_EQ(TLocale::getValue("k", "fr"), 2);
  EXPECT_EQ(TLocale::texts.at("k").tag, "k");
  // fr was added to the code list by addText, while the empty-language entry added none. The list
  // is therefore en, from the fixture's initLanguages, plus fr.
  EXPECT_EQ(TLocale::getLocales(), Strings({"en", "fr"}));
}

TEST_F(LocaleTest, ValueTextsParseAsLeadingDecimal) {
  // Values parse as a leading decimal integer with an optional sign. Trailing non-digits end the
  // parse, a text with no digits gives 0, and an out-of-range value clamps to INT_MAX.
  const std::pair<const char*, int> cases[] = {
      {"", 0},         {"42", 42},   {"-7", -7},    {"+5", 5},
      {"12abc", 12},   {"abc", 0},   {"007", 7},    {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1}, {"99999999999999999999", 2147483647},
  };
  for (const auto& [text, expected] : cases) {
    // Each round overwrites the same tag v in en, so only the latest value is read.
    TLocale::addText("v", "t", "en", text);
    EXPECT_EQ(TLocale::getValue("v"), expected) << "value \"" << text << "\"";
  }
}

TEST_F(LocaleTest, LanguageCodesSortByUtf16CodeUnits) {
  // These codes go through addLanguage alone, so no texts are stored.
  for (const char* code : {"zh", "De", "de", "\xEF\xBD\x9E", "\xF0\x9F\x98\x80", "en"}) TLocale::addLanguage(code);
  TLocale::addLanguage("de");  // no duplicates
  // U+1F600 is a surrogate pair (D83D ...) and so sorts before U+FF5E,
  // although its UTF-8 bytes are greater.
  EXPECT_EQ(TLocale::getLocales(), Strings({"De", "de", "en", "zh", "\xF0\x9F\x98\x80", "\xEF\xBD\x9E"}));

  TLocale::SetDefaultLocale("fr");
  // initLanguages resets the code list to just the default, dropping every code added before it.
  TLocale::initLanguages();
  EXPECT_EQ(TLocale::getLocales(), Strings({"fr"}));
}

TEST_F(LocaleTest, LanguageFileFollowsItsRules) {
  // One file covers the format rules. The root name is free, and its default attribute sets both
  // the default and the current language. Only tag elements directly under the root count, and
  // within them only trans elements. Entities and CDATA are decoded, and a trans without lang goes
  // under the default. A later trans replaces an earlier one in the same language, and codes are
  // case-sensitive.
  const std::string path = WriteFile("a.blf",
                                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                     "<anything default=\"de\">\n"
                                     "  <!-- a comment -->\n"
                                     "  <tag name=\"Hello\">\n"
                                     "    <trans lang=\"en\" value=\"5\">Hello</trans>\n"
                                     "    <trans lang=\"de\">  Hallo \n</trans>\n"
                                     "    <note lang=\"fr\">ignored</note>\n"
                                     "    <trans lang=\"es\" value=\"\">&#161;Hola &amp; adi&#243;s!</trans>\n"
                                     "    <trans lang=\"fr\"><![CDATA[<b>Salut</b>]]></trans>\n"
                                     "    <trans>ohne Sprache</trans>\n"
                                     "    <trans lang=\"en\" value=\"9\">Hello again</trans>\n"
                                     "  </tag>\n"
                                     "  <other name=\"Skipped\"><trans lang=\"en\">x</trans></other>\n"
                                     "  <group><tag name=\"Nested\"><trans lang=\"en\">x</trans></tag></group>\n"
                                     "  <tag name=\"Case\"><trans lang=\"EN\">upper</trans></tag>\n"
                                     "  text between\n"
                                     "</anything>\n");
  // 0 is checked here, but UnknownCarriedFileDoesNotStop shows that 0 is also returned when
  // nothing is loaded.
  EXPECT_EQ(TLocale::LoadFromBLF(path), 0);

  EXPECT_EQ(TLocale::GetDefaultLocale(), "de");
  EXPECT_EQ(TLocale::GetCurrentLocale(), "de");
  // "en" stays: the list starts with it.
  EXPECT_EQ(TLocale::getLocales(), Strings({"EN", "de", "en", "es", "fr"}));
  EXPECT_EQ(TLocale::texts.size(), 2u);  // Hello and Case only
  EXPECT_EQ(TLocale::getText("Hello", "en"), "Hello again");
  EXPECT_EQ(TLocale::getValue("Hello", "en"), 9);
  EXPECT_EQ(TLocale::getText("Hello"), "ohne Sprache");  // the lang-less trans replaced "  Hallo \n"
  EXPECT_EQ(TLocale::getText("Hello", "es"), "\xC2\xA1Hola & adi\xC3\xB3s!");
  // An empty value attribute reads as 0.
  EXPECT_EQ(TLocale::getValue("Hello", "es"), 0);
  EXPECT_EQ(TLocale::getText("Hello", "fr"), "<b>Salut</b>");
  // Skipped sits under another element name and Nested sits one level too deep, so neither is
  // stored.
  EXPECT_EQ(TLocale::getText("Skipped"), "@Skipped");
  EXPECT_EQ(TLocale::getText("Nested"), "@Nested");
  // EN and en are separate codes, so the lowercase lookup finds nothing and does not fall back to
  // the EN part.
  EXPECT_EQ(TLocale::getText("Case", "en"), "@Case");
  EXPECT_EQ(TLocale::getText("Case", "EN"), "upper");
}

TEST_F(LocaleTest, TextsAreKeptUntrimmed) {
  const std::string path = WriteFile("t.blf",
                                     "<r><tag name=\" padded \"><trans lang=\"en\">  two spaces\t\n"
                                     "and a line  </trans></tag></r>");
  TLocale::LoadFromBLF(path);
  // Tag names and texts both keep their leading and trailing whitespace, including tabs and
  // newlines, so a lookup must match exactly.
  EXPECT_EQ(TLocale::getText(" padded "), "  two spaces\t\nand a line  ");
  EXPECT_EQ(TLocale::getText("padded"), "@padded");
  EXPECT_EQ(TLocale::GetDefaultLocale(), "en");  // no "default" attribute
}

TEST_F(LocaleTest, LaterFileAddsToAndReplacesEarlierOne) {
  const std::string first = WriteFile("1.blf",
                                      "<l default=\"en\"><tag name=\"A\"><trans lang=\"en\">A1</trans>"
                                      "<trans lang=\"de\">A1de</trans></tag>"
                                      "<tag name=\"B\"><trans lang=\"en\">B1</trans></tag></l>");
  const std::string second = WriteFile("2.blf",
                                       "<l default=\"\"><tag name=\"A\"><trans lang=\"en\">A2</trans></tag>"
                                       "<tag name=\"C\"><trans lang=\"it\">C2</trans></tag></l>");
  TLocale::LoadFromBLF(first);
  TLocale::SetCurrentLocale("de");
  TLocale::LoadFromBLF(second);
  // An empty default attribute leaves the default and the current language as they were.
  EXPECT_EQ(TLocale::GetCurrentLocale(), "de");  // an empty default changes nothing
  EXPECT_EQ(TLocale::getText("A", "en"), "A2");
  // A keeps its de text from the first file while its en text is replaced: merging works per
  // language, not per whole tag.
  EXPECT_EQ(TLocale::getText("A"), "A1de");
  EXPECT_EQ(TLocale::getText("B"), "B1");
  EXPECT_EQ(TLocale::getText("C", "it"), "C2");
  // The codes of both files are listed together, sorted.
  EXPECT_EQ(TLocale::getLocales(), Strings({"de", "en", "it"}));

  // Loading the same file again leaves the store as it was.
  const auto before = TLocale::getText("A", "en") + TLocale::getText("A", "de");
  TLocale::LoadFromBLF(second);
  EXPECT_EQ(TLocale::getText("A", "en") + TLocale::getText("A", "de"), before);
  // A, B and C only: reloading adds no entries.
  EXPECT_EQ(TLocale::texts.size(), 3u);
}

TEST_F(LocaleTest, BrokenFilesAddNothing) {
  const std::string cases[] = {
      "<l default=\"de\"><tag name=\"A\"><trans lang=\"en\">A</trans></tag>",  // unclosed root
      "",
      "not xml at all",
      "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>"
      "<l default=\"de\"><tag name=\"A\"><trans lang=\"en\">&e;</trans></tag></l>",
  };
  for (const std::string& text : cases) {
    // Every case overwrites the same file before it is loaded.
    const std::string path = WriteFile("broken.blf", text);
    TLocale::LoadFromBLF(path);
    const std::string got = TLocale::getText("A", "en");
    // An external entity is never read; the document either fails or gives
    // an empty text.
    EXPECT_TRUE(got == "@A" || got.empty()) << text;
    // The store is cleared after each case, so an entry left by one case cannot satisfy the next
    // case's check.
    TLocale::texts.clear();
  }
  EXPECT_EQ(TLocale::getText("A"), "@A");
}

// Damaged copies of a good file: the loader never crashes (ASan watches) and
// whatever it keeps is a consistent store.
TEST_F(LocaleTest, MutatedFilesKeepTheStoreConsistent) {
  // The good file has two tags, a numeric entity, a value and a CDATA section, so that damage can
  // hit each of these parts.
  const std::string good =
      "<?xml version=\"1.0\"?><l default=\"en\"><tag name=\"A\"><trans lang=\"en\" value=\"3\">A</trans>"
      "<trans lang=\"de\">&#228;</trans></tag><tag name=\"B\"><trans lang=\"fr\"><![CDATA[b]]></trans></tag></l>";
  // A fixed seed makes the 300 damaged files the same on every run, so a failure can be
  // reproduced.
  std::mt19937 rng(99);
  for (int round = 0; round < 300; ++round) {
    std::string text = good;
    // One to four random positions get random bytes; the same position may be hit more than once.
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) text[rng() % text.size()] = static_cast<char>(rng() % 256);
    // Reset empties the store between rounds, since the fixture resets only before and after the
    // whole test.
    Reset();
    TLocale::LoadFromBLF(WriteFile("m.blf", text));
    // Whatever survives must be self-consistent: each entry's tag equals its key, no entry is
    // empty, and getText with its own language reaches every stored part.
    for (const auto& [key, entry] : TLocale::texts) {
      ASSERT_EQ(entry.tag, key);
      ASSERT_FALSE(entry.locales.empty());
      for (const auto& [lang, part] : entry.locales) ASSERT_EQ(TLocale::getText(key, lang), part.text);
    }
  }
}

TEST_F(LocaleTest, UnknownCarriedFileDoesNotStop) {
  // A missing incbin:: file is passed over with 0 and adds no texts, unlike the missing disk file
  // in the next test.
  EXPECT_EQ(TLocale::LoadFromBLF("incbin::Inc/NoSuchLanguages.blf"), 0);
  EXPECT_TRUE(TLocale::texts.empty());
}

TEST_F(LocaleTest, MissingLanguageFileStopsTheProgram) {
  // The threadsafe style runs the test binary again for the child and executes only this test
  // there. The ScopedEnv objects unset both display variables inside the child, so the message
  // goes to standard error, where the pattern is matched.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A fixed path: the death test runs again in a child with a new fixture.
  const std::string path = "Languages/NoSuchFile.blf";
  // Without a display the notification goes to standard error.
  EXPECT_EXIT(
      {
        testsupport::ScopedEnv display("DISPLAY", std::nullopt);
        testsupport::ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
        TLocale::LoadFromBLF(path);
      },
      ::testing::ExitedWithCode(1), "blf file '" + path + "' not found");
}

}  // namespace
