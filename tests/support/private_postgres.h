#pragma once
// A PostgreSQL server of a test's own, as the tests start a private Xvfb: a
// new cluster in a temporary folder, on a free loopback port, stopped and
// removed when the object goes (and killed with the test should the test
// die). PostgreSQL refuses to run as root; run by root, the server runs as
// "nobody", which owns the folder. Throws std::runtime_error, saying so,
// when the server programs are missing (scripts/deps installs them) or the
// server does not come up: a test that needs it fails, never skips.
#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

class PrivatePostgres {
public:
  PrivatePostgres();
  ~PrivatePostgres();
  PrivatePostgres(const PrivatePostgres&) = delete;
  PrivatePostgres& operator=(const PrivatePostgres&) = delete;

  // The URI of an empty database made for the caller ("postgresql://...").
  std::string NewDatabase();
  int Port() const { return port_; }

  // The folder of initdb and postgres, or "" when they are not installed.
  static std::string ServerPrograms();

private:
  // Runs argv as the server's user with output to the log, killed should
  // this process die; its process id.
  pid_t Spawn(const std::vector<std::string>& argv);
  std::string Log() const;

  std::string folder_;
  uid_t uid_;
  gid_t gid_;
  pid_t server_ = -1;
  int port_ = -1;
  int databases_ = 0;
};

}  // namespace testsupport
