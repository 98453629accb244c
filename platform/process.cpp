#include <SDL.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"

namespace plat {

std::string ExecutablePath() {
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

bool RunOwnExecutable() {
  const std::string path = ExecutablePath();
  if (path.empty()) return false;
  // Everything the child needs is prepared before fork: after it, only
  // async-signal-safe calls are allowed.
  std::string arg0 = path;
  char* const argv[] = {arg0.data(), nullptr};
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;

  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    // Fork twice so the new copy is adopted by init and never left a zombie.
    close(report[0]);
    const pid_t grandchild = fork();
    if (grandchild != 0) _exit(grandchild > 0 ? 0 : 1);
    execv(path.c_str(), argv);
    const int err = errno;
    (void)!write(report[1], &err, sizeof err);
    _exit(127);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes without data when exec succeeded.
  int err = 0;
  ssize_t n;
  while ((n = read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  return n == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {

// Offscreen and dummy video run without anyone watching; a box there would
// wait forever for a click (SDL still finds X11 when DISPLAY is set).
bool Headless() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) driver = std::getenv("SDL_VIDEODRIVER");
  if (!driver) return false;
  const std::string_view name = driver;
  return name == "offscreen" || name == "dummy";
}

}  // namespace

void Notify(std::string_view text, bool serious) {
  const std::string message(text);
  const Uint32 flags = serious ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  if (Headless() || SDL_ShowSimpleMessageBox(flags, "Quorbit", message.c_str(), nullptr) != 0) {
    std::fprintf(stderr, "%s%s\n", serious ? "Error: " : "", message.c_str());
  }
}

int64_t MemoryInUse() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long long total = 0, resident = 0;
  const int got = std::fscanf(f, "%lld %lld", &total, &resident);
  std::fclose(f);
  return got == 2 ? resident * static_cast<int64_t>(sysconf(_SC_PAGESIZE)) : 0;
}

void ReleaseFreedMemory() { malloc_trim(0); }

void KeepFreedMemoryForReuse() {
  constexpr int kKeptBytes = 64 << 20;
  mallopt(M_TRIM_THRESHOLD, kKeptBytes);
}

}  // namespace plat
