/*
 * Checks the known-languages list: a UTF-16 XML file carried inside the program, which TLanguages
 * loads into languageMap keyed by ISO code. The first test reads the carried bytes directly and
 * compares the lang codes in file order. The second loads the map and checks its sorting, its
 * names and GetLanguage's fallback from native to English name. The third writes small files to
 * show how duplicate entries and parse failures are handled. loadLanguages replaces the global
 * map, so that test reloads the carried list before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files.h"
#include "shell/languages.h"
#include "shell/xml_doc.h"
#include "tests/support/temp_dir.h"

namespace {

using Strings = std::vector<std::string>;

// The known codes in the order the carried file lists them.
const Strings kFileOrder = {
    "aa",  "ab", "ae", "af", "ak", "am", "ar",  "as", "av", "ay", "az", "ba", "be", "bg", "bh",  "bi",  "bm", "bn",
    "bo",  "br", "bs", "byn", "ca", "ce", "ch", "co", "cr", "cs", "cu", "cv", "cy", "da", "de",  "dv",  "dz", "ee",
    "el",  "en", "eo", "es", "et", "eu", "fa",  "ff", "fi", "fj", "fo", "fr", "fy", "ga", "gd",  "gez", "gl", "gn",
    "gu",  "gv", "ha", "he", "hi", "ho", "hr",  "hsb", "hu", "ht", "hy", "hz", "ia", "id", "ie", "ig",  "ii", "ik",
    "io",  "is", "it", "iu", "jp", "jv", "ka",  "kg", "ki", "kj", "kk", "kl", "km", "kn", "ko",  "kr",  "ks", "ku",
    "kv",  "kw", "ky", "la", "lb", "li", "lg",  "ln", "lo", "lt", "lu", "lv", "mg", "mh", "mi",  "mk",  "ml", "mn",
    "mo",  "mr", "ms", "mt", "my", "na", "nb",  "nd", "ne", "ng", "nl", "nn", "no", "nr", "nso", "nv",  "ny", "oc",
    "oj",  "om", "os", "or", "pa", "pi", "pl",  "ps", "pt", "qu", "ro", "rm", "rn", "ru", "rw",  "sa",  "sc", "sd",
    "se",  "sg", "sid", "si", "sk", "sl", "sn", "so", "sq", "sr", "ss", "st", "su", "sv", "sw",  "ta",  "te", "tg",
    "th",  "ti", "tig", "tk", "tl", "tn", "to", "tr", "ts", "tt", "tw", "ty", "ug", "uk", "ur",  "uz",  "ve", "vi",
    "vo",  "wa", "wal", "wo", "xh", "yi", "yo", "za", "zh", "zu",
};

TEST(KnownLanguages, CarriedFileListsEveryCodeInOrder) {
  const auto bytes = plat::ReadBinaryFile("incbin::languages.xml");
  ASSERT_TRUE(bytes.has_value());
  // Checked first so that reading bytes 0 and 1 below stays in range.
  ASSERT_GE(bytes->size(), 2u);
  EXPECT_EQ((*bytes)[0], 0xFF);  // UTF-16 little-endian byte-order mark
  EXPECT_EQ((*bytes)[1], 0xFE);
  const XmlDocPtr doc = ParseXml(*bytes);
  ASSERT_TRUE(doc);
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  EXPECT_TRUE(IsElement(root, "languages"));
  Strings codes;
  // Only direct children of the root are read; text nodes and elements of other names in between
  // are skipped.
  for (const xmlNode* n = root->children; n; n = n->next) {
    if (IsElement(n, "lang")) codes.push_back(XmlAttribute(n, "iso"));
  }
  // The file order is not sorted (for example hu comes before ht, and os before or), so this
  // comparison pins the exact order in the file.
  EXPECT_EQ(codes, kFileOrder);
}

TEST(KnownLanguages, MapIsSortedWithNamesAndNativeFallback) {
  TLanguages::loadLanguages();
  // Matches the 190 codes of kFileOrder, so the map keeps one entry per listed code.
  ASSERT_EQ(TLanguages::languageMap.size(), 190u);

  Strings sorted = kFileOrder;
  std::sort(sorted.begin(), sorted.end());  // plain ASCII codes: byte order is code-unit order
  // getLocales returns the map's codes in sorted order.
  EXPECT_EQ(TLanguages::getLocales(), sorted);

  const auto emptyNatives = std::count_if(TLanguages::languageMap.begin(), TLanguages::languageMap.end(),
                                          [](const auto& e) { return e.second.getNative().empty(); });
  // Languages with an empty native name; the fallback check further down needs at least one of
  // them.
  EXPECT_EQ(emptyNatives, 22);
  for (const auto& [code, entry] : TLanguages::languageMap) {
    // Each entry repeats its own key in iso, and every entry has an English name.
    EXPECT_EQ(entry.iso, code);
    EXPECT_FALSE(entry.language.empty()) << code;
  }

  struct Row {
    const char* iso;
    const char* english;
    const char* native;
  };
  const Row rows[] = {
      {"en", "English", "English"},   {"de", "German", "Deutsch"},     {"fr", "French", "Français"},
      {"es", "Spanish", "Español"},   {"it", "Italian", "Italiano"},   {"nl", "Dutch", "Nederlands"},
      {"pt", "Portuguese", "Português"}, {"sv", "Swedish", "Svenska"}, {"no", "Norwegian", "Norsk"},
      {"pl", "Polish", "Polski"},     {"ru", "Russian", "Русский"},    {"zh", "Chinese", "中文"},
      {"br", "Brazilian", "Português Brasileiro"}, {"jp", "Japanese", "日本語"},
  };
  // Index 0 selects the English name and index 1 the native one.
  for (const Row& r : rows) {
    EXPECT_EQ(TLanguages::GetLanguage(r.iso, 0), r.english) << r.iso;
    EXPECT_EQ(TLanguages::GetLanguage(r.iso, 1), r.native) << r.iso;
  }
  // Japanese is listed under jp, so ja finds no entry.
  EXPECT_EQ(TLanguages::languageMap.count("ja"), 0u);

  // A language without a native name is shown by its English name.
  const auto blank = std::find_if(TLanguages::languageMap.begin(), TLanguages::languageMap.end(),
                                  [](const auto& e) { return e.second.native.empty(); });
  ASSERT_NE(blank, TLanguages::languageMap.end());
  // With an empty native name, index 1 returns the English name instead.
  EXPECT_EQ(TLanguages::GetLanguage(blank->first, 1), blank->second.language);
  // An unknown code gives an empty string, not the code itself.
  EXPECT_EQ(TLanguages::GetLanguage("xx", 1), "");
}

TEST(KnownLanguages, LaterDuplicateWinsAndBrokenFileLeavesMapEmpty) {
  testsupport::TempDir dir;
  const std::string good = dir.Path() + "good.xml";
  // The root name is free and only lang elements are read, so <other> is ignored even though it
  // has an iso. The second de entry replaces the first completely, including its native name.
  ASSERT_TRUE(plat::WriteTextFile(good,
                                  "<any><lang iso=\"de\" language=\"German\" native=\"Deutsch\"/>"
                                  "<other iso=\"fr\" language=\"French\"/>"
                                  "<lang iso=\"de\" language=\"German (2)\"/></any>"));
  TLanguages::loadLanguages(good);
  EXPECT_EQ(TLanguages::getLocales(), Strings({"de"}));
  EXPECT_EQ(TLanguages::GetLanguage("de", 1), "German (2)");  // no native name: the English one

  const std::string broken = dir.Path() + "broken.xml";
  // The root is never closed, so the parse fails. The map ends empty, keeping neither the earlier
  // good list nor the partial entry.
  ASSERT_TRUE(plat::WriteTextFile(broken, "<any><lang iso=\"de\" language=\"German\"/>"));
  TLanguages::loadLanguages(broken);
  EXPECT_TRUE(TLanguages::languageMap.empty());

  TLanguages::loadLanguages();  // leave the real list for whoever runs next
}

}  // namespace
