/*
 * Runs the leaderboard server binary as a child process for a test. The constructor makes a
 * private temporary folder. Start forks and execs the binary on loopback with port 0 and the
 * chosen database, sends its stdout and stderr to files in that folder, and polls stdout for the
 * line naming the port it bound. Running reaps the child without blocking and records its exit
 * status, which Stop returns after sending SIGTERM; the destructor falls back to SIGKILL and then
 * deletes the folder.
 */
#include "tests/support/leaderboard_service.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testsupport {

namespace {

// A file that does not exist yet reads as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Polls every 20 ms until the deadline, then checks once more, so a condition that turns true
// right at the deadline still counts.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

// Deadlines only: a loaded machine may be slow, a broken service never gets there.
constexpr int kTimeoutMs = 30000;

}  // namespace

std::string LeaderboardService::Executable() { return QUORBIT_BINARY_DIR "/server/quorbit-leaderboard"; }

LeaderboardService::LeaderboardService(std::string word, std::vector<std::string> extraArgs)
    : word_(std::move(word)), extraArgs_(std::move(extraArgs)) {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorbit-leaderboard-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  folder_ = pattern + "/";
}

LeaderboardService::~LeaderboardService() {
  // Stop returns -1 both on timeout and when nothing was started; pid_ > 0 picks out the child
  // that is still unreaped and must be killed.
  if (Stop() < 0 && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

bool LeaderboardService::Start() { return Start(DbPath()); }

bool LeaderboardService::Start(const std::string& dbPath) {
  // Port 0 lets the system choose a port; the real one is read back from the start-up line.
  std::vector<std::string> args = {Executable(), "--host", "127.0.0.1", "--port", "0", "--db", dbPath, "--word", word_};
  if (acceptUnverified_) args.push_back("--accept-unverified");
  args.insert(args.end(), extraArgs_.begin(), extraArgs_.end());
  std::vector<char*> argv;
  // argv points into the strings of args, which stay alive through execv in the child.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string out = folder_ + "stdout.txt";
  const std::string err = folder_ + "stderr.txt";
  // A restart must not find the last run's start-up line.
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  // Reset so that Port does not report the previous run's port if this start fails.
  port_ = -1;
  // The child would write out our unwritten output a second time.
  std::fflush(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    // Exit code 126 means the output files could not be opened, and 127 means exec failed; Stop
    // reports either one.
    if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(126);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (pid_ < 0) return false;
  const std::string marker = "listening on 127.0.0.1:";
  const bool up = WaitUntil(
      [&] {
        const std::string text = Output();
        const size_t at = text.find(marker);
        // While no marker is found, waiting continues only as long as the child runs. If it has
        // exited, the wait ends with port_ still -1, so Start returns false.
        if (at == std::string::npos) return !Running();
        port_ = std::atoi(text.c_str() + at + marker.size());
        return true;
      },
      kTimeoutMs);
  return up && port_ > 0;
}

int LeaderboardService::Stop() {
  if (pid_ > 0) kill(pid_, SIGTERM);
  if (!WaitUntil([&] { return !Running(); }, kTimeoutMs)) return -1;
  return exitStatus_;
}

bool LeaderboardService::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child runs; any result but pid_ is treated as still
  // running.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  pid_ = -1;  // reaped: the number may be reused, never signal it again
  // A signal death maps to 128 plus the signal number, so SIGTERM gives 143.
  exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return false;
}

std::string LeaderboardService::Output() const { return ReadAll(folder_ + "stdout.txt"); }

std::string LeaderboardService::Errors() const { return ReadAll(folder_ + "stderr.txt"); }

// Works per byte, so multibyte characters escape byte by byte: "a b/é" becomes "a%20b%2F%C3%A9".
std::string UrlEscape(const std::string& value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      text += c;
    } else {
      text += '%';
      text += kHex[byte >> 4];
      text += kHex[byte & 0x0f];
    }
  }
  return text;
}

}  // namespace testsupport
