// Damaged language files and lists of known languages: read without harm,
// and the player still gets every text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "shell/language_file.h"
#include "shell/languages.h"
#include "shell/locale.h"
#include "tests/shell/locale_fixture.h"
#include "tests/support/mutation.h"
#include "tests/support/temp_dir.h"

namespace {

const char* const kKeys[] = {"Yes", "OK", "GO!", "Lap", "CMESSAGE_QUITRACE", "key_Escape", "settings_Window"};

// The first `tags` text keys of the shipped language file, as a file of their own.
std::string SmallLanguageFile(size_t tags) {
  const std::string full = *plat::ReadTextFile("Languages/QB.blf");
  size_t end = full.find("<tag ");
  for (size_t n = 0; n < tags && end != std::string::npos; ++n) end = full.find("</tag>", end + 1);
  return full.substr(0, end + 6) + "\n</language>\n";
}

class HostileTexts : public FreshLocale {};

TEST_F(HostileTexts, ADamagedLanguageFileLeavesTheCarriedTexts) {
  testsupport::TempDir dir;
  const std::string path = dir.Path() + "QB.blf";
  const std::string full = *plat::ReadTextFile("Languages/QB.blf");
  // Cut in the middle: no longer XML, so nothing of it is read.
  ASSERT_TRUE(plat::WriteTextFile(path, full.substr(0, full.size() / 2)));
  testing::internal::CaptureStderr();
  LoadLanguageFile(path);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("The language file " + path + " is damaged"),
            std::string::npos);
  TLocale::SetCurrentLocale("es");
  EXPECT_EQ(TLocale::getText("OK"), "Aceptar");
  EXPECT_EQ(TLocale::getText("Yes", "en"), "Yes");

  // A file that reads but changes a text: its text wins, the rest stay.
  Reset();
  ASSERT_TRUE(plat::WriteTextFile(
      path, "<language default=\"en\"><tag name=\"Yes\"><trans lang=\"en\">Aye</trans></tag></language>"));
  testing::internal::CaptureStderr();
  LoadLanguageFile(path);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(TLocale::getText("Yes"), "Aye");
  EXPECT_EQ(TLocale::getText("No"), "No");
  EXPECT_EQ(TLocale::getLocales(), (std::vector<std::string>{"de", "en", "es", "fr"}));
}

// Mutated language files: loading never harms, lookups always answer, and
// with the carried copy beneath every English text is there. QUORBIT_BLF_FUZZ
// sets the number of inputs for long runs.
TEST_F(HostileTexts, LanguageFileSurvivesMutation) {
  testsupport::TempDir dir(true);
  const std::string path = dir.Path() + "QB.blf";
  const std::string seed = SmallLanguageFile(24);
  ASSERT_GT(seed.size(), 1000u);
  testsupport::MutationRun run = testsupport::MutationRunFromEnv("QUORBIT_BLF_FUZZ", 2000);
  testsupport::QuietStderr quiet;
  for (long n = 0; n < run.runs; ++n) {
    std::string text = seed;
    testsupport::Mutate(text, run.rng);
    ASSERT_TRUE(plat::WriteTextFile(path, text));
    Reset();
    const bool withCarried = n % 32 == 0;
    if (withCarried) {
      LoadLanguageFile(path);
    } else {
      TLocale::LoadFromBLF(path);
    }
    ASSERT_FALSE(TLocale::getLocales().empty());
    TLocale::SetCurrentLocale(TLocale::getLocales()[run.rng() % TLocale::getLocales().size()]);
    for (const char* key : kKeys) {
      const std::string shown = TLocale::getText(key);
      TLocale::getValue(key);
      if (withCarried) {
        ASSERT_FALSE(TLocale::getText(key, "en").starts_with("@")) << key;
      }
      if (TLocale::texts.count(key) == 0) {
        ASSERT_EQ(shown, std::string("@") + key);
      }
    }
  }
  testsupport::ReportMutationRun(run, "language file");
}

// Mutated lists of known languages (UTF-16 bytes): every entry read sits
// under its own code. QUORBIT_LANGUAGES_FUZZ
// sets the number of inputs for long runs.
TEST(HostileLanguageList, SurvivesMutation) {
  testsupport::TempDir dir(true);
  const std::string path = dir.Path() + "languages.xml";
  const auto carried = plat::CarriedBytes("incbin::languages.xml");
  ASSERT_TRUE(carried.has_value());
  // The UTF-16 text cut to its first rows, so each input reads quickly.
  std::vector<uint8_t> seed(carried->begin(), carried->end());
  const std::u16string close = u"</languages>";
  std::u16string text(reinterpret_cast<const char16_t*>(seed.data() + 2), (seed.size() - 2) / 2);
  text = text.substr(0, text.find(u"<lang iso=\"de\"")) + close;
  seed.resize(2);
  const auto* raw = reinterpret_cast<const uint8_t*>(text.data());
  seed.insert(seed.end(), raw, raw + text.size() * 2);

  testsupport::MutationRun run = testsupport::MutationRunFromEnv("QUORBIT_LANGUAGES_FUZZ", 3000);
  for (long n = 0; n < run.runs; ++n) {
    std::vector<uint8_t> bytes = seed;
    testsupport::Mutate(bytes, run.rng);
    ASSERT_TRUE(plat::WriteBinaryFile(path, bytes));
    TLanguages::loadLanguages(path);
    for (const auto& [code, entry] : TLanguages::languageMap) {
      ASSERT_EQ(entry.iso, code);
      TLanguages::GetLanguage(code, 1);
    }
    TLanguages::GetLanguage("en", 1);
  }
  TLanguages::loadLanguages();
  ASSERT_EQ(TLanguages::languageMap.size(), 190u);
  testsupport::ReportMutationRun(run, "list of known languages");
}

}  // namespace
