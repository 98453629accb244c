/*
 * Exercises the platform file layer end to end: paths with either separator, soft failure on
 * missing or wrong-kind paths, text and binary round trips, whole-file writes that leave either
 * the old or the new contents, natural-order listings, the documents folder from XDG settings,
 * files carried under the incbin:: prefix, process facts, notifications, restarting the executable
 * and clearing stale temporaries. Each test works in its own TempDir and depends on no other test.
 * One static initializer runs before any test does: in a copy started by RunOwnExecutable it
 * writes its working directory to the file named in kRerunMarkVar and exits at once, so that copy
 * runs no tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "platform/carried.h"
#include "platform/files.h"
#include "platform/natural_order.h"
#include "tests/support/env_var.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unwritable.h"

namespace {

using testsupport::ScopedEnv;
using testsupport::TempDir;

// Started again by RunOwnExecutable below: the copy proves it ran, and where,
// by writing its working directory to the file named here, then leaves.
const char* const kRerunMarkVar = "QUORBIT_TEST_RERUN_MARK";
// Writes to name + ".part" first and renames it afterwards, so the waiting test only sees the mark
// file once it is complete. std::_Exit ends the copy without running destructors or the test
// runner. In a normal run the variable is unset and the value is simply false.
[[maybe_unused]] const bool kIsRerunCopy = [] {
  const char* mark = std::getenv(kRerunMarkVar);
  if (!mark) return false;
  const std::string partial = std::string(mark) + ".part";
  std::ofstream(partial) << std::filesystem::current_path().string();
  std::filesystem::rename(partial, mark);
  std::_Exit(0);
}();

// A backslash path and a forward-slash path must reach the same file and the same folder.
TEST(Files, BothSeparatorsWork) {
  TempDir tmp;
  const std::string winDir = tmp.Path() + "Database";
  ASSERT_TRUE(plat::CreateDir(winDir));
  ASSERT_TRUE(plat::WriteTextFile(tmp.Path() + "Database\\QB.db", "abc"));
  EXPECT_TRUE(std::filesystem::is_regular_file(tmp.Path() + "Database/QB.db"));
  EXPECT_TRUE(plat::FileExists(tmp.Path() + "Database\\QB.db"));
  EXPECT_TRUE(plat::DirExists(tmp.Path() + "Database\\"));
  EXPECT_EQ(plat::ReadTextFile(tmp.Path() + "Database/QB.db"), "abc");
  EXPECT_TRUE(plat::CopyFile(tmp.Path() + "Database\\QB.db", tmp.Path() + "Database\\Copy.db"));
  // The listing comes back sorted, not in the folder's own order.
  EXPECT_EQ(plat::ListDir(tmp.Path() + "Database\\"), (std::vector<std::string>{"Copy.db", "QB.db"}));
  EXPECT_TRUE(plat::DeleteFile(tmp.Path() + "Database\\Copy.db"));
  EXPECT_FALSE(plat::FileExists(tmp.Path() + "Database/Copy.db"));
  // NormalizePath keeps a trailing separator, only turning it into '/'.
  EXPECT_EQ(plat::NormalizePath("a\\b/c\\"), "a/b/c/");
}

// Each failure shows up as false, an empty optional or an empty list, never as a crash.
TEST(Files, MissingThingsFailSoftly) {
  TempDir tmp;
  const std::string missing = tmp.Path() + "nothing/here.txt";
  EXPECT_FALSE(plat::FileExists(missing));
  EXPECT_FALSE(plat::DirExists(missing));
  EXPECT_FALSE(plat::ReadBinaryFile(missing).has_value());
  EXPECT_FALSE(plat::ReadTextLines(missing).has_value());
  EXPECT_FALSE(plat::WriteTextFile(missing, "x"));
  EXPECT_FALSE(plat::CopyFile(missing, tmp.Path() + "copy"));
  EXPECT_FALSE(plat::CopyFile("incbin::Inc/NoSuchFile", tmp.Path() + "copy"));
  EXPECT_FALSE(plat::DeleteFile(missing));
  // Only the last level is created: "a/b" fails because "a" does not exist.
  EXPECT_FALSE(plat::CreateDir(tmp.Path() + "a/b"));  // one level only
  EXPECT_TRUE(plat::ListDir(missing).empty());
  // A folder is not a file, and a file is not a folder.
  EXPECT_FALSE(plat::FileExists(tmp.Path()));
  ASSERT_TRUE(plat::WriteTextFile(tmp.Path() + "f", ""));
  EXPECT_FALSE(plat::CreateDir(tmp.Path() + "f"));
  EXPECT_FALSE(plat::DeleteFile(tmp.Path()));
}

TEST(Files, TextAndBinaryRoundTrip) {
  TempDir tmp;
  // The 70000 bytes go past 65535, and i * 31 + 7 wraps modulo 256; since 31 is odd, every byte
  // value occurs.
  std::vector<uint8_t> bytes(70000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31 + 7);
  ASSERT_TRUE(plat::WriteBinaryFile(tmp.Path() + "b.bin", bytes));
  EXPECT_EQ(plat::ReadBinaryFile(tmp.Path() + "b.bin"), bytes);

  // "a=1\r\nb=2\n" plus "\nlast" gives "a=1\r\nb=2\n\nlast": CRLF and LF both end a line, and the
  // doubled LF yields one empty line.
  ASSERT_TRUE(plat::WriteTextFile(tmp.Path() + "t.ini", "a=1\r\nb=2\n"));
  ASSERT_TRUE(plat::AppendTextFile(tmp.Path() + "t.ini", "\nlast"));
  EXPECT_EQ(plat::ReadTextLines(tmp.Path() + "t.ini"), (std::vector<std::string>{"a=1", "b=2", "", "last"}));
  ASSERT_TRUE(plat::WriteTextFile(tmp.Path() + "t.ini", ""));
  // An empty file reads as no lines at all, not as one empty line.
  EXPECT_EQ(plat::ReadTextLines(tmp.Path() + "t.ini"), std::vector<std::string>{});
}

// Copies each char of the text into a byte vector for the byte-based write calls.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// What a whole-file write leaves behind when it works and when it cannot.
TEST(Files, WholeFileWritesNeverLeaveHalfAFile) {
  TempDir tmp;
  const std::string path = tmp.Path() + "Settings.ini";
  ASSERT_TRUE(plat::WriteTextFile(path, "old contents"));
  // ReplaceFile overwrites an existing file, while CreateNewFile and RenameNoReplace refuse a
  // target that already exists and leave it untouched.
  EXPECT_TRUE(plat::ReplaceFile(path, Bytes("new")));
  EXPECT_EQ(plat::ReadTextFile(path), "new");
  EXPECT_FALSE(plat::CreateNewFile(path, Bytes("other")));
  EXPECT_EQ(plat::ReadTextFile(path), "new");
  EXPECT_TRUE(plat::CreateNewFile(tmp.Path() + "fresh.png", Bytes("png")));
  EXPECT_TRUE(plat::RenameNoReplace(tmp.Path() + "fresh.png", tmp.Path() + "moved.png"));
  EXPECT_FALSE(plat::RenameNoReplace(tmp.Path() + "moved.png", path));

  {  // Cut short, as on a full disk: the old file stays whole.
    const std::string big(4096, 'x');
    // The size limit lasts only until the closing brace, so the later reads and writes run without
    // it.
    testsupport::FileSizeLimit limit(100);
    EXPECT_FALSE(plat::ReplaceFile(path, Bytes(big)));
    EXPECT_FALSE(plat::CreateNewFile(tmp.Path() + "big.png", Bytes(big)));
  }
  EXPECT_EQ(plat::ReadTextFile(path), "new");
  // A folder that is a file cannot be written at all.
  EXPECT_FALSE(plat::ReplaceFile(path + "/inside.ini", Bytes("x")));
  // Only the two names written on purpose remain; the failed writes left no file of their own.
  EXPECT_EQ(plat::ListDir(tmp.Path()), (std::vector<std::string>{"Settings.ini", "moved.png"}))
      << "no temporary file is left behind";

  testsupport::ReadOnlyFolder readOnly(tmp.Path());
  // Without a read-only folder the last three checks cannot be made, so the test is skipped rather
  // than passed.
  if (!readOnly.Active()) GTEST_SKIP() << "this system cannot make a folder read-only";
  EXPECT_FALSE(plat::ReplaceFile(path, Bytes("newer")));
  EXPECT_FALSE(plat::CreateNewFile(tmp.Path() + "more.png", Bytes("png")));
  EXPECT_EQ(plat::ReadTextFile(path), "new");
}

TEST(Files, ListingIsNaturalAndDeterministic) {
  TempDir tmp;
  // Digit runs order by value (2 before 10 before 100), and the folder "sub" sorts among the
  // files.
  const std::vector<std::string> expected = {"Track_1.png", "Track_2.png", "Track_02b.png", "Track_10.png",
                                             "Track_100.png", "Track_a.png", "sub"};
  // Created in reverse so the folder's own order cannot pass for sorted.
  for (auto it = expected.rbegin(); it != expected.rend(); ++it) {
    if (*it == "sub") {
      ASSERT_TRUE(plat::CreateDir(tmp.Path() + *it));
    } else {
      ASSERT_TRUE(plat::WriteTextFile(tmp.Path() + *it, ""));
    }
  }
  EXPECT_EQ(plat::ListDir(tmp.Path()), expected);
}

// Pairs cover digit runs against longer runs, zero padding, letter case, punctuation, the empty
// string and runs of twenty and more digits.
TEST(Files, NaturalOrderCases) {
  struct Case {
    const char* a;
    const char* b;
  };
  // Each a sorts strictly before b.
  const Case cases[] = {
      {"Track_2.png", "Track_10.png"}, {"a9", "a10"},   {"a1b2", "a1b10"}, {"a01", "a1"},  // same value: by byte
      {"a1", "a01b"},                  {"a", "a0"},     {"A", "a"},        {"x99", "x100"},
      {"9", "a"},                      {"!", "0"},      {"", "0"},         {"a00000000000000000000001", "a2"},
      {"t18446744073709551616", "t18446744073709551617"},
  };
  for (const Case& c : cases) {
    // Checking both directions proves the order is strict for each pair, not merely consistent.
    EXPECT_TRUE(plat::NaturalLess(c.a, c.b)) << c.a << " < " << c.b;
    EXPECT_FALSE(plat::NaturalLess(c.b, c.a)) << c.b << " < " << c.a;
  }
  // Equal strings must not be less than themselves, or sorting would be unreliable.
  EXPECT_FALSE(plat::NaturalLess("same10", "same10"));
}

TEST(Files, DocumentsFolderFollowsXdgUserDirs) {
  TempDir tmp;
  // ScopedEnv puts each variable back when the test ends.
  ScopedEnv home("HOME", tmp.Path() + "home");
  ScopedEnv config("XDG_CONFIG_HOME", tmp.Path() + "cfg");
  // Without a user-dirs.dirs file the folder falls back to $HOME/Documents.
  EXPECT_EQ(plat::DocumentsDir(), tmp.Path() + "home/Documents");

  ASSERT_TRUE(plat::CreateDir(tmp.Path() + "cfg"));
  ASSERT_TRUE(plat::WriteTextFile(tmp.Path() + "cfg/user-dirs.dirs",
                                  "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente/\"\n"));
  // $HOME is expanded and the trailing slash in "Dokumente/" is dropped.
  EXPECT_EQ(plat::DocumentsDir(), tmp.Path() + "home/Dokumente");

  ASSERT_TRUE(plat::WriteTextFile(tmp.Path() + "cfg/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n"));
  // An absolute setting is used as it stands.
  EXPECT_EQ(plat::DocumentsDir(), "/srv/docs");
}

// Every carried file reads byte-identical to its source under data/Inc.
TEST(Files, CarriedFilesMatchTheirSources) {
  int compared = 0;
  for (const std::string& name : plat::CarriedNames()) {
    // languages.xml is looked up under Inc/ in the data folder, and every other carried name
    // directly under it.
    const std::string source = std::string(QUORBIT_DATA_DIR) + "/" + (name == "languages.xml" ? "Inc/" + name : name);
    if (!std::filesystem::is_regular_file(source)) continue;  // made during the build
    const std::string carried = std::string(plat::kCarriedPrefix) + name;
    SCOPED_TRACE(carried);
    EXPECT_TRUE(plat::FileExists(carried));
    EXPECT_EQ(plat::ReadBinaryFile(carried), plat::ReadBinaryFile(source));
    TempDir tmp;
    // Copying out of the carried store must also keep every byte.
    ASSERT_TRUE(plat::CopyFile(carried, tmp.Path() + "copy"));
    EXPECT_EQ(plat::ReadBinaryFile(tmp.Path() + "copy"), plat::ReadBinaryFile(source));
    ++compared;
  }
  // Without at least one compared file the test proves nothing, so it is skipped.
  if (compared == 0) GTEST_SKIP() << "no carried file has a source under data/Inc yet";
}

TEST(Files, CarriedFoldersList) {
  const auto names = plat::CarriedNames();
  const auto inc = std::find_if(names.begin(), names.end(), [](const std::string& n) { return n.starts_with("Inc/"); });
  if (inc == names.end()) GTEST_SKIP() << "nothing carried under Inc/ yet";
  // Takes the path part after "Inc/" up to the next slash: "Inc/Tracks/a.trk" gives "Tracks". With
  // no further slash, find returns npos and substr takes the rest, so "Inc/x.png" gives "x.png".
  const std::string file = inc->substr(4, inc->find('/', 4) - 4);
  EXPECT_TRUE(plat::DirExists("incbin::Inc"));
  const auto listed = plat::ListDir("incbin::Inc\\");
  EXPECT_NE(std::find(listed.begin(), listed.end(), file), listed.end());
  EXPECT_FALSE(plat::FileExists("incbin::Inc"));
}

TEST(Files, ExecutableAndMemory) {
  // ExecutablePath must equal the resolved /proc/self/exe link.
  EXPECT_EQ(plat::ExecutablePath(), std::filesystem::canonical("/proc/self/exe").string());
  const int64_t before = plat::MemoryInUse();
  EXPECT_GT(before, 0);
  // 64 MiB filled with ones, so its pages are really touched; the check only asks for half of it,
  // 32 MiB.
  std::vector<char> block(64 << 20, 1);
  // The empty asm takes the block's address and clobbers memory, so the compiler cannot drop the
  // unused vector.
  asm volatile("" : : "r"(block.data()) : "memory");  // keep the block
  EXPECT_GT(plat::MemoryInUse(), before + (32 << 20));
}

TEST(Files, HeadlessNotificationsGoToStandardError) {
  // With the offscreen video driver there is no window to show a message in, so Notify must write
  // it to standard error.
  ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
  ::testing::internal::CaptureStderr();
  plat::Notify("Cannot create the save folder", true);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Cannot create the save folder"), std::string::npos);
}

TEST(Files, RunOwnExecutableStartsACopyInTheSameFolder) {
  TempDir tmp;
  const std::string mark = tmp.Path() + "mark";
  {
    // The variable is set only while RunOwnExecutable runs; the copy inherits it, and this process
    // has it removed again afterwards.
    ScopedEnv env(kRerunMarkVar, mark);
    ASSERT_TRUE(plat::RunOwnExecutable());
  }
  // Waits up to 1000 × 20 ms = 20 s for the copy. Because of the rename at the copy's end, an
  // existing mark is already complete.
  for (int i = 0; i < 1000 && !plat::FileExists(mark); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The copy reports the test's own working directory, so it was started in the same folder.
  EXPECT_EQ(plat::ReadTextFile(mark), std::filesystem::current_path().string());
}

}  // namespace

namespace {

// What a save killed half-way leaves goes at the next start; the player's
// own files, and a temporary another running copy is writing, stay.
TEST(Files, RemovesStaleTemporariesOnly) {
  TempDir tmp;
  const std::string folder = tmp.Path();
  // Each of these names is aged below; the fresh partial further down has a matching name but
  // stays because it is new.
  const std::vector<std::string> stale = {"Lazcon.trk.partial-a1B2c3", "Settings.ini.partial-ZZZZZZ",
                                          "Lazcon.trk.Xy12Ab", "QB.db.abcdef", "Loop.trk.new"};
  // "partial-abc" has only three characters after the dash, and "notes.txt.abcdef" and "Loop.new"
  // lack the endings the stale names carry, so all of them must stay.
  const std::vector<std::string> kept = {"Lazcon.trk", "Lazcon.trk.bak", "notes.txt.abcdef", "Loop.new",
                                         "Lazcon.trk.partial-abc", "fresh.trk.partial-q1w2e3"};
  for (const auto& name : stale) ASSERT_TRUE(plat::WriteTextFile(folder + name, "x"));
  for (const auto& name : kept) ASSERT_TRUE(plat::WriteTextFile(folder + name, "x"));
  // Five minutes back, so every backdated file counts as old and the new "fresh" one does not.
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const auto& name : stale) std::filesystem::last_write_time(folder + name, old);
  for (const auto& name : kept) {
    if (name.rfind("fresh", 0) != 0) std::filesystem::last_write_time(folder + name, old);
  }
  // The return value counts the files removed: exactly the five stale ones.
  EXPECT_EQ(plat::RemoveStaleTemporaries(folder), static_cast<int>(stale.size()));
  for (const auto& name : stale) EXPECT_FALSE(plat::FileExists(folder + name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(plat::FileExists(folder + name)) << name;
  // A missing folder removes nothing and returns 0 rather than failing.
  EXPECT_EQ(plat::RemoveStaleTemporaries(folder + "missing/"), 0);
}

}  // namespace
