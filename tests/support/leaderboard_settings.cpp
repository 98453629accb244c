/*
 * The constructor writes a one-line Engine.ini naming the URL into a fresh TempDir and only then
 * points g_DataDir at it; the destructor restores the saved folder.
 */
#include "tests/support/leaderboard_settings.h"

#include <filesystem>
#include <fstream>

#include "shell/globals.h"

namespace testsupport {

ScopedLeaderboardSettings::ScopedLeaderboardSettings(const std::string& url)
    : savedDataDir_(g_DataDir) {
  std::filesystem::create_directories(dir_.Path() + "Settings");
  std::ofstream(dir_.Path() + "Settings/Engine.ini")
      << "leaderboardurl=" << url << "\r\n";
  g_DataDir = dir_.Path();
}

ScopedLeaderboardSettings::~ScopedLeaderboardSettings() { g_DataDir = savedDataDir_; }

}  // namespace testsupport
