#include "shell/config.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/globals.h"
#include "shell/log.h"
#include "tests/support/mutation.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unwritable.h"

namespace {

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(IniReaders, NumericKeys) {
  testsupport::TempDir dir;
  const std::string ini = dir.Path() + "Engine.ini";
  struct Case {
    const char* file;
    const char* key;
    float lo, hi, expected;
  };
  const Case cases[] = {
      {"screenw=640\n", "screenw", 800, 12000, 800},         // below the bounds
      {"screenw=20000\n", "screenw", 800, 12000, 12000},     // above
      {"gamespeed=55.9\n", "gamespeed", 10, 100, 55.9f},     // callers truncate to 55
      {"gamespeed = 60\n", "gamespeed", 10, 100, 10},        // value begins with "=": no number
      {"gamespeed=12abc\n", "gamespeed", 10, 100, 12},       // longest leading number
      {"gamespeed=   42\r\n", "gamespeed", 10, 100, 42},     // leading spaces skipped, CR dropped
      {"GameSpeed=30\n", "gamespeed", 10, 100, 30},          // case of the key
      {"gamespeed=30\n", "GAMESPEED", 10, 100, 30},
      {"drift=0.5\ndrift=0.25\n", "drift", 0, 1, 0.25f},     // the last line wins
      {"drift=0.5\ndriftangle=5\n", "drift", 0, 1, 0},       // prefix match; its value "ngle=5" reads 0
      {"drift:0.3\n", "drift", 0, 1, 0.3f},                 // any one separator character
      {"dri=0.5\n", "drift", 0, 1, 0},                       // shorter line is no match
      {"# drift=0.9\nnumstars=7", "numstars", 1, 100, 7},    // comments ignored, no final newline
      {"numstars=\n", "numstars", 1, 100, 1},                 // empty value
      {"numstars\n", "numstars", 1, 100, 1},                  // key alone
      {"panalpha=.5\n", "panalpha", 0, 1, 0.5f},
      {"panalpha=-3\n", "panalpha", 0, 1, 0},
      {"damage_wall=+2.5e0x\n", "damage_wall", 0.1f, 10, 2.5f},
      {"hertz=0x50\n", "hertz", 0, 1000, 0},                  // hexadecimal is not a decimal number
      {"hertz=inf\n", "hertz", 0, 1000, 0},
      {"hertz=nan\n", "hertz", 0, 1000, 0},
      {"hertz=1e999\n", "hertz", 0, 1000, 1000},
      {"hertz=75Hz\n", "hertz", 0, 1000, 75},
      {"\n", "hertz", 16, 32, 16},                            // missing key: lower bound
  };
  for (const Case& c : cases) {
    WriteFile(ini, c.file);
    EXPECT_FLOAT_EQ(LoadVariable(ini, c.key, c.lo, c.hi), c.expected) << c.file;
  }
  EXPECT_EQ(static_cast<int>(LoadVariable(dir.Path() + "Missing.ini", "updatespersecond", 10, 120)), 10);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "Missing.ini")) << "reading must not create the file";
}

TEST(IniReaders, StringKeys) {
  testsupport::TempDir dir;
  const std::string ini = dir.Path() + "Settings.ini";
  WriteFile(ini, "Language=DE\r\ncolpanel= 1A2B3C\nsaveloc=/Tmp/Save/\n");
  EXPECT_EQ(LoadStringVariable(ini, "language"), "de");
  EXPECT_EQ(LoadStringVariable(ini, "colpanel"), " 1a2b3c");  // not trimmed
  EXPECT_EQ(LoadStringVariable(ini, "SAVELOC"), "/tmp/save/");
  EXPECT_EQ(LoadStringVariable(ini, "coltext"), "");
  EXPECT_EQ(LoadStringVariable(dir.Path() + "none.ini", "language"), "");
}

// "saveloc" is a path: its case is kept (Linux folders are case-sensitive),
// while the key still matches ignoring case; a missing final separator is
// added.
TEST(IniReaders, SaveLocKeepsItsCase) {
  testsupport::TempDir dir;
  const std::string ini = dir.Path() + "Engine.ini";
  WriteFile(ini, "SaveLoc=/Tmp/My Save/\r\n");
  EXPECT_EQ(LoadStringVariableAsWritten(ini, "saveloc"), "/Tmp/My Save/");
  EXPECT_EQ(LoadStringVariable(ini, "saveloc"), "/tmp/my save/") << "other string keys stay lower case";
  EXPECT_EQ(LoadStringVariableAsWritten(ini, "language"), "");

  struct Case {
    const char* saveloc;
    const char* dir;
  };
  for (const Case& c : {Case{"/Tmp/Save/", "/Tmp/Save/"}, Case{"/Tmp/Save", "/Tmp/Save/"},
                        Case{"  /Home/Q/Games \t", "/Home/Q/Games/"}, Case{"C:\\Games\\", "C:\\Games\\"},
                        Case{"/ab", ""}, Case{"  /a  ", ""}, Case{"", ""}}) {
    EXPECT_EQ(SaveDirFromSaveLoc(c.saveloc), c.dir) << "[" << c.saveloc << "]";
  }
}

// In an installed game the folder beside the executable cannot be written:
// the log goes to the save folder and its first line says where.
TEST(Log, FallsBackToTheSaveFolder) {
  testsupport::TempDir dir;
  WriteFile(dir.Path() + "file", "");
  const std::string unwritable = dir.Path() + "file/quorbit.log";  // below a plain file: never creatable
  std::filesystem::create_directory(dir.Path() + "Save");
  g_SaveDir = dir.Path() + "Save/";
  SetLogFilePath(unwritable);
  LogEnable(1);
  LogWrite("first");
  LogEnable(0);
  const std::string log = ReadFile(g_SaveDir + "quorbit.log");
  EXPECT_EQ(log, "Log file: " + g_SaveDir + "quorbit.log (" + unwritable +
                     " cannot be written)\r\nLogging started\r\nfirst\r\nLogging stopped\r\n");
  EXPECT_EQ(LogFilePath(), g_SaveDir + "quorbit.log");
  g_SaveDir.clear();
}

// The log's own place: the save folder, a file per running copy; the logs
// of earlier runs go but for the newest nine.
TEST(Log, GoesToTheSaveFolderUnderANamePerProcess) {
  testsupport::TempDir dir;
  g_SaveDir = dir.Path();
  const std::string program = [] {
    std::string exe = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    return exe.substr(0, exe.find('.'));
  }();
  const auto now = std::filesystem::file_time_type::clock::now();
  for (int run = 1; run <= 12; ++run) {
    const std::string old = dir.Path() + program + "-" + std::to_string(run) + ".log";
    WriteFile(old, "old");
    std::filesystem::last_write_time(old, now - std::chrono::hours(24 - run));
  }
  for (const std::string other : {std::string("notes.log"), program + "-x.log", program + ".log"}) WriteFile(dir.Path() + other, "");
  SetLogFilePath("");
  const std::string expected = dir.Path() + program + "-" + std::to_string(::getpid()) + ".log";
  EXPECT_EQ(LogFilePath(), expected);
  LogEnable(1);
  LogWrite("first");
  LogEnable(0);
  EXPECT_EQ(ReadFile(expected), "Logging started\r\nfirst\r\nLogging stopped\r\n");
  for (int run = 1; run <= 12; ++run) {
    EXPECT_EQ(std::filesystem::exists(dir.Path() + program + "-" + std::to_string(run) + ".log"), run > 3) << run;
  }
  for (const std::string other : {std::string("notes.log"), program + "-x.log", program + ".log"}) {
    EXPECT_TRUE(std::filesystem::exists(dir.Path() + other)) << other;
  }
  SetLogFilePath(dir.Path() + "test.log");
  g_SaveDir.clear();
}

TEST(IniReaders, LogLines) {
  testsupport::TempDir dir;
  SetLogFilePath(dir.Path() + "test.log");
  std::vector<std::string> lines;
  LogEnable(1, [&](const std::string& line) { lines.push_back(line); });
  const std::string missing = dir.Path() + "none.ini";
  LoadVariable(missing, "GameSpeed", 10, 100);
  LogEnable(0);
  const std::vector<std::string> expected = {"Logging started\r\n", "Load variable: gamespeed\r\n",
                                             "Could not open file: " + missing + ": gamespeed\r\n",
                                             "Could not load variable: gamespeed\r\n", "Logging stopped\r\n"};
  EXPECT_EQ(lines, expected);
}

TEST(Log, WritesOnlyWhenEnabled) {
  testsupport::TempDir dir;
  const std::string path = dir.Path() + "game.log";
  SetLogFilePath(path);
  LogEnable(0);
  LogWrite("nothing");
  EXPECT_FALSE(std::filesystem::exists(path)) << "no log file while debug is off";

  LogEnable(1);
  LogWrite("plain");
  LogWrite("bad", kLogError);
  LogWrite("no end", kLogNoNewline);
  LogEnable(0);
  LogWrite("after");
  EXPECT_EQ(ReadFile(path), "Logging started\r\nplain\r\nError: bad\r\nno endLogging stopped\r\n");
}

TEST(SettingsFile, Defaults) {
  testsupport::TempDir dir;
  g_SaveDir = dir.Path();
  std::filesystem::create_directory(dir.Path() + "Settings");
  WriteDefaultSettings();
  EXPECT_EQ(ReadFile(SettingsIniPath()),
            "screenw=800\r\nscreenh=600\r\nbitdepth=32\r\nhertz=60\r\nfullscreen=1\r\nlanguage=en\r\ndetail=1\r\n"
            "debug=0\r\n");
  // Without the folder nothing is written and nothing fails.
  g_SaveDir = dir.Path() + "gone/";
  WriteDefaultSettings();
  EXPECT_FALSE(std::filesystem::exists(SettingsIniPath()));
  g_SaveDir.clear();
}

// A write that fails part way (full disk) or cannot start (read-only folder)
// keeps the old file, which the next start then reads as before.
TEST(SettingsFile, FailedWritesKeepTheOldFile) {
  testsupport::TempDir dir;
  g_SaveDir = dir.Path();
  std::filesystem::create_directory(dir.Path() + "Settings");
  const std::string old = "screenw=1024\r\nscreenh=768\r\nlanguage=de\r\n";
  WriteFile(SettingsIniPath(), old);
  const std::vector<std::string> lines(40, "screenw=1920");
  {
    std::vector<std::string> log;
    SetLogFilePath(dir.Path() + "game.log");
    LogEnable(1, [&](const std::string& line) { log.push_back(line); });
    testsupport::FileSizeLimit fullDisk(32);
    EXPECT_FALSE(WriteSettingsFile(lines));
    LogEnable(0);
    EXPECT_EQ(log.at(1), "Error: Could not write " + SettingsIniPath() + "; the settings stay as they were\r\n");
  }
  EXPECT_EQ(ReadFile(SettingsIniPath()), old);
  EXPECT_EQ(LoadVariable(SettingsIniPath(), "screenw", 800, 12000), 1024);

  {
    testsupport::ReadOnlyFolder readOnly(dir.Path() + "Settings");
    if (!readOnly.Active()) GTEST_SKIP() << "this system cannot make a folder read-only";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WriteDefaultSettings());
    testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(ReadFile(SettingsIniPath()), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() + "Settings"), {}), 1);
  g_SaveDir.clear();
}

// A value that comes from outside (a language code of the language file)
// cannot add lines of its own.
TEST(SettingsFile, ValuesWithLineBreaksAreLeftOut) {
  testsupport::TempDir dir;
  g_SaveDir = dir.Path();
  std::filesystem::create_directory(dir.Path() + "Settings");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(WriteSettingsFile({"fullscreen=0", "language=en\r\nscreenw=99999", "detail=1"}));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("language"), std::string::npos);
  EXPECT_EQ(ReadFile(SettingsIniPath()), "fullscreen=0\r\ndetail=1\r\n");
  g_SaveDir.clear();
}

// Mutated Engine.ini and Settings.ini files: every numeric key stays inside
// its bounds, every string comes back lower-case on one line, and what the
// writer is given it writes back so that it reads the same. QUORBIT_INI_FUZZ
// sets the number of inputs for long runs.
TEST(IniReaders, SurviveMutatedFiles) {
  testsupport::TempDir dir(true);
  g_SaveDir = dir.Path();
  std::filesystem::create_directory(dir.Path() + "Settings");
  const std::string ini = dir.Path() + "Mutated.ini";
  const std::string seed = ReadFile("Settings/Engine.ini") +
                           "screenw=800\r\nscreenh=600\r\nbitdepth=32\r\nhertz=60\r\nlanguage=en\r\ndebug=0\r\n";
  ASSERT_GT(seed.size(), 500u);
  struct Key {
    const char* name;
    float lo, hi;
  };
  const Key numbers[] = {{"updatespersecond", 10, 120}, {"gamespeed", 10, 100}, {"panalpha", 0, 1},
                         {"topspeed_standard", 5, 15},  {"drift", 0, 1},         {"damage_cars", 0.1f, 10},
                         {"comspeed_hard", 500, 10000}, {"numstars", 1, 100},    {"screenw", 800, 12000},
                         {"hertz", 0, 1000},            {"bitdepth", 16, 32},    {"collisionangle_side", 0, 360}};
  const char* strings[] = {"saveloc", "colpanel", "colwall", "language"};
  testsupport::MutationRun run = testsupport::MutationRunFromEnv("QUORBIT_INI_FUZZ", 3000);
  for (long n = 0; n < run.runs; ++n) {
    std::string text = seed;
    testsupport::Mutate(text, run.rng);
    WriteFile(ini, text);
    for (int k = 0; k < 3; ++k) {
      const Key& key = numbers[run.rng() % std::size(numbers)];
      const float value = LoadVariable(ini, key.name, key.lo, key.hi);
      ASSERT_TRUE(value >= key.lo && value <= key.hi) << key.name << " = " << value;
    }
    const std::string value = LoadStringVariable(ini, strings[run.rng() % std::size(strings)]);
    ASSERT_EQ(value.find('\n'), std::string::npos);
    for (char c : value) ASSERT_FALSE(c >= 'A' && c <= 'Z');
    // Through the writer and back (a value with a CR in it is refused, above).
    if (n % 4 == 0 && value.find('\r') == std::string::npos) {
      ASSERT_TRUE(WriteSettingsFile({"language=" + value}));
      ASSERT_EQ(LoadStringVariable(SettingsIniPath(), "language"), value);
    }
  }
  testsupport::ReportMutationRun(run, "ini readers and writer");
  g_SaveDir.clear();
}
