/*
 * Checks the log lines the media loaders write and how they handle paths. LogCapture sends the log
 * to a temporary file and to a callback that stores each line. Kind describes one loader with its
 * log names and a file it can load. The first test runs every Kind on a missing file, a corrupt
 * file, the good file and a missing carried file, and compares the captured lines in order.
 */
#include "shell/media.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "shell/log.h"
#include "tests/support/temp_dir.h"

namespace {

// Collects the log lines written while it lives (without their line ends).
class LogCapture {
public:
  explicit LogCapture(const testsupport::TempDir& dir) {
    SetLogFilePath(dir.Path() + "test.log");
    // substr drops the last two characters, the line end that each logged line carries.
    LogEnable(1, [this](const std::string& line) { lines.push_back(line.substr(0, line.size() - 2)); });
    lines.clear();  // "Logging started"
  }
  // Logging is switched off when the capture ends, so each capture only covers its own scope.
  ~LogCapture() { LogEnable(0); }
  std::vector<std::string> lines;
};

struct Kind {
  const char* name;         // as in "Cannot see image: "
  const char* loaded;       // "Image loaded"
  const char* goodFile;     // a readable file of the kind
  // Calls the loader under test and reports whether it returned something non-null.
  std::function<bool(const std::string&)> load;
};

const std::vector<Kind>& Kinds() {
  // A function-local static builds the table once, on first use.
  static const std::vector<Kind> kinds = {
      {"image", "Image", "incbin::Inc/Flare.png", [](const std::string& p) { return LoadMediaImage(p) != nullptr; }},
      {"pixmap", "Pixmap", "incbin::Inc/Flare.png", [](const std::string& p) { return LoadMediaPixmap(p) != nullptr; }},
      {"sound", "Sound", "Skin/Sounds/Click.ogg", [](const std::string& p) { return LoadMediaSound(p, 0) != nullptr; }},
      {"anim image", "Anim Image", "incbin::Inc/Flare.png",
       [](const std::string& p) { return LoadMediaAnimImage(p, 4, 4, 0, 2) != nullptr; }},
      {"font", "Font", "incbin::Inc/trebucbd.ttf", [](const std::string& p) { return LoadMediaFont(p, 14, 4) != nullptr; }},
  };
  return kinds;
}

}  // namespace

TEST(MediaLoaders, LogLinesForEveryOutcome) {
  testsupport::TempDir dir;
  const std::string corrupt = dir.Path() + "corrupt.bin";
  // The same corrupt file serves every kind: for each loader it must be unreadable.
  ASSERT_TRUE(plat::WriteTextFile(corrupt, "not a picture, a sound or a font"));
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    const std::string capital = kind.loaded;
    LogCapture log(dir);

    EXPECT_FALSE(kind.load("Media/NoSuchFile.xyz"));
    EXPECT_FALSE(kind.load(corrupt));
    EXPECT_TRUE(kind.load(kind.goodFile));
    EXPECT_FALSE(kind.load("incbin::Inc/NoSuchFile.xyz"));  // carried: no existence test

    std::vector<std::string> expected = {
        std::string("WARNING! >>>>>>>>>>>> Cannot see ") + kind.name + ": Media/NoSuchFile.xyz",
        std::string("Loading ") + kind.name + ": " + corrupt,
        "ERROR! >>>>>>>>>>>>>> " + capital + " could not be loaded: " + corrupt,
    };
    // A file on disk gets a Loading line before its success line; a carried file gets none. In the
    // same way, the missing carried file gets only an error line.
    if (std::string(kind.goodFile).rfind("incbin::", 0) != 0) {
      expected.push_back(std::string("Loading ") + kind.name + ": " + kind.goodFile);
    }
    expected.push_back(capital + " loaded");
    expected.push_back("ERROR! >>>>>>>>>>>>>> " + capital + " could not be loaded: incbin::Inc/NoSuchFile.xyz");
    // The whole sequence is compared, so the order of the lines and each line's wording both
    // matter.
    EXPECT_EQ(log.lines, expected);
  }
}

TEST(MediaLoaders, BackslashPathsAreFound) {
  testsupport::TempDir dir;
  LogCapture log(dir);
  // Backslashes work as path separators, and the log shows the path as it was given.
  EXPECT_TRUE(LoadMediaImage("Media\\Weapons\\Shield.png"));
  EXPECT_EQ(log.lines.front(), "Loading image: Media\\Weapons\\Shield.png");
}
