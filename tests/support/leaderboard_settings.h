#pragma once
// Points the game's leaderboard client at a test service: g_DataDir becomes
// a temporary folder whose "Settings/Engine.ini" holds only the service's
// address. The data folder comes back when the object goes.
#include <string>

#include "tests/support/temp_dir.h"

namespace testsupport {

class ScopedLeaderboardSettings {
public:
  explicit ScopedLeaderboardSettings(const std::string& url);
  ~ScopedLeaderboardSettings();
  ScopedLeaderboardSettings(const ScopedLeaderboardSettings&) = delete;
  ScopedLeaderboardSettings& operator=(const ScopedLeaderboardSettings&) = delete;

private:
  TempDir dir_;
  std::string savedDataDir_;
};

}  // namespace testsupport
