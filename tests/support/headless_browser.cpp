/*
 * Runs chromium headless in a child process, with a fresh profile in a temporary folder. It
 * captures standard output and error in files and returns the output, either as the dumped DOM or
 * after writing a screenshot. The child runs in its own process group, so the whole group can be
 * killed after a one-minute timeout or when it finishes.
 */
#include "tests/support/headless_browser.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace testsupport {

namespace {

constexpr const char* kChromium = "/usr/bin/chromium";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs chromium headless with extra arguments; what it printed on standard
// output. A browser that hangs is killed after a minute.
std::string RunChromium(const std::vector<std::string>& extra) {
  // Checked before forking, so a missing browser gives a clear error instead of exit status 127
  // from the child.
  if (access(kChromium, X_OK) != 0) {
    throw std::runtime_error("chromium is not installed: run scripts/deps (Debian's chromium package)");
  }
  TempDir dir;
  // The sandbox needs user namespaces a test machine (or root) may not
  // have; the pages are our own service's, on loopback.
  std::vector<std::string> args = {kChromium,         "--headless",          "--no-sandbox",
                                   "--disable-gpu",   "--no-first-run",      "--hide-scrollbars",
                                   "--user-data-dir=" + dir.Path() + "profile"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string out = dir.Path() + "out.txt";
  const std::string err = dir.Path() + "err.txt";
  // O_CLOEXEC shuts these descriptors in the browser, while the dup2 copies on 1 and 2 stay open
  // across exec.
  const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    setpgid(0, 0);  // its helper processes go with it
    execv(argv[0], argv.data());
    // An exec failure shows up as exit status 127 and is reported as a chromium failure.
    _exit(127);
  }
  ::close(outFd);
  ::close(errFd);
  // The log descriptors are closed before this check, so a failed fork does not leak them.
  if (pid < 0) throw std::runtime_error("fork failed");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  int status = 0;
  // Polls every 50 ms without blocking, so the deadline can be checked.
  while (waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() > deadline) {
      // The negative pid kills the whole process group set up by setpgid in the child.
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      throw std::runtime_error("chromium did not finish in a minute:\n" + ReadAll(err));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(-pid, SIGKILL);  // anything of it still about
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("chromium failed:\n" + ReadAll(err));
  }
  return ReadAll(out);
}

}  // namespace

std::string BrowserDom(const std::string& url) {
  std::string dom = RunChromium({"--dump-dom", url});
  // A run that succeeded but printed nothing counts as a failure.
  if (dom.empty()) throw std::runtime_error("chromium gave no document for " + url);
  return dom;
}

void BrowserScreenshot(const std::string& url, const std::string& pngPath, int width, int height) {
  RunChromium({"--window-size=" + std::to_string(width) + "," + std::to_string(height),
               "--screenshot=" + pngPath, url});
  // Chromium's exit status alone is not trusted; the file must exist.
  if (!std::filesystem::exists(pngPath)) throw std::runtime_error("chromium wrote no screenshot of " + url);
}

}  // namespace testsupport
