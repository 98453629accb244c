#pragma once
// The real leaderboard service (quorbit-leaderboard) run by a test on
// loopback: its own folder, a free port, its log in a file. Stopped with
// SIGTERM (then killed if it hangs) when the object goes.
#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

class LeaderboardService {
public:
  // extraArgs go after --host, --port, --db and --word.
  explicit LeaderboardService(std::string word = "testwords", std::vector<std::string> extraArgs = {});
  ~LeaderboardService();
  LeaderboardService(const LeaderboardService&) = delete;
  LeaderboardService& operator=(const LeaderboardService&) = delete;

  // Starts it on the database file (default: one in its folder) and waits
  // for its start-up line; false when it did not come up.
  bool Start();
  bool Start(const std::string& dbPath);
  // SIGTERM, then its exit status (-1 when it did not end in time or was
  // never started).
  int Stop();
  bool Running();

  int Port() const { return port_; }
  // The running service's process id (-1 when not running).
  pid_t Pid() const { return pid_; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  const std::string& Word() const { return word_; }
  const std::string& Folder() const { return folder_; }
  std::string DbPath() const { return folder_ + "leaderboard.db"; }
  // Everything it wrote to standard output and standard error so far.
  std::string Output() const;
  std::string Errors() const;

  static std::string Executable();
  // The service lists only replayed runs, as it does by default; without
  // this call the test's service also takes old submits of bare times.
  void AcceptOnlyVerified() { acceptUnverified_ = false; }

private:
  std::string folder_;
  std::string word_;
  std::vector<std::string> extraArgs_;
  bool acceptUnverified_ = true;
  pid_t pid_ = -1;
  int exitStatus_ = -1;
  int port_ = -1;
};

// Percent-escapes every byte but letters, digits and "-._~", as a client
// that escapes query values fully does.
std::string UrlEscape(const std::string& value);

}  // namespace testsupport
