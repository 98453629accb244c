/*
 * Starts a throwaway PostgreSQL cluster for a test. The constructor finds the server programs and
 * chooses the user to run as ("nobody" when run by root). It makes a temporary folder, runs
 * initdb, then starts postgres on a probed free port, with up to five tries, until a connection to
 * the "postgres" database succeeds. Spawn runs each program with its output appended to server.log
 * in that folder, under the chosen user, and killed if this process dies. NewDatabase creates
 * numbered databases; the destructor sends SIGINT, waits up to 30 s, then SIGKILL, and deletes the
 * folder.
 */
#include "tests/support/private_postgres.h"

#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/pg_db.h"

namespace testsupport {

namespace {

constexpr const char* kUser = "quorbit";

// A port nothing listens on now; the server may still lose it to another
// program before it binds, so a start that fails is tried again.
int FreePort() {
  // Binding port 0 on loopback makes the kernel pick a port, which getsockname reads back. The
  // socket is then closed so the server can bind that port.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  ::close(fd);
  if (!ok) throw std::runtime_error("no free port for PostgreSQL");
  return ntohs(address.sin_port);
}

int WaitExit(pid_t pid) {
  int status = 0;
  // Returns -1 when waitpid fails; otherwise the exit code, or 128 plus the signal number.
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A true result also reaps the child.
bool Exited(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == pid;
}

std::string Uri(int port, const std::string& database) {
  // The cluster uses trust authentication, so the URI carries only the user, with no password.
  return "postgresql://" + std::string(kUser) + "@127.0.0.1:" + std::to_string(port) + "/" + database;
}

}  // namespace

std::string PrivatePostgres::ServerPrograms() {
  // Debian keeps them out of PATH, under the major version.
  std::string found;
  std::error_code ec;
  // With an error code, a missing /usr/lib/postgresql gives "" instead of throwing. Among the
  // folders holding both programs, the one whose path compares greatest as a string wins.
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
    const std::filesystem::path bin = entry.path() / "bin";
    if (std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "postgres") &&
        bin.string() > found) {
      found = bin.string();
    }
  }
  return found;
}

PrivatePostgres::PrivatePostgres() {
  const std::string bin = ServerPrograms();
  if (bin.empty()) {
    throw std::runtime_error(
        "PostgreSQL's server programs (initdb, postgres) are not installed: run scripts/deps "
        "(Debian's postgresql package)");
  }
  uid_ = getuid();
  gid_ = getgid();
  if (uid_ == 0) {
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) throw std::runtime_error("PostgreSQL will not run as root and there is no user nobody");
    uid_ = nobody->pw_uid;
    gid_ = nobody->pw_gid;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "quorbit-pg-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  folder_ = pattern + "/";
  // Only when run by root is the folder handed to the server's user, which must own its data.
  if (getuid() == 0 && chown(folder_.c_str(), uid_, gid_) != 0) {
    throw std::runtime_error("cannot hand " + folder_ + " to nobody");
  }
  // No fsync: the tests kill service instances, never this server, and a
  // cluster made for one test is thrown away after it.
  if (WaitExit(Spawn({bin + "/initdb", "-D", folder_ + "data", "-U", kUser, "--auth=trust", "-E", "UTF8",
                      "--locale=C", "--no-sync", "--no-instructions"})) != 0) {
    throw std::runtime_error("initdb failed:\n" + Log());
  }
  // The loop ends early once server_ is set.
  for (int attempt = 0; attempt < 5 && server_ < 0; ++attempt) {
    port_ = FreePort();
    const pid_t pid = Spawn({bin + "/postgres", "-D", folder_ + "data", "-p", std::to_string(port_), "-k", folder_,
                             "-c", "listen_addresses=127.0.0.1", "-c", "fsync=off", "-c", "full_page_writes=off",
                             "-c", "max_connections=300"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      try {
        // A successful connection is the readiness test; the probe closes at the end of this
        // scope.
        const leaderboard::PgConnection probe(Uri(port_, "postgres"));
        server_ = pid;
        break;
      } catch (const leaderboard::PgError&) {
        // Once the server has exited, waiting longer is pointless, so this attempt ends.
        if (Exited(pid)) break;  // lost the port, most likely: another try
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
    // A server still running but never answering within 60 s is killed and reaped before the next
    // try.
    if (server_ < 0 && !Exited(pid)) {
      kill(pid, SIGKILL);
      WaitExit(pid);
    }
  }
  if (server_ < 0) throw std::runtime_error("PostgreSQL did not start:\n" + Log());
}

PrivatePostgres::~PrivatePostgres() {
  if (server_ > 0) {
    kill(server_, SIGINT);  // fast shutdown: ends the sessions, no waiting for clients
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool gone = false;
    // Polls every 20 ms for up to 30 s.
    while (!(gone = Exited(server_)) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!gone) {
      kill(server_, SIGKILL);
      WaitExit(server_);
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

std::string PrivatePostgres::NewDatabase() {
  // Names run lb1, lb2 and so on, unique within this object; the database is created over a
  // connection to the "postgres" database.
  const std::string name = "lb" + std::to_string(++databases_);
  leaderboard::PgConnection server(Uri(port_, "postgres"));
  server.Execute("CREATE DATABASE " + name);
  return Uri(port_, name);
}

pid_t PrivatePostgres::Spawn(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // execv takes non-const pointers; the strings of argv stay alive until the child execs.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // Opened here: the child may only make async-signal-safe calls.
  const int log = ::open((folder_ + "server.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const bool asRoot = getuid() == 0;
  const pid_t pid = fork();
  if (pid == 0) {
    if (log >= 0) {
      dup2(log, STDOUT_FILENO);
      dup2(log, STDERR_FILENO);
    }
    // The order matters: groups and gid must be changed while still root, since after setuid the
    // rights to change them are gone.
    if (asRoot && (setgroups(0, nullptr) != 0 || setgid(gid_) != 0 || setuid(uid_) != 0)) _exit(126);
    // After the change of user, which would clear it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The working directory becomes the cluster's folder, and a failed chdir also exits with 126.
    if (chdir(folder_.c_str()) != 0) _exit(126);
    execv(args[0], args.data());
    _exit(127);
  }
  // The parent closes its copy of the log whether or not fork succeeded.
  if (log >= 0) ::close(log);
  if (pid < 0) throw std::runtime_error("fork failed");
  return pid;
}

std::string PrivatePostgres::Log() const {
  // Read for the messages of the exceptions thrown when initdb or postgres fails.
  std::ifstream in(folder_ + "server.log");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testsupport
